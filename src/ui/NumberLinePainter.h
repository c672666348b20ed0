#pragma once
// Draws the number line of the core's picture data on any QPainter: the task canvas, an image, a
// PDF page. Coordinates are those of the task canvas; translate the painter to draw elsewhere.

#include "core/session/RunState.h"
#include "ui/UiTools.h"

#include <QColor>
#include <QFont>
#include <QRgb>

class QPainter;

namespace kommaflink {

inline constexpr QRgb NumberLineArrowYellow = qRgb(255, 255, 0);
// The yellow arrow's outline: a dark yellow that stands out from the silver at least 3 : 1.
inline constexpr QRgb NumberLineArrowOutline = qRgb(96, 80, 0);

// The keyboard's marker on the line (Am Zahlenstrahl zeigen): a blue triangle from this top down
// to 56 above its tick, the tick drawn thick down to the axis.
inline constexpr QRgb NumberLineMarkerBlue = qRgb(0, 0, 160); // 9 : 1 against the silver
inline constexpr int NumberLineMarkerTop = 50;

// How a picture looks: on the window's silver with the yellow arrow, or on paper.
struct PictureStyle {
    QColor Background = Silver;
    QColor Arrow = QColor(NumberLineArrowYellow);
    int Right = 0; // right edge of the drawing area; 0: the right edge of the painter's window
    QColor ArrowOutline = QColor(NumberLineArrowOutline);
};
// White paper, a black arrow, the width of the window's line (a label starting past it is left out).
PictureStyle PaperStyle();

// "Arial" 8: the big-tick labels.
QFont NumberLineLabelFont();
// Ordinary fonts in place of the old "Symbol" font. Its digits and "≈" are as wide as those of
// Times New Roman, so a rounding label of the number's width + 20 still shows the "≈".
QFont SymbolSubstituteFont(int pointSize);
// The arrow: DejaVu Sans 10 bold, whose "↓" is about as tall as the old symbol font's (the
// Liberation fonts' arrow is half that).
QFont ArrowFont();

inline constexpr char16_t ArrowGlyph = u'\u2193'; // ↓

// Fills x 1 … 419, y 30 … 99 with silver: the band of a new number-line task, old arrow included.
void ClearArrowBand(QPainter& painter);

// Draws the line: fills x 5 … the right edge of the painter's window, y 50 … 99 silver (from the
// arrow's top when that is higher, so no arrow survives a redraw), draws the axis, the ticks, the
// 11 labels of the big ticks (centred on their tick, the first one at least at x 1), and the arrow at
// the target column when withArrow is set. The layout grows with scaleFactor as the window does.
void PaintNumberLine(QPainter& painter, const NumberLinePicture& line, bool withArrow, double scaleFactor,
                     const PictureStyle& style = {});

// The yellow bold arrow "↓" centred on column x, its top at ArrowTop(scaleFactor), on silver.
void PaintArrow(QPainter& painter, int x, double scaleFactor, const PictureStyle& style = {});

} // namespace kommaflink
