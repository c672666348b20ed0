#include "ui/BalanceStrip.h"

#include "ui/ExerciseLayout.h"
#include "ui/ExerciseWindowParts.h"

#include <QImage>
#include <QPainter>

namespace kommaflink {

using namespace exercisewindow;
using Strip = exerciselayout::BalanceStrip;

BalanceStrip::BalanceStrip(QWidget* parent) : Canvas(parent) {
    setObjectName(QStringLiteral("balanceStrip"));
    setAccessibleName(QStringLiteral("Balken der Erfolgsbilanz"));
}

void BalanceStrip::DrawScale(int step) {
    QImage& canvas = Image();
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), Silver);
    painter.setPen(Qt::black);
    painter.setFont(DesignedFont("Arial", 10));
    TextOnSilver(painter, 5, 12, QStringLiteral("Richtige Lösungen"));
    TextOnSilver(painter, 5, 32, QStringLiteral("Falsche Lösungen"));
    TextOnSilver(painter, 120, 12, QStringLiteral("[  0  ]"));
    TextOnSilver(painter, 120, 32, QStringLiteral("[  0  ]"));

    // Each tick runs from its upper y down to the bar's lower edge, which it does not touch; the
    // same ticks stand in the row of the wrong answers.
    const int lower = Strip::RightBarTop + Strip::Bar.height();
    const auto tick = [&painter, lower](int x, int upperY) {
        painter.drawLine(x, upperY, x, lower - 1);
        painter.drawLine(x, upperY + Strip::WrongRowOffset, x, lower + Strip::WrongRowOffset - 1);
    };
    for (int k = 0; k <= 50; ++k) {
        tick(Strip::Tick(k, step), 22);
    }
    for (int k = 0; k <= 10; ++k) {
        tick(Strip::Tick(k * 5, step), 20);
    }
    for (int k = 0; k <= 5; ++k) {
        tick(Strip::Tick(k * 10, step), 17);
    }
    painter.setFont(DesignedFont("Arial", 8));
    for (int k = 0; k <= 5; ++k) {
        const QString number = QString::number(k * 10);
        TextOnSilver(painter,
                     Strip::Tick(k * 10, step) + 1 - painter.fontMetrics().horizontalAdvance(number) / 2, 2,
                     number);
    }
    painter.end();
    update();
}

void BalanceStrip::DrawBars(int step, int32_t right, int32_t wrong) {
    QImage& canvas = Image();
    QPainter painter(&canvas);
    const auto bar = [&painter](const QRect& block, QRgb fill, QRgb outline) {
        painter.fillRect(block, QColor(fill));
        painter.setPen(QColor(outline));
        painter.drawRect(block.adjusted(0, 0, -1, -1));
    };
    for (int i = 1; i <= right; ++i) {
        bar(Strip::RightBar(i, step), RightBarColour, RightBarOutline);
    }
    for (int i = 1; i <= wrong; ++i) {
        bar(Strip::WrongBar(i, step), WrongBarColour, WrongBarOutline);
    }
    painter.setPen(Qt::black);
    painter.setFont(DesignedFont("Arial", 10));
    // The trailing blank wipes out the last digit of a longer number written before.
    const QString rightText = QString::number(right) + QLatin1Char(' ');
    const QString wrongText = QString::number(wrong) + QLatin1Char(' ');
    TextOnSilver(painter, 130 - int(rightText.size()) / 2, 12, rightText);
    TextOnSilver(painter, 130 - int(wrongText.size()) / 2, 32, wrongText);
    painter.end();
    update();
    setAccessibleDescription(QStringLiteral("%1 richtig, %2 falsch").arg(right).arg(wrong));
}

} // namespace kommaflink
