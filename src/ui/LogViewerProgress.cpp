// The log viewer's "Verlauf" view and its export, apart from the text view's code: both read the
// log file themselves when asked, on a worker thread, so nothing of this runs while the viewer opens.

#include "ui/LogViewer.h"

#include "core/platform/TextFile.h"
#include "core/resultlog/ErrorText.h"
#include "core/resultlog/LogExport.h"
#include "core/resultlog/LogProgress.h"
#include "core/resultlog/LogRead.h"
#include "ui/LogProgressPane.h"
#include "ui/MistakeOverviewPage.h"
#include "ui/SafeSave.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace kommaflink {

namespace {

constexpr int kSideMargin = 7;
constexpr int kProgressButtonWidth = 75;
constexpr int kExportButtonWidth = 95;
constexpr int kButtonHeight = 20;

// The runs of the log in the viewer's order, read on the caller's thread; none for a missing or
// unreadable log (the text view has said so); nothing when cancelled.
std::optional<std::vector<LoggedRun>> ReadRuns(const std::string& path, size_t limit, const TextRanker& rank,
                                               const FormatControl& control) {
    const FileReadResult file = ReadLogShared(path, limit);
    if (file.Status != FileReadStatus::Ok) {
        return std::vector<LoggedRun>();
    }
    return ViewedRuns(file.Bytes, rank, control);
}

} // namespace

void LogViewer::CreateProgressParts() {
    progressButton = new QPushButton(QStringLiteral("Verlauf"), this);
    progressButton->setObjectName(QStringLiteral("progressButton"));
    progressButton->setCheckable(true);
    progressButton->setAutoDefault(false);
    connect(progressButton, &QPushButton::toggled, this, &LogViewer::ShowProgress);

    exportButton = new QPushButton(QStringLiteral("Exportieren …"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this, &LogViewer::ExportClicked);
    CreateMistakeParts();
    PlaceProgressParts();
}

void LogViewer::PlaceProgressParts() {
    // Beside the centred close button: the view switch on the left, the export on the right.
    progressButton->setGeometry(kSideMargin, height() - 60, kProgressButtonWidth, kButtonHeight);
    exportButton->setGeometry(width() - kSideMargin - kExportButtonWidth, height() - 60, kExportButtonWidth,
                              kButtonHeight);
    if (progressPane != nullptr) {
        progressPane->setGeometry(textView->geometry());
    }
    PlaceMistakeParts();
}

void LogViewer::ProgressLogChanged(const std::string& path) {
    // Every opening starts with the text; a chart of the log before is made again when asked.
    logPath_ = path;
    mistakesOnly_ = false;
    const QSignalBlocker quiet(mistakeButton);
    mistakeButton->setChecked(false);
    progressButton->setChecked(false);
    delete progressPane;
    progressPane = nullptr;
    delete mistakePage; // the history may have grown since
    mistakePage = nullptr;
    progressButton->show();
    mistakeButton->show();
    ShowChosenPage();
}

std::optional<std::vector<LoggedRun>> LogViewer::RunsOfTheLog() {
    if (progressPane != nullptr) {
        return progressPane->Runs(); // read for this opening already
    }
    // A school's log takes seconds: read on a worker, with the progress dialog.
    std::optional<std::vector<LoggedRun>> runs;
    const TextRanker rank = Ranker();
    const bool finished = RunWithProgress(
        [&](const FormatControl& control) { runs = ReadRuns(logPath_, readLimit_, rank, control); });
    return finished ? std::move(runs) : std::nullopt;
}

void LogViewer::ShowProgress(bool on) {
    if (on && progressPane == nullptr) {
        std::optional<std::vector<LoggedRun>> runs = RunsOfTheLog();
        if (!runs) {
            const QSignalBlocker quiet(progressButton);
            progressButton->setChecked(false);
            return;
        }
        progressPane = new LogProgressPane(this);
        progressPane->setGeometry(textView->geometry());
        progressPane->SetRuns(std::move(*runs));
    }
    if (on) {
        const QSignalBlocker quiet(mistakeButton);
        mistakeButton->setChecked(false);
    }
    ShowChosenPage();
}

void LogViewer::ExportClicked() {
    if (MistakePageShown()) {
        ExportMistakes();
        return;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    // Qt's own dialog, the same on every desktop (and one that the tests can fill in).
    const QString xlsxFilter = QStringLiteral("Excel-Arbeitsmappe (*.xlsx)");
    const QString csvFilter = QStringLiteral("CSV-Datei (*.csv)");
    QFileDialog dialog(this, QStringLiteral("Exportieren"), folder + QStringLiteral("/kommaflink.xlsx"),
                       xlsxFilter + QStringLiteral(";;") + csvFilter);
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, csvFilter](const QString& filter) {
        dialog.setDefaultSuffix(filter == csvFilter ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString target = dialog.selectedFiles().constFirst();
    // The suffix decides, as for kommaflink-log --export; another suffix takes the chosen filter's.
    const ExportFormat format =
        ExportFormatFor(target.toStdString())
            .value_or(dialog.selectedNameFilter() == csvFilter ? ExportFormat::Csv : ExportFormat::Xlsx);
    const std::optional<std::vector<LoggedRun>> runs = RunsOfTheLog();
    if (!runs) {
        return; // cancelled: nothing written
    }
    std::string bytes;
    int err = 0;
    if (!RunWithProgress([&](const FormatControl&) { err = ExportBytes(*runs, format, bytes); })) {
        return;
    }
    const QString reason =
        err != 0 ? QString::fromStdString(GermanErrorText(err))
                 : SaveFileWhole(target,
                                 QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!reason.isEmpty()) {
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              QStringLiteral("Die Datei konnte nicht gespeichert werden:\n%1\n%2")
                                  .arg(QDir::toNativeSeparators(target), reason));
    }
}

} // namespace kommaflink
