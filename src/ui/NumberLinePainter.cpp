#include "ui/NumberLinePainter.h"

#include "core/exercise/generators/Basics.h"
#include "ui/UiTools.h"

#include <QFontMetrics>
#include <QPainter>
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

void ClearArrowBand(QPainter& painter) {
    painter.fillRect(1, 30, 419, 70, Silver);
}

void PaintNumberLine(QPainter& painter, const NumberLinePicture& line, bool withArrow, double scaleFactor) {
    painter.save();
    // From the arrow's top down: on the large layout the arrow of a miss starts above the
    // ticks' band, and its upper rows would stay behind.
    const int top = std::min(50, ArrowTop(scaleFactor));
    painter.fillRect(5, top, painter.window().width() - 5, 100 - top, Silver);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(NumberLineLabelFont());

    painter.drawLine(NumberLineLeft, NumberLineAxisY, AxisRight(scaleFactor), NumberLineAxisY);
    for (const NumberLineTick& tick : NumberLineTicks(line)) {
        painter.drawLine(tick.Column, NumberLineAxisY, tick.Column, tick.Top);
    }

    const QFontMetrics metrics = painter.fontMetrics();
    for (int32_t k = 0; k <= 10; ++k) {
        const QString text = QString::fromStdString(NumberLineLabel(line, k));
        const int left = NumberLineLeft + 10 * k * line.StepWidth - metrics.horizontalAdvance(text) / 2;
        TextOnSilver(painter, k == 0 ? std::max(left, 1) : left, NumberLineLabelTop, text);
    }
    painter.restore();
    if (withArrow) {
        PaintArrow(painter, TargetColumn(line), scaleFactor);
    }
}

void PaintArrow(QPainter& painter, int x, double scaleFactor) {
    painter.save();
    painter.setFont(ArrowFont());
    painter.setPen(QColor(NumberLineArrowYellow));
    const QString arrow{QChar(ArrowGlyph)};
    TextOnSilver(painter, x - painter.fontMetrics().horizontalAdvance(arrow) / 2, ArrowTop(scaleFactor), arrow);
    painter.restore();
}

} // namespace kommaflink
