#pragma once
// The log viewer window and the window side of writing a finished run to the result log.

#include "core/resultlog/Config.h"
#include "ui/LogTextView.h"
#include "core/resultlog/LogReport.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QPushButton;

namespace kommaflink {

class LogProgressPane;

// The viewer's sort order: the system's case-insensitive, locale-aware collation.
TextRanker ViewerCollation();

class LogViewer : public QDialog {
    Q_OBJECT

public:
    explicit LogViewer(QWidget* parent = nullptr);

    // Fills the viewer from config.LogDirectory + fileName and sets the caption to fileName.
    // A missing log shows "Keine Protokolldatei vorhanden!" and leaves the text empty (true:
    // the viewer opens empty). A log that cannot be read is reported in an error dialog and
    // false is returned: the caller does not open the viewer then.
    bool ShowLogFile(const std::string& fileName, const LogConfig& config);

    // How much of a log is read at most: the newest part of a larger one, with a note.
    void SetReadLimit(size_t bytes) { readLimit_ = bytes; }

    LogTextView* textView = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* progressButton = nullptr;   // "Verlauf": the chart in place of the text
    QPushButton* exportButton = nullptr;     // "Exportieren …": the log as a spreadsheet file
    LogProgressPane* progressPane = nullptr; // made when "Verlauf" is first pressed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormResize();
    void CloseClicked();

    // The chart and the export (LogViewerProgress.cpp); they read the log file themselves.
    void CreateProgressParts();
    void PlaceProgressParts();
    void ProgressLogChanged(const std::string& path);
    void ShowProgress(bool on);
    void ExportClicked();

    size_t readLimit_ = kMaxViewedLogBytes;
    std::string logPath_;
};

// The log step at the end of a run: when config allows it (ShouldLogRun), writes the run's line
// with the system's time and decimal separators and the local time now. A log that cannot be
// opened shows "Fehler beim Schreiben der Logdatei!"; any other failure an error dialog.
void LogFinishedRun(QWidget* parent, const LogConfig& config, int32_t correctCount, int32_t wrongCount,
                    double totalThinkTime, const std::string& caption);

} // namespace kommaflink
