#pragma once
// The balance strip along the bottom of the exercise window: a scale of 50 answers per row, one row
// for the right answers and one for the wrong ones, and over it the bars and counts of the run. Its
// lengths come from the window's layout table (ExerciseLayout.h).

#include "ui/Canvas.h"

#include <QRgb>
#include <QSize>

#include <cstdint>

namespace kommaflink {

// The bars keep their bright colours inside a dark outline of the same hue, which stands out from the
// silver at least 3 : 1.
inline constexpr QRgb RightBarColour = qRgb(0, 255, 0);
inline constexpr QRgb RightBarOutline = qRgb(0, 100, 0);
inline constexpr QRgb WrongBarColour = qRgb(255, 0, 0);
inline constexpr QRgb WrongBarOutline = qRgb(140, 0, 0);

class BalanceStrip : public Canvas {
public:
    explicit BalanceStrip(QWidget* parent = nullptr);

    // The scale with one tick per answer every step pixels, the row titles and "[  0  ]" in each row.
    void DrawScale(int step);
    // The bars of the right and the wrong answers over the scale, their counts, and the same counts
    // as the strip's description for screen readers.
    void DrawBars(int step, int32_t right, int32_t wrong);

private:
    void ForgetBars();

    // The bars and counts on the canvas since the scale was last drawn: a bar or count drawn again
    // would give the same pixels, so only the new ones are drawn (bars that do not overlap at this step).
    QSize barsOn_; // the canvas's size then
    int barsStep_ = 0;
    int32_t rightBars_ = 0;
    int32_t wrongBars_ = 0;
    int32_t rightShown_ = -1; // the counts written beside the rows; -1: none
    int32_t wrongShown_ = -1;
};

} // namespace kommaflink
