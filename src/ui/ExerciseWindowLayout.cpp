#include "ui/ExerciseWindow.h"

#include "core/exercise/NumberLine.h"
#include "core/session/RunRules.h"
#include "ui/BalanceStrip.h"
#include "ui/Canvas.h"
#include "ui/ExerciseLayout.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/Preferences.h"
#include "ui/RewardArea.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QValidator>

#include <algorithm>

// Where the exercise window's controls go: built once, laid out for the screen at every run,
// and the comparison buttons of the kinds answered with buttons.

namespace kommaflink {

using namespace exercisewindow;
namespace layout = exerciselayout;

namespace {

// Pasting (Shift+Insert, the middle button, the context menu), dropping and input methods put
// text into the answer field past the key filter; this keeps only what typing lets through,
// in order, with the cursor after the same kept characters. The program's own answers of a
// click ("ok", "<") are set with the filter switched off.
class AnswerCharacterFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int keptPos = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (IsAnswerCharacter(input[i].unicode())) {
                kept.append(input[i]);
                if (i < pos) {
                    ++keptPos;
                }
            }
        }
        if (kept.size() != input.size()) {
            input = kept;
            pos = keptPos;
        }
        return Acceptable;
    }
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QFont& font, int left, int top,
                  const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// An access key (Alt+E) clicks at once. Qt's own press shows the button down and clicks 100 ms
// later, and a key typed in between (Enter right after Alt+E) reached the answer field first and
// was judged as an answer of a run that was ending.
class AccessKeyButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (isEnabled()) {
                click();
            }
            return true;
        }
        return QPushButton::event(event);
    }
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& bounds) {
    auto* button = new AccessKeyButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(bounds);
    return button;
}

// A framed group: an etched frame with the title on its top line,
// and a plain silver inside on which the canvases do not stand out.
class FramedGroup : public QGroupBox {
public:
    FramedGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        // A child's change repaints only well below the title (a line's height below it, so no ink
        // of the title is in the region): then the title is not laid out again.
        if (event->rect().top() >= 2 * metrics.height()) {
            return;
        }
        const QRect titleRect(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(titleRect, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, title());
    }
};

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& title, const QRect& bounds) {
    auto* box = new FramedGroup(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(NamedFont("Arial", 11));
    box->setGeometry(bounds);
    return box;
}

} // namespace

void ExerciseWindow::BuildControls() {
    taskGroup = MakeGroupBox(this, "taskGroup", QStringLiteral("Deine Aufgaben"),
                             QRect(layout::TaskGroupTopLeft, QSize(325, 287)));
    // The paint box lies under the task row's controls.
    taskCanvas = new Canvas(taskGroup);
    taskCanvas->setObjectName(QStringLiteral("taskCanvas"));
    taskCanvas->setGeometry(8, 40, 313, 208);
    taskCanvas->OnMouseDown = [this](int x, int y, quint64 timestampMs) {
        TaskCanvasPressed(x, y, timestampMs);
    };

    const QFont arial14 = NamedFont("Arial", 14);
    taskLeftLabel = MakeLabel(taskGroup, "taskLeftLabel", arial14, 44, 128);
    answerField = new QLineEdit(taskGroup);
    answerField->setObjectName(QStringLiteral("answerField"));
    answerField->setFont(arial14);
    answerField->setGeometry(135, 124, 50, 34);
    answerField->installEventFilter(this);
    answerFilter_ = new AnswerCharacterFilter(answerField);
    answerField->setValidator(answerFilter_);
    taskRightLabel = MakeLabel(taskGroup, "taskRightLabel", arial14, 216, 128);
    levelLabel = MakeLabel(taskGroup, "levelLabel", arial14, 8, 256, QStringLiteral("Level"));

    okButton = MakeButton(taskGroup, "okButton", QStringLiteral("&Okay"), QRect(48, 200, 75, 25));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &ExerciseWindow::SubmitAnswer);
    endButton = MakeButton(taskGroup, "endButton", QStringLiteral("&Ende"), QRect(192, 200, 75, 25));
    connect(endButton, &QPushButton::clicked, this, &ExerciseWindow::EndClicked);

    balanceTitleLabel = MakeLabel(taskGroup, "balanceTitleLabel", NamedFont("Times New Roman", 16), 8, 24);
    balanceTextLabel = MakeLabel(taskGroup, "balanceTextLabel", NamedFont("Times New Roman", 14), 16, 80);
    balanceOkButton =
        MakeButton(taskGroup, "balanceOkButton", QStringLiteral("&Ok"), QRect(128, 248, 65, 25));
    connect(balanceOkButton, &QPushButton::clicked, this, &ExerciseWindow::CloseBalance);

    answerGroup = MakeGroupBox(this, "answerGroup", QStringLiteral("Meine Antwort"), QRect(336, 4, 249, 287));
    feedbackLabel =
        MakeLabel(answerGroup, "feedbackLabel", NamedFont("Arial", 20), layout::FeedbackTopLeft.x(),
                  layout::FeedbackTopLeft.y(), QStringLiteral("- leer -"));
    rewardArea = new RewardArea(answerGroup);
    rewardArea->setObjectName(QStringLiteral("rewardCanvas"));
    rewardArea->setGeometry(layout::RewardAreaBounds);

    balanceGroup =
        MakeGroupBox(this, "balanceGroup", QStringLiteral("Erfolgsbilanz"), QRect(5, 296, 580, 105));
    const QFont arial11 = NamedFont("Arial", 11);
    balanceHeadingLabel = MakeLabel(balanceGroup, "balanceHeadingLabel", arial11, 8, 24,
                                    QStringLiteral("So hast du gerechnet:"));
    thinkTimeLabel = MakeLabel(balanceGroup, "thinkTimeLabel", arial11, 288, 24,
                               QStringLiteral("durchschnittliche Bedenkzeit:"));
    balanceStrip = new BalanceStrip(balanceGroup);
    balanceStrip->setGeometry(2, 44, 573, 56);
}

// ---- Fitting the screen ----------------------------------------------------------------------

namespace {

// Point size of the platform's default font, against which a larger system font is measured.
constexpr double DefaultFontPoints = 9.0;

// The outer size at scale sf with the unscaled lengths zoomed: the designed sizes at the designed
// scales, otherwise the sums they are made of (the two groups and their margins; the balance
// group's top and height, and the frame).
QSize OuterSizeAt(double sf, double zoom) {
    if (zoom == 1.0 && sf == 1.0) {
        return layout::SmallOuterSize;
    }
    if (zoom == 1.0 && sf == 1.28) {
        return layout::LargeOuterSize;
    }
    return {RoundHalfEven(layout::TaskGroupSize.width() * sf) + RoundHalfEven(267 * sf) + 28,
            RoundHalfEven(layout::BalanceGroupTop * sf) + RoundHalfEven(layout::BalanceGroupHeight * zoom) +
                32};
}

} // namespace

ScreenRoom ExerciseWindow::Room() const {
    if (screenHeightForTests_ > 0) {
        return {screenHeightForTests_, 1.0, 0.0};
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {768, 1.0, 0.0};
    }
    // Fonts in points grow with the system font and with the font resolution; the window grows
    // with them.
    const QFont system = QApplication::font();
    const double points = system.pointSizeF() > 0 ? system.pointSizeF() : system.pixelSize() * 72.0 / 96.0;
    const double dpi = logicalDpiY() / 96.0;
    ScreenRoom room{screen->geometry().height(), points / DefaultFontPoints * dpi, 0.0};
    const double designed = ScaleFactorForScreen(room.Height);
    const QSize free = screen->availableGeometry().size();
    double fit = designed * std::max(1.0, room.TextScale);
    const auto fits = [&free, designed](double sf) {
        const QSize outer = OuterSizeAt(sf, sf / designed);
        return outer.width() <= free.width() && outer.height() <= free.height();
    };
    while (fit > 0.25 && !fits(fit)) {
        fit -= 0.005;
    }
    room.LargestFit = fit;
    return room;
}

int ExerciseWindow::Zoomed(int length) const {
    return zoom_ == 1.0 ? length : RoundHalfEven(length * zoom_);
}

void ExerciseWindow::ApplyZoomedFonts() {
    // Points at a higher font resolution are already larger: only what the zoom asks beyond that.
    CurrentTextZoom().All = logicalDpiY() == 96 ? zoom_ : zoom_ * 96.0 / logicalDpiY();
    CurrentTextZoom().Reading = CurrentTextZoom().All * (LargePrint() ? LargePrintStep : 1.0);
    decorativePraise_ = DecorativePraise();
    setFont(WindowFont());
    for (QGroupBox* box : {taskGroup, answerGroup, balanceGroup}) {
        box->setFont(NamedFont("Arial", 11));
    }
    levelLabel->setFont(NamedFont("Arial", 14));
    balanceHeadingLabel->setFont(NamedFont("Arial", 11));
    balanceHeadingLabel->adjustSize();
    thinkTimeLabel->setFont(NamedFont("Arial", 11));
    balanceTitleLabel->setFont(NamedFont("Times New Roman", 16));
    balanceTextLabel->setFont(NamedFont("Times New Roman", 14));
    feedbackLabel->setFont(ReadingFont(feedbackLabel->font(), 20));
}

void ExerciseWindow::SetOuterSize(int width, int height) {
    // The outer sizes include the window frame; the frame is known once the platform
    // window exists.
    create();
    outerFrame_->SetOuterSize(QSize(width, height));
}

// ---- Start of a run ---------------------------------------------------------------------------

void ExerciseWindow::PrepareRun(ExerciseKind kind, int32_t level, bool negativeNumbers) {
    rewardArea->Stop();
    PreparePraiseFamilies();
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    if (title_ != nullptr) {
        title_->hide();
    }
    session_.Start(kind, level, negativeNumbers, Room());
    LayOutForScreen();
    lastHitMs_.reset();
    RemoveComparisonButtons();
    if (session_.AnswerButtonCount() > 0) {
        ShowComparisonButtons();
    }
}

// The Session has chosen the scale from the screen; every place below follows it. Beyond the
// designed scale of the screen the lengths the design does not scale grow (or shrink) with it too,
// and so do the fonts: the window scales as a whole.
void ExerciseWindow::LayOutForScreen() {
    const auto round = [](double v) { return RoundHalfEven(v); };
    const double sf = session_.ScaleFactor();
    zoom_ = sf / ScaleFactorForScreen(Room().Height);
    ApplyZoomedFonts();
    const QSize outer = OuterSizeAt(sf, zoom_);
    SetOuterSize(outer.width(), outer.height());
    // At the designed place unless the window would reach beyond the screen's free area there.
    QPoint place = layout::WindowPosition;
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen != nullptr && screenHeightForTests_ == 0) {
        const QRect free = screen->availableGeometry();
        place.setX(std::max(free.left(), std::min(place.x(), free.right() + 1 - outer.width())));
        place.setY(std::max(free.top(), std::min(place.y(), free.bottom() + 1 - outer.height())));
    }
    outerFrame_->MoveOuter(place);

    answerField->show();
    answerField->move(answerField->x(), round(layout::AnswerFieldTop * sf));
    taskGroup->resize(layout::ScaledTaskGroupSize(sf));
    answerGroup->setGeometry(layout::TaskGroupTopLeft.x() + taskGroup->width() + layout::AnswerGroupGap,
                             answerGroup->y(), outer.width() - taskGroup->width() - 28, taskGroup->height());
    balanceGroup->setGeometry(balanceGroup->x(), round(layout::BalanceGroupTop * sf),
                              round(layout::BalanceGroupWidth * sf), Zoomed(layout::BalanceGroupHeight));
    balanceStrip->setGeometry(balanceStrip->x(), Zoomed(layout::BalanceStripTop), balanceGroup->width() - 6,
                              balanceStrip->height());
    thinkTimeLabel->move(Zoomed(288), thinkTimeLabel->y());
    answerField->resize(answerField->width(), Zoomed(34));
    for (QPushButton* button : {okButton, endButton}) {
        button->resize(Zoomed(75), Zoomed(25));
    }
    balanceOkButton->resize(Zoomed(65), Zoomed(25));
    // A narrower answer area than designed keeps the reward inside its frame.
    rewardArea->resize(std::min(layout::RewardAreaBounds.width(), answerGroup->width() - 10),
                       std::min(layout::RewardAreaBounds.height(), answerGroup->height() - 80));

    const QFont arial14 = ReadingFont(NamedFont("Arial", 14), 14);
    taskLeftLabel->show();
    taskLeftLabel->move(round(layout::TaskTextTopLeft.x() * sf), round(layout::TaskTextTopLeft.y() * sf));
    taskLeftLabel->setFont(arial14);
    taskRightLabel->show();
    taskRightLabel->move(taskRightLabel->x(), taskLeftLabel->y());
    taskRightLabel->setFont(arial14);
    SetLabel(thinkTimeLabel, QStringLiteral("Durchschnittliche Bedenkzeit:"));
    PlaceRunButtons();
    taskCanvas->setGeometry(QRect(layout::TaskCanvasTopLeft, layout::TaskCanvasSize(taskGroup->size())));
    taskCanvas->show();
    // A paint box keeps no picture from one run to the next.
    taskCanvas->Fill(Silver);

    balanceTitleLabel->hide();
    balanceTextLabel->hide();
    balanceOkButton->hide();
}

void ExerciseWindow::PlaceRunButtons() {
    levelLabel->move(levelLabel->x(), taskGroup->height() - Zoomed(80));
    levelLabel->show();
    endButton->show();
    endButton->setText(QStringLiteral("&Ende"));
    endButton->move(taskGroup->width() / 2 + 20, taskGroup->height() - Zoomed(40));
    okButton->show();
    // The balance's "&Ok" of the run before, hidden now, is still the window's focus widget:
    // showing the window would hand it the focus again and with it the default button, and
    // Enter in the answer field would do nothing.
    if (QWidget* last = focusWidget()) {
        last->clearFocus();
    }
    okButton->setDefault(true);
    okButton->setText(QStringLiteral("&Okay"));
    okButton->move(taskGroup->width() / 2 - 20 - okButton->width(), taskGroup->height() - Zoomed(40));
}

// "<", "=", ">" one above the other, named "comparisonButton1" to "comparisonButton3"; they replace the
// answer field and "&Okay".
void ExerciseWindow::ShowComparisonButtons() {
    const double sf = state_.ScaleFactor;
    for (int k = -1; k <= 1; ++k) {
        const int number = k + 2;
        auto* button = new QPushButton(ToQt(ComparisonSign(number)), this);
        button->setObjectName(QStringLiteral("comparisonButton%1").arg(number));
        const int top = layout::ComparisonButtonTop(number, sf);
        const QSize size(Zoomed(layout::ComparisonButtonSize.width()),
                         Zoomed(layout::ComparisonButtonSize.height()));
        button->setGeometry(QRect(QPoint(taskGroup->width() / 2 - size.width() / 2, top), size));
        button->setFont(NamedFont("Arial", 20));
        connect(button, &QPushButton::clicked, this, [this, number] { AnswerWithComparisonButton(number); });
        NameSignButton(button, number);
        button->show();
    }
    taskLeftLabel->setFont(ReadingFont(taskLeftLabel->font(), 18));
    okButton->hide();
    endButton->move(taskGroup->width() / 2 - endButton->width() / 2, taskGroup->height() - Zoomed(40));
    endButton->setText(QStringLiteral("&Ende"));
    answerField->hide();
    answerField->resize(0, answerField->height());
}

QWidget* ExerciseWindow::ComparisonButton(int32_t number) const {
    return findChild<QWidget*>(QStringLiteral("comparisonButton%1").arg(number), Qt::FindDirectChildrenOnly);
}

void ExerciseWindow::RemoveComparisonButtons() {
    for (int32_t i = 1; i <= 3; ++i) {
        delete ComparisonButton(i);
    }
}

} // namespace kommaflink
