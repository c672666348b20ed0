#include "ui/BalanceStrip.h"

#include "ui/ExerciseLayout.h"
#include "ui/ExerciseWindowParts.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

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
    barsOn_ = canvas.size();
    barsStep_ = step;
    ForgetBars(); // "[  0  ]" stands where the counts go
}

void BalanceStrip::ForgetBars() {
    rightBars_ = 0;
    wrongBars_ = 0;
    rightShown_ = -1;
    wrongShown_ = -1;
}

void BalanceStrip::DrawBars(int step, int32_t right, int32_t wrong) {
    QImage& canvas = Image();
    QPainter painter(&canvas);
    QRect changed;
    // The outline is the block's edge pixels: the block in the outline's colour, its inside filled.
    const auto bar = [&painter, &changed](const QRect& block, QRgb fill, QRgb outline) {
        painter.fillRect(block, QColor(outline));
        painter.fillRect(block.adjusted(1, 1, -1, -1), QColor(fill));
        changed |= block;
    };
    if (step != barsStep_ || step < Strip::Bar.width() || canvas.size() != barsOn_) {
        ForgetBars(); // bars at another step, or overlapping ones, are all drawn in their order
    }
    for (int i = rightBars_ + 1; i <= right; ++i) {
        bar(Strip::RightBar(i, step), RightBarColour, RightBarOutline);
    }
    for (int i = wrongBars_ + 1; i <= wrong; ++i) {
        bar(Strip::WrongBar(i, step), WrongBarColour, WrongBarOutline);
    }
    barsOn_ = canvas.size();
    barsStep_ = step;
    rightBars_ = std::max(rightBars_, right);
    wrongBars_ = std::max(wrongBars_, wrong);
    painter.setPen(Qt::black);
    painter.setFont(DesignedFont("Arial", 10));
    // The trailing blank wipes out the last digit of a longer number written before. A count
    // already written stays as it is.
    const auto count = [&painter, &changed](int32_t value, int32_t& shown, int top) {
        if (value == shown) {
            return;
        }
        const QString text = QString::number(value) + QLatin1Char(' ');
        const int left = 130 - int(text.size()) / 2;
        const int width = TextOnSilver(painter, left, top, text);
        changed |= QRect(left, top, width, painter.fontMetrics().height());
        shown = value;
    };
    count(right, rightShown_, 12);
    count(wrong, wrongShown_, 32);
    painter.end();
    if (!changed.isEmpty()) {
        update(changed);
    }
    setAccessibleDescription(QStringLiteral("%1 richtig, %2 falsch").arg(right).arg(wrong));
}

} // namespace kommaflink
