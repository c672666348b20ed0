/*
 * Places the controls that the task views share: the question on top, the number label, and the
 * answer field, which is emptied and focused whenever it is placed.
 */
#include "ui/TaskView.h"

#include "core/exercise/TaskTexts.h"
#include "ui/Canvas.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/NumberLinePainter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kommaflink {

using namespace exercisewindow;

void TaskView::ShowQuestionAbove(const Task& task) const {
    c_.Left->setFont(ReadingFont(QFont(QStringLiteral("Comic Sans MS")), 14));
    SetLabel(c_.Left, ToQt(DisplayTexts(task).Question));
    c_.Left->move(c_.Left->x(), 80);
    // Comes after the text is set, since centring uses the label's width.
    CenterInTaskArea(c_.Left);
}

void TaskView::CenterInTaskArea(QWidget* widget) const {
    // Only x changes: a label 100 wide in a group 400 wide goes to x = 150.
    widget->move((c_.Group->width() - widget->width()) / 2, widget->y());
}

void TaskView::PlaceAnswerField(int left, int top, int width) const {
    c_.AnswerField->setGeometry(left, top, width, c_.AnswerField->height());
    c_.AnswerField->clear();
    c_.AnswerField->setFocus();
}

void TaskView::ShowNumberLabel(int left, const QString& text, const QString& number) const {
    const QFont symbolFont = ReadingFont(SymbolSubstituteFont(14), 14);
    c_.Right->setFont(symbolFont);
    c_.Right->move(left, 153);
    c_.Right->show();
    c_.Right->setText(text);
    SetLabelWidth(c_.Right, TextWidth(symbolFont, number) + 20);
}

} // namespace kommaflink
