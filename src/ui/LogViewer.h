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

    LogTextView* textView = nullptr;
    QPushButton* closeButton = nullptr;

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

    size_t readLimit_ = kMaxViewedLogBytes;
    TextRanker rank_;
    bool loading_ = false;
};

inline constexpr int kProgressDelayMs = 300;

// The log step at the end of a run: when config allows it (ShouldLogRun), writes the run's line
// with the system's time and decimal separators and the local time now. A log that cannot be
// opened shows "Fehler beim Schreiben der Logdatei!"; any other failure an error dialog.
void LogFinishedRun(QWidget* parent, const LogConfig& config, int32_t correctCount, int32_t wrongCount,
                    double totalThinkTime, const std::string& caption);

} // namespace kommaflink
