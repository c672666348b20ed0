#include "ui/ExerciseWindow.h"

#include "core/exercise/TaskTexts.h"
#include "core/exercise/generators/Basics.h"
#include "ui/Canvas.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/FractionPainter.h"
#include "ui/NumberLinePainter.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

// Showing each layout's task: the row "left [answer] right", and the question, number, number
// line or fraction of the other layouts.

namespace kommaflink {

using namespace exercisewindow;

// The one place that picks the view for the run's kind.
void ExerciseWindow::ShowTask() {
    const TaskLayout layout = LayoutOf(state_.Kind);
    StartNumberLineMarker();
    switch (layout) {
    case TaskLayout::Comparison:
        ShowComparisonTask();
        break;
    case TaskLayout::NumberLineRead:
        ShowNumberLineTask(1);
        break;
    case TaskLayout::NumberLineClick:
        ShowNumberLineTask(2);
        break;
    case TaskLayout::PlaceValue:
        ShowPlaceValueTask();
        break;
    case TaskLayout::Rounding:
        ShowRoundingTask();
        break;
    case TaskLayout::Fraction:
        ShowFractionTask();
        break;
    case TaskLayout::Equation:
    case TaskLayout::Expression:
        break;
    }
    if (session_.AnswerButtonCount() == 0 &&
        (layout == TaskLayout::Equation || layout == TaskLayout::Expression)) {
        LayoutTaskRow();
    }
}

void ExerciseWindow::LayoutTaskRow() {
    const Task& task = state_.CurrentTask;
    const TaskTexts texts = DisplayTexts(task);
    const QString left = ToQt(texts.Left);
    const QString right = ToQt(texts.Right);
    QFont labelFont = taskLeftLabel->font();
    labelFont.setPointSize(14);

    const int boxWidth = TextWidth(WindowFont(), ToQt(CorrectAnswerText(task))) + 20;
    int leftWidth = TextWidth(labelFont, left) + 2;
    int rightWidth = TextWidth(labelFont, right) + 2;
    // Too wide for the task area: smaller label fonts; the answer box keeps its width.
    while (leftWidth + boxWidth + rightWidth > taskGroup->width() - 4 &&
           labelFont.pointSize() > SmallestLabelFont) {
        labelFont.setPointSize(labelFont.pointSize() - 1);
        leftWidth = TextWidth(labelFont, left) + 2;
        rightWidth = TextWidth(labelFont, right) + 2;
    }
    taskLeftLabel->setFont(labelFont);
    taskRightLabel->setFont(labelFont);
    taskLeftLabel->setText(left);
    taskRightLabel->setText(right);
    SetLabelWidth(taskLeftLabel, leftWidth);
    SetLabelWidth(taskRightLabel, rightWidth);
    answerField->clear();
    answerField->resize(boxWidth, answerField->height());

    const int rowLeft = (taskGroup->width() - leftWidth - boxWidth - rightWidth) / 2;
    taskLeftLabel->move(rowLeft, taskLeftLabel->y());
    answerField->move(rowLeft + leftWidth, answerField->y());
    taskRightLabel->move(answerField->x() + boxWidth, taskRightLabel->y());
    if (isVisible()) {
        answerField->setFocus();
    }
}

void ExerciseWindow::CenterInTaskArea(QWidget* widget) {
    widget->move((taskGroup->width() - widget->width()) / 2, widget->y());
}

// ---- Grundlagen kinds: showing what the core generator made ----------------------------------------

// The question or instruction over the number, fraction or digit task.
void ExerciseWindow::ShowQuestionAbove() {
    taskLeftLabel->setFont(NamedFont("Comic Sans MS", 14));
    SetLabel(taskLeftLabel, ToQt(DisplayTexts(state_.CurrentTask).Question));
    taskLeftLabel->move(taskLeftLabel->x(), 80);
    CenterInTaskArea(taskLeftLabel);
}

// The number of a rounding or place-value task; its width follows the bare number, so a sign
// behind it has room of its own.
void ExerciseWindow::ShowNumberLabel(int left, const QString& text, const QString& number) {
    const QFont symbolFont = SymbolSubstituteFont(14);
    taskRightLabel->setFont(symbolFont);
    taskRightLabel->move(left, 153);
    taskRightLabel->show();
    taskRightLabel->setText(text);
    SetLabelWidth(taskRightLabel, TextWidth(symbolFont, number) + 20);
}

void ExerciseWindow::PlaceAnswerField(int left, int top, int width) {
    answerField->setGeometry(left, top, width, answerField->height());
    answerField->clear();
    answerField->setFocus();
}

void ExerciseWindow::ShowComparisonTask() {
    const TaskTexts texts = DisplayTexts(state_.CurrentTask);
    SetLabel(taskLeftLabel, ToQt(texts.Term));
    taskLeftLabel->move((taskCanvas->width() - taskLeftLabel->width()) / 2, taskLeftLabel->y());
    SetLabel(taskRightLabel, ToQt(texts.Question));
    taskRightLabel->move(15, 35);
    FocusSignButtons();
}

void ExerciseWindow::ShowNumberLineTask(int32_t mode) {
    taskCanvas->Paint([](QPainter& painter) { ClearArrowBand(painter); });
    taskLeftLabel->setFont(NamedFont("Comic Sans MS", 12));
    taskLeftLabel->move(8, 30);
    SetLabel(taskLeftLabel, ToQt(DisplayTexts(state_.CurrentTask).Question));
    taskRightLabel->move(taskRightLabel->x(), 0);
    taskRightLabel->hide();
    taskRightLabel->clear();
    DrawNumberLine();
    if (mode == 1) {
        const int width =
            int(1.7 * TextWidth(WindowFont(), ToQt(CorrectAnswerText(state_.CurrentTask)))) + 30;
        PlaceAnswerField((taskGroup->width() - width) / 2, 180, width);
    } else {
        answerField->hide();
    }
}

void ExerciseWindow::ShowRoundingTask() {
    ShowQuestionAbove();

    const std::string shown = DisplayTexts(state_.CurrentTask).Left;
    const QString number = ToQt(shown);
    ShowNumberLabel(100, ToQt(RoundingNumberLabel(shown)), number);
    PlaceAnswerField(taskRightLabel->x() + taskRightLabel->width() + 10, 150,
                     TextWidth(WindowFont(), number) + 50);
}

void ExerciseWindow::ShowPlaceValueTask() {
    ShowQuestionAbove();

    const QString number = ToQt(DisplayTexts(state_.CurrentTask).Left);
    ShowNumberLabel(taskRightLabel->x(), number, number);
    CenterInTaskArea(taskRightLabel);

    const int width = TextWidth(WindowFont(), ToQt(CorrectAnswerText(state_.CurrentTask))) + 40;
    PlaceAnswerField((taskGroup->width() - width) / 2, 200, width);
}

void ExerciseWindow::ShowFractionTask() {
    const QFont baseFont = FractionBaseFont();
    fraction_ = MeasureFraction(std::get<FractionData>(state_.CurrentTask.Content).Fraction, baseFont,
                                taskCanvas->Image());

    ShowQuestionAbove();
    taskRightLabel->hide();
    taskRightLabel->clear();
    taskRightLabel->move(0, 0);

    int end = 0;
    taskCanvas->Paint([&](QPainter& painter) { end = PaintFractionTask(painter, baseFont, fraction_); });
    PlaceAnswerField(end + 15, 183,
                     TextWidth(WindowFont(), ToQt(CorrectAnswerText(state_.CurrentTask))) + 40);
    taskCanvas->Paint([&](QPainter& painter) { PaintFractionTask(painter, baseFont, fraction_); });
}

void ExerciseWindow::DrawNumberLine() {
    taskCanvas->Paint([this](QPainter& painter) {
        PaintNumberLine(painter, std::get<NumberLineData>(state_.CurrentTask.Content).Picture,
                        LayoutOf(state_.Kind) != TaskLayout::NumberLineClick, state_.ScaleFactor);
    });
    DrawNumberLineMarker();
}

void ExerciseWindow::DrawArrow(int x) {
    taskCanvas->Paint([this, x](QPainter& painter) { PaintArrow(painter, x, state_.ScaleFactor); });
}

} // namespace kommaflink
