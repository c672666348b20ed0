#pragma once
// The two items of E&xtras for practising a child's own mistakes: "&Fehler-Training", a run of tasks
// for the most frequent pattern of the last 30 days in the exercise window, and "&Komma-Check", the
// short check with its result card. Both read this account's answer history.

#include "core/history/HistoryRecorder.h"
#include "core/session/RunState.h"
#include "core/session/Session.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QMenu;
class QWidget;

namespace kommaflink {

class MistakePractice : public QObject {
    Q_OBJECT

public:
    // Starts a run in the exercise window with tasks from source (the title window's StartExercise
    // with a task source).
    using RunStarter = std::function<void(const std::string& title, ExerciseKind kind, TaskSource source,
                                          int32_t taskLimit)>;

    MistakePractice(QWidget& window, RunState& state, RunStarter startRun);

    // The history the items read and the check writes to; none: no history.
    void SetHistory(HistoryRecorder* history) { history_ = history; }
    // Adds "&Fehler-Training" and "&Komma-Check" to the menu.
    void AddItemsTo(QMenu& extras);

    // The pattern the training would practise now (the last 30 days), if any.
    std::optional<MistakePattern> PatternToTrain(int64_t now) const;

    void StartTraining();
    void StartCheck();

private:
    QWidget& window_;
    RunState& state_;
    RunStarter startRun_;
    HistoryRecorder* history_ = nullptr;
};

} // namespace kommaflink
