/*
 * Draws the small figures that explain a mistake with decimal numbers, either as a written
 * calculation with the commas under each other or as a table of places. A MistakeFigure splits the
 * numbers of its hint into digits and measures a grid once, when it is constructed; Size and Paint
 * then both work from that stored grid, so the space reserved and the space painted agree. Carries
 * and column names can also be asked for without painting and come from the same splitting. Font
 * measurements are cached per thread, the one piece of state that outlives a figure.
 */
#include "ui/MistakeFigures.h"

#include "core/number/TextTools.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <variant>

namespace kommaflink {

namespace {

const QColor Ink(0, 0, 0);
const QColor PaddingZero(150, 150, 150); // zeros that are not written but may be thought
const QColor CommaBand(255, 214, 214);   // the column of the commas
const QColor GridLine(110, 110, 110);
const QColor CarryInk(200, 30, 30); // the small carries of a written sum or difference

// A number as the child sees it, split at the comma, grouping blanks dropped.
struct Written {
    QString Sign;
    QString Whole;
    QString Fraction;
    bool HasComma = false;
};

// UpdateText works on a copy because n is const. Blanks are dropped so that a position in Whole or
// Fraction stands directly for a place: the text "-1 234,5" gives Sign "-", Whole "1234" and
// Fraction "5".
Written Split(const Decimal& n) {
    Decimal shown = n;
    UpdateText(shown);
    QString text = QString::fromStdString(RemoveChars(shown.text, " "));
    Written w;
    if (text.startsWith(QLatin1Char('-'))) {
        w.Sign = QStringLiteral("-");
        text.remove(0, 1);
    }
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    w.HasComma = comma >= 0;
    w.Whole = w.HasComma ? text.left(comma) : text;
    w.Fraction = w.HasComma ? text.mid(comma + 1) : QString();
    return w;
}

// All cells take the width of the widest digit or the comma, plus 4 pixels of air, so digits of
// the same place line up even in a proportional font.
int CellWidth(const QFontMetrics& metrics) {
    int widest = metrics.horizontalAdvance(QLatin1Char(','));
    for (char c = '0'; c <= '9'; ++c) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(c)));
    }
    return widest + 4;
}

// Ordered from the largest place to the smallest; OnesIndex below must stay the index of "Einer".
// The names are read with fromLatin1, so a name with characters beyond Latin-1 would come out
// wrong.
constexpr std::array<const char*, 7> PlaceNames{"Hunderter",   "Zehner",      "Einer",          "Zehntel",
                                                "Hundertstel", "Tausendstel", "Zehntausendstel"};

// Three points smaller but at least 6: a size of 12 gives 9, and 8 gives 6. A font set in pixels
// reports a point size of -1 and so gets 6 as well.
QFont SmallFont(const QFont& font) {
    QFont small = font;
    small.setPointSize(std::max(6, font.pointSize() - 3));
    return small;
}

// What the drawings measure of their font alone, the same for every hint.
struct FontMeasures {
    QString Key; // the font's, to tell whether these belong to it
    int Cell = 0;
    int Height = 0;
    int SmallHeight = 0;
    std::array<int, PlaceNames.size()> PlaceNameWidths{};
};

// Measured once for the font the dialog uses; another font measures anew.
const FontMeasures& MeasuresOf(const QFont& font) {
    // There is one entry per thread, overwritten when the key changes. The reference returned
    // therefore holds another font's values after a call with that font; callers read it at once
    // and do not keep it.
    thread_local FontMeasures measures;
    const QScreen* screen = QGuiApplication::primaryScreen(); // the metrics' resolution comes from it
    // The resolution belongs to the key because the same point size covers more pixels on a denser
    // screen. The key contains "@" in any case, so it differs from the empty Key of a fresh entry
    // and the first call measures.
    const QString key = font.key() + QLatin1Char('@') +
                        QString::number(screen != nullptr ? screen->logicalDotsPerInchY() : 0);
    if (measures.Key != key) {
        const QFontMetrics metrics(font);
        const QFontMetrics small(SmallFont(font));
        measures.Key = key;
        measures.Cell = CellWidth(metrics);
        measures.Height = metrics.height();
        measures.SmallHeight = small.height();
        for (size_t p = 0; p < PlaceNames.size(); ++p) {
            measures.PlaceNameWidths[p] = small.horizontalAdvance(QString::fromLatin1(PlaceNames[p]));
        }
    }
    return measures;
}

QChar OperatorSign(Operation op) {
    switch (op) {
    case Operation::Plus:
        return QLatin1Char('+');
    case Operation::Minus:
        return QLatin1Char('-');
    case Operation::Times:
        return QLatin1Char('x');
    case Operation::Divide:
        return QLatin1Char(':');
    }
    // Reached only by a value outside the four enumerators.
    return QLatin1Char('+');
}

// ---- Columns ---------------------------------------------------------------------------------

// The digit of w at the place 10^p; 0 where it has none.
int DigitOf(const Written& w, int p) {
    // Whole is counted from its right end, Fraction from its left. In "123" the place p = 1 is
    // index 3 - 1 - 1 = 1, the 2; in the fraction "45" the place p = -2 is index 1, the 5.
    if (p >= 0) {
        const qsizetype i = w.Whole.size() - 1 - p;
        return i >= 0 ? w.Whole[i].digitValue() : 0;
    }
    const qsizetype i = -p - 1;
    return i < w.Fraction.size() ? w.Fraction[i].digitValue() : 0;
}

// Cell columns run from the left: 0 for the operator, then WholeCells columns, one for the comma,
// then the fraction. PaintColumns and Size both rely on this order.
struct ColumnGrid {
    std::array<Written, 3> Rows; // first, second, result
    int WholeCells = 0;          // sign and whole digits, right-aligned before the comma
    int FractionCells = 0;
    int Cell = 0;
    int Row = 0;
    int CarryStrip = 0; // the height of the carries' row above the line; 0 without carries
    int Cells() const { return 1 + WholeCells + 1 + FractionCells; } // operator, whole, comma, fraction
    // The cell of the digit at the place 10^p.
    int ColumnOf(int p) const { return p >= 0 ? WholeCells - p : WholeCells + 1 - p; }
};

ColumnGrid MakeColumnGrid(const MistakeHint& hint, const QFont& font) {
    const FontMeasures& measures = MeasuresOf(font);
    ColumnGrid grid;
    grid.Rows = {Split(hint.First), Split(hint.Second), Split(hint.Result)};
    // The result counts too, since it can be longer than both numbers: 99,5 + 0,75 = 100,25 needs
    // three whole cells. The sign needs a cell because it is painted directly before the first
    // digit.
    for (const Written& w : grid.Rows) {
        grid.WholeCells = std::max(grid.WholeCells, static_cast<int>(w.Sign.size() + w.Whole.size()));
        grid.FractionCells = std::max(grid.FractionCells, static_cast<int>(w.Fraction.size()));
    }
    grid.Cell = measures.Cell;
    grid.Row = measures.Height + 2;
    if (hint.Drawing == MistakeHint::Figure::CarryColumns) {
        grid.CarryStrip = measures.SmallHeight;
    }
    return grid;
}

void PaintCell(QPainter& painter, QRect cell, QChar c, const QColor& color) {
    painter.setPen(color);
    painter.drawText(cell, Qt::AlignCenter, QString(c));
}

void PaintColumns(QPainter& painter, QPoint topLeft, const MistakeHint& hint, const QFont& font,
                  const ColumnGrid& grid) {
    const int commaX = topLeft.x() + (1 + grid.WholeCells) * grid.Cell;
    // The line runs through the middle of a 6 pixel gap above the result. With Row = 20 and
    // CarryStrip = 12 it lies at 55, and the result's row starts at 58.
    const int lineY = topLeft.y() + 2 * grid.Row + grid.CarryStrip + 3;
    // The band is filled first, so that the commas and the line are painted over it.
    painter.fillRect(QRect(commaX, topLeft.y(), grid.Cell, 3 * grid.Row + grid.CarryStrip + 6), CommaBand);
    if (grid.CarryStrip > 0) {
        // Written small just above the line, in the column that takes them, as children learn it.
        painter.setFont(SmallFont(font));
        for (const int p : CarryPlaces(hint)) {
            PaintCell(painter,
                      QRect(topLeft.x() + grid.ColumnOf(p) * grid.Cell, topLeft.y() + 2 * grid.Row, grid.Cell,
                            grid.CarryStrip),
                      QLatin1Char('1'), CarryInk);
        }
    }
    // The carries above may have left the small font set.
    painter.setFont(font);
    for (int r = 0; r < 3; ++r) {
        const Written& w = grid.Rows[static_cast<size_t>(r)];
        const int top = topLeft.y() + r * grid.Row + (r == 2 ? grid.CarryStrip + 6 : 0);
        const auto cellAt = [&](int column) {
            return QRect(topLeft.x() + column * grid.Cell, top, grid.Cell, grid.Row);
        };
        if (r == 1) {
            PaintCell(painter, cellAt(0), OperatorSign(hint.Op), Ink);
        }
        // Sign and digits are right-aligned as one string: "-5" in three whole cells starts at
        // column 1 + 3 - 2 = 2, so the 5 stands in the ones.
        const QString whole = w.Sign + w.Whole;
        for (int i = 0; i < whole.size(); ++i) {
            PaintCell(painter, cellAt(1 + grid.WholeCells - static_cast<int>(whole.size()) + i), whole[i],
                      Ink);
        }
        // If none of the three numbers has a fraction, no comma is drawn. Otherwise a whole number
        // gets a grey one, to go with its grey zeros.
        if (grid.FractionCells > 0) {
            PaintCell(painter, cellAt(1 + grid.WholeCells), QLatin1Char(','), w.HasComma ? Ink : PaddingZero);
        }
        for (int i = 0; i < grid.FractionCells; ++i) {
            // Missing digits are filled up to the longest fraction: 3,5 beside 2,75 appears as
            // 3,50 with the last zero grey.
            const bool written = i < w.Fraction.size();
            PaintCell(painter, cellAt(2 + grid.WholeCells + i), written ? w.Fraction[i] : QLatin1Char('0'),
                      written ? Ink : PaddingZero);
        }
    }
    painter.setPen(QPen(Ink, 2));
    painter.drawLine(topLeft.x(), lineY, topLeft.x() + grid.Cells() * grid.Cell, lineY);
}

// ---- Table of places ---------------------------------------------------------------------------

constexpr int OnesIndex = 2;

// Both ends are inclusive. The defaults make a table show at least "Einer" to "Tausendstel", even
// for whole numbers.
struct PlaceRange {
    int First = OnesIndex; // index into PlaceNames
    int Last = OnesIndex + 3;
};

// The range only grows from its defaults: 120,5 moves First from 2 to 0 and leaves Last at 5.
// Clamping keeps both ends valid as indices into PlaceNames, however long a number is.
PlaceRange PlacesOf(const std::vector<Written>& rows) {
    PlaceRange range;
    for (const Written& w : rows) {
        range.First = std::max(0, std::min(range.First, OnesIndex + 1 - static_cast<int>(w.Whole.size())));
        range.Last = std::min(static_cast<int>(PlaceNames.size()) - 1,
                              std::max(range.Last, OnesIndex + static_cast<int>(w.Fraction.size())));
    }
    return range;
}

QFont HeaderFont(const QFont& font) {
    return SmallFont(font);
}

// Unlike Split, this keeps the text as UpdateText leaves it, grouping blanks included, for the
// labels.
QString Shown(const Decimal& n) {
    Decimal shown = n;
    UpdateText(shown);
    return QString::fromStdString(shown.text);
}

struct TableGrid {
    std::vector<Written> Rows;
    QStringList Labels;   // the numbers as written, left of the places
    bool SumLine = false; // the last row is the result, below a line
    PlaceRange Places;
    int LabelWidth = 0;
    // Index 0 belongs to Places.First, not to the first entry of PlaceNames.
    std::vector<int> ColumnWidths;
    int HeaderHeight = 0;
    int Row = 0;
    int Width() const {
        int w = LabelWidth;
        for (const int c : ColumnWidths) {
            w += c;
        }
        return w;
    }
};

TableGrid MakeTableGrid(const MistakeHint& hint, const QFont& font) {
    const QFontMetrics metrics(font);
    const FontMeasures& measures = MeasuresOf(font);
    TableGrid grid;
    grid.Rows = {Split(hint.First), Split(hint.Second)};
    grid.Labels = {Shown(hint.First), Shown(hint.Second)};
    // Only the sum has the result as a third row; the plain table compares the two numbers. The
    // labels then read like a calculation, for example "9,5", "+ 0,75" and "= 10,25".
    if (hint.Drawing == MistakeHint::Figure::PlaceValueSum) {
        grid.Rows.push_back(Split(hint.Result));
        grid.Labels[1] = QString(OperatorSign(hint.Op)) + QLatin1Char(' ') + grid.Labels[1];
        grid.Labels.append(QStringLiteral("= ") + Shown(hint.Result));
        grid.SumLine = true;
    }
    // This must follow the adding of the result, which may need a place of its own: 9,5 + 0,75 =
    // 10,25 brings in "Zehner", which neither number has.
    grid.Places = PlacesOf(grid.Rows);
    for (const QString& label : grid.Labels) {
        grid.LabelWidth = std::max(grid.LabelWidth, metrics.horizontalAdvance(label) + 16);
    }
    // A column must hold its heading in the small font as well as a digit in the normal one, so
    // the wider of the two decides.
    for (int p = grid.Places.First; p <= grid.Places.Last; ++p) {
        grid.ColumnWidths.push_back(
            std::max(measures.PlaceNameWidths[static_cast<size_t>(p)], measures.Cell) + 10);
    }
    grid.HeaderHeight = measures.SmallHeight + 6;
    grid.Row = measures.Height + 6;
    return grid;
}

// The digit of w at place p (index into PlaceNames); a grey 0 where the number has no digit but the
// other one has; nothing left of the number's first digit.
std::pair<QString, QColor> DigitAt(const Written& w, int p, int fractionCells) {
    if (p <= OnesIndex) {
        const int fromOnes = OnesIndex - p;
        if (fromOnes < w.Whole.size()) {
            return {QString(w.Whole[w.Whole.size() - 1 - fromOnes]), Ink};
        }
        return {QString(), Ink};
    }
    // For 3,5 with fractionCells = 2, the hundredths (p = 4) give i = 1 and a grey 0, while the
    // thousandths (p = 5) give i = 2 and stay empty.
    const int i = p - OnesIndex - 1;
    if (i < w.Fraction.size()) {
        return {QString(w.Fraction[i]), Ink};
    }
    return i < fractionCells ? std::pair{QStringLiteral("0"), PaddingZero} : std::pair{QString(), Ink};
}

void PaintTable(QPainter& painter, QPoint topLeft, const QFont& font, const TableGrid& grid) {
    const int rows = static_cast<int>(grid.Rows.size());
    const int height = grid.HeaderHeight + rows * grid.Row;
    // The longest fraction among the rows decides how far DigitAt pads with grey zeros; columns
    // beyond it exist but stay empty.
    int fractionCells = 0;
    for (const Written& w : grid.Rows) {
        fractionCells = std::max(fractionCells, static_cast<int>(w.Fraction.size()));
    }
    painter.setPen(QPen(GridLine, 1));
    painter.drawRect(QRect(topLeft, QSize(grid.Width(), height)));
    // Each line is the upper edge of a row, so the first one separates the headings. In a sum the
    // last one is thicker and black, as the line above the result.
    for (int r = 0; r < rows; ++r) {
        const int y = topLeft.y() + grid.HeaderHeight + r * grid.Row;
        painter.setPen(grid.SumLine && r == rows - 1 ? QPen(Ink, 2) : QPen(GridLine, 1));
        painter.drawLine(topLeft.x(), y, topLeft.x() + grid.Width(), y);
    }
    int x = topLeft.x() + grid.LabelWidth;
    for (int p = grid.Places.First; p <= grid.Places.Last; ++p) {
        // ColumnWidths starts at Places.First, while p counts in PlaceNames, hence the offset.
        const int w = grid.ColumnWidths[static_cast<size_t>(p - grid.Places.First)];
        // The comma stands between the ones and the tenths: a thicker line there.
        painter.setPen(QPen(p == OnesIndex + 1 ? Ink : GridLine, p == OnesIndex + 1 ? 3 : 1));
        painter.drawLine(x, topLeft.y(), x, topLeft.y() + height);
        painter.setFont(HeaderFont(font));
        painter.setPen(Ink);
        painter.drawText(QRect(x, topLeft.y(), w, grid.HeaderHeight), Qt::AlignCenter,
                         QString::fromLatin1(PlaceNames[static_cast<size_t>(p)]));
        painter.setFont(font);
        for (int r = 0; r < rows; ++r) {
            const auto [digit, color] = DigitAt(grid.Rows[static_cast<size_t>(r)], p, fractionCells);
            painter.setPen(color);
            painter.drawText(QRect(x, topLeft.y() + grid.HeaderHeight + r * grid.Row, w, grid.Row),
                             Qt::AlignCenter, digit);
        }
        x += w;
    }
    // The last digit painted may have left the grey of a padding zero as the pen.
    painter.setPen(Ink);
    painter.setFont(font);
    for (int r = 0; r < rows; ++r) {
        painter.drawText(
            QRect(topLeft.x(), topLeft.y() + grid.HeaderHeight + r * grid.Row, grid.LabelWidth, grid.Row),
            Qt::AlignCenter, grid.Labels[r]);
    }
}

} // namespace

QFont MistakeFigureFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

// Hint and font are kept as copies, so Paint does not depend on the objects the constructor was
// given. The monostate stands for a hint without a drawing.
struct MistakeFigure::Layout {
    MistakeHint Hint;
    QFont Font;
    std::variant<std::monostate, ColumnGrid, TableGrid> Grid;
};

MistakeFigure::MistakeFigure() = default;

MistakeFigure::MistakeFigure(const MistakeHint& hint, const QFont& font) {
    auto layout = std::make_shared<Layout>();
    layout->Hint = hint;
    layout->Font = font;
    switch (hint.Drawing) {
    case MistakeHint::Figure::Columns:
    case MistakeHint::Figure::CarryColumns:
        layout->Grid = MakeColumnGrid(hint, font);
        break;
    case MistakeHint::Figure::PlaceValueTable:
    case MistakeHint::Figure::PlaceValueSum:
        layout->Grid = MakeTableGrid(hint, font);
        break;
    // Grid stays a monostate: Size then returns an invalid QSize and Paint draws nothing.
    case MistakeHint::Figure::None:
        break;
    }
    layout_ = std::move(layout);
}

// Without a drawing the result is a default QSize, which is -1 by -1 and not 0 by 0, so test it
// with isEmpty or isValid before calculating with it.
QSize MistakeFigure::Size() const {
    if (layout_ == nullptr) {
        return {};
    }
    if (const auto* grid = std::get_if<ColumnGrid>(&layout_->Grid)) {
        // The height must match the offsets in PaintColumns: three rows, the carries' strip and
        // the gap of 6 around the line.
        return {grid->Cells() * grid->Cell + 1, 3 * grid->Row + grid->CarryStrip + 6};
    }
    if (const auto* grid = std::get_if<TableGrid>(&layout_->Grid)) {
        // The extra pixel in each direction is for the outline, since drawRect with a pen of width
        // 1 covers one pixel more than the rectangle's size.
        return {grid->Width() + 1, grid->HeaderHeight + static_cast<int>(grid->Rows.size()) * grid->Row + 1};
    }
    return {};
}

void MistakeFigure::Paint(QPainter& painter, QPoint topLeft) const {
    if (layout_ == nullptr) {
        return;
    }
    // The paint functions change font and pen; save and restore give the caller's painter back as
    // it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (const auto* grid = std::get_if<ColumnGrid>(&layout_->Grid)) {
        PaintColumns(painter, topLeft, layout_->Hint, layout_->Font, *grid);
    } else if (const auto* grid = std::get_if<TableGrid>(&layout_->Grid)) {
        PaintTable(painter, topLeft, layout_->Font, *grid);
    }
    painter.restore();
}

// This and PaintMistakeFigure each build a whole figure for one call. Code that needs the size and
// the painting saves the second layout by keeping a MistakeFigure.
QSize MistakeFigureSize(const MistakeHint& hint, const QFont& font) {
    return MistakeFigure(hint, font).Size();
}

void PaintMistakeFigure(QPainter& painter, QPoint topLeft, const MistakeHint& hint, const QFont& font) {
    MistakeFigure(hint, font).Paint(painter, topLeft);
}

// Calculates from the lowest place upwards, as on paper, and returns the places that receive a
// carry, in rising order. For 7,85 + 2,4 the tenths give 12 and the ones 7 + 2 + 1 = 10, so the
// result is 0 and 1. For 5,2 - 1,75 the hundredths and the tenths borrow, which gives -1 and 0.
std::vector<int> CarryPlaces(const MistakeHint& hint) {
    const bool plus = hint.Op == Operation::Plus;
    const Written a = Split(hint.First);
    const Written b = Split(hint.Second);
    // The digit-by-digit calculation holds only for plus and minus with two numbers without a
    // sign; anything else has no carries to show.
    if ((!plus && hint.Op != Operation::Minus) || !a.Sign.isEmpty() || !b.Sign.isEmpty()) {
        return {};
    }
    // The longer fraction and the longer whole part set the limits, and DigitOf supplies 0 where
    // the other number is shorter. For 5,2 and 1,75 they are -2 and 0.
    const int lowest = -static_cast<int>(std::max(a.Fraction.size(), b.Fraction.size()));
    const int highest = static_cast<int>(std::max(a.Whole.size(), b.Whole.size())) - 1;
    std::vector<int> places;
    int carry = 0;
    for (int p = lowest; p <= highest; ++p) {
        const int digit =
            plus ? DigitOf(a, p) + DigitOf(b, p) + carry : DigitOf(a, p) - DigitOf(b, p) - carry;
        carry = plus ? (digit >= 10 ? 1 : 0) : (digit < 0 ? 1 : 0);
        // A carry out of the highest place is left to the code after the loop, which adds it for a
        // sum only; in a difference no column is left to take it.
        if (carry != 0 && p < highest) {
            places.push_back(p + 1);
        }
    }
    if (plus && carry != 0) {
        places.push_back(highest + 1); // a new place in front, which the sum has
    }
    return places;
}

// Only the two numbers count here, as in the table without a result. For 12,5 and 3 the names run
// from "Zehner" to "Tausendstel".
QStringList PlaceColumnNames(const Decimal& first, const Decimal& second) {
    const PlaceRange range = PlacesOf({Split(first), Split(second)});
    QStringList names;
    for (int p = range.First; p <= range.Last; ++p) {
        names << QString::fromLatin1(PlaceNames[static_cast<size_t>(p)]);
    }
    return names;
}

} // namespace kommaflink
