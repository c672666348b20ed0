#pragma once
// Pieces of a worksheet page that the sheet's layout places: fonts, the title fitted to the page
// width, and the number line drawn for paper (readable labels, steps a child can count).

#include "core/exercise/Task.h"

#include <QFont>
#include <QStringList>

class QPainter;
class QPaintDevice;

namespace kommaflink {

// Arial at the given size in points (one device unit is one point).
QFont PrintFont(qreal points, bool bold = false, bool italic = false);

// A heading in at most two lines, at the largest size from its own down to 10 points that lets it
// fit; a text that does not fit even then is cut off with "…".
struct FittedText {
    QFont Font;
    QStringList Lines;
    qreal LineHeight = 0;
    qreal Height() const { return LineHeight * static_cast<qreal>(Lines.size()); }
};
FittedText FitHeading(const QString& text, qreal width, qreal points, const QPaintDevice* device);

// The number line on paper: the big ticks firstBigTick … firstBigTick + WorksheetLineIntervals
// with their labels across `width` points from `left`, the axis at `axisY`; with an arrow above
// the target when withArrow is set.
void PaintPaperNumberLine(QPainter& painter, const NumberLinePicture& line, int32_t firstBigTick, qreal left,
                          qreal width, qreal axisY, bool withArrow);
// Height of the line from the arrow's top to the labels' foot, and the axis' distance from the top.
inline constexpr qreal PaperLineHeight = 50;
inline constexpr qreal PaperLineAxis = 26;
// Room on either side of the axis for the first and last label.
inline constexpr qreal PaperLineInset = 18;

} // namespace kommaflink
