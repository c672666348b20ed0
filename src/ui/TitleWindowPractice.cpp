// The title window's part of the mistake practice: the items at the end of "E&xtras" and the runs
// of the Fehler-Training in the exercise window, with their tasks from the training's source.

#include "ui/ExerciseWindow.h"
#include "ui/LogViewer.h"
#include "ui/MistakePractice.h"
#include "ui/TitleWindow.h"

#include <QMenu>
#include <QMenuBar>

namespace kommaflink {

void TitleWindow::AddMistakePractice() {
    practice_ = new MistakePractice(
        *this, [this](const std::string& title, ExerciseKind kind, TaskSource source, int32_t taskLimit) {
            ExerciseWindow& exercise = exerciseWindow_.Get();
            exercise.SetTaskSource(std::move(source), taskLimit);
            StartExercise(title, kind);
            exercise.SetTaskSource({}, 0); // the next run is one of the menu's kinds again
        });
    if (auto* extras = menuBar()->findChild<QMenu*>(QStringLiteral("Verschiedenes1"))) {
        extras->addSeparator();
        practice_->AddItemsTo(*extras);
        // Apart from "Protokoll ansehen", which is there only with a configured result log: the
        // answer history is this account's own and always on this computer.
        QAction* mistakes = extras->addAction(QStringLiteral("Fehlerbil&d ansehen"));
        mistakes->setObjectName(QStringLiteral("Fehlerbild"));
        connect(mistakes, &QAction::triggered, this, &TitleWindow::ShowMistakes);
    }
}

void TitleWindow::ShowMistakes() {
    LogViewer& viewer = logViewer_.Get();
    viewer.ShowMistakesOnly();
    viewer.exec();
}

} // namespace kommaflink
