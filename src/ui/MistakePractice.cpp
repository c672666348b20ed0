/*
 * Connects two menu items with practice based on the answer history. Training counts the recent
 * patterns, picks one and hands the run starter a function that makes the tasks one by one; when
 * there is nothing to pick, it offers the check instead. The recorder from SetHistory serves both
 * items, and training without one ends in the same offer.
 */
#include "ui/MistakePractice.h"

#include "core/diagnosis/MistakePractice.h"
#include "ui/CommaCheckDialog.h"
#include "ui/UiTools.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include <ctime>

namespace kommaflink {

MistakePractice::MistakePractice(QWidget& window, RunState& state, RunStarter startRun)
    : QObject(&window), window_(window), state_(state), startRun_(std::move(startRun)) {}

void MistakePractice::AddItemsTo(QMenu& extras) {
    QAction* training = extras.addAction(QStringLiteral("&Fehler-Training"));
    training->setObjectName(QStringLiteral("FehlerTraining"));
    connect(training, &QAction::triggered, this, &MistakePractice::StartTraining);
    QAction* check = extras.addAction(QStringLiteral("&Komma-Check"));
    check->setObjectName(QStringLiteral("KommaCheck"));
    connect(check, &QAction::triggered, this, &MistakePractice::StartCheck);
}

std::optional<MistakePattern> MistakePractice::PatternToTrain(int64_t now) const {
    if (history_ == nullptr) {
        return std::nullopt;
    }
    history_->Flush(); // the answers of the run just ended count too
    // Opens the recorder's file separately and so sees only what has been written, which is why
    // Flush must come first.
    std::optional<AnswerHistory> history = AnswerHistory::Open(history_->Path());
    if (!history) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, int32_t>> counts;
    // The factor is widened to 64 bits before multiplying; 30 days are 2,592,000 seconds.
    for (const PatternCount& count : history->PatternCountsSince(now - int64_t{TrainingDays} * 24 * 3600)) {
        counts.emplace_back(count.Id, count.Count);
    }
    return MostFrequentPattern(counts);
}

void MistakePractice::StartTraining() {
    const std::optional<MistakePattern> pattern = PatternToTrain(static_cast<int64_t>(std::time(nullptr)));
    if (!pattern) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Fehler-Training"),
                        QStringLiteral("In den letzten 30 Tagen ist noch kein typischer Fehler aufgefallen. "
                                       "Möchtest du den Komma-Check machen?"),
                        QMessageBox::Yes | QMessageBox::No, &window_);
        box.setObjectName(QStringLiteral("noPatternBox"));
        // "No" or closing the box ends here without starting a run.
        if (box.exec() == QMessageBox::Yes) {
            StartCheck();
        }
        return;
    }
    // A copy for the lambda to hold, because the task source is used beyond this call, when the
    // local optional is gone.
    const MistakePattern trained = *pattern;
    startRun_(
        "Fehler-Training: " + std::string(WordsOf(trained).Name), TrainingKind(trained),
        [trained](const RunState& state, Random& random) {
            // Level, counts and previous key come from the state passed with each call, so every
            // task follows the run's current standing.
            return NextTrainingTask(trained, state.Level, state.CorrectCount, state.WrongCount,
                                    state.PreviousKey, random);
        },
        TrainingTaskCount);
}

void MistakePractice::StartCheck() {
    CommaCheckDialog dialog(history_, &window_);
    dialog.exec();
}

} // namespace kommaflink
