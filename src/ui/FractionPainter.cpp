/*
 * Measures a fraction's texts once and later paints them centred over and under a bar. Both steps
 * derive their larger fonts from the same base font through Enlarged, so a layout fits only a
 * painter that has that font set and draws on the measured device. PaintFraction hands back the
 * bar's right end, from which PaintFractionTask places the equals sign.
 */
#include "ui/FractionPainter.h"

#include "core/number/TextTools.h"
#include "ui/UiTools.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace kommaflink {

namespace {

// The font `points` larger than `base`; sizes are counted in points.
QFont Enlarged(const QFont& base, int points) {
    // A font set in pixels reports a point size of -1, so the step is converted at 96 dots per
    // inch: 3 points become 4 pixels, 6 become 8.
    QFont font = base;
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(base.pointSizeF() + points);
    } else {
        font.setPixelSize(base.pixelSize() + points * 96 / 72);
    }
    return font;
}

QString NumberText(int32_t n) {
    return QString::fromStdString(GroupDigits(n));
}

} // namespace

QFont FractionBaseFont() {
    return QFont(QStringLiteral("Arial"), 11);
}

FractionLayout MeasureFraction(const FractionPicture& numbers, const QFont& baseFont,
                               const QPaintDevice& device) {
    FractionLayout fraction;
    fraction.Whole = numbers.Whole;
    fraction.Numerator = numbers.Numerator;
    fraction.Denominator = numbers.Denominator;
    // The metrics of the device itself, so that the widths are those PaintFraction will draw.
    const QFontMetrics bigger(Enlarged(baseFont, 3), &device);
    fraction.NumeratorWidth = bigger.horizontalAdvance(NumberText(numbers.Numerator));
    fraction.DenominatorWidth = bigger.horizontalAdvance(NumberText(numbers.Denominator));
    const QFontMetrics biggest(Enlarged(baseFont, 6), &device);
    fraction.WholeWidth = biggest.horizontalAdvance(NumberText(numbers.Whole));
    return fraction;
}

QPoint PaintFraction(QPainter& painter, const FractionLayout& fraction, QPoint barLeft,
                     const QColor& background) {
    painter.save();
    const QFont baseFont = painter.font();
    const int32_t bar = std::max(fraction.NumeratorWidth, fraction.DenominatorWidth);
    int32_t x = barLeft.x();
    const int32_t y = barLeft.y();

    // Height of the base font, read before setFont changes the metrics; the wipe and both text
    // rows rely on it.
    const int32_t h = painter.fontMetrics().height();
    // Wipes the previous fraction and the " =" behind it (right and bottom edges excluded).
    painter.fillRect(x, y - h - 3, 2 * bar + 200, 2 * h + 6, background);

    if (fraction.Whole != 0) {
        painter.setFont(Enlarged(baseFont, 6));
        const QString whole = NumberText(fraction.Whole);
        // The whole part pushes the bar right: from x 170, a whole 20 wide puts the bar at 192,
        // and with a bar of 40 the function returns 232.
        x += TextOnSilver(painter, x, y - painter.fontMetrics().height() / 2, whole, background) + 2;
    }

    painter.setFont(Enlarged(baseFont, 3));
    // Centres the narrower text: with a bar of 40, a numerator 20 wide starts 10 in.
    TextOnSilver(painter, x + bar / 2 - fraction.NumeratorWidth / 2, y - h - 3,
                 NumberText(fraction.Numerator), background);
    TextOnSilver(painter, x + bar / 2 - fraction.DenominatorWidth / 2, y + 1,
                 NumberText(fraction.Denominator), background);

    painter.drawLine(x, y, x + bar, y);
    painter.restore();
    return {x + bar, y};
}

int32_t PaintFractionTask(QPainter& painter, const QFont& baseFont, const FractionLayout& fraction) {
    painter.save();
    // Must be set before PaintFraction, which takes its base font from the painter and restores it
    // for the equals sign.
    painter.setFont(baseFont);
    painter.setPen(QPen(Qt::black, 1));
    const QPoint end = PaintFraction(painter, fraction, FractionBarLeft);
    const int32_t left = end.x() + 10;
    const int32_t width = TextOnSilver(painter, left, 142, QStringLiteral(" ="));
    painter.restore();
    return left + width;
}

} // namespace kommaflink
