#include "ui/FractionPainter.h"

#include "core/number/TextTools.h"
#include "ui/NumberLinePainter.h"

#include <QColor>
#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace kommaflink {

namespace {

// The font `points` larger than `base`; the design counts sizes in points.
QFont Enlarged(const QFont& base, int points) {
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

// Text with its top-left corner at (left, top) on the painter's silver brush.
void WriteAt(QPainter& painter, int left, int top, const QString& text) {
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(left, top, metrics.horizontalAdvance(text), metrics.height(), painter.brush());
    painter.drawText(left, top + metrics.ascent(), text);
}

} // namespace

QFont FractionBaseFont() {
    return QFont(QStringLiteral("Arial"), 11);
}

void PrepareFraction(FractionLayout& fraction, const QPaintDevice& canvas, const QFont& baseFont, int32_t whole,
                  int32_t numerator, int32_t denominator) {
    fraction.Whole = whole;
    fraction.Numerator = numerator;
    fraction.Denominator = denominator;
    // QFontMetrics of the canvas itself, so that the widths are those DrawFraction will draw.
    const QFontMetrics bigger(Enlarged(baseFont, 3), &canvas);
    fraction.NumeratorWidth = bigger.horizontalAdvance(NumberText(numerator));
    fraction.DenominatorWidth = bigger.horizontalAdvance(NumberText(denominator));
    const QFontMetrics biggest(Enlarged(baseFont, 6), &canvas);
    fraction.WholeWidth = biggest.horizontalAdvance(NumberText(whole));
}

void PrepareFraction(FractionLayout& fraction, const QPaintDevice& canvas, const QFont& baseFont,
                  const FractionPicture& numbers) {
    PrepareFraction(fraction, canvas, baseFont, numbers.Whole, numbers.Numerator, numbers.Denominator);
}

QPoint DrawFraction(const FractionLayout& fraction, QPainter& canvas, int32_t x, int32_t y) {
    const QFont baseFont = canvas.font();
    const int32_t bar = std::max(fraction.NumeratorWidth, fraction.DenominatorWidth);
    const QString denominator = NumberText(fraction.Denominator);

    canvas.setBrush(QColor(PaintBoxSilver));
    int32_t h = canvas.fontMetrics().height();
    // Wipes the previous fraction and the " =" behind it (right and bottom edges excluded).
    canvas.fillRect(x, y - h - 3, 2 * bar + 200, 2 * h + 6, canvas.brush());

    if (fraction.Whole != 0) {
        canvas.setFont(Enlarged(baseFont, 6));
        const QString whole = NumberText(fraction.Whole);
        WriteAt(canvas, x, y - canvas.fontMetrics().height() / 2, whole);
        x += canvas.fontMetrics().horizontalAdvance(whole) + 2;
        canvas.setFont(baseFont);
    }

    h = canvas.fontMetrics().height();
    canvas.setFont(Enlarged(baseFont, 3));
    WriteAt(canvas, x + bar / 2 - fraction.NumeratorWidth / 2, y - h - 3, NumberText(fraction.Numerator));
    WriteAt(canvas, x + bar / 2 - fraction.DenominatorWidth / 2, y + 1, denominator);
    canvas.setFont(baseFont);

    canvas.drawLine(x, y, x + bar, y);
    return {x + bar, y};
}

int32_t DrawFractionTask(QImage& canvas, const QFont& baseFont, const FractionLayout& fraction) {
    QPainter painter(&canvas);
    painter.setFont(baseFont);
    painter.setPen(QPen(Qt::black, 1));
    const QPoint end = DrawFraction(fraction, painter, 170, 150);
    const QString equals = QStringLiteral(" =");
    const int32_t left = end.x() + 10;
    WriteAt(painter, left, 142, equals);
    return left + painter.fontMetrics().horizontalAdvance(equals);
}

} // namespace kommaflink
