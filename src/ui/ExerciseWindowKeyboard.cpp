#include "ui/ExerciseWindow.h"

#include "core/exercise/NumberLine.h"
#include "core/exercise/TaskTexts.h"
#include "core/session/RunRules.h"
#include "ui/Canvas.h"
#include "ui/NumberLineView.h"
#include "ui/TaskViews.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <functional>
#include <utility>

// The exercise window's keys: what the answer field lets through, F1 and Escape there, and answering
// without a mouse: the sign keys of the comparison tasks and the marker that the arrow keys move along
// the number line of the pointing tasks (NumberLineView).

namespace kommaflink {

namespace {

// Key presses that no child took (the focused button or canvas ignores them) reach the window.
class KeyHook : public QObject {
public:
    KeyHook(QObject* parent, std::function<bool(QKeyEvent*)> onKey)
        : QObject(parent), onKey_(std::move(onKey)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            return onKey_(static_cast<QKeyEvent*>(event));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent*)> onKey_;
};

// The button number of a typed sign; "," and "." stand for "<" and ">" where a keyboard has no "<".
int32_t SignButtonOfText(const QString& text) {
    if (text == QLatin1String("<") || text == QLatin1String(",")) {
        return 1;
    }
    if (text == QLatin1String("=")) {
        return 2;
    }
    if (text == QLatin1String(">") || text == QLatin1String(".")) {
        return 3;
    }
    return 0;
}

} // namespace

bool ExerciseWindow::AnswerFieldKeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                        ToQt(HelpText(state_.CurrentTask)), QMessageBox::Ok, this);
        box.exec();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        ShowBalance();
        return true;
    }
    return false;
}

bool ExerciseWindow::AnswerFieldKeyPress(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false; // not typed characters
    default:
        break;
    }
    const QString text = event->text();
    for (const QChar c : text) {
        const bool allowed = c == QLatin1Char('\b') || IsAnswerCharacter(c.unicode());
        if (!allowed) {
            return true; // discarded
        }
    }
    return false;
}

void ExerciseWindow::keyPressEvent(QKeyEvent* event) {
    // Escape ends a run only from the answer field (AnswerFieldKeyDown); it never closes the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ExerciseWindow::PrepareKeyboardAnswers() {
    installEventFilter(new KeyHook(this, [this](QKeyEvent* event) {
        return event->modifiers().testFlag(Qt::ControlModifier) ||
                       event->modifiers().testFlag(Qt::AltModifier)
                   ? false
                   : ComparisonKey(event) || NumberLineKey(event);
    }));
}

void ExerciseWindow::NameSignButton(QPushButton* button, int32_t number) {
    static const std::array<QString, 3> names = {QStringLiteral("kleiner als"), QStringLiteral("gleich"),
                                                 QStringLiteral("größer als")};
    button->setAccessibleName(names.at(static_cast<size_t>(number - 1)));
}

void ExerciseWindow::FocusSignButtons() {
    QWidget* focused = focusWidget();
    for (int32_t i = 1; i <= session_.AnswerButtonCount(); ++i) {
        if (focused == ComparisonButton(i)) {
            return; // the child has chosen a button; keep it
        }
    }
    if (QWidget* first = ComparisonButton(1)) {
        first->setFocus();
    }
}

bool ExerciseWindow::ComparisonKey(QKeyEvent* event) {
    if (LayoutOf(state_.Kind) != TaskLayout::Comparison || session_.Ended() ||
        ComparisonButton(1) == nullptr || !ComparisonButton(1)->isVisible()) {
        return false;
    }
    const int32_t number = SignButtonOfText(event->text());
    if (number == 0) {
        return false;
    }
    AnswerWithComparisonButton(number);
    return true;
}

// The answer of a click and of the marker's Enter alike.
bool ExerciseWindow::AnswerOnNumberLine(int x, int y) {
    const NumberLineClickResult result = NumberLineClick(state_.CurrentTask, session_.TaskSolved(), x, y);
    if (result.SetsAnswerBox) {
        SetClickAnswer(ToQt(result.AnswerBoxText));
    }
    if (result.Evaluate) {
        ShowOutcome(session_.AnswerClick(result.Hit));
    }
    return result.Hit;
}

bool ExerciseWindow::NumberLineKey(QKeyEvent* event) {
    if (LayoutOf(state_.Kind) != TaskLayout::NumberLineClick || session_.Ended() || !taskCanvas->hasFocus()) {
        return false;
    }
    const NumberLineView::KeyResult result =
        taskViews_->NumberLine().MarkerKey(event->key(), event->modifiers().testFlag(Qt::ShiftModifier));
    if (result.AnswerAt) {
        AnswerOnNumberLine(result.AnswerAt->x(), result.AnswerAt->y());
    }
    return result.Taken;
}

} // namespace kommaflink
