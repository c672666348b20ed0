#include "ui/WorksheetPaper.h"

#include "core/exercise/generators/Basics.h"
#include "core/worksheet/Worksheet.h"
#include "ui/UiTools.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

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
        lines << words.mid(used).join(u' ');
    }
    return lines;
}

} // namespace

FittedText FitHeading(const QString& text, qreal width, qreal points, const QPaintDevice* device) {
    FittedText fitted;
    for (qreal size = points; size >= SmallestHeading; size -= 1) {
        fitted.Font = PrintFont(size, true);
        const QFontMetricsF metrics(fitted.Font, device);
        fitted.LineHeight = metrics.lineSpacing();
        const QStringList lines = Wrapped(text, width, metrics);
        if (!lines.isEmpty() && lines.size() <= 2 && metrics.horizontalAdvance(lines.back()) <= width) {
            fitted.Lines = lines;
            return fitted;
        }
    }
    // Still too long at the smallest size: two full lines, the second cut off.
    const QFontMetricsF metrics(fitted.Font, device);
    QStringList lines = Wrapped(text, width, metrics);
    if (lines.isEmpty()) {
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
    const qreal step = (width - 2 * PaperLineInset) / steps;
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(QPointF(x0, axisY), QPointF(x0 + steps * step, axisY));
    for (int32_t k = 0; k <= steps; ++k) {
        const qreal height = k % 10 == 0 ? 12 : k % 5 == 0 ? 8 : 5;
        painter.drawLine(QPointF(x0 + k * step, axisY), QPointF(x0 + k * step, axisY - height));
    }
    painter.setFont(PrintFont(WorksheetLineLabelPoints));
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (int32_t k = 0; k <= WorksheetLineIntervals; ++k) {
        const QString label = ToQt(NumberLineLabel(line, firstBigTick + k));
        const qreal x = x0 + 10 * k * step;
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2, axisY + 4 + metrics.ascent()),
                         label);
    }
    if (withArrow) {
        // A filled arrow pointing down at the target, clear of the tallest tick.
        const qreal x = x0 + (line.TargetSteps - 10 * firstBigTick) * step;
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

} // namespace kommaflink
