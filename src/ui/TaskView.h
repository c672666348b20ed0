#pragma once
// A view of the task area for one task layout. The views share the controls of the exercise
// window's task group (two text labels, the answer field, the canvas under them); each places and
// fills them for a task of its layout. TaskViews.h has one of each.

#include "core/exercise/Task.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace kommaflink {

class Canvas;

struct TaskControls {
    QGroupBox* Group = nullptr;
    Canvas* Picture = nullptr; // the paint box under the texts
    QLabel* Left = nullptr;
    QLabel* Right = nullptr;
    QLineEdit* AnswerField = nullptr;
};

class TaskView {
public:
    explicit TaskView(const TaskControls& controls) : c_(controls) {}
    virtual ~TaskView() = default;
    TaskView(const TaskView&) = delete;
    TaskView& operator=(const TaskView&) = delete;

    virtual void Show(const Task& task) = 0;

protected:
    // The question or instruction over the number, fraction or digit task.
    void ShowQuestionAbove(const Task& task) const;
    void CenterInTaskArea(QWidget* widget) const;
    void PlaceAnswerField(int left, int top, int width) const;
    // The number of a rounding or place-value task; its width follows the bare number, so a sign
    // behind it has room of its own.
    void ShowNumberLabel(int left, const QString& text, const QString& number) const;

    TaskControls c_;
};

} // namespace kommaflink
