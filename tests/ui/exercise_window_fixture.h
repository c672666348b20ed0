#pragma once
// Shared set-up of the exercise-window tests: a run state, the window, a stand-in title
// window, and a closer for the modal dialogs the window opens.

#include "../core/shown_task.h"
#include "core/resultlog/Config.h"
#include "core/session/RunState.h"
#include "german_test.h"
#include "ui/CorrectionDialog.h"
#include "ui/ExerciseLayout.h"
#include "ui/ExerciseWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace kommaflink {

// Accepts every modal dialog that opens while it lives, and notes what it saw.
class ModalCloser {
public:
    struct Seen {
        QString Title;
        QString Text; // the correction's hint or the message box text
        QRect Frame;
        QRect OkButton;
        int SolutionHeight = 0;
    };

    // Runs when a modal dialog is found, before it is accepted.
    std::function<void()> OnDialog;

    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }

    const QList<Seen>& Dialogs() const { return seen_; }

private:
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        Seen seen;
        seen.Title = dialog->windowTitle();
        seen.Frame = dialog->frameGeometry();
        if (auto* correction = qobject_cast<CorrectionDialog*>(dialog)) {
            seen.Text = correction->SolutionLabel()->text();
            seen.OkButton = correction->OkButton()->geometry();
            seen.SolutionHeight = correction->SolutionLabel()->height();
        } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.Text = box->text();
        }
        seen_.append(seen);
        if (OnDialog) {
            OnDialog();
        }
        dialog->accept();
    }

    QTimer timer_;
    QList<Seen> seen_;
};

struct FormFixture {
    LogConfig config;
    std::unique_ptr<QWidget> title = std::make_unique<QWidget>();
    std::unique_ptr<ExerciseWindow> form = std::make_unique<ExerciseWindow>(config);
    RunState& state = form->RunForTests(); // the run of the window's session

    explicit FormFixture(int screenHeight = 600) {
        form->SetTitleWindow(title.get());
        form->SetScreenHeightForTests(screenHeight);
    }

    // Starts a run as the title window does and waits for its first task.
    bool Start(int32_t kind, int32_t level = 1) {
        form->PrepareRun(*KindOfCode(kind), level, false);
        form->SetCaption("Testaufgaben\r - gestartet im Anfänger-Level");
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) {
            return false;
        }
        return QTest::qWaitFor([this] { return !state.NeedNewTask; });
    }

    // Types the text into the answer field and presses Enter.
    void Answer(const QString& text) {
        form->answerField->setFocus();
        QTest::keyClicks(form->answerField, text);
        QTest::keyClick(form->answerField, Qt::Key_Return);
    }

    void AnswerRight() { Answer(QString::fromStdString(Shown(state.CurrentTask).CorrectAnswer)); }
};

} // namespace kommaflink
