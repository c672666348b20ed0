#pragma once
// The log viewer's "Verlauf": a list of the exercises in the log (with their levels), the chart of
// the chosen one and its summary line. Made only when the viewer first shows it.

#include "core/resultlog/LogProgress.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;

namespace kommaflink {

class ProgressChart;

class LogProgressPane : public QWidget {
    Q_OBJECT

public:
    explicit LogProgressPane(QWidget* parent = nullptr);

    // Takes the runs of a log in the viewer's order (ViewedRuns) and shows the exercise of the latest run.
    void SetRuns(std::vector<LoggedRun> runs);
    const std::vector<LoggedRun>& Runs() const { return runs_; }

    QComboBox* exerciseList = nullptr;
    ProgressChart* chart = nullptr;
    QLabel* summaryLabel = nullptr;

private:
    void ShowExercise(int index);

    std::vector<LoggedRun> runs_;
    std::vector<ProgressGroup> groups_;
};

} // namespace kommaflink
