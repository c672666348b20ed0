/*
 * Shows a log file in a dialog and appends finished runs to the log. ShowLogFile reads the file,
 * has FormatLogView turn its bytes into sorted lines with a CollatorOrder built from the system
 * locale, and puts the joined text into Memo1. The constructor makes both child widgets through
 * FormCreate, and the Qt event handlers then keep layout and focus in step. LogFinishedRun needs
 * no dialog: it fills a LogRun, passes it to AppendRunIfDue and reports a failure in a message
 * box.
 */
#include "log/LogFile.h"

#include "log/LogLine.h"
#include "log/LogView.h"
#include "log/LogWriter.h"
#include "log/TextFile.h"

#include <QApplication>
#include <QCollator>
#include <QCollatorSortKey>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cstring>
#include <ctime>
#include <vector>

namespace kommaflink {

namespace {

// FormResize subtracts this twice from the width, so it is the margin on the right as well.
constexpr int kMemoLeft = 7;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 20;

// The system's case-insensitive collation, with one sort key per entry so that sorting a
// large log compares keys, not strings.
class CollatorOrder final : public EntryOrder {
public:
    explicit CollatorOrder(const QLocale& locale)
        : collator_(locale), plainC_(locale.language() == QLocale::C) {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }
    void Clear() override { keys_.clear(); }
    void Add(std::string_view utf8Entry) override {
        QString text = QString::fromUtf8(utf8Entry.data(), static_cast<qsizetype>(utf8Entry.size()));
        // The C locale's sort keys are the plain code points, whatever the case setting.
        if (plainC_) {
            // Without folding, "B" (66) would sort before "a" (97); folded they are 98 and 97, so
            // "a" comes first.
            text = text.toCaseFolded();
        }
        // The key's index is the number of entries added since Clear; Compare takes these indexes
        // and does not check them.
        keys_.push_back(collator_.sortKey(text));
    }
    int Compare(size_t a, size_t b) const override { return keys_[a].compare(keys_[b]); }

private:
    QCollator collator_;
    bool plainC_;
    std::vector<QCollatorSortKey> keys_;
};

// A message raised before the dialog is visible attaches to the active window instead; if there is
// none, the box has no parent.
QWidget* MessageParent(QWidget* preferred) {
    return preferred != nullptr && preferred->isVisible() ? preferred : QApplication::activeWindow();
}

// A plain message with an OK button, titled like the program.
void ShowSimpleMessage(QWidget* parent, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                    MessageParent(parent));
    box.exec();
}

void ShowError(QWidget* parent, const std::string& text) {
    QMessageBox::critical(MessageParent(parent), QGuiApplication::applicationDisplayName(),
                          QString::fromStdString(text));
}

// The character between hours and minutes in the locale's time format ("HH:mm:ss" -> ":").
std::string TimeSeparator(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    const qsizetype hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (hour >= 0) {
        qsizetype i = hour;
        // Skips the whole run of hour letters: for "HH.mm" it stops at index 2 and "." is
        // returned.
        while (i < format.size() && (format[i] == u'h' || format[i] == u'H')) {
            ++i;
        }
        // A letter would be the next field and an apostrophe the start of quoted text; neither is
        // a separator, so both end in the ":" below.
        if (i < format.size() && !format[i].isLetter() && format[i] != u'\'') {
            return QString(format[i]).toStdString();
        }
    }
    return ":";
}

} // namespace

TLogbuch::TLogbuch(QWidget* parent) : QDialog(parent) {
    FormCreate();
}

void TLogbuch::FormCreate() {
    setObjectName(QStringLiteral("Logbuch"));
    setWindowTitle(QStringLiteral("Protokoll"));
    // Only the system menu among the border icons: no minimise, maximise or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    // The dialog is still hidden, so Qt holds the resize event back until it is shown, when Memo1
    // and Button1 exist for FormResize.
    resize(595, 334);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(kMemoLeft, 7, 462, 208);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"), 8);
    mono.setStyleHint(QFont::Monospace); // the columns must line up even without the font
    Memo1->setFont(mono);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setReadOnly(true);
    // Has to follow setReadOnly, which resets these flags to mouse selection alone.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("Schließen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry((width() - kButtonWidth) / 2, height() - 60, kButtonWidth, kButtonHeight);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TLogbuch::Button1Click);
}

// Fills the dialog but does not show it. A missing file is reported and still returns true; false
// means a read error.
bool TLogbuch::ShowLogFile(const std::string& fileName, const LogConfig& config) {
    setWindowTitle(QString::fromStdString(fileName));
    // Cleared before reading, so that both early returns leave an empty memo and not the text of
    // the file shown before.
    Memo1->clear();
    // No separator is inserted, so the directory string has to end with one.
    const std::string path = config.LogDirectory + fileName;
    const FileReadResult file = ReadRegularFile(path, kMaxViewedLogBytes);
    if (file.Status == FileReadStatus::Missing) {
        ShowSimpleMessage(this, kNoLogFileMessage);
        return true;
    }
    if (file.Status == FileReadStatus::Error) {
        ShowError(this, "E/A-Fehler: Lesen \"" + path + "\": " + std::strerror(file.Errno));
        return false;
    }
    CollatorOrder order(QLocale::system());
    const std::vector<std::string> lines = FormatLogView(file.Bytes, order);
    std::string text;
    size_t size = 0;
    for (const std::string& line : lines) {
        // One byte per line for its break. Lines of 3 and 5 bytes reserve 10 and use 9, as the
        // last has no break.
        size += line.size() + 1;
    }
    text.reserve(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    Memo1->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

// Sees the memo's events before the memo does; returning true ends their handling there.
bool TLogbuch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Typed characters are dropped, so the shown text cannot be typed over.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            // Arrow keys carry no text and Ctrl+C normally a control character, so scrolling and
            // copying still reach the memo.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLogbuch::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TLogbuch::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain may
    // move the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

void TLogbuch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TLogbuch::FormActivate() {
    Button1->setFocus();
}

void TLogbuch::FormResize() {
    // At 595 x 334 the memo becomes 581 x 257. Starting at y = 7 it ends at 264, ten pixels above
    // the button at 274.
    Memo1->resize(width() - 2 * kMemoLeft, height() - 77);
    // The button keeps its distance to the bottom and stays centred.
    Button1->move((width() - kButtonWidth) / 2, height() - 60);
}

void TLogbuch::Button1Click() {
    close();
}

void LogFinishedRun(QWidget* parent, const LogConfig& config, int32_t correctCount, int32_t wrongCount,
                    double totalThinkTime, const std::string& caption) {
    // Asked first, so a run that is not to be logged touches no file and raises no message.
    if (!ShouldLogRun(config, correctCount, wrongCount)) {
        return;
    }
    LogRun run;
    const std::time_t now = std::time(nullptr);
    // The end time is the local time of this call, so call it as soon as the run is over.
    localtime_r(&now, &run.EndTime);
    run.CorrectCount = correctCount;
    run.WrongCount = wrongCount;
    run.TotalThinkTime = totalThinkTime;
    run.Caption = caption;
    const QLocale locale = QLocale::system();
    const auto result =
        AppendRunIfDue(config, run, TimeSeparator(locale), locale.decimalPoint().toStdString());
    // An empty result and Ok both end silently; only a failed append is reported.
    if (!result || result->Status == AppendStatus::Ok) {
        return;
    }
    if (result->Status == AppendStatus::OpenFailed) {
        ShowSimpleMessage(parent, kLogWriteFailedMessage);
    } else {
        ShowError(parent, result->ErrorText);
    }
}

} // namespace kommaflink
