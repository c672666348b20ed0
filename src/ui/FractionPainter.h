#pragma once
// Measures and draws a decimal fraction of the core's picture data on any QPainter. Coordinates are
// those of the task canvas; translate the painter to draw elsewhere.

#include "core/session/RunState.h"

#include "ui/UiTools.h"

#include <QColor>
#include <QFont>
#include <QPoint>

class QPaintDevice;
class QPainter;

namespace kommaflink {

// The fraction with the pixel widths of its texts, measured once when it is filled.
struct FractionLayout {
    int32_t Whole = 0; // 0: no whole part is drawn
    int32_t Numerator = 0;
    int32_t Denominator = 0;
    int32_t WholeWidth = 0;       // at the base font size + 6 points
    int32_t NumeratorWidth = 0;   // at the base font size + 3 points
    int32_t DenominatorWidth = 0; // at the base font size + 3 points
};

// The task canvas inherits the task group box's font, Arial 11.
QFont FractionBaseFont();

// The numbers and the widths of their texts (written with GroupDigits: 10 000), measured on the
// device they will be drawn on.
FractionLayout MeasureFraction(const FractionPicture& numbers, const QFont& baseFont,
                               const QPaintDevice& device);

// Draws the fraction with its left edge at barLeft.x() and its bar at height barLeft.y(), wiping the
// area of the previous one first (with background: silver, white on paper). The painter's font is the
// base font, its pen draws the bar. Returns the right end of the bar, where the caller goes on writing.
QPoint PaintFraction(QPainter& painter, const FractionLayout& fraction, QPoint barLeft,
                     const QColor& background = Silver);

// The picture of a fraction task: PaintFraction at FractionBarLeft, then " =" in the base font at
// the bar's right end + 10, top 142. Returns the x where " =" ends.
inline constexpr QPoint FractionBarLeft{170, 150};
int32_t PaintFractionTask(QPainter& painter, const QFont& baseFont, const FractionLayout& fraction);

} // namespace kommaflink
