#include "ui/ExerciseWindow.h"

#include "core/exercise/NumberLine.h"
#include "core/session/RunRules.h"
#include "ui/BalanceStrip.h"
#include "ui/Canvas.h"
#include "ui/ExerciseLayout.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/RewardArea.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QValidator>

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

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& bounds) {
    auto* button = new QPushButton(text, parent);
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
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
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
    taskGroup = MakeGroupBox(this, "taskGroup", QStringLiteral("Deine Aufgaben"), QRect(5, 4, 325, 287));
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
        MakeLabel(answerGroup, "feedbackLabel", NamedFont("Arial", 20), 8, 32, QStringLiteral("- leer -"));
    rewardArea = new RewardArea(answerGroup);
    rewardArea->setObjectName(QStringLiteral("rewardCanvas"));
    rewardArea->setGeometry(8, 72, 233, 201);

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

int ExerciseWindow::ScreenHeight() const {
    if (screenHeightForTests_ > 0) {
        return screenHeightForTests_;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 768;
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
    session_.Start(kind, level, negativeNumbers, ScreenHeight());
    LayOutForScreen();
    lastHitMs_.reset();
    RemoveComparisonButtons();
    if (session_.AnswerButtonCount() > 0) {
        ShowComparisonButtons();
    }
}

// The Session has chosen the scale from the screen height; every place below follows it.
void ExerciseWindow::LayOutForScreen() {
    const auto round = [](double v) { return RoundHalfEven(v); };
    const double sf = session_.ScaleFactor();
    const QSize outer = sf == 1.0 ? layout::SmallOuterSize : layout::LargeOuterSize;
    SetOuterSize(outer.width(), outer.height());
    outerFrame_->MoveOuter(layout::WindowPosition);

    answerField->show();
    answerField->move(answerField->x(), round(layout::AnswerFieldTop * sf));
    taskGroup->resize(round(layout::TaskGroupSize.width() * sf), round(layout::TaskGroupSize.height() * sf));
    answerGroup->setGeometry(taskGroup->width() + 12, answerGroup->y(),
                             outer.width() - taskGroup->width() - 28, taskGroup->height());
    balanceGroup->setGeometry(balanceGroup->x(), round(layout::BalanceGroupTop * sf),
                              round(layout::BalanceGroupWidth * sf), balanceGroup->height());
    balanceStrip->resize(balanceGroup->width() - 6, balanceStrip->height());

    const QFont arial14 = NamedFont("Arial", 14);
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
    levelLabel->move(levelLabel->x(), taskGroup->height() - 80);
    levelLabel->show();
    endButton->show();
    endButton->setText(QStringLiteral("&Ende"));
    endButton->move(taskGroup->width() / 2 + 20, taskGroup->height() - 40);
    okButton->show();
    // The balance's "&Ok" of the run before, hidden now, is still the window's focus widget:
    // showing the window would hand it the focus again and with it the default button, and
    // Enter in the answer field would do nothing.
    if (QWidget* last = focusWidget()) {
        last->clearFocus();
    }
    okButton->setDefault(true);
    okButton->setText(QStringLiteral("&Okay"));
    okButton->move(taskGroup->width() / 2 - 20 - okButton->width(), taskGroup->height() - 40);
}

// "<", "=", ">" one above the other, named "comparisonButton1" to "comparisonButton3"; they replace the
// answer field and "&Okay".
void ExerciseWindow::ShowComparisonButtons() {
    const double sf = state_.ScaleFactor;
    for (int k = -1; k <= 1; ++k) {
        const int number = k + 2;
        auto* button = new QPushButton(ToQt(ComparisonSign(number)), this);
        button->setObjectName(QStringLiteral("comparisonButton%1").arg(number));
        const int top =
            RoundHalfEven(layout::MiddleComparisonButtonTop * sf + layout::ComparisonButtonSpacing * k * sf);
        button->setGeometry(
            QRect(QPoint(taskGroup->width() / 2 - layout::ComparisonButtonSize.width() / 2, top),
                  layout::ComparisonButtonSize));
        QFont font = button->font();
        font.setPointSize(20);
        button->setFont(font);
        connect(button, &QPushButton::clicked, this, [this, number] { AnswerWithComparisonButton(number); });
        NameSignButton(button, number);
        button->show();
    }
    QFont font = taskLeftLabel->font();
    font.setPointSize(18);
    taskLeftLabel->setFont(font);
    okButton->hide();
    endButton->move(taskGroup->width() / 2 - endButton->width() / 2, taskGroup->height() - 40);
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
