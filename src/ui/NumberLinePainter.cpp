/*
 * Paints a number line, and on request its arrow, in the coordinates of the task canvas.
 * PaintNumberLine first fills its band, which wipes the earlier drawing, and then puts axis, ticks
 * and labels on it; PaintArrow comes last, or alone to add an arrow to a line already there. Both
 * give the painter back with its former pen, brush and font.
 */
#include "ui/NumberLinePainter.h"

#include "core/exercise/NumberLine.h"
#include "ui/UiTools.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>

namespace kommaflink {

QFont NumberLineLabelFont() {
    return QFont(QStringLiteral("Arial"), 8);
}

QFont SymbolSubstituteFont(int pointSize) {
    return QFont(QStringLiteral("Times New Roman"), pointSize);
}

QFont ArrowFont() {
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    font.setBold(true);
    return font;
}

PictureStyle PaperStyle() {
    // The right edge is fixed for scale 1, so the width doesn't depend on the window of the
    // painter used.
    return {Qt::white, Qt::black, AxisRight(1.0) + 6, Qt::black};
}

void ClearArrowBand(QPainter& painter) {
    painter.fillRect(1, 30, 419, 70, Silver);
}

void PaintNumberLine(QPainter& painter, const NumberLinePicture& line, bool withArrow, double scaleFactor,
                     const PictureStyle& style) {
    painter.save();
    const int right = style.Right > 0 ? style.Right : painter.window().width();
    // From the arrow's top down: on the large layout the arrow of a miss starts above the
    // ticks' band, and its upper rows would stay behind.
    const int top = std::min(50, ArrowTop(scaleFactor));
    // Covers x 5 to right - 1 and y top to 99: with right 420 and top 50 that is 415 by 50 pixels.
    painter.fillRect(5, top, right - 5, 100 - top, style.Background);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(NumberLineLabelFont());

    painter.drawLine(NumberLineLeft, NumberLineAxisY, AxisRight(scaleFactor), NumberLineAxisY);
    for (const NumberLineTick& tick : NumberLineTicks(line)) {
        painter.drawLine(tick.Column, NumberLineAxisY, tick.Column, tick.Top);
    }

    const QFontMetrics metrics = painter.fontMetrics();
    for (int32_t k = 0; k <= 10; ++k) {
        const QString text = QString::fromStdString(NumberLineLabel(line, k));
        // Labels stand ten small steps apart. With a step of 4, label 3 is centred 120 pixels
        // right of NumberLineLeft, and a text 18 wide starts 9 pixels before that.
        const int left = NumberLineLeft + 10 * k * line.StepWidth - metrics.horizontalAdvance(text) / 2;
        if (left >= right) {
            continue; // wholly outside: the canvas would cut it off
        }
        TextOnSilver(painter, k == 0 ? std::max(left, 1) : left, NumberLineLabelTop, text, style.Background);
    }
    painter.restore();
    if (withArrow) {
        PaintArrow(painter, TargetColumn(line), scaleFactor, style);
    }
}

void PaintArrow(QPainter& painter, int x, double scaleFactor, const PictureStyle& style) {
    painter.save();
    painter.setFont(ArrowFont());
    painter.setPen(style.Arrow);
    const QString arrow{QChar(ArrowGlyph)};
    const int left = x - painter.fontMetrics().horizontalAdvance(arrow) / 2;
    TextOnSilver(painter, left, ArrowTop(scaleFactor), arrow, style.Background);
    // The glyph once more, outlined.
    QPainterPath glyph;
    // addText expects the baseline, so the ascent is added to the top to make the outline cover
    // the arrow drawn just before.
    glyph.addText(left, ArrowTop(scaleFactor) + painter.fontMetrics().ascent(), painter.font(), arrow);
    painter.setPen(QPen(style.ArrowOutline, 1));
    painter.setBrush(style.Arrow);
    painter.drawPath(glyph);
    painter.restore();
}

} // namespace kommaflink
