#include "ui/ExerciseWindow.h"

#include "core/speech/SpokenTask.h"
#include "ui/Accessibility.h"
#include "ui/Canvas.h"
#include "ui/RewardArea.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// What a screen reader hears in the exercise window: each control its own name, the task as the
// answer field's description, praise and regret as an alert, the balance as a status. The same
// moments are read aloud when "Vorlesen" is on (ExerciseWindowSpeech.cpp).

namespace kommaflink {

void ExerciseWindow::NameControlsForReaders() {
    answerField->setAccessibleName(QStringLiteral("Antwort"));
    taskCanvas->setAccessibleName(QStringLiteral("Aufgabenbild"));
    rewardArea->setAccessibleName(QStringLiteral("Belohnungsbild"));
    MarkAnnouncing(feedbackLabel, QAccessible::AlertMessage);
    MarkAnnouncing(balanceTextLabel, QAccessible::StatusBar);
    PrepareReadingAloud();
}

void ExerciseWindow::PresentTaskToReaders() {
    SayTask();
    const Task& task = state_.CurrentTask;
    const QString spoken = ToQt(SpokenTask(task));
    const QString picture = ToQt(SpokenPicture(task));
    taskCanvas->setAccessibleDescription(picture);
    switch (LayoutOf(state_.Kind)) {
    case TaskLayout::Comparison:
        for (int32_t i = 1; i <= session_.AnswerButtonCount(); ++i) {
            if (QWidget* button = ComparisonButton(i)) {
                DescribeAndPresent(button, spoken);
            }
        }
        break;
    case TaskLayout::NumberLineClick:
        taskCanvas->setAccessibleName(QStringLiteral("Zahlenstrahl"));
        DescribeAndPresent(
            taskCanvas, spoken + QStringLiteral(" Die Pfeiltasten bewegen die Markierung, Enter antwortet."));
        break;
    default:
        taskCanvas->setAccessibleName(picture.isEmpty() ? QStringLiteral("Aufgabenbild")
                                                        : picture.section(QLatin1Char(','), 0, 0));
        DescribeAndPresent(answerField, spoken);
        break;
    }
}

void ExerciseWindow::AnnounceFeedback() {
    AnnounceChange(feedbackLabel);
    SayWord(feedbackLabel->text());
}

void ExerciseWindow::AnnounceBalance() {
    AnnounceChange(balanceTextLabel);
    SayBalance();
}

} // namespace kommaflink
