// Prints, as shell assignments, where the exercise window draws what the end-to-end scripts look
// for on the screen, so that they take these numbers from the window's own layout table.
// Usage: e2e_layout_numbers [screen height]   (default 768, the harness's screen)

#include "core/exercise/NumberLine.h"
#include "core/session/RunRules.h"
#include "ui/ExerciseLayout.h"
#include "ui/FractionPainter.h"
#include "ui/NumberLinePainter.h"

#include <QColor>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kommaflink;
namespace layout = kommaflink::exerciselayout;

namespace {

void Print(const char* name, int value) {
    std::printf("%s=%d\n", name, value);
}

void Print(const char* name, QRgb colour) {
    std::printf("%s='rgb(%d,%d,%d)'\n", name, qRed(colour), qGreen(colour), qBlue(colour));
}

} // namespace

int main(int argc, char** argv) {
    const int screenHeight = argc > 1 ? std::atoi(argv[1]) : 768;
    const double scale = ScaleFactorForScreen(screenHeight);
    const QSize group = layout::ScaledTaskGroupSize(scale);
    const QPoint canvas = layout::TaskGroupTopLeft + layout::TaskCanvasTopLeft;
    // The task group, the task canvas in it, the praise word and the reward's picture in the answer
    // group, in the window's coordinates (the reward at its designed size).
    Print("group_left", layout::TaskGroupTopLeft.x());
    Print("group_top", layout::TaskGroupTopLeft.y());
    Print("group_width", group.width());
    Print("canvas_left", canvas.x());
    Print("canvas_top", canvas.y());
    Print("canvas_width", layout::TaskCanvasSize(group).width());
    const QRect reward = layout::RewardAreaBounds.translated(
        layout::TaskGroupTopLeft.x() + group.width() + layout::AnswerGroupGap, layout::TaskGroupTopLeft.y());
    const QPoint feedback = layout::FeedbackTopLeft + reward.topLeft() - layout::RewardAreaBounds.topLeft();
    Print("feedback_left", feedback.x());
    Print("feedback_top", feedback.y());
    Print("reward_left", reward.left());
    Print("reward_top", reward.top());
    Print("reward_width", reward.width());
    Print("reward_height", reward.height());
    // The sign buttons of a comparison (at the default font), in the window.
    Print("sign_left", group.width() / 2 - layout::ComparisonButtonSize.width() / 2);
    Print("sign_width", layout::ComparisonButtonSize.width());
    Print("sign_height", layout::ComparisonButtonSize.height());
    for (int number = 1; number <= 3; ++number) {
        const std::string name = "sign_top_" + std::to_string(number);
        Print(name.c_str(), layout::ComparisonButtonTop(number, scale));
    }
    // The number line in the canvas: the arrow of a miss from its top down to the axis, the
    // keyboard's marker from its top.
    Print("arrow_top", ArrowTop(scale));
    Print("axis_y", NumberLineAxisY);
    Print("tick0_x", NumberLineLeft);
    Print("click_y", (NumberLineClickTop + NumberLineClickBottom) / 2);
    Print("marker_top", NumberLineMarkerTop);
    Print("arrow_colour", NumberLineArrowYellow);
    Print("marker_colour", NumberLineMarkerBlue);
    // The fraction's bar in the canvas.
    Print("fraction_bar_left", FractionBarLeft.x());
    Print("fraction_bar_y", FractionBarLeft.y());
    return 0;
}
