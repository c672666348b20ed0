#pragma once
// The exercise window's designed layout, stated once: the window places its controls and draws its
// balance strip from these numbers, and the tests read them back from here. Lengths are pixels of
// the small layout (scale 1.0); the large layout (a screen higher than 600 pixels) multiplies those
// marked "scaled" by its scale factor, rounded half to even. The outer sizes are designed for each.

#include "core/exercise/NumberLine.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kommaflink::exerciselayout {

inline constexpr QSize SmallOuterSize{750, 540};
inline constexpr QSize LargeOuterSize{952, 655};
inline constexpr QPoint WindowPosition{30, 30}; // outer top-left on the screen

// The task group's top-left in the window, not scaled.
inline constexpr QPoint TaskGroupTopLeft{5, 4};

// Scaled: the task group's size, the answer field's top, the task texts' top-left (the right text
// shares its top), the balance group's top and width.
inline constexpr QSize TaskGroupSize{455, 396};
inline constexpr int AnswerFieldTop = 124;
inline constexpr QPoint TaskTextTopLeft{64, 128};
inline constexpr int BalanceGroupTop = 403;
inline QSize ScaledTaskGroupSize(double scale) {
    return {RoundHalfEven(TaskGroupSize.width() * scale), RoundHalfEven(TaskGroupSize.height() * scale)};
}
inline constexpr int BalanceGroupWidth = 730;
// Not scaled: the balance group's height and the strip's top in it.
inline constexpr int BalanceGroupHeight = 105;
inline constexpr int BalanceStripTop = 44;

// The task canvas lies under the task texts, its size following the (scaled) task group's.
inline constexpr QPoint TaskCanvasTopLeft{6, 48};
constexpr QSize TaskCanvasSize(QSize taskGroup) {
    return taskGroup - QSize(12, 80);
}

// The answer group lies this far right of the task group's right edge; the reward's picture in it
// (narrower when the answer group is).
inline constexpr int AnswerGroupGap = 7;
inline constexpr QRect RewardAreaBounds{8, 72, 233, 201};
// The praise or regret word's top-left in the answer group.
inline constexpr QPoint FeedbackTopLeft{8, 32};

// The comparison buttons "<", "=", ">": their tops are scaled, 40 apart around the middle one,
// centred in the task group's width.
inline constexpr int MiddleComparisonButtonTop = 210;
inline constexpr int ComparisonButtonSpacing = 40;
inline constexpr QSize ComparisonButtonSize{40, 35};
// The top of button 1, 2 or 3 ("<", "=", ">") at the scale.
inline int ComparisonButtonTop(int number, double scale) {
    return RoundHalfEven(MiddleComparisonButtonTop * scale + ComparisonButtonSpacing * (number - 2) * scale);
}

// The balance strip, not scaled: the scale's tick 0 stands at x 166 and one tick per answer follows
// every step pixels (the step comes with the scale factor); the bar of answer i is 7 × 9 pixels from
// x 164 + i × step, top 18 for the right answers, 20 pixels lower for the wrong ones.
struct BalanceStrip {
    static constexpr int ZeroTick = 166;
    static constexpr int BarLeft = 164;
    static constexpr QSize Bar{7, 9};
    static constexpr int RightBarTop = 18;
    static constexpr int WrongRowOffset = 20;

    static constexpr int Tick(int answers, int step) { return ZeroTick + answers * step; }
    static constexpr QRect RightBar(int i, int step) {
        return {QPoint(BarLeft + i * step, RightBarTop), Bar};
    }
    static constexpr QRect WrongBar(int i, int step) {
        return RightBar(i, step).translated(0, WrongRowOffset);
    }
};

} // namespace kommaflink::exerciselayout
