#pragma once
// The task area's views of the layouts other than the number line (NumberLineView.h), and
// TaskViews, which holds one view of every layout; the window picks the view for the run's kind.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/Task.h"
#include "ui/FractionPainter.h"
#include "ui/NumberLineView.h"
#include "ui/TaskView.h"

namespace kommaflink {

// Equations and expressions: the row "left [answer] right", centred; too wide for the task area, it
// gets smaller label fonts while the answer box keeps its width.
class TaskRowView final : public TaskView {
public:
    using TaskView::TaskView;
    void Show(const Task& task) override;
};

// Kind 520: the two numbers centred over the canvas, the instruction above; the window's sign
// buttons take the answer.
class ComparisonView final : public TaskView {
public:
    using TaskView::TaskView;
    void Show(const Task& task) override;
};

// The number to round, with "≈" behind it, and the answer field to its right.
class RoundingView final : public TaskView {
public:
    using TaskView::TaskView;
    void Show(const Task& task) override;
};

// The number whose digit is asked, centred, and the answer field below it.
class PlaceValueView final : public TaskView {
public:
    using TaskView::TaskView;
    void Show(const Task& task) override;
};

// The decimal fraction drawn on the canvas and the answer field behind it.
class FractionView final : public TaskView {
public:
    using TaskView::TaskView;
    void Show(const Task& task) override;

private:
    FractionLayout fraction_;
};

// One view of every layout over the same controls.
class TaskViews {
public:
    explicit TaskViews(const TaskControls& controls);

    TaskView& For(TaskLayout layout);
    NumberLineView& NumberLine() { return numberLine_; }

private:
    TaskRowView row_;
    ComparisonView comparison_;
    NumberLineView numberLine_;
    RoundingView rounding_;
    PlaceValueView placeValue_;
    FractionView fraction_;
};

} // namespace kommaflink
