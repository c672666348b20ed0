#include "ui/LogViewer.h"

#include "core/number/Windows1252.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/ErrorText.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogRead.h"
#include "core/resultlog/LogReport.h"
#include "core/resultlog/LogReportLines.h"
#include "core/resultlog/LogWriter.h"
#include "ui/CollationRanker.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>

namespace kommaflink {

namespace {

constexpr int kTextViewMargin = 7;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 20;

QWidget* MessageParent(QWidget* preferred) {
    return preferred != nullptr && preferred->isVisible() ? preferred : QApplication::activeWindow();
}

// A message box wraps at blanks only: a long path (LogFilePath may be thousands of characters)
// would make it as wide as the screen. A very long word keeps its start and its end (the file's
// name) around "…"; long words may break after every "/" and every 40 characters.
QString Wrappable(const QString& text) {
    constexpr qsizetype kLongWord = 40;
    constexpr qsizetype kKeepStart = 40;
    constexpr qsizetype kKeepEnd = 120;
    QString shortened;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (!shortened.isEmpty()) {
            shortened += QLatin1Char(' ');
        }
        shortened += word.size() > kKeepStart + kKeepEnd + 1
                         ? word.left(kKeepStart) + QChar(0x2026) + word.right(kKeepEnd)
                         : word;
    }
    const QChar breakHere(0x200B); // zero-width space
    QString out;
    qsizetype length = 0;
    for (const QChar c : shortened) {
        length = c.isSpace() ? 0 : length + 1;
        out += c;
        if (length >= kLongWord || (length > 1 && c == u'/')) {
            out += breakHere;
            length = 0;
        }
    }
    return out;
}

// A plain message with an OK button, titled like the program.
void ShowSimpleMessage(QWidget* parent, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    Wrappable(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
                    QMessageBox::Ok, MessageParent(parent));
    box.exec();
}

void ShowError(QWidget* parent, const std::string& text) {
    QMessageBox::critical(MessageParent(parent), QGuiApplication::applicationDisplayName(),
                          Wrappable(QString::fromStdString(text)));
}

// The character between hours and minutes in the locale's time format ("HH:mm:ss" -> ":").
std::string TimeSeparator(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    const qsizetype hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (hour >= 0) {
        qsizetype i = hour;
        while (i < format.size() && (format[i] == u'h' || format[i] == u'H')) {
            ++i;
        }
        if (i < format.size() && !format[i].isLetter() && format[i] != u'\'') {
            return QString(format[i]).toStdString();
        }
    }
    return ":";
}

} // namespace

LogViewer::LogViewer(QWidget* parent) : QDialog(parent) {
    BuildControls();
}

void LogViewer::BuildControls() {
    setObjectName(QStringLiteral("logViewer"));
    setWindowTitle(QStringLiteral("Protokoll"));
    // Only the system menu among the border icons: no minimise, maximise or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    resize(595, 334);

    textView = new LogTextView(this);
    textView->setObjectName(QStringLiteral("textView"));
    textView->setGeometry(kTextViewMargin, 7, 462, 208);
    textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"), 8);
    mono.setStyleHint(QFont::Monospace); // the columns must line up even without the font
    textView->setFont(mono);
    textView->installEventFilter(this);

    closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry((width() - kButtonWidth) / 2, height() - 60, kButtonWidth, kButtonHeight);
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &LogViewer::CloseClicked);
    CreateProgressParts();
}

bool LogViewer::RunWithProgress(const std::function<void(const FormatControl& control)>& work) {
    if (busy_) {
        return false; // the menu item or a button again while the log is read: the first goes on
    }
    busy_ = true;
    std::atomic<bool> cancel{false};
    std::atomic<int> percent{0};
    FormatControl control;
    control.Progress = [&percent](int p) { percent.store(p, std::memory_order_relaxed); };
    control.Cancel = &cancel;

    // The window goes on handling its events in a local loop while the worker runs.
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&work, &control] { work(control); }));
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    QProgressDialog progress(QStringLiteral("Das Protokoll wird geladen …"), QStringLiteral("Abbrechen"), 0,
                             100, MessageParent(this));
    progress.setObjectName(QStringLiteral("logProgress"));
    progress.setWindowTitle(QGuiApplication::applicationDisplayName());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.cancel(); // stays hidden until the timer below shows it
    // Escape reaches the dialog's own cancel shortcut only while the dialog is the active window;
    // otherwise it rejects the dialog, which must stop the load just the same.
    connect(&progress, &QProgressDialog::canceled, &loop, [&cancel] { cancel = true; });
    connect(&progress, &QDialog::rejected, &loop, [&cancel] { cancel = true; });
    QTimer showProgress;
    showProgress.setSingleShot(true);
    connect(&showProgress, &QTimer::timeout, &progress, [&progress, &cancel, &percent] {
        if (!cancel) {
            progress.reset();
            progress.setValue(percent);
            progress.show();
        }
    });
    QTimer poll;
    connect(&poll, &QTimer::timeout, &progress, [&progress, &percent] {
        if (progress.isVisible()) {
            progress.setValue(percent);
        }
    });

    worker->start();
    showProgress.start(kProgressDelayMs);
    poll.start(50);
    if (!worker->isFinished()) {
        loop.exec();
    }
    // The loop also ends when the program quits: then the work is given up.
    const bool cancelled = cancel.exchange(true);
    worker->wait();
    showProgress.stop();
    poll.stop();
    progress.hide();
    busy_ = false;
    return !cancelled;
}

TextRanker LogViewer::Ranker() const {
    return rank_ ? rank_ : SystemCollationRanker();
}

bool LogViewer::ShowLogFile(const std::string& fileName, const LogConfig& config) {
    if (busy_) {
        return false;
    }
    setWindowTitle(QString::fromStdString(fileName));
    textView->Clear();
    const std::string path = config.LogDirectory + fileName;
    ProgressLogChanged(path);

    // The list keeps the file's bytes and makes each line when it is shown: the peak is the file
    // and the sort entries, and no text of the whole log is ever made.
    FileReadResult file;
    std::optional<ViewerLines> lines;
    const TextRanker rank = Ranker();
    const size_t readLimit = readLimit_;
    const bool finished = RunWithProgress([&](const FormatControl& control) {
        file = ReadLogShared(path, readLimit);
        if (file.Status != FileReadStatus::Ok || *control.Cancel) {
            return;
        }
        const size_t shownBytes = file.Bytes.size();
        lines = MakeViewerLines(std::move(file.Bytes), rank, control);
        if (lines && file.Cut) {
            lines->PutNoteFirst(LeftOutNote(file.FileSize, shownBytes));
        }
    });
    if (!finished) {
        return false; // cancelled
    }
    if (file.Status == FileReadStatus::Missing) {
        ShowSimpleMessage(this, kNoLogFileMessage);
        return true;
    }
    if (file.Status == FileReadStatus::Error) {
        ShowError(this, "E/A-Fehler: Lesen \"" + path + "\": " + ReadFailureText(file.Errno));
        return false;
    }
    if (!lines) {
        return false; // cancelled
    }
    textView->SetLines(std::make_unique<ViewerLines>(std::move(*lines)));
    return true;
}

bool LogViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Typed characters are dropped, so the shown text cannot be typed over.
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!command && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LogViewer::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceControls();
}

void LogViewer::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FocusCloseButton();
    }
}

void LogViewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FocusCloseButton();
}

void LogViewer::FocusCloseButton() {
    closeButton->setFocus();
}

void LogViewer::PlaceControls() {
    textView->resize(width() - 2 * kTextViewMargin, height() - 77);
    // The button keeps its distance to the bottom and stays centred.
    closeButton->move((width() - kButtonWidth) / 2, height() - 60);
    PlaceProgressParts();
}

void LogViewer::CloseClicked() {
    close();
}

void LogFinishedRun(QWidget* parent, const LogConfig& config, const LogRun& run) {
    const QLocale locale = QLocale::system();
    const std::string timeSeparator = TimeSeparator(locale);
    const std::string decimalSeparator = locale.decimalPoint().toStdString();
    // The append may wait a few seconds for another program's lock: on a thread of its own, so
    // the balance stays painted and the window answers meanwhile.
    auto result = std::make_shared<std::optional<AppendResult>>();
    QThread* worker =
        QThread::create([=] { *result = AppendRun(config, run, timeSeparator, decimalSeparator); });
    QObject* context = parent != nullptr ? static_cast<QObject*>(parent) : qApp;
    QObject::connect(worker, &QThread::finished, context, [parent, worker, result] {
        worker->deleteLater();
        if ((*result)->Status == AppendStatus::Ok) {
            return;
        }
        if ((*result)->Status == AppendStatus::OpenFailed) {
            ShowSimpleMessage(parent, FailureMessage(**result));
        } else {
            ShowError(parent, FailureMessage(**result));
        }
    });
    // The program does not end under a line being written.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, worker, [worker] { worker->wait(); });
    worker->start();
}

} // namespace kommaflink
