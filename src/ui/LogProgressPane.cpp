/*
 * Lets the user pick an exercise from a log and shows its chart and summary. SetRuns stores the
 * runs, groups them and fills the list in the order of the groups, so a list index is also an
 * index into groups_. Both a choice in the list and SetRuns itself end in ShowExercise, which
 * computes the chart data afresh from the stored runs.
 */
#include "ui/LogProgressPane.h"

#include "ui/ProgressChart.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kommaflink {

namespace {

// "einfache Plus-Aufgaben (Anfänger): 12 Läufe"
QString GroupTitle(const ProgressGroup& group) {
    QString title = QString::fromStdString(group.Exercise);
    if (!group.Level.empty()) {
        title += QStringLiteral(" (") + QString::fromStdString(group.Level) + u')';
    }
    // The arguments fill only this literal, so a percent sign in an exercise name is left alone.
    // One run gives ": 1 Lauf", none or several "Läufe".
    return title + QStringLiteral(": %1 %2")
                       .arg(group.Runs)
                       .arg(group.Runs == 1 ? QStringLiteral("Lauf") : QStringLiteral("Läufe"));
}

} // namespace

LogProgressPane::LogProgressPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("progressPane"));
    exerciseList = new QComboBox(this);
    exerciseList->setObjectName(QStringLiteral("exerciseList"));
    chart = new ProgressChart(this);
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setWordWrap(true);
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(exerciseList);
    layout->addWidget(chart, 1);
    layout->addWidget(summaryLabel);
    connect(exerciseList, &QComboBox::currentIndexChanged, this, &LogProgressPane::ShowExercise);
}

void LogProgressPane::SetRuns(std::vector<LoggedRun> runs) {
    runs_ = std::move(runs);
    groups_ = ProgressGroups(runs_);
    // Clearing and refilling change the current index; unblocked, each change would call
    // ShowExercise halfway through. The block lasts to the end of the function, hence the direct
    // call there.
    const QSignalBlocker quiet(exerciseList);
    exerciseList->clear();
    for (const ProgressGroup& group : groups_) {
        exerciseList->addItem(GroupTitle(group));
    }
    exerciseList->setEnabled(!groups_.empty());
    // The exercise practised last comes first: most likely the one a parent asks about.
    int latest = groups_.empty() ? -1 : 0;
    // Equals end() for an empty log, which the loop checks before reading the column. Among runs
    // with equal times the first counts.
    const auto last =
        std::max_element(runs_.begin(), runs_.end(),
                         [](const LoggedRun& a, const LoggedRun& b) { return a.Seconds() < b.Seconds(); });
    for (size_t i = 0; last != runs_.end() && i < groups_.size(); ++i) {
        if (groups_[i].Column == last->Column) {
            latest = static_cast<int>(i);
        }
    }
    exerciseList->setCurrentIndex(latest);
    ShowExercise(exerciseList->currentIndex());
}

void LogProgressPane::ShowExercise(int index) {
    // Index -1, as set for a log without groups, empties the chart and shows the summary of no
    // data.
    if (index < 0 || static_cast<size_t>(index) >= groups_.size()) {
        chart->SetData({});
        summaryLabel->setText(QString::fromStdString(SummaryText({})));
        return;
    }
    ProgressChartData data = ChartFor(runs_, groups_[static_cast<size_t>(index)].Column);
    // Read the summary before data is moved into the chart.
    summaryLabel->setText(QString::fromStdString(SummaryText(data.Summary)));
    chart->SetData(std::move(data));
}

} // namespace kommaflink
