#include "ui/NumberLinePainter.h"

#include "core/exercise/generators/Basics.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace kommaflink {

namespace {

// Text with its top-left corner at (left, top) on a silver cell, as the old canvas wrote it.
void WriteOnSilver(QPainter& painter, int left, int top, const QString& text) {
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(left, top, metrics.horizontalAdvance(text), metrics.height(), QColor(PaintBoxSilver));
    painter.drawText(left, top + metrics.ascent(), text);
}

} // namespace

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

void ClearArrowBand(QImage& canvas) {
    QPainter painter(&canvas);
    painter.fillRect(1, 30, 419, 70, QColor(PaintBoxSilver));
}

void DrawNumberLine(QImage& canvas, const NumberLinePicture& line, bool withArrow, double scaleFactor) {
    {
        QPainter painter(&canvas);
        // From the arrow's top down: on the large layout the arrow of a miss starts above the
        // ticks' band, and its upper rows would stay behind.
        const int top = std::min(50, ArrowTop(scaleFactor));
        painter.fillRect(5, top, canvas.width() - 5, 100 - top, QColor(PaintBoxSilver));
        painter.setPen(QPen(Qt::black, 1));
        painter.setFont(NumberLineLabelFont());

        painter.drawLine(NumberLineLeft, NumberLineAxisY, AxisRight(scaleFactor), NumberLineAxisY);
        for (const NumberLineTick& tick : NumberLineTicks(line)) {
            painter.drawLine(tick.Column, NumberLineAxisY, tick.Column, tick.Top);
        }

        const QFontMetrics metrics = painter.fontMetrics();
        for (int32_t k = 0; k <= 10; ++k) {
            const QString text = QString::fromStdString(NumberLineLabel(line, k));
            int left = NumberLineLeft + 10 * k * line.StepWidth - metrics.horizontalAdvance(text) / 2;
            if (k == 0 && left < 1) {
                left = 1;
            }
            WriteOnSilver(painter, left, NumberLineLabelTop, text);
        }
    }
    if (withArrow) {
        DrawArrow(canvas, TargetColumn(line), scaleFactor);
    }
}

void DrawArrow(QImage& canvas, int x, double scaleFactor) {
    QPainter painter(&canvas);
    painter.setFont(ArrowFont());
    painter.setPen(QColor(NumberLineArrowYellow));
    const QString arrow{QChar(ArrowGlyph)};
    WriteOnSilver(painter, x - painter.fontMetrics().horizontalAdvance(arrow) / 2, ArrowTop(scaleFactor),
                  arrow);
}

} // namespace kommaflink
