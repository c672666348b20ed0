#pragma once
// The log viewer window and the window side of writing a finished run to the result log.

#include "core/resultlog/Config.h"
#include "core/resultlog/LogReport.h"
#include "ui/LogTextView.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QPushButton;

namespace kommaflink {

class HistoryRecorder;
class LogProgressPane;
class MistakeOverviewPage;
struct LoggedRun;
struct LogRun;

class LogViewer : public QDialog {
    Q_OBJECT

public:
    explicit LogViewer(QWidget* parent = nullptr);

    // Fills the viewer from config.LogDirectory + fileName and sets the caption to fileName.
    // A missing log shows "Keine Protokolldatei vorhanden!" and leaves the text empty (true:
    // the viewer opens empty). A log that cannot be read is reported in an error dialog and
    // false is returned: the caller does not open the viewer then.
    // The file is read and formatted on a worker thread while the window's events go on; a load
    // that takes longer than kProgressDelayMs shows a progress dialog whose Cancel stops it
    // (false, text empty). A call while a load runs returns false at once.
    bool ShowLogFile(const std::string& fileName, const LogConfig& config);

    // The order of the shown text; the system's collation unless set.
    void SetTextRanker(TextRanker rank) { rank_ = std::move(rank); }

    // How much of a log is read at most: the newest part of a larger one, with a note.
    void SetReadLimit(size_t bytes) { readLimit_ = bytes; }

    // The answer history of this account that the page "Fehlerbild" reads (its answers so far are
    // written first); none: the history file in the account's data folder.
    void SetAnswerHistory(HistoryRecorder* history) { history_ = history; }

    // Fills the viewer with the page "Fehlerbild" alone, captioned so, without reading any result
    // log: a child's own history is on this computer whether or not a shared log is configured.
    void ShowMistakesOnly();

    LogTextView* textView = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* progressButton = nullptr;      // "Verlauf": the chart in place of the text
    QPushButton* exportButton = nullptr;        // "Exportieren …": the log as a spreadsheet file
    LogProgressPane* progressPane = nullptr;    // made when "Verlauf" is first pressed
    QPushButton* mistakeButton = nullptr;       // "Fehlerbild": this account's mistakes in place of the text
    MistakeOverviewPage* mistakePage = nullptr; // made when "Fehlerbild" is first pressed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // The close button takes the focus whenever the window is shown or activated.
    void FocusCloseButton();
    // The text view follows the window's size; the buttons keep their distance to the bottom.
    void PlaceControls();
    void CloseClicked();

    // The chart and the export (LogViewerProgress.cpp); they read the log file themselves.
    void CreateProgressParts();
    void PlaceProgressParts();
    void ProgressLogChanged(const std::string& path);
    void ShowProgress(bool on);
    void ExportClicked();
    // The page "Fehlerbild" (LogViewerMistakes.cpp), read from the history when it is first shown.
    void CreateMistakeParts();
    void PlaceMistakeParts();
    void ShowMistakes(bool on);
    // Shows the text, the chart or the page "Fehlerbild" as the buttons say.
    void ShowChosenPage();
    bool MistakePageShown() const;
    void ExportMistakes();
    // The runs of the log in the viewer's order: the chart's when it has been made for this
    // opening, else read behind the progress dialog; nothing when cancelled.
    std::optional<std::vector<LoggedRun>> RunsOfTheLog();

    // Runs work on a worker thread while the window thread goes on handling its events; after
    // kProgressDelayMs a progress dialog shows control's percentage, and its Cancel (or Escape)
    // sets control.Cancel. False when cancelled, when the program quits meanwhile, or when
    // another such work is running (then work does not run).
    bool RunWithProgress(const std::function<void(const FormatControl& control)>& work);
    // The order of the shown lines: the one set for tests, else the system's collation.
    TextRanker Ranker() const;

    size_t readLimit_ = kMaxViewedLogBytes;
    TextRanker rank_;
    bool busy_ = false;
    std::string logPath_;
    HistoryRecorder* history_ = nullptr;
    bool mistakesOnly_ = false;
};

inline constexpr int kProgressDelayMs = 300;

// The log step at the end of a run that the Session logs (RunSummary::Log): writes the run's line
// with the system's time and decimal separators, on a thread of its own; returns at once. A log that cannot
// be opened shows "Fehler beim Schreiben der Logdatei!", any other failure an error dialog, each with a
// second line when the result was kept for later.
void LogFinishedRun(QWidget* parent, const LogConfig& config, const LogRun& run);

} // namespace kommaflink
