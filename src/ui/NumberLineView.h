#pragma once
// The number-line tasks: read the number at the arrow (the answer is typed) or show a number by a
// click (kind 602). Without a mouse, a marker that the arrow keys move tick by tick (Shift: label
// by label) stands for the pointer; Enter answers at its tick.

#include "core/exercise/Task.h"
#include "ui/TaskView.h"

#include <QPoint>

#include <optional>

namespace kommaflink {

class NumberLineView final : public TaskView {
public:
    using TaskView::TaskView;

    // For the tasks of a run: pointing when the child answers by a click, scale the window's.
    void SetRun(bool pointing, double scale);
    // Clears the old arrow, shows the question and draws the line; the answer field for reading.
    void Show(const Task& task) override;
    // The line of the task shown, the keyboard marker on it.
    void Draw();
    // The arrow at column x, which shows the right place after a miss.
    void DrawArrow(int x);

    // At every task: no marker yet; the canvas takes the focus when the child points.
    void StartMarker();
    // What a key did: not a marker key, taken (the marker moved, or Enter before any move), or
    // Enter at the marker, which answers at that point of the canvas.
    struct KeyResult {
        bool Taken = false;
        std::optional<QPoint> AnswerAt;
    };
    KeyResult MarkerKey(int key, bool byLabel);

private:
    void DrawMarker();

    bool pointing_ = false;
    double scale_ = 1.0;
    NumberLinePicture picture_;
    // The small tick of the keyboard marker; none until an arrow key moves it.
    std::optional<int> markerTick_;
};

} // namespace kommaflink
