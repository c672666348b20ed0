#include "ui/TitleWindow.h"

#include "core/exercise/ExerciseKind.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/RunCaption.h"
#include "ui/ExerciseWindow.h"
#include "ui/JpegImage.h"
#include "ui/LogViewer.h"
#include "ui/RewardArea.h"
#include "ui/TitleMenu.h"
#include "ui/UiTools.h"
#include "ui/Version.h"
#include "ui/WorksheetDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace kommaflink {

namespace {

std::string JoinLines(std::initializer_list<const char*> lines, bool finalLineEnd) {
    std::string text;
    bool first = true;
    for (const char* line : lines) {
        if (!first) {
            text += '\r';
        }
        text += line;
        first = false;
    }
    if (finalLineEnd) {
        text += '\r';
    }
    return text;
}

// QMessageBox wraps text wider than half the screen (at most 500 pixels), which breaks the
// written lines of the info and tips texts apart; this box grows to the longest line instead. Only
// when the lines are wider than the screen's free area (a large system font) it wraps them at that
// width, and makes the text smaller while the box is still higher than the free area.
class LineKeepingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box and switches wrapping on for long text
        KeepLinesWhole();
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event); // a font or style change sizes the box anew
        KeepLinesWhole();
    }
    void moveEvent(QMoveEvent* event) override {
        QMessageBox::moveEvent(event);
        // The window manager's frame, and so the room the box has, is known only once it has
        // framed the box, which may come after the box was shown.
        KeepLinesWhole();
    }
    bool event(QEvent* event) override {
        // QMessageBox sizes itself anew, wrapping again, on every layout request; switching the
        // wrapping off posts one, so the size is ours from here on.
        if (event->type() == QEvent::LayoutRequest) {
            const bool handled = QDialog::event(event);
            KeepLinesWhole();
            return handled;
        }
        return QMessageBox::event(event);
    }

private:
    void KeepLinesWhole() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label == nullptr || !isVisible()) {
            return;
        }
        if (label->wordWrap() != wrapped_) { // an unchanged label posts no further layout request
            label->setWordWrap(wrapped_);
        }
        layout()->activate();
        const QRect free = screen()->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        const QSize room = free.size() - frame;
        QSize needed = layout()->totalMinimumSize();
        if (!wrapped_ && needed.width() > room.width()) {
            wrapped_ = true;
            label->setWordWrap(true);
            label->setFixedWidth(std::max(100, label->sizeHint().width() - (needed.width() - room.width())));
            layout()->activate();
            needed = layout()->totalMinimumSize();
        }
        while (wrapped_ && needed.height() > room.height() && label->font().pointSize() > 6) {
            QFont smaller = label->font();
            smaller.setPointSize(smaller.pointSize() - 1);
            label->setFont(smaller);
            layout()->activate();
            needed = layout()->totalMinimumSize();
        }
        setFixedSize(needed.boundedTo(room));
        // At its place unless it would reach past the free area there.
        const QPoint place(
            std::max(free.left(), std::min(x(), free.right() + 1 - width() - frame.width())),
            std::max(free.top(), std::min(y(), free.bottom() + 1 - height() - frame.height())));
        if (place != pos()) {
            move(place);
        }
    }

    bool wrapped_ = false;
};

// The width the menu bar needs for all its items in one row, measured as the style lays them out
// (asking the bar itself would move the items that do not fit yet into its overflow menu).
int MenuBarWidth(const QMenuBar& bar) {
    const QStyle* style = bar.style();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, &bar);
    int width = 2 * (style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &bar) +
                     style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar));
    for (QAction* action : bar.actions()) {
        if (!action->isVisible() || action->isSeparator()) {
            continue;
        }
        QStyleOptionMenuItem option;
        option.initFrom(&bar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = bar.fontMetrics().size(Qt::TextShowMnemonic, action->text());
        width += style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, &bar).width() + spacing;
    }
    return width;
}

} // namespace

const std::string& TitleWindow::InfoText() {
    // Only what is true of every installed copy: no contact or download address, no invented place.
    static const std::string text = JoinLines(
        {
            "Kommaflink     Version " KOMMAFLINK_VERSION,
            "",
            "Ein Übungsprogramm zum Rechnen mit Dezimalzahlen",
            "",
            "(c) die Kommaflink-Entwickler",
            "Freie Software unter der GNU General Public License (GNU GPL),",
            "Version 3 oder (nach deiner Wahl) jede spätere Version.",
            "",
            "Das Handbuch zeigt der Befehl",
            "          man kommaflink",
            "Lizenz, Quelltext und weitere Hinweise stehen im Ordner",
            "          /usr/share/doc/kommaflink",
            "",
            "",
            "Viel Spaß beim Üben!",
            "",
            "Die Kommaflink-Entwickler, Dezember 2026",
        },
        false);
    return text;
}

const std::string& TitleWindow::TipsText() {
    static const std::string text = JoinLines(
        {
            "Wie du mit diesem Lernprogramm üben kannst!",
            "",
            "",
            "Übe möglichst oft!",
            "",
            "Übe nicht länger als 30 Minuten, aber übe regelmäßig - am besten täglich!",
            "",
            "Übe an mehreren Tagen hintereinander die gleichen Aufgaben und notiere",
            "deine Ergebnisse! Du wirst feststellen, dass sich deine Leistungen ",
            "verbessern. Üben lohnt sich!",
            "",
            "Setze dir ein Übungsziel! Du kannst zum Beispiel trainieren, ",
            "deine Bedenkzeit zu verbessern oder die Fehlerquote zu senken.",
            "",
            "Fertige dir ein Übungsprotokoll an, in dem du die Zahl der Fehler und",
            "die Bedenkzeit notierst!",
            "",
            "Mit der Zeit wirst du sehen, wie sich die Werte immer weiter verbessern.",
            "",
            "Übe auch Aufgaben, die du schon kannst! Du kannst immer noch deine Geschwindigkeit und "
            "Sicherheit steigern.",
            "",
            "Übe nicht, wenn du müde, hungrig oder verärgert bist!",
            "",
            "Lass dich beim Üben nicht ablenken!",
            "",
            "Es ist besser, täglich 20 Minuten zu üben, als einmal pro Woche zwei Stunden!",
        },
        true);
    return text;
}

namespace {
constexpr int kOuterWidth = 600;
constexpr int kOuterHeight = 400;
} // namespace

TitleWindow::TitleWindow(const LogConfig& config, LazyWindow<ExerciseWindow> exerciseWindow,
                         LazyWindow<LogViewer> logViewer, int32_t startLevel, bool negativeNumbers,
                         QWidget* parent)
    : QMainWindow(parent), config_(config), exerciseWindow_(std::move(exerciseWindow)),
      logViewer_(std::move(logViewer)) {
    setObjectName(QStringLiteral("titleWindow"));
    setWindowTitle(QStringLiteral("Kommaflink v1.0"));
    // Fixed border; system menu (with the close box) and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setContextMenuPolicy(Qt::NoContextMenu);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Silver);
    setPalette(pal);
    setAutoFillBackground(true);

    menu_ = std::make_unique<TitleMenu>(*this);
    AddMistakePractice();

    // A reward animation stops where it stands when the child switches to another program.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &TitleWindow::ApplicationStateChanged);

    // 600 x 400 with the frame, centred on the screen by that outer size (move places the frame);
    // wider when a large system font needs more for the menu bar, as far as the screen allows.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int free = QGuiApplication::primaryScreen()->availableGeometry().width();
    const int outerWidth = std::min(std::max(kOuterWidth, MenuBarWidth(*menuBar()) + 8), free);
    outerFrame_->SetOuterSize(QSize(outerWidth, kOuterHeight));
    outerFrame_->MoveOuter(
        QPoint(std::max(0, screen.width() / 2 - outerWidth / 2), screen.height() / 2 - kOuterHeight / 2));

    // The picture control covers the whole screen; the window shows its top-left part.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* picture = new TitlePicture(central);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAccessibleName(QStringLiteral("Titelbild von Kommaflink"));
    picture->setGeometry(0, 0, screen.width(), screen.height());

    // Level and negative numbers from the command line; the level item gets the check mark.
    SetLevel(startLevel);
    negativeNumbers_ = negativeNumbers;
    menu_->NegativeNumbersItem()->setChecked(negativeNumbers_);

    // Read once; a configuration change needs a new start anyway.
    menu_->ShowLogItem()->setVisible(config_.LogEnabled);
}

TitleWindow::~TitleWindow() {
    // The exercise window may outlive this one (when it is not ours); leave it no pointer to us.
    if (ExerciseWindow* exercise = exerciseWindow_.IfMade()) {
        exercise->SetTitleWindow(nullptr);
    }
}

void TitleWindow::SetLevel(int32_t level) {
    level_ = level;
    menu_->CheckLevel(level);
}

void TitleWindow::StartExercise(const std::string& title, ExerciseKind kind) {
    ExerciseWindow& exercise = exerciseWindow_.Get();
    exercise.SetTitleWindow(this);
    exercise.PrepareRun(kind, level_, negativeNumbers_);
    exercise.SetCaption(RunCaption(title, LevelName(level_)));
    if (runner_) {
        runner_(title, kind);
    } else {
        exercise.exec();
    }
}

QMenu* TitleWindow::LevelPopup() const {
    return menu_->LevelPopup();
}

QPoint TitleWindow::LevelPopupPoint() const {
    const QRect outer = frameGeometry();
    return {outer.left() + outer.width() / 2, outer.top() + outer.height() / 2};
}

void TitleWindow::ShowLevelPopup() {
    const QPoint at = LevelPopupPoint();
    QMenu* popup = menu_->LevelPopup();
    popup->popup(QPoint(at.x() - popup->sizeHint().width() / 2, at.y()));
    // Highlighted, so that Enter keeps the level and the arrow keys start from it.
    popup->setActiveAction(menu_->LevelItem(level_));
}

void TitleWindow::ToggleNegativeNumbers() {
    negativeNumbers_ = !negativeNumbers_;
    menu_->NegativeNumbersItem()->setChecked(negativeNumbers_);
}

void TitleWindow::ShowInformation(const std::string& text) {
    LineKeepingMessageBox box(QMessageBox::Information, QStringLiteral("Kommaflink"), WithLineBreaks(text),
                              QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.move(50, 50); // an explicit position keeps QDialog from centring the box
    box.exec();
}

void TitleWindow::ShowInfo() {
    ShowInformation(InfoText());
}

void TitleWindow::ShowTips() {
    ShowInformation(TipsText());
}

void TitleWindow::ShowLog() {
    // A log that exists but cannot be read has been reported already; the viewer stays closed.
    LogViewer& viewer = logViewer_.Get();
    if (viewer.ShowLogFile(std::string(kLogFileName), config_)) {
        viewer.exec();
    }
}

void TitleWindow::ShowWorksheetDialog() {
    WorksheetDialog dialog(level_, negativeNumbers_, this);
    dialog.exec();
}

void TitleWindow::Quit() {
    close();
}

void TitleWindow::ApplicationStateChanged(Qt::ApplicationState state) {
    ExerciseWindow* exercise = exerciseWindow_.IfMade();
    if (state != Qt::ApplicationActive && exercise != nullptr) {
        exercise->rewardArea->Stop();
    }
}

void TitleWindow::ShowModal() {
    QEventLoop loop;
    connect(this, &TitleWindow::Closed, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    show();
    loop.exec();
}

void TitleWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    outerFrame_->Shown();
}

void TitleWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        Q_EMIT Closed();
    }
}

} // namespace kommaflink
