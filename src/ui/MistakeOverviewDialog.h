#pragma once
// The page "Fehlerbild" of the log viewer: this account's mistake patterns of the last weeks from the
// answer history, per pattern how often it showed week by week and its latest examples (task and
// answer); "Exportieren …" writes the wrong answers with their patterns as a CSV file.

#include "core/history/MistakeOverview.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace kommaflink {

class MistakeOverviewDialog : public QDialog {
    Q_OBJECT

public:
    // historyPath: this account's answer history; now and weeks: the weeks shown.
    MistakeOverviewDialog(const std::string& historyPath, int64_t now, int32_t weeks = 8,
                          QWidget* parent = nullptr);

    // Where "Exportieren …" asks for the file name; an empty name cancels.
    using PathChooser = std::function<QString(const QString& suggestedName)>;
    void SetPathChooser(PathChooser chooser) { choosePath_ = std::move(chooser); }

    const MistakeOverview& Overview() const { return overview_; }
    QTableWidget* Table() const { return table_; }
    // Writes the CSV file; false when it cannot be written.
    bool ExportTo(const QString& path) const;

private:
    void Fill();
    void ShowExamples(int row);
    void ExportClicked();

    std::vector<AnswerRecord> answers_;
    MistakeOverview overview_;
    PathChooser choosePath_;
    QTableWidget* table_ = nullptr;
    QTextEdit* examples_ = nullptr;
    QLabel* status_ = nullptr;
};

// The log viewer's button "Fehlerbild" that opens the page for this account's history; it keeps its
// place to the right of besides (the viewer's "Verlauf") when the viewer changes its size.
QPushButton* AddMistakeOverviewButton(QWidget& viewer, QWidget& besides);

} // namespace kommaflink
