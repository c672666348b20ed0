#include "ui/MistakeFigures.h"

#include "core/number/TextTools.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <string>

namespace kommaflink {

namespace {

const QColor Ink(0, 0, 0);
const QColor PaddingZero(150, 150, 150); // zeros that are not written but may be thought
const QColor CommaBand(255, 214, 214);   // the column of the commas
const QColor GridLine(110, 110, 110);

// A number as the child sees it, split at the comma, grouping blanks dropped.
struct Written {
    QString Sign;
    QString Whole;
    QString Fraction;
    bool HasComma = false;
};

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

int CellWidth(const QFontMetrics& metrics) {
    int widest = metrics.horizontalAdvance(QLatin1Char(','));
    for (char c = '0'; c <= '9'; ++c) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(c)));
    }
    return widest + 4;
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
    return QLatin1Char('+');
}

// ---- Columns ---------------------------------------------------------------------------------

struct ColumnGrid {
    std::array<Written, 3> Rows; // first, second, result
    int WholeCells = 0;          // sign and whole digits, right-aligned before the comma
    int FractionCells = 0;
    int Cell = 0;
    int Row = 0;
    int Cells() const { return 1 + WholeCells + 1 + FractionCells; } // operator, whole, comma, fraction
};

ColumnGrid MakeColumnGrid(const MistakeHint& hint, const QFont& font) {
    const QFontMetrics metrics(font);
    ColumnGrid grid;
    grid.Rows = {Split(hint.First), Split(hint.Second), Split(hint.Result)};
    for (const Written& w : grid.Rows) {
        grid.WholeCells = std::max(grid.WholeCells, static_cast<int>(w.Sign.size() + w.Whole.size()));
        grid.FractionCells = std::max(grid.FractionCells, static_cast<int>(w.Fraction.size()));
    }
    grid.Cell = CellWidth(metrics);
    grid.Row = metrics.height() + 2;
    return grid;
}

void PaintCell(QPainter& painter, QRect cell, QChar c, const QColor& color) {
    painter.setPen(color);
    painter.drawText(cell, Qt::AlignCenter, QString(c));
}

void PaintColumns(QPainter& painter, QPoint topLeft, const MistakeHint& hint, const QFont& font) {
    const ColumnGrid grid = MakeColumnGrid(hint, font);
    const int commaX = topLeft.x() + (1 + grid.WholeCells) * grid.Cell;
    const int lineY = topLeft.y() + 2 * grid.Row + 3;
    painter.fillRect(QRect(commaX, topLeft.y(), grid.Cell, 3 * grid.Row + 6), CommaBand);
    painter.setFont(font);
    for (int r = 0; r < 3; ++r) {
        const Written& w = grid.Rows[static_cast<size_t>(r)];
        const int top = topLeft.y() + r * grid.Row + (r == 2 ? 6 : 0);
        const auto cellAt = [&](int column) {
            return QRect(topLeft.x() + column * grid.Cell, top, grid.Cell, grid.Row);
        };
        if (r == 1) {
            PaintCell(painter, cellAt(0), OperatorSign(hint.Op), Ink);
        }
        const QString whole = w.Sign + w.Whole;
        for (int i = 0; i < whole.size(); ++i) {
            PaintCell(painter, cellAt(1 + grid.WholeCells - static_cast<int>(whole.size()) + i), whole[i],
                      Ink);
        }
        if (grid.FractionCells > 0) {
            PaintCell(painter, cellAt(1 + grid.WholeCells), QLatin1Char(','), w.HasComma ? Ink : PaddingZero);
        }
        for (int i = 0; i < grid.FractionCells; ++i) {
            const bool written = i < w.Fraction.size();
            PaintCell(painter, cellAt(2 + grid.WholeCells + i), written ? w.Fraction[i] : QLatin1Char('0'),
                      written ? Ink : PaddingZero);
        }
    }
    painter.setPen(QPen(Ink, 2));
    painter.drawLine(topLeft.x(), lineY, topLeft.x() + grid.Cells() * grid.Cell, lineY);
}

// ---- Table of places ---------------------------------------------------------------------------

constexpr std::array<const char*, 7> PlaceNames{"Hunderter",   "Zehner",      "Einer",          "Zehntel",
                                                "Hundertstel", "Tausendstel", "Zehntausendstel"};
constexpr int OnesIndex = 2;

struct PlaceRange {
    int First = OnesIndex; // index into PlaceNames
    int Last = OnesIndex + 3;
};

PlaceRange PlacesOf(const std::array<Written, 2>& rows) {
    PlaceRange range;
    for (const Written& w : rows) {
        range.First = std::max(0, std::min(range.First, OnesIndex + 1 - static_cast<int>(w.Whole.size())));
        range.Last = std::min(static_cast<int>(PlaceNames.size()) - 1,
                              std::max(range.Last, OnesIndex + static_cast<int>(w.Fraction.size())));
    }
    return range;
}

QFont HeaderFont(const QFont& font) {
    QFont header = font;
    header.setPointSize(std::max(6, font.pointSize() - 3));
    return header;
}

struct TableGrid {
    std::array<Written, 2> Rows;
    PlaceRange Places;
    int LabelWidth = 0;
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
    const QFontMetrics header(HeaderFont(font));
    TableGrid grid;
    grid.Rows = {Split(hint.First), Split(hint.Second)};
    grid.Places = PlacesOf(grid.Rows);
    for (const Decimal& n : {hint.First, hint.Second}) {
        Decimal shown = n;
        UpdateText(shown);
        grid.LabelWidth =
            std::max(grid.LabelWidth, metrics.horizontalAdvance(QString::fromStdString(shown.text)) + 16);
    }
    for (int p = grid.Places.First; p <= grid.Places.Last; ++p) {
        grid.ColumnWidths.push_back(
            std::max(header.horizontalAdvance(QString::fromLatin1(PlaceNames[static_cast<size_t>(p)])),
                     CellWidth(metrics)) +
            10);
    }
    grid.HeaderHeight = header.height() + 6;
    grid.Row = metrics.height() + 6;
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
    const int i = p - OnesIndex - 1;
    if (i < w.Fraction.size()) {
        return {QString(w.Fraction[i]), Ink};
    }
    return i < fractionCells ? std::pair{QStringLiteral("0"), PaddingZero} : std::pair{QString(), Ink};
}

void PaintTable(QPainter& painter, QPoint topLeft, const MistakeHint& hint, const QFont& font) {
    const TableGrid grid = MakeTableGrid(hint, font);
    const int height = grid.HeaderHeight + 2 * grid.Row;
    const int fractionCells =
        static_cast<int>(std::max(grid.Rows[0].Fraction.size(), grid.Rows[1].Fraction.size()));
    painter.setPen(QPen(GridLine, 1));
    painter.drawRect(QRect(topLeft, QSize(grid.Width(), height)));
    painter.drawLine(topLeft.x(), topLeft.y() + grid.HeaderHeight, topLeft.x() + grid.Width(),
                     topLeft.y() + grid.HeaderHeight);
    painter.drawLine(topLeft.x(), topLeft.y() + grid.HeaderHeight + grid.Row, topLeft.x() + grid.Width(),
                     topLeft.y() + grid.HeaderHeight + grid.Row);
    int x = topLeft.x() + grid.LabelWidth;
    for (int p = grid.Places.First; p <= grid.Places.Last; ++p) {
        const int w = grid.ColumnWidths[static_cast<size_t>(p - grid.Places.First)];
        // The comma stands between the ones and the tenths: a thicker line there.
        painter.setPen(QPen(p == OnesIndex + 1 ? Ink : GridLine, p == OnesIndex + 1 ? 3 : 1));
        painter.drawLine(x, topLeft.y(), x, topLeft.y() + height);
        painter.setFont(HeaderFont(font));
        painter.setPen(Ink);
        painter.drawText(QRect(x, topLeft.y(), w, grid.HeaderHeight), Qt::AlignCenter,
                         QString::fromLatin1(PlaceNames[static_cast<size_t>(p)]));
        painter.setFont(font);
        for (int r = 0; r < 2; ++r) {
            const auto [digit, color] = DigitAt(grid.Rows[static_cast<size_t>(r)], p, fractionCells);
            painter.setPen(color);
            painter.drawText(QRect(x, topLeft.y() + grid.HeaderHeight + r * grid.Row, w, grid.Row),
                             Qt::AlignCenter, digit);
        }
        x += w;
    }
    painter.setPen(Ink);
    painter.setFont(font);
    for (int r = 0; r < 2; ++r) {
        Decimal shown = r == 0 ? hint.First : hint.Second;
        UpdateText(shown);
        painter.drawText(
            QRect(topLeft.x(), topLeft.y() + grid.HeaderHeight + r * grid.Row, grid.LabelWidth, grid.Row),
            Qt::AlignCenter, QString::fromStdString(shown.text));
    }
}

} // namespace

QFont MistakeFigureFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

QSize MistakeFigureSize(const MistakeHint& hint, const QFont& font) {
    switch (hint.Drawing) {
    case MistakeHint::Figure::Columns: {
        const ColumnGrid grid = MakeColumnGrid(hint, font);
        return {grid.Cells() * grid.Cell + 1, 3 * grid.Row + 6};
    }
    case MistakeHint::Figure::PlaceValueTable: {
        const TableGrid grid = MakeTableGrid(hint, font);
        return {grid.Width() + 1, grid.HeaderHeight + 2 * grid.Row + 1};
    }
    case MistakeHint::Figure::None:
        break;
    }
    return {};
}

void PaintMistakeFigure(QPainter& painter, QPoint topLeft, const MistakeHint& hint, const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (hint.Drawing == MistakeHint::Figure::Columns) {
        PaintColumns(painter, topLeft, hint, font);
    } else if (hint.Drawing == MistakeHint::Figure::PlaceValueTable) {
        PaintTable(painter, topLeft, hint, font);
    }
    painter.restore();
}

QStringList PlaceColumnNames(const Decimal& first, const Decimal& second) {
    const PlaceRange range = PlacesOf({Split(first), Split(second)});
    QStringList names;
    for (int p = range.First; p <= range.Last; ++p) {
        names << QString::fromLatin1(PlaceNames[static_cast<size_t>(p)]);
    }
    return names;
}

} // namespace kommaflink
