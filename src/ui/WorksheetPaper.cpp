/*
 * Supplies the pieces from which a worksheet page is put together: fonts, a heading fitted to the
 * width, number line, squares, worked columns and the texts of footer and key. The functions keep
 * no state; what they need comes in as arguments, and the painting ones put the painter back as
 * they found it. Sizes and drawing come in pairs that must agree, such as WorkedHeight with
 * PaintWorkedLines, because the layout reserves room before anything is drawn.
 */
#include "ui/WorksheetPaper.h"

#include "core/exercise/NumberLine.h"
#include "core/worksheet/Worksheet.h"
#include "ui/UiTools.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kommaflink {

QFont PrintFont(qreal points, bool bold, bool italic) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

namespace {

constexpr qreal SmallestHeading = 10;

// The words that fill a first line of `width`, the rest on a second; empty when even the first
// word is too wide.
QStringList Wrapped(const QString& text, qreal width, const QFontMetricsF& metrics) {
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    QString first;
    qsizetype used = 0;
    // Takes words as long as the line with the next one still fits; used ends as the number of
    // words on the first line.
    for (; used < words.size(); ++used) {
        const QString longer = first.isEmpty() ? words[used] : first + u' ' + words[used];
        if (metrics.horizontalAdvance(longer) > width) {
            break;
        }
        first = longer;
    }
    if (first.isEmpty()) {
        return {};
    }
    QStringList lines{first};
    if (used < words.size()) {
        // The second line is not measured here and may be too wide; FitHeading checks it.
        lines << words.mid(used).join(u' ');
    }
    return lines;
}

} // namespace

// Tries the sizes downwards in steps of one point, from 17 for example to 10, and takes the first
// at which both lines fit. points must be at least SmallestHeading, or the loop sets neither font
// nor line height.
FittedText FitHeading(const QString& text, qreal width, qreal points, const QPaintDevice* device) {
    FittedText fitted;
    for (qreal size = points; size >= SmallestHeading; size -= 1) {
        fitted.Font = PrintFont(size, true);
        const QFontMetricsF metrics(fitted.Font, device);
        fitted.LineHeight = metrics.lineSpacing();
        const QStringList lines = Wrapped(text, width, metrics);
        // Wrapped has already kept the first line within the width, so testing the last one is
        // enough.
        if (!lines.isEmpty() && lines.size() <= 2 && metrics.horizontalAdvance(lines.back()) <= width) {
            fitted.Lines = lines;
            return fitted;
        }
    }
    // Still too long at the smallest size: two full lines, the second cut off.
    const QFontMetricsF metrics(fitted.Font, device);
    QStringList lines = Wrapped(text, width, metrics);
    if (lines.isEmpty()) {
        // The first word alone is too wide (or the text is empty), so the whole text becomes one
        // shortened line.
        lines = {metrics.elidedText(text, Qt::ElideRight, width)};
    } else if (lines.size() == 2) {
        lines[1] = metrics.elidedText(lines[1], Qt::ElideRight, width);
    }
    fitted.Lines = lines;
    return fitted;
}

void PaintPaperNumberLine(QPainter& painter, const NumberLinePicture& line, int32_t firstBigTick, qreal left,
                          qreal width, qreal axisY, bool withArrow) {
    painter.save();
    const qreal x0 = left + PaperLineInset;
    const int32_t steps = 10 * WorksheetLineIntervals;
    // Small steps, ten to each interval between two big ticks, after taking 18 points off either
    // end for the labels.
    const qreal step = (width - 2 * PaperLineInset) / steps;
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(QPointF(x0, axisY), QPointF(x0 + steps * step, axisY));
    for (int32_t k = 0; k <= steps; ++k) {
        // Multiples of 10 are multiples of 5 as well, so they have to be tested first to get the
        // tallest tick.
        const qreal height = k % 10 == 0 ? 12 : k % 5 == 0 ? 8 : 5;
        painter.drawLine(QPointF(x0 + k * step, axisY), QPointF(x0 + k * step, axisY - height));
    }
    painter.setFont(PrintFont(WorksheetLineLabelPoints));
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (int32_t k = 0; k <= WorksheetLineIntervals; ++k) {
        const QString label = ToQt(NumberLineLabel(line, firstBigTick + k));
        const qreal x = x0 + 10 * k * step;
        // Centred under its tick; drawText takes the baseline, so the ascent is added to keep the
        // label's top 4 points below the axis.
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2, axisY + 4 + metrics.ascent()),
                         label);
    }
    if (withArrow) {
        // A filled arrow pointing down at the target, clear of the tallest tick.
        const qreal x = x0 + (line.TargetSteps - 10 * firstBigTick) * step;
        // Two points above the tallest tick of 12. The shaft ends 12 higher, 26 above the axis,
        // which is PaperLineAxis.
        const qreal tip = axisY - 14;
        QPainterPath arrow;
        arrow.moveTo(x, tip);
        arrow.lineTo(x - 5, tip - 7);
        arrow.lineTo(x - 1.5, tip - 7);
        arrow.lineTo(x - 1.5, tip - 12);
        arrow.lineTo(x + 1.5, tip - 12);
        arrow.lineTo(x + 1.5, tip - 7);
        arrow.lineTo(x + 5, tip - 7);
        arrow.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(arrow, Qt::black);
    }
    painter.restore();
}

void PaintSquares(QPainter& painter, QPointF topLeft, int32_t columns, int32_t rows) {
    painter.save();
    painter.setPen(QPen(QColor(0x9c, 0xb4, 0xd0), 0.4));
    // Up to and including columns, since n squares need n + 1 lines; the same holds for the rows.
    for (int32_t c = 0; c <= columns; ++c) {
        const qreal x = topLeft.x() + c * SquareSize;
        painter.drawLine(QPointF(x, topLeft.y()), QPointF(x, topLeft.y() + rows * SquareSize));
    }
    for (int32_t r = 0; r <= rows; ++r) {
        const qreal y = topLeft.y() + r * SquareSize;
        painter.drawLine(QPointF(topLeft.x(), y), QPointF(topLeft.x() + columns * SquareSize, y));
    }
    painter.restore();
}

QFont WorkedFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSizeF(11);
    // Where the font is not installed, the hint asks Qt for another of fixed width; without one
    // the digits would not line up.
    font.setStyleHint(QFont::Monospace);
    return font;
}

namespace {

// A line of dashes only, blanks around them allowed. "-3,5" is a number and an empty line is not a
// rule.
bool IsRule(const QString& line) {
    const QString rule = line.trimmed();
    return !rule.isEmpty() && rule.count(u'-') == rule.size();
}

} // namespace

// Must add up as PaintWorkedLines advances. Two numbers, a rule and a result make 3 × 13 + 5 = 44,
// and 4 more as space below; no lines need no space.
qreal WorkedHeight(const std::vector<std::string>& lines) {
    qreal height = 0;
    for (const std::string& line : lines) {
        height += IsRule(ToQt(line)) ? WorkedRuleHeight : WorkedLineHeight;
    }
    return height + (lines.empty() ? 0 : 4);
}

qreal PaintWorkedLines(QPainter& painter, QPointF topLeft, const std::vector<std::string>& lines) {
    painter.save();
    painter.setFont(WorkedFont());
    const QFontMetricsF metrics(painter.font(), painter.device());
    qreal y = topLeft.y();
    for (const std::string& line : lines) {
        const QString text = ToQt(line);
        if (IsRule(text)) {
            // The rule under the numbers, from its first dash to its last.
            const qsizetype first = text.indexOf(u'-');
            const qreal from = topLeft.x() + metrics.horizontalAdvance(text.left(first));
            // The + 1 takes in the last dash itself: for two blanks and four dashes the rule runs
            // from the width of 2 characters to that of 6.
            const qreal to = topLeft.x() + metrics.horizontalAdvance(text.left(text.lastIndexOf(u'-') + 1));
            painter.drawLine(QPointF(from, y + 3), QPointF(to, y + 3));
            y += WorkedRuleHeight;
            continue;
        }
        // Moves down before drawing because y is the text's baseline.
        y += WorkedLineHeight;
        painter.drawText(QPointF(topLeft.x(), y), text);
    }
    painter.restore();
    return y - topLeft.y();
}

// Compares without regard to case, extra blanks and any "!", "." or ":" at the end; marks inside
// the text still count.
bool SaysTheSame(const QString& instruction, const QString& title) {
    const auto core = [](QString text) {
        text = text.simplified();
        while (!text.isEmpty() && QStringLiteral("!.:").contains(text.back())) {
            text.chop(1);
        }
        return text;
    };
    return core(instruction).compare(core(title), Qt::CaseInsensitive) == 0;
}

QString SheetFooter(const WorksheetRequest& request) {
    QString text = QStringLiteral("Kommaflink");
    if (LevelChangesTasks(request.Kind)) {
        // Levels start at 1 and the captions at 0; the level is clamped before it becomes an
        // index.
        text += QStringLiteral(" · ") + ToQt(LevelItemCaptions[size_t(ClampLevel(request.Level) - 1)]);
    }
    if (request.NegativeNumbers) {
        text += QStringLiteral(" · mit negativen Zahlen");
    }
    return text + QStringLiteral(" · Startwert ") + QString::number(request.Seed);
}

qreal AnswerBoxWidth(const Worksheet& sheet, const QFont& font, const QPaintDevice& device) {
    if (LayoutOf(sheet.Request.Kind) == TaskLayout::Comparison) {
        // 24 + 4 = 28 points, almost square, for a single sign.
        return AnswerBoxHeight + 4;
    }
    const QFontMetricsF metrics(font, &device);
    qreal widest = 0;
    for (const WorksheetItem& item : sheet.Items) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQt(item.Answer)));
    }
    // Printed answers 50 points wide give 1.3 × 50 + 14 = 79; at 30 the sum is 53 and the minimum
    // of 60 holds, as it does for a sheet without items.
    return std::max<qreal>(60, 1.3 * widest + 14);
}

QString KeyText(const WorksheetItem& item) {
    if (item.Shape != WorksheetShape::Row) {
        return ToQt(item.Answer);
    }
    const QString whole = ToQt(item.Before) + u' ' + ToQt(item.Answer) + u' ' + ToQt(item.After);
    // Removes the blanks left over where Before or After is empty.
    return whole.simplified();
}

std::optional<WrittenCalculation> SquaresFor(const WorksheetItem& item, ExerciseKind kind, bool calcSpace,
                                             qreal width) {
    if (!calcSpace || item.Shape != WorksheetShape::Row) {
        return std::nullopt;
    }
    std::optional<WrittenCalculation> calc = WrittenCalculationOf(item.Generated);
    if (!calc && CalcSpaceByDefault(kind)) {
        // Ten columns by five rows, about 142 × 71 points, with no worked lines, so the key adds
        // nothing for such a task.
        calc = WrittenCalculation{10, 5, {}};
    }
    if (calc) {
        // Only whole squares count: 471 points allow 471 / 14.17 = 33 columns. The rows stay as
        // they are.
        calc->Columns = std::min<int32_t>(calc->Columns, static_cast<int32_t>(width / SquareSize));
    }
    return calc;
}

} // namespace kommaflink
