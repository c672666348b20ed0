// The log viewer's page "Fehlerbild", apart from the log's own code: it reads this account's answer
// history, not the result log, so it is there with or without a configured log.

#include "ui/LogViewer.h"

#include "core/history/HistoryRecorder.h"
#include "ui/LogProgressPane.h"
#include "ui/MistakeOverviewPage.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace kommaflink {

namespace {

// The side margin and the width of "Verlauf" must equal the constants of the same names in
// LogViewerProgress.cpp, which place that button. "Fehlerbild" then starts at x = 7 + 75 + 8 = 90,
// clear of its neighbour, which ends at 82.
constexpr int kSideMargin = 7;
constexpr int kProgressButtonWidth = 75;
constexpr int kMistakeButtonWidth = 75;
constexpr int kButtonGap = 8;
constexpr int kButtonHeight = 20;
constexpr int32_t kWeeksShown = 8;

} // namespace

void LogViewer::CreateMistakeParts() {
    mistakeButton = new QPushButton(QStringLiteral("Fehlerbild"), this);
    mistakeButton->setObjectName(QStringLiteral("mistakeButton"));
    mistakeButton->setCheckable(true);
    mistakeButton->setAutoDefault(false);
    // Unlike clicked, toggled also fires when code calls setChecked, so code that only wants to
    // change the button's state blocks its signals first.
    connect(mistakeButton, &QPushButton::toggled, this, &LogViewer::ShowMistakes);
}

void LogViewer::PlaceMistakeParts() {
    // Right of "Verlauf": the two switches of the view side by side.
    mistakeButton->setGeometry(kSideMargin + kProgressButtonWidth + kButtonGap, height() - 60,
                               kMistakeButtonWidth, kButtonHeight);
    if (mistakePage != nullptr) {
        mistakePage->setGeometry(textView->geometry());
    }
}

void LogViewer::ShowMistakes(bool on) {
    // The page is built at the first showing and then kept, so switching back and forth reuses it
    // until ProgressLogChanged deletes it.
    if (on && mistakePage == nullptr) {
        std::string path = DefaultHistoryPath();
        if (history_ != nullptr) {
            history_->Flush(); // the answers of the run just ended count too
            path = history_->Path();
        }
        mistakePage = new MistakeOverviewPage(path, QDateTime::currentSecsSinceEpoch(), kWeeksShown, this);
        mistakePage->setGeometry(textView->geometry());
    }
    if (on) {
        // Unblocked, unchecking "Verlauf" would call ShowProgress(false) and run ShowChosenPage a
        // second time from within this switch.
        const QSignalBlocker quiet(progressButton);
        progressButton->setChecked(false);
    }
    ShowChosenPage();
}

void LogViewer::ShowMistakesOnly() {
    if (busy_) {
        return;
    }
    // This has to come first: it clears mistakesOnly_ and shows both buttons again, which would
    // undo the lines below. It also deletes an earlier page, so ShowMistakes builds a new one.
    ProgressLogChanged(std::string());
    textView->Clear();
    setWindowTitle(QStringLiteral("Fehlerbild"));
    mistakesOnly_ = true;
    progressButton->hide();
    mistakeButton->hide();
    ShowMistakes(true);
}

// The flag counts beside the button because ShowMistakesOnly leaves the button unchecked.
// ExportClicked asks here before it calls ExportMistakes, which relies on mistakePage being there.
bool LogViewer::MistakePageShown() const {
    return mistakePage != nullptr && (mistakesOnly_ || mistakeButton->isChecked());
}

// One view is visible at a time: "Fehlerbild" goes before "Verlauf", and the text is the fallback
// when neither is both chosen and built.
void LogViewer::ShowChosenPage() {
    const bool mistakes = MistakePageShown();
    const bool progress = !mistakes && progressPane != nullptr && progressButton->isChecked();
    textView->setVisible(!mistakes && !progress);
    if (progressPane != nullptr) {
        progressPane->setVisible(progress);
    }
    if (mistakePage != nullptr) {
        mistakePage->setVisible(mistakes);
    }
}

void LogViewer::ExportMistakes() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    QFileDialog dialog(this, QStringLiteral("Fehlerbild exportieren"),
                       folder + QStringLiteral("/fehlerbild.csv"), QStringLiteral("CSV-Datei (*.csv)"));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString target = dialog.selectedFiles().constFirst();
    // An empty reason means the export succeeded; otherwise it is the text shown to the user.
    const QString reason = mistakePage->ExportTo(target);
    if (!reason.isEmpty()) {
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              QStringLiteral("Die Datei konnte nicht gespeichert werden:\n%1\n%2")
                                  .arg(QDir::toNativeSeparators(target), reason));
    }
}

} // namespace kommaflink
