/*
 * Draws a worksheet in two passes: the tasks and key entries first get a rectangle on a page each,
 * then the pages are painted in order. The layout has to be complete before painting because the
 * footers name the total number of pages. Measuring and painting are separate methods that repeat
 * the same gaps: TaskSize goes with PaintTask, KeySize with PaintKeyEntry and TasksTop with
 * PaintPage, so a distance changed in one must change in the other. Placed entries point into the
 * sheet, which has to stay unchanged until painting is done.
 */
#include "ui/WorksheetPainter.h"

#include "ui/FractionPainter.h"
#include "ui/UiTools.h"
#include "ui/WorksheetPaper.h"

#include "core/worksheet/WrittenCalculation.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <vector>

// Page geometry in points (A4: 595 × 842). Tasks flow in reading order, each with its number: two
// side by side where both fit into a column, otherwise one across the width (a number line always).

namespace kommaflink {

namespace {

constexpr qreal MarginLeft = 50;
constexpr qreal MarginTop = 42;
constexpr qreal FooterBaseline = 40; // from the page's foot: the footer ends more than 12 mm above it
// Tasks end 22 points above the footer's baseline: on A4 at 842 - 62 = 780, with the footer at
// 802.
constexpr qreal MarginBottom = FooterBaseline + 22;
constexpr qreal ColumnGap = 18;
constexpr qreal NumberWidth = 24; // "40." and a little room
constexpr qreal BoxHeight = AnswerBoxHeight;
constexpr qreal PromptHeight = 15;
constexpr qreal ItemGap = 12;
constexpr qreal TitlePoints = 17;
constexpr qreal SquaresGap = 6; // between a task's row and its squares
// 15 + 6 + 50 = 71 points. PaintTask and PaintKeyEntry start the number line PromptHeight + 6
// below the area's top to match.
constexpr qreal LineItemHeight = PromptHeight + 6 + PaperLineHeight;

// TaskSize measures and PaintTask draws with this font; if the two differed, the box would no
// longer stand clear of the text.
QFont TaskFont() {
    return PrintFont(14);
}

QFont FractionFont() {
    return PrintFont(13);
}

// One task or key entry placed on a page.
struct Placed {
    // Points into the sheet's Items and owns nothing.
    const WorksheetItem* Item = nullptr;
    QRectF Area;
};

struct Page {
    std::vector<Placed> Items;
    // Chooses the heading, and whether PaintKeyEntry or PaintTask draws the items.
    bool Key = false;
};

class SheetPainter {
public:
    // Keeps references to all three arguments, so they must outlive the object.
    SheetPainter(QPagedPaintDevice& device, const Worksheet& sheet, const WorksheetPrintOptions& options)
        : device_(device), sheet_(sheet), options_(options) {
        // On A4 this is 595 - 100 = 495 points, which leaves (495 - 18) / 2 = 238.5 for each of
        // two columns.
        width_ = device.width() - 2 * MarginLeft;
        bottom_ = device.height() - MarginBottom;
        boxWidth_ = AnswerBoxWidth(sheet_, TaskFont(), device_);
        title_ = FitHeading(options.Title, width_, TitlePoints, &device);
        // The key's heading is longer than the title and is fitted separately, so it may come out
        // smaller or take a second line. LayOutKey therefore uses its height and not title_'s.
        keyTitle_ = FitHeading(ToQt(WorksheetKeyHeading) + QStringLiteral(": ") + options.Title, width_,
                               TitlePoints, &device);
        const QString instruction = ToQt(sheet.Instruction);
        // An instruction that only repeats the title stays out; instruction_ is then empty and
        // TasksTop gives its 24 points to the tasks.
        if (!SaysTheSame(instruction, options.Title)) {
            instruction_ = instruction;
        }
    }

    // To be run once per object, as the layout adds to pages_ without clearing it. The tasks are
    // laid out before the key so that the key's pages come last.
    int Paint() {
        LayOutTasks();
        if (options_.WithKey) {
            LayOutKey();
        }
        QPainter painter;
        if (!painter.begin(&device_)) {
            return 0;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < pages_.size(); ++i) {
            // The device starts with its first page open; a newPage() before that one would put
            // out a blank sheet.
            if (i > 0) {
                device_.newPage();
            }
            PaintPage(painter, pages_[i], static_cast<int>(i) + 1);
        }
        painter.end();
        return static_cast<int>(pages_.size());
    }

private:
    qreal TextWidth(const QFont& font, const std::string& text) const {
        return QFontMetricsF(font, &device_).horizontalAdvance(ToQt(text));
    }

    // Only for items of shape Fraction: std::get needs FractionData in Content.
    FractionLayout Fraction(const WorksheetItem& item) const {
        return MeasureFraction(std::get<FractionData>(item.Generated.Content).Fraction, FractionFont(),
                               device_);
    }

    // Width of a task's row from its number to the end of its text, and its height.
    QSizeF TaskSize(const WorksheetItem& item) const {
        const qreal prompt = item.Prompt.empty() ? 0 : PromptHeight;
        switch (item.Shape) {
        case WorksheetShape::NumberLineRead:
        case WorksheetShape::NumberLinePoint:
            return {width_, LineItemHeight};
        case WorksheetShape::Fraction: {
            const FractionLayout fraction = Fraction(item);
            // Numerator and denominator stand one above the other, so the wider of them counts.
            // The sum below follows PaintTask from left to right: number, whole part, bar, 10,
            // text, 8, box.
            const qreal bar = std::max(fraction.NumeratorWidth, fraction.DenominatorWidth);
            const qreal whole = fraction.Whole != 0 ? fraction.WholeWidth + 2 : 0;
            // Room for two lines of 16 point type and 10 points more, although the digits
            // themselves are 13 point.
            const qreal height = 2 * QFontMetricsF(PrintFont(16), &device_).height() + 10;
            return {NumberWidth + whole + bar + 10 + TextWidth(FractionFont(), item.After) + 8 + boxWidth_,
                    prompt + std::max<qreal>(height, BoxHeight)};
        }
        case WorksheetShape::Row:
            break;
        }
        const QFont font = TaskFont();
        qreal width =
            NumberWidth + TextWidth(font, item.Before) + 6 + boxWidth_ + 6 + TextWidth(font, item.After);
        qreal height = prompt + BoxHeight;
        // The squares can be wider than the text. Ten columns need 24 + 10 × 14.17 = 165.7 points,
        // which still fits a column of 238.5; five rows add 6 + 70.9 to the height.
        if (const std::optional<WrittenCalculation> calc =
                SquaresFor(item, sheet_.Request.Kind, options_.CalcSpace, width_ - NumberWidth)) {
            width = std::max(width, NumberWidth + calc->Columns * SquareSize);
            height += SquaresGap + calc->Rows * SquareSize;
        }
        return {width, height};
    }

    // Has to clear what PaintPage writes above the tasks. With a one-line heading 20 points high,
    // page 1 gives 42 + 12 + 20 + 24 + 24 + 10 = 132, while PaintPage sets the baselines of
    // heading, points and instruction at 62, 86 and 110.
    qreal TasksTop(int pageNumber) const {
        qreal top = MarginTop + 12 + title_.Height();
        if (pageNumber == 1) {
            top += 24; // name, date and points
            top += instruction_.isEmpty() ? 0 : 24;
        }
        return top + 10;
    }

    bool FitsColumn(const WorksheetItem& item) const {
        return item.Shape != WorksheetShape::NumberLineRead &&
               item.Shape != WorksheetShape::NumberLinePoint &&
               TaskSize(item).width() <= (width_ - ColumnGap) / 2;
    }

    // Pages of tasks: rows of two where both fit into a column, else of one; a new page when the
    // next row does not fit.
    void LayOutTasks() {
        const qreal column = (width_ - ColumnGap) / 2;
        Page page;
        qreal y = TasksTop(1);
        for (size_t i = 0; i < sheet_.Items.size();) {
            // Both neighbours must be narrow. A narrow task before a wide one gets the whole width
            // too, which keeps the numbers in reading order.
            const bool pair =
                i + 1 < sheet_.Items.size() && FitsColumn(sheet_.Items[i]) && FitsColumn(sheet_.Items[i + 1]);
            const size_t perRow = pair ? 2 : 1;
            const qreal itemWidth = pair ? column : width_;
            qreal height = 0;
            for (size_t k = i; k < std::min(i + perRow, sheet_.Items.size()); ++k) {
                height = std::max(height, TaskSize(sheet_.Items[k]).height());
            }
            // A row too tall even for a fresh page is placed there all the same; without the test
            // for items, an empty page would be put in front of it.
            if (y + height > bottom_ && !page.Items.empty()) {
                pages_.push_back(std::move(page));
                page = Page{};
                // pages_ already holds the finished page, so size() + 1 is the number of the one
                // begun here. Its tasks start higher, without the lines that only page 1 has.
                y = TasksTop(static_cast<int>(pages_.size()) + 1);
            }
            for (size_t k = i; k < std::min(i + perRow, sheet_.Items.size()); ++k) {
                const qreal x = MarginLeft + static_cast<qreal>(k - i) * (column + ColumnGap);
                // Both tasks of a pair get the height of the taller one.
                page.Items.push_back({&sheet_.Items[k], QRectF(x, y, itemWidth, height)});
            }
            y += height + ItemGap;
            i += perRow;
        }
        // Done for a sheet without items too, so page 1 is always a task page and the key starts
        // on a later one.
        pages_.push_back(std::move(page));
    }

    // The worked columns the key shows below a task: where the sheet asks for written calculations.
    std::vector<std::string> Worked(const WorksheetItem& item) const {
        // SquaresFor cuts only Columns to the width, so the worked lines do not depend on the
        // width passed here.
        const std::optional<WrittenCalculation> calc =
            SquaresFor(item, sheet_.Request.Kind, options_.CalcSpace, width_);
        return calc ? calc->Worked : std::vector<std::string>();
    }

    // The 24 points hold the key text, whose baseline is at 16, and the space to the next row,
    // since rows of the key get no ItemGap. Two numbers, a rule and a result below it add 48,
    // which makes 72.
    QSizeF KeySize(const WorksheetItem& item) const {
        if (item.Shape == WorksheetShape::NumberLinePoint) {
            return {width_, LineItemHeight};
        }
        const std::vector<std::string> worked = Worked(item);
        qreal workedWidth = 0;
        for (const std::string& line : worked) {
            workedWidth =
                std::max(workedWidth, QFontMetricsF(WorkedFont(), &device_).horizontalAdvance(ToQt(line)));
        }
        return {
            NumberWidth +
                std::max(QFontMetricsF(TaskFont(), &device_).horizontalAdvance(KeyText(item)), workedWidth) +
                16,
            24 + WorkedHeight(worked)};
    }

    // The key: as many columns as the widest entry lets fit, each row as tall as its tallest entry;
    // point tasks show the line with the mark.
    void LayOutKey() {
        qreal widest = 0;
        for (const WorksheetItem& item : sheet_.Items) {
            if (item.Shape != WorksheetShape::NumberLinePoint) {
                widest = std::max(widest, KeySize(item).width());
            }
        }
        // A widest entry of 130 points gives 495 / 130 = 3.8, so 3 columns of 165. An entry wider
        // than the page would give 0, which the clamp raises to 1 before the division below; the
        // max() covers a sheet with point tasks only, where widest stays 0.
        const int columns = std::clamp(static_cast<int>(width_ / std::max<qreal>(widest, 1)), 1, 4);
        const qreal column = width_ / columns;
        Page page;
        page.Key = true;
        const qreal top = MarginTop + 22 + keyTitle_.Height();
        qreal y = top;
        int used = 0;
        qreal rowHeight = 0;
        for (const WorksheetItem& item : sheet_.Items) {
            const QSizeF size = KeySize(item);
            const bool wholeWidth = item.Shape == WorksheetShape::NumberLinePoint;
            // A point task closes a row that is still open, as does a full row. With used at 0
            // there is no open row, and y is already where the next entry goes.
            if (wholeWidth || used == columns) {
                y += used > 0 ? rowHeight : 0;
                used = 0;
                rowHeight = 0;
            }
            // Tested for each entry and not only at the start of a row, because a later entry can
            // be taller than those beside it.
            if (y + size.height() > bottom_) {
                pages_.push_back(std::move(page));
                page = Page{};
                page.Key = true;
                y = top;
                used = 0;
                rowHeight = 0;
            }
            rowHeight = std::max(rowHeight, size.height());
            // item is a reference into sheet_.Items, so its address stays valid after the loop; a
            // copy in the loop would leave Placed pointing at nothing.
            page.Items.push_back(
                {&item, QRectF(MarginLeft + used * column, y, wholeWidth ? width_ : column, size.height())});
            if (wholeWidth) {
                y += size.height() + ItemGap;
            } else {
                ++used;
            }
        }
        pages_.push_back(std::move(page));
    }

    void PaintPage(QPainter& painter, const Page& page, int pageNumber) {
        painter.setPen(Qt::black);
        const FittedText& title = page.Key ? keyTitle_ : title_;
        painter.setFont(title.Font);
        // Starting one line higher puts the first baseline at MarginTop + 20 = 62 whatever size
        // the heading was fitted to.
        qreal y = MarginTop + 20 - title.LineHeight;
        for (const QString& line : title.Lines) {
            y += title.LineHeight;
            painter.drawText(QPointF(MarginLeft, y), line);
        }
        if (!page.Key && pageNumber == 1) {
            y += 24;
            painter.setFont(PrintFont(11));
            // One point per task. The points are printed even when the name and date line is
            // switched off.
            const QString points = QStringLiteral("Punkte: ____ / %1").arg(sheet_.Items.size());
            if (options_.NameAndDate) {
                painter.drawText(QPointF(MarginLeft, y), ToQt(WorksheetNameLine));
            }
            painter.drawText(QRectF(MarginLeft, y - 14, width_, 18), Qt::AlignRight | Qt::AlignBottom,
                             points);
            if (!instruction_.isEmpty()) {
                y += 24;
                painter.setFont(PrintFont(12, false, true));
                painter.drawText(QPointF(MarginLeft, y), instruction_);
            }
        }
        for (const Placed& placed : page.Items) {
            if (page.Key) {
                PaintKeyEntry(painter, placed);
            } else {
                PaintTask(painter, placed);
            }
        }
        painter.setPen(Qt::darkGray);
        painter.setFont(PrintFont(8));
        const qreal footer = device_.height() - FooterBaseline;
        painter.drawText(QPointF(MarginLeft, footer), SheetFooter(sheet_.Request));
        const QString pageText =
            QStringLiteral("Seite %1 von %2").arg(pageNumber).arg(static_cast<int>(pages_.size()));
        painter.drawText(QRectF(MarginLeft, footer - 12, width_, 16), Qt::AlignRight | Qt::AlignBottom,
                         pageText);
        painter.setPen(Qt::black);
    }

    // Right-aligned in 18 of the 24 points, so that the dots of "9." and "10." stand below each
    // other. It leaves its bold font set, so callers choose their own font after this call.
    void PaintNumber(QPainter& painter, const WorksheetItem& item, qreal baseline, qreal x) {
        painter.setFont(PrintFont(12, true));
        painter.drawText(QRectF(x, baseline - 16, NumberWidth - 6, 20), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(item.Number) + QLatin1Char('.'));
    }

    // save() and restore() matter to PaintTask, which draws the text after the box with the pen
    // and font it had before.
    void PaintBox(QPainter& painter, qreal left, qreal top) {
        painter.save();
        painter.setPen(QPen(Qt::black, 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(left, top, boxWidth_, BoxHeight));
        painter.restore();
    }

    // The paper's number line across the whole text column (the task's number stands above it),
    // its arrow's top at `top`.
    void PaintLine(QPainter& painter, const WorksheetItem& item, qreal top, bool withArrow) {
        PaintPaperNumberLine(painter, std::get<NumberLineData>(item.Generated.Content).Picture,
                             item.LineFirstBigTick, MarginLeft, width_, top + PaperLineAxis, withArrow);
    }

    // Recomputes the positions from the area's top with the same gaps as TaskSize; the area's own
    // height is not used.
    void PaintTask(QPainter& painter, const Placed& placed) {
        const WorksheetItem& item = *placed.Item;
        const QRectF& area = placed.Area;
        const qreal textLeft = area.left() + NumberWidth;
        if (item.Shape == WorksheetShape::NumberLineRead || item.Shape == WorksheetShape::NumberLinePoint) {
            const qreal baseline = area.top() + 14;
            PaintNumber(painter, item, baseline, area.left());
            if (item.Shape == WorksheetShape::NumberLinePoint) {
                painter.setFont(TaskFont());
                painter.drawText(QPointF(textLeft, baseline), ToQt(item.Prompt));
            } else {
                // The box reaches from 3 points above the area's top to 21 below it, exactly where
                // the number line's picture begins.
                PaintBox(painter, textLeft, baseline - 17);
            }
            // The arrow shows the number to be read off. For a point task it would give the answer
            // away, so it appears only in the key.
            PaintLine(painter, item, area.top() + PromptHeight + 6,
                      item.Shape == WorksheetShape::NumberLineRead);
            return;
        }
        qreal top = area.top();
        const std::optional<WrittenCalculation> calc =
            SquaresFor(item, sheet_.Request.Kind, options_.CalcSpace, width_ - NumberWidth);
        const qreal squares = calc ? SquaresGap + calc->Rows * SquareSize : 0;
        // What is left for the row itself, taken from this task's own size: the area may be taller
        // because of its neighbour, and both are to start at the same top.
        const qreal rowHeight = TaskSize(item).height() - (item.Prompt.empty() ? 0 : PromptHeight) - squares;
        // For a line of text rowHeight is 24 and the baseline lies 17 below the row's top, so a
        // box drawn at baseline - 17 fills the row exactly. A prompt moves all of this down by 15.
        const qreal baseline = top + (item.Prompt.empty() ? 0 : PromptHeight) + rowHeight / 2 + 5;
        PaintNumber(painter, item, baseline, area.left());
        if (!item.Prompt.empty()) {
            painter.setFont(PrintFont(10, false, true));
            painter.drawText(QPointF(textLeft, top + 10), ToQt(item.Prompt));
        }
        qreal x = textLeft;
        painter.setFont(TaskFont());
        if (item.Shape == WorksheetShape::Fraction) {
            painter.setFont(FractionFont());
            // baseline - 5 takes back the 5 added above and gives the middle of the row, cut to
            // whole points.
            const QPoint end =
                PaintFraction(painter, Fraction(item), QPoint(int(x), int(baseline - 5)), Qt::white);
            x = end.x() + 10;
        } else {
            painter.drawText(QPointF(x, baseline), ToQt(item.Before));
            x += TextWidth(TaskFont(), item.Before) + 6;
        }
        // In a fraction task the text comes before the box, otherwise behind it; x is still the
        // left end of that text or of the box.
        PaintBox(painter,
                 item.Shape == WorksheetShape::Fraction ? x + TextWidth(FractionFont(), item.After) + 8 : x,
                 baseline - 17);
        if (item.Shape == WorksheetShape::Fraction) {
            painter.drawText(QPointF(x, baseline), ToQt(item.After));
        } else {
            painter.drawText(QPointF(x + boxWidth_ + 6, baseline), ToQt(item.After));
        }
        if (calc) {
            // Starts SquaresGap below the box, at 24 + 6 = 30 points under the row's top.
            PaintSquares(painter, QPointF(textLeft, baseline - 17 + BoxHeight + SquaresGap), calc->Columns,
                         calc->Rows);
        }
    }

    void PaintKeyEntry(QPainter& painter, const Placed& placed) {
        const WorksheetItem& item = *placed.Item;
        const qreal baseline = placed.Area.top() + 16;
        PaintNumber(painter, item, baseline, placed.Area.left());
        painter.setFont(TaskFont());
        painter.drawText(QPointF(placed.Area.left() + NumberWidth, baseline), KeyText(item));
        // Draws nothing when the task has no worked lines, which includes sheets without space for
        // calculations.
        PaintWorkedLines(painter, QPointF(placed.Area.left() + NumberWidth, baseline + 2), Worked(item));
        if (item.Shape == WorksheetShape::NumberLinePoint) {
            PaintLine(painter, item, placed.Area.top() + PromptHeight + 6, true);
        }
    }

    QPagedPaintDevice& device_;
    const Worksheet& sheet_;
    const WorksheetPrintOptions& options_;
    qreal width_ = 0;
    qreal bottom_ = 0;
    qreal boxWidth_ = 0;
    FittedText title_;
    FittedText keyTitle_;
    QString instruction_; // the sheet's instruction unless the title says it already
    std::vector<Page> pages_;
};

} // namespace

// A fresh SheetPainter for each call, so no pages are left over from an earlier one.
int PaintWorksheet(QPagedPaintDevice& device, const Worksheet& sheet, const WorksheetPrintOptions& options) {
    return SheetPainter(device, sheet, options).Paint();
}

} // namespace kommaflink
