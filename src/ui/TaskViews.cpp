/*
 * Lays out a task on the shared labels, answer field and canvas, with one Show per layout, and
 * picks the view for a layout. Each Show takes its texts from the task, measures them, and derives
 * the widths and positions from that. As the views work on the same widgets, a Show has to set
 * whatever an earlier task left there that would disturb its own layout.
 */
#include "ui/TaskViews.h"

#include "core/exercise/TaskTexts.h"
#include "core/exercise/generators/Basics.h"
#include "ui/Canvas.h"
#include "ui/ExerciseWindowParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace kommaflink {

using namespace exercisewindow;

void TaskRowView::Show(const Task& task) {
    const TaskTexts texts = DisplayTexts(task);
    const QString left = ToQt(texts.Left);
    const QString right = ToQt(texts.Right);
    QFont labelFont = ReadingFont(c_.Left->font(), 14);

    // Sized for the correct answer in the window font, not the label font, so the loop below need
    // not measure it again.
    const int boxWidth = TextWidth(WindowFont(), ToQt(CorrectAnswerText(task))) + 20;
    int leftWidth = TextWidth(labelFont, left) + 2;
    int rightWidth = TextWidth(labelFont, right) + 2;
    // In a group 400 wide the row may take 396: widths of 200, 80 and 150 make 430, so the labels
    // lose a point and are measured again. At SmallestLabelFont the loop ends even if the row is
    // still too wide.
    while (leftWidth + boxWidth + rightWidth > c_.Group->width() - 4 &&
           labelFont.pointSize() > SmallestLabelFont) {
        labelFont.setPointSize(labelFont.pointSize() - 1);
        leftWidth = TextWidth(labelFont, left) + 2;
        rightWidth = TextWidth(labelFont, right) + 2;
    }
    c_.Left->setFont(labelFont);
    c_.Right->setFont(labelFont);
    c_.Left->setText(left);
    c_.Right->setText(right);
    SetLabelWidth(c_.Left, leftWidth);
    SetLabelWidth(c_.Right, rightWidth);
    c_.AnswerField->clear();
    c_.AnswerField->resize(boxWidth, c_.AnswerField->height());

    // In a group 400 wide, widths of 100, 60 and 40 start the row at 100, the box at 200 and the
    // right label at 260.
    const int rowLeft = (c_.Group->width() - leftWidth - boxWidth - rightWidth) / 2;
    c_.Left->move(rowLeft, c_.Left->y());
    c_.AnswerField->move(rowLeft + leftWidth, c_.AnswerField->y());
    c_.Right->move(c_.AnswerField->x() + boxWidth, c_.Right->y());
    if (c_.Group->window()->isVisible()) {
        c_.AnswerField->setFocus();
    }
}

void ComparisonView::Show(const Task& task) {
    const TaskTexts texts = DisplayTexts(task);
    SetLabel(c_.Left, ToQt(texts.Term));
    c_.Left->move((c_.Picture->width() - c_.Left->width()) / 2, c_.Left->y());
    SetLabel(c_.Right, ToQt(texts.Question));
    c_.Right->move(15, 35);
}

void RoundingView::Show(const Task& task) {
    ShowQuestionAbove(task);

    const std::string shown = DisplayTexts(task).Left;
    const QString number = ToQt(shown);
    ShowNumberLabel(100, ToQt(RoundingNumberLabel(shown)), number);
    // Needs the label's final place and width, so ShowNumberLabel has to run first.
    PlaceAnswerField(c_.Right->x() + c_.Right->width() + 10, 150, TextWidth(WindowFont(), number) + 50);
}

void PlaceValueView::Show(const Task& task) {
    ShowQuestionAbove(task);

    const QString number = ToQt(DisplayTexts(task).Left);
    // The label keeps its x here because the next call centres it, using the width set by this
    // one.
    ShowNumberLabel(c_.Right->x(), number, number);
    CenterInTaskArea(c_.Right);

    const int width = TextWidth(WindowFont(), ToQt(CorrectAnswerText(task))) + 40;
    PlaceAnswerField((c_.Group->width() - width) / 2, 200, width);
}

void FractionView::Show(const Task& task) {
    const QFont baseFont = FractionBaseFont();
    fraction_ = MeasureFraction(std::get<FractionData>(task.Content).Fraction, baseFont, c_.Picture->Image());

    ShowQuestionAbove(task);
    c_.Right->hide();
    c_.Right->clear();
    c_.Right->move(0, 0);

    int end = 0;
    // Painting also yields the right end of the drawing, which the answer field needs for its
    // place.
    c_.Picture->Paint([&](QPainter& painter) { end = PaintFractionTask(painter, baseFont, fraction_); });
    PlaceAnswerField(end + 15, 183, TextWidth(WindowFont(), ToQt(CorrectAnswerText(task))) + 40);
    c_.Picture->Paint([&](QPainter& painter) { PaintFractionTask(painter, baseFont, fraction_); });
}

// Each view copies the struct of pointers, not the widgets, so the widgets must outlive the views.
TaskViews::TaskViews(const TaskControls& controls)
    : row_(controls), comparison_(controls), numberLine_(controls), rounding_(controls),
      placeValue_(controls), fraction_(controls) {}

TaskView& TaskViews::For(TaskLayout layout) {
    switch (layout) {
    case TaskLayout::Comparison:
        return comparison_;
    case TaskLayout::NumberLineRead:
    case TaskLayout::NumberLineClick:
        return numberLine_;
    case TaskLayout::PlaceValue:
        return placeValue_;
    case TaskLayout::Rounding:
        return rounding_;
    case TaskLayout::Fraction:
        return fraction_;
    // These two share the row view after the switch; with no default, a compiler can warn about a
    // layout that is not listed.
    case TaskLayout::Equation:
    case TaskLayout::Expression:
        break;
    }
    return row_;
}

} // namespace kommaflink
