#include "ui/ExerciseWindow.h"

#include "core/diagnosis/Diagnosis.h"
#include "core/number/TextTools.h"
#include "core/session/RunRules.h"
#include "core/speech/SpokenTask.h"
#include "ui/ReadAloud.h"
#include "ui/UiTools.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include <cmath>

// Reading aloud in the exercise window: each task when it is shown, the word of praise or regret,
// the correction with its hint, and the balance. The speaker button and F5 say the task (or the
// balance) again. Every text is queued and the window goes on at once.

namespace kommaflink {

void ExerciseWindow::PrepareReadingAloud() {
    speakerButton = new QToolButton(taskGroup);
    speakerButton->setObjectName(QStringLiteral("speakerButton"));
    speakerButton->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    speakerButton->setAutoRaise(true);
    speakerButton->setFocusPolicy(Qt::NoFocus); // F5 is the keyboard's way; Tab stays with the answer
    speakerButton->setAccessibleName(QStringLiteral("Aufgabe vorlesen"));
    speakerButton->setToolTip(QStringLiteral("Aufgabe noch einmal vorlesen (F5)"));
    speakerButton->resize(26, 26);
    speakerButton->hide();
    connect(speakerButton, &QToolButton::clicked, this, &ExerciseWindow::SayAgain);
    auto* again = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(again, &QShortcut::activated, this, &ExerciseWindow::SayAgain);
    // Every way of closing ends the run: what is still queued is stale.
    connect(this, &QDialog::finished, this, [] { ProgramReadAloud().Stop(); });
}

void ExerciseWindow::SayAgain() {
    ProgramReadAloud().SayAgain(lastSpoken_);
}

void ExerciseWindow::SayTask() {
    // In the task group's top right corner, clear of the task canvas below it.
    speakerButton->move(taskGroup->width() - speakerButton->width() - 6, 12);
    speakerButton->setVisible(ProgramReadAloud().On());
    speakerButton->raise();
    lastSpoken_ = ToQt(SpokenTask(state_.CurrentTask));
    ProgramReadAloud().Say(lastSpoken_);
}

void ExerciseWindow::SayWord(const QString& word) {
    ProgramReadAloud().Say(word);
}

void ExerciseWindow::SayCorrection(const std::optional<MistakeHint>& hint) {
    QString text = ToQt(SpokenCorrection(state_.CurrentTask));
    if (hint) {
        text += QLatin1Char(' ') + ToQt(hint->Line);
    }
    ProgramReadAloud().Say(text);
}

void ExerciseWindow::SayBalance() {
    // The average as the window shows it, in hundredths of a second.
    const auto hundredths = static_cast<int32_t>(std::lround(AverageThinkTime(state_) * 100));
    lastSpoken_ = ToQt(SpokenBalance(state_.CorrectCount, state_.WrongCount, MakeDecimal(hundredths, -2)));
    ProgramReadAloud().Say(lastSpoken_);
}

} // namespace kommaflink
