#pragma once
// The log viewer's page "Fehlerbild": this account's mistake patterns of the last weeks from the
// answer history, per pattern how often it showed week by week and its latest examples (task and
// answer). The viewer's "Exportieren …" writes the wrong answers with their patterns as a CSV file.

#include "core/history/MistakeOverview.h"

#include <QString>
#include <QWidget>

#include <string>

class QLabel;
class QTableWidget;
class QTextEdit;

namespace kommaflink {

class MistakeOverviewPage : public QWidget {
    Q_OBJECT

public:
    // historyPath: this account's answer history; now and weeks: the weeks shown.
    MistakeOverviewPage(const std::string& historyPath, int64_t now, int32_t weeks = 8,
                        QWidget* parent = nullptr);

    const MistakeOverview& Overview() const { return overview_; }
    QTableWidget* Table() const { return table_; }
    QTextEdit* Examples() const { return examples_; }
    // Writes the CSV file whole or not at all; the reason in German when it could not, else "".
    QString ExportTo(const QString& path) const;

private:
    void Fill();
    void ShowExamples(int row);

    std::vector<AnswerRecord> answers_;
    MistakeOverview overview_;
    QTableWidget* table_ = nullptr;
    QTextEdit* examples_ = nullptr;
};

} // namespace kommaflink
