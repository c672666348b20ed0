// The log viewer's "Verlauf" view and its export, apart from the text view's code: both read the
// log file themselves when asked, so nothing of this runs while the viewer opens.

#include "ui/LogViewer.h"

#include "core/platform/TextFile.h"
#include "core/resultlog/LogProgress.h"
#include "ui/LogProgressPane.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace kommaflink {

namespace {

constexpr int kSideMargin = 7;
constexpr int kProgressButtonWidth = 75;
constexpr int kExportButtonWidth = 95;
constexpr int kButtonHeight = 20;

// The log's bytes, or nothing when it is missing or unreadable (the text view has said so).
std::string ReadLog(const std::string& path, size_t limit) {
    FileReadResult file = ReadRegularFile(path, limit);
    return file.Status == FileReadStatus::Ok ? std::move(file.Bytes) : std::string();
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
}

void LogViewer::ProgressLogChanged(const std::string& path) {
    // Every opening starts with the text; a chart of the log before is made again when asked.
    logPath_ = path;
    progressButton->setChecked(false);
    delete progressPane;
    progressPane = nullptr;
}

void LogViewer::ShowProgress(bool on) {
    if (on && progressPane == nullptr) {
        progressPane = new LogProgressPane(this);
        progressPane->setGeometry(textView->geometry());
        progressPane->SetLog(ReadLog(logPath_, readLimit_), ViewerCollation());
    }
    textView->setVisible(!on);
    if (progressPane != nullptr) {
        progressPane->setVisible(on);
    }
}

void LogViewer::ExportClicked() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    // Qt's own dialog, the same on every desktop (and one that the tests can fill in).
    QFileDialog dialog(this, QStringLiteral("Exportieren"), folder + QStringLiteral("/kommaflink.csv"),
                       QStringLiteral("CSV-Dateien (*.csv)"));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString target = dialog.selectedFiles().constFirst();
    const std::string csv = ExportCsv(ViewedRuns(ReadLog(logPath_, readLimit_), ViewerCollation()));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
        !file.commit()) {
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              QStringLiteral("Die Datei konnte nicht gespeichert werden:\n%1\n%2")
                                  .arg(QDir::toNativeSeparators(target), file.errorString()));
    }
}

} // namespace kommaflink
