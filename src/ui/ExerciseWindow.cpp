#include "ui/ExerciseWindow.h"

#include "ui/Canvas.h"
#include "ui/PraiseFont.h"
#include "core/session/RunRules.h"
#include "ui/CorrectionDialog.h"
#include "ui/LogViewer.h"
#include "app/ExportedFunctions.h"
#include "core/rewards/RewardTable.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/generators/Basics.h"
#include "core/exercise/ExerciseKind.h"
#include "ui/NumberLinePainter.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QValidator>
#include <QWindow>

namespace kommaflink {

namespace {

constexpr int SmallestLabelFont = 6;

QFont NamedFont(const char* family, int pointSize) {
    QFont font(QString::fromLatin1(family));
    font.setPointSize(pointSize);
    return font;
}

// The window's own font, in which the task texts are measured.
QFont WindowFont() {
    return NamedFont("Arial", 14);
}

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Carriage returns are kept in the data and become line breaks where a label shows them.
QString WithLineBreaks(std::string_view text) {
    QString shown = ToQt(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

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

// A framed group drawn as the design shows it: an etched frame with the title on its top line,
// and a plain silver inside on which the canvases do not stand out.
class TFramedGroup : public QGroupBox {
public:
    TFramedGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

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
    auto* box = new TFramedGroup(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(NamedFont("Arial", 11));
    box->setGeometry(bounds);
    return box;
}

// A label's text with the label's width as given and the height of its lines.
void SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void SetLabelWidth(QLabel* label, int width) {
    label->resize(width, label->sizeHint().height());
}

QString DecimalSeparator() {
    return QLocale::system().decimalPoint();
}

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

} // namespace

ExerciseWindow::ExerciseWindow(RunState& state, const LogConfig& config, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state), config_(config) {
    setObjectName(QStringLiteral("exerciseWindow"));
    setFont(WindowFont());
    QPalette silver = palette();
    silver.setColor(QPalette::Window, Silver);
    setPalette(silver);
    setAutoFillBackground(true);

    BuildControls();

    rewardTimer = new QTimer(this);
    rewardTimer->setObjectName(QStringLiteral("rewardTimer"));
    rewardTimer->setInterval(1);
    connect(rewardTimer, &QTimer::timeout, this, &ExerciseWindow::ShowNextRewardFrame);

    setFixedSize(750, 540);
    FormCreate();
}

ExerciseWindow::~ExerciseWindow() {
    FormDestroy();
}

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
    balanceOkButton = MakeButton(taskGroup, "balanceOkButton", QStringLiteral("&Ok"), QRect(128, 248, 65, 25));
    connect(balanceOkButton, &QPushButton::clicked, this, &ExerciseWindow::CloseBalance);

    answerGroup = MakeGroupBox(this, "answerGroup", QStringLiteral("Meine Antwort"), QRect(336, 4, 249, 287));
    feedbackLabel = MakeLabel(answerGroup, "feedbackLabel", NamedFont("Arial", 20), 8, 32, QStringLiteral("- leer -"));
    rewardCanvas = new Canvas(answerGroup);
    rewardCanvas->setObjectName(QStringLiteral("rewardCanvas"));
    rewardCanvas->setGeometry(8, 72, 233, 201);

    balanceGroup = MakeGroupBox(this, "balanceGroup", QStringLiteral("Erfolgsbilanz"), QRect(5, 296, 580, 105));
    const QFont arial11 = NamedFont("Arial", 11);
    balanceHeadingLabel = MakeLabel(balanceGroup, "balanceHeadingLabel", arial11, 8, 24, QStringLiteral("So hast du gerechnet:"));
    thinkTimeLabel =
        MakeLabel(balanceGroup, "thinkTimeLabel", arial11, 288, 24, QStringLiteral("durchschnittliche Bedenkzeit:"));
    balanceStrip = new Canvas(balanceGroup);
    balanceStrip->setObjectName(QStringLiteral("balanceStrip"));
    balanceStrip->setGeometry(2, 44, 573, 56);
}

void ExerciseWindow::FormCreate() {
    rewardPicture1_ = std::make_unique<QImage>();
    rewardPicture2_ = std::make_unique<QImage>();
}

void ExerciseWindow::FormDestroy() {
    rewardPicture1_.reset();
    rewardPicture2_.reset();
}

CorrectionDialog* ExerciseWindow::CorrectionDialogWindow() {
    if (correctionDialog_ == nullptr) {
        correctionDialog_ = new CorrectionDialog(this);
    }
    return correctionDialog_;
}

void ExerciseWindow::SetCaption(const std::string& captionWithCR) {
    caption_ = captionWithCR;
    QString shown = ToQt(caption_);
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    setWindowTitle(shown);
}

int ExerciseWindow::ScreenHeight() const {
    if (screenHeightForTests_ > 0) {
        return screenHeightForTests_;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 768;
}

void ExerciseWindow::SetOuterSize(int width, int height) {
    // The designed sizes include the window frame; the frame is known once the platform
    // window exists.
    create();
    outerFrame_->SetOuterSize(QSize(width, height));
}

// ---- Start of a run ---------------------------------------------------------------------------

void ExerciseWindow::PrepareRun() {
    const auto round = [](double v) { return RoundHalfEven(v); };
    state_.ScaleFactor = 1.0;
    int outerWidth = 750;
    int outerHeight = 540;
    if (ScreenHeight() > 600) {
        state_.ScaleFactor = 1.28;
        outerWidth = 952;
        outerHeight = 655;
    }
    const double sf = state_.ScaleFactor;
    SetOuterSize(outerWidth, outerHeight);

    ProgramRandom().SeedFromClock();
    rewardTimer->stop();
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    if (title_ != nullptr) {
        title_->hide();
    }
    outerFrame_->MoveOuter(QPoint(30, 30));

    answerField->show();
    answerField->move(answerField->x(), round(124 * sf));
    taskGroup->resize(round(455 * sf), round(396 * sf));
    answerGroup->setGeometry(taskGroup->width() + 12, answerGroup->y(), outerWidth - taskGroup->width() - 28,
                           round(396 * sf));
    balanceGroup->setGeometry(balanceGroup->x(), round(403 * sf), round(730 * sf), balanceGroup->height());
    balanceStrip->resize(balanceGroup->width() - 6, balanceStrip->height());

    const QFont arial14 = NamedFont("Arial", 14);
    taskLeftLabel->show();
    taskLeftLabel->move(round(64 * sf), round(128 * sf));
    taskLeftLabel->setFont(arial14);
    taskRightLabel->show();
    taskRightLabel->move(taskRightLabel->x(), round(128 * sf));
    taskRightLabel->setFont(arial14);
    SetLabel(thinkTimeLabel, QStringLiteral("Durchschnittliche Bedenkzeit:"));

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
    taskCanvas->setGeometry(6, 48, taskGroup->width() - 12, taskGroup->height() - 80);
    taskCanvas->show();
    // A paint box keeps no picture from one run to the next.
    taskCanvas->Fill(Silver);

    balanceTitleLabel->hide();
    balanceTextLabel->hide();
    balanceOkButton->hide();

    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    state_.AnswerButtonCount = 0;
    state_.TotalThinkTime = 0.0;
    state_.PreviousLeftText.clear();
    state_.NeedNewTask = true;
    state_.LastAnswerRight = true;
    runEnded_ = false;
    lastHitMs_.reset();

    RemoveComparisonButtons();
    if (LayoutOf(state_.Kind) == TaskLayout::Comparison) {
        state_.AnswerButtonCount = 3;
        for (int k = -1; k <= 1; ++k) {
            const int number = k + 2;
            auto* button = new QPushButton(ToQt(ComparisonSign(number)), this);
            button->setObjectName(QStringLiteral("But%1").arg(number));
            button->setGeometry(taskGroup->width() / 2 - 20, round(210 * sf + 40 * k * sf), 40, 35);
            QFont font = button->font();
            font.setPointSize(20);
            button->setFont(font);
            connect(button, &QPushButton::clicked, this, &ExerciseWindow::ComparisonButtonClicked);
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
}

QWidget* ExerciseWindow::ComparisonButton(int32_t number) const {
    return findChild<QWidget*>(QStringLiteral("But%1").arg(number), Qt::FindDirectChildrenOnly);
}

void ExerciseWindow::RemoveComparisonButtons() {
    for (int32_t i = 1; i <= 3; ++i) {
        delete ComparisonButton(i);
    }
}

// ---- Repaint ----------------------------------------------------------------------------------

void ExerciseWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    outerFrame_->Shown();
    if (windowHandle() != nullptr && watchedWindow_ != windowHandle()) {
        watchedWindow_ = windowHandle();
        // Showing exposes the window, which runs the first repaint step.
        watchedWindow_->installEventFilter(this);
    }
}

void ExerciseWindow::SchedulePaint() {
    // Showing and uncovering ask for the repaint step; it runs from the event loop, outside
    // any paint event, and several requests in a row make one repaint.
    if (paintPending_) {
        return;
    }
    paintPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            paintPending_ = false;
            if (isVisible()) {
                PaintAndRefresh();
            }
        },
        Qt::QueuedConnection);
}

void ExerciseWindow::PaintAndRefresh() {
    if (title_ != nullptr) {
        title_->hide();
    }
    DrawScale();
    rewardTimer->stop();
    feedbackLabel->hide();
    Refresh();
    const TaskLayout layout = LayoutOf(state_.Kind);
    if ((layout == TaskLayout::NumberLineRead || layout == TaskLayout::NumberLineClick) &&
        !state_.NeedNewTask) {
        DrawNumberLine();
    }
}

void ExerciseWindow::DrawScale() {
    QImage& canvas = balanceStrip->Image();
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), Silver);
    painter.setPen(Qt::black);
    painter.setFont(NamedFont("Arial", 10));
    TextOut(painter, 5, 12, QStringLiteral("Richtige Lösungen"), &Silver);
    TextOut(painter, 5, 32, QStringLiteral("Falsche Lösungen"), &Silver);
    TextOut(painter, 120, 12, QStringLiteral("[  0  ]"), &Silver);
    TextOut(painter, 120, 32, QStringLiteral("[  0  ]"), &Silver);

    const int s = ScaleStep(state_.ScaleFactor);
    // Each tick runs from its upper y down to the bar's lower edge, which it does not touch.
    const auto tick = [&painter](int x, int upperY, int lowerY) {
        painter.drawLine(x, upperY, x, lowerY - 1);
    };
    for (int k = 0; k <= 50; ++k) {
        tick(166 + k * s, 22, 27);
        tick(166 + k * s, 42, 47);
    }
    for (int k = 0; k <= 10; ++k) {
        tick(166 + k * 5 * s, 20, 27);
        tick(166 + k * 5 * s, 40, 47);
    }
    for (int k = 0; k <= 5; ++k) {
        tick(166 + k * 10 * s, 17, 27);
        tick(166 + k * 10 * s, 37, 47);
    }
    painter.setFont(NamedFont("Arial", 8));
    for (int k = 0; k <= 5; ++k) {
        const QString number = QString::number(k * 10);
        TextOut(painter, 167 + k * 10 * s - painter.fontMetrics().horizontalAdvance(number) / 2, 2, number,
                &Silver);
    }
    painter.end();
    balanceStrip->update();
}

void ExerciseWindow::DrawBars() {
    const int s = ScaleStep(state_.ScaleFactor);
    QImage& canvas = balanceStrip->Image();
    QPainter painter(&canvas);
    for (int i = 1; i <= state_.CorrectCount; ++i) {
        painter.fillRect(164 + i * s, 18, 7, 9, QColor(0, 255, 0));
    }
    for (int i = 1; i <= state_.WrongCount; ++i) {
        painter.fillRect(164 + i * s, 38, 7, 9, QColor(255, 0, 0));
    }
    painter.setPen(Qt::black);
    painter.setFont(NamedFont("Arial", 10));
    // The trailing blank wipes out the last digit of a longer number written before.
    const QString right = QString::number(state_.CorrectCount) + QLatin1Char(' ');
    const QString wrong = QString::number(state_.WrongCount) + QLatin1Char(' ');
    TextOut(painter, 130 - int(right.size()) / 2, 12, right, &Silver);
    TextOut(painter, 130 - int(wrong.size()) / 2, 32, wrong, &Silver);
    painter.end();
    balanceStrip->update();
}

bool ExerciseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose) {
        SchedulePaint();
        return false;
    }
    if (watched == answerField && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return AnswerFieldKeyDown(key) || AnswerFieldKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Refresh and the next task ------------------------------------------------------------------

void ExerciseWindow::Refresh() {
    rewardCanvas->Fill(Silver);
    // Waiting repaints and timer ticks run here; typed keys wait until this answer is done,
    // so a second Enter cannot judge the same answer twice.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DrawBars();
    if (!state_.LastAnswerRight) {
        answerField->selectAll();
    }
    if (state_.NeedNewTask) {
        ShowNextTask();
    }
    if (RunLimitReached(state_) && !runEnded_) {
        ShowBalance();
    }
}

void ExerciseWindow::ShowNextTask() {
    kommaflink::MakeNextTask(state_, ProgramRandom());

    SetLabel(levelLabel, ToQt(LevelLabelText(state_.CurrentTask.TaskLevel)));
    levelLabel->move((taskGroup->width() - levelLabel->width()) / 2, levelLabel->y());
    answerField->clear();

    const TaskLayout layout = LayoutOf(state_.Kind);
    switch (layout) {
    case TaskLayout::Comparison:
        ShowComparisonTask();
        break;
    case TaskLayout::NumberLineRead:
        ShowNumberLineTask(1);
        break;
    case TaskLayout::NumberLineClick:
        ShowNumberLineTask(2);
        break;
    case TaskLayout::PlaceValue:
        ShowPlaceValueTask();
        break;
    case TaskLayout::Rounding:
        ShowRoundingTask();
        break;
    case TaskLayout::Fraction:
        ShowFractionTask();
        break;
    case TaskLayout::Equation:
    case TaskLayout::Expression:
        break;
    }
    if (state_.AnswerButtonCount == 0 &&
        (layout == TaskLayout::Equation || layout == TaskLayout::Expression)) {
        LayoutTaskRow();
    }
    state_.TaskStartTick = ::start();
    state_.NeedNewTask = false;
}

void ExerciseWindow::LayoutTaskRow() {
    const Task& task = state_.CurrentTask;
    const QString left = ToQt(task.LeftText);
    const QString right = ToQt(task.RightText);
    QFont labelFont = taskLeftLabel->font();
    labelFont.setPointSize(14);

    const int boxWidth = TextWidth(WindowFont(), ToQt(state_.CurrentTask.CorrectAnswer)) + 20;
    int leftWidth = TextWidth(labelFont, left) + 2;
    int rightWidth = TextWidth(labelFont, right) + 2;
    // Too wide for the task area: smaller label fonts; the answer box keeps its width.
    while (leftWidth + boxWidth + rightWidth > taskGroup->width() - 4 &&
           labelFont.pointSize() > SmallestLabelFont) {
        labelFont.setPointSize(labelFont.pointSize() - 1);
        leftWidth = TextWidth(labelFont, left) + 2;
        rightWidth = TextWidth(labelFont, right) + 2;
    }
    taskLeftLabel->setFont(labelFont);
    taskRightLabel->setFont(labelFont);
    taskLeftLabel->setText(left);
    taskRightLabel->setText(right);
    SetLabelWidth(taskLeftLabel, leftWidth);
    SetLabelWidth(taskRightLabel, rightWidth);
    answerField->clear();
    answerField->resize(boxWidth, answerField->height());

    const int rowLeft = (taskGroup->width() - leftWidth - boxWidth - rightWidth) / 2;
    taskLeftLabel->move(rowLeft, taskLeftLabel->y());
    answerField->move(rowLeft + leftWidth, answerField->y());
    taskRightLabel->move(answerField->x() + boxWidth, taskRightLabel->y());
    if (isVisible()) {
        answerField->setFocus();
    }
}

void ExerciseWindow::CenterInTaskArea(QWidget* widget) {
    widget->move((taskGroup->width() - widget->width()) / 2, widget->y());
}

// ---- Grundlagen kinds: showing what the core generator made ----------------------------------------

// The question or instruction over the number, fraction or digit task.
void ExerciseWindow::ShowQuestionAbove() {
    taskLeftLabel->setFont(NamedFont("Comic Sans MS", 14));
    SetLabel(taskLeftLabel, ToQt(state_.CurrentTask.QuestionText));
    taskLeftLabel->move(taskLeftLabel->x(), 80);
    CenterInTaskArea(taskLeftLabel);
}

// The number of a rounding or place-value task; its width follows the bare number, so a sign
// behind it has room of its own.
void ExerciseWindow::ShowNumberLabel(int left, const QString& text, const QString& number) {
    const QFont symbolFont = SymbolSubstituteFont(14);
    taskRightLabel->setFont(symbolFont);
    taskRightLabel->move(left, 153);
    taskRightLabel->show();
    taskRightLabel->setText(text);
    SetLabelWidth(taskRightLabel, TextWidth(symbolFont, number) + 20);
}

void ExerciseWindow::PlaceAnswerField(int left, int top, int width) {
    answerField->setGeometry(left, top, width, answerField->height());
    answerField->clear();
    answerField->setFocus();
}

void ExerciseWindow::ShowComparisonTask() {
    SetLabel(taskLeftLabel, ToQt(state_.CurrentTask.TaskText));
    taskLeftLabel->move((taskCanvas->width() - taskLeftLabel->width()) / 2, taskLeftLabel->y());
    SetLabel(taskRightLabel, ToQt(state_.CurrentTask.QuestionText));
    taskRightLabel->move(15, 35);
}

void ExerciseWindow::ShowNumberLineTask(int32_t mode) {
    ClearArrowBand(taskCanvas->Image());
    taskLeftLabel->setFont(NamedFont("Comic Sans MS", 12));
    taskLeftLabel->move(8, 30);
    SetLabel(taskLeftLabel, ToQt(state_.CurrentTask.QuestionText));
    taskRightLabel->move(taskRightLabel->x(), 0);
    taskRightLabel->hide();
    taskRightLabel->clear();
    DrawNumberLine();
    if (mode == 1) {
        const int width = int(1.7 * TextWidth(WindowFont(), ToQt(state_.CurrentTask.LeftText))) + 30;
        PlaceAnswerField((taskGroup->width() - width) / 2, 180, width);
    } else {
        answerField->hide();
    }
}

void ExerciseWindow::ShowRoundingTask() {
    ShowQuestionAbove();

    const QString number = ToQt(state_.CurrentTask.LeftText);
    ShowNumberLabel(100, ToQt(RoundingNumberLabel(state_.CurrentTask.LeftText)), number);
    PlaceAnswerField(taskRightLabel->x() + taskRightLabel->width() + 10, 150, TextWidth(WindowFont(), number) + 50);
}

void ExerciseWindow::ShowPlaceValueTask() {
    ShowQuestionAbove();

    const QString number = ToQt(state_.CurrentTask.LeftText);
    ShowNumberLabel(taskRightLabel->x(), number, number);
    CenterInTaskArea(taskRightLabel);

    const int width = TextWidth(WindowFont(), ToQt(state_.CurrentTask.CorrectAnswer)) + 40;
    PlaceAnswerField((taskGroup->width() - width) / 2, 200, width);
}

void ExerciseWindow::ShowFractionTask() {
    QImage& canvas = taskCanvas->Image();
    const QFont baseFont = FractionBaseFont();
    PrepareFraction(bruch_, canvas, baseFont, state_.CurrentTask.Fraction);

    ShowQuestionAbove();
    taskRightLabel->hide();
    taskRightLabel->clear();
    taskRightLabel->move(0, 0);

    const int end = DrawFractionTask(canvas, baseFont, bruch_);
    PlaceAnswerField(end + 15, 183, TextWidth(WindowFont(), ToQt(state_.CurrentTask.CorrectAnswer)) + 40);
    DrawFractionTask(canvas, baseFont, bruch_);
    taskCanvas->update();
}

void ExerciseWindow::DrawNumberLine() {
    const bool withArrow = LayoutOf(state_.Kind) != TaskLayout::NumberLineClick;
    kommaflink::DrawNumberLine(taskCanvas->Image(), state_.CurrentTask.NumberLine, withArrow,
                               state_.ScaleFactor);
    taskCanvas->update();
}

void ExerciseWindow::DrawArrow(int x) {
    kommaflink::DrawArrow(taskCanvas->Image(), x, state_.ScaleFactor);
    taskCanvas->update();
}

void ExerciseWindow::TaskCanvasPressed(int x, int y, quint64 timestampMs) {
    // A hit brings the next task at once; a press that follows it within the double-click
    // interval still belongs to the answer just given, not to the new task.
    const quint64 interval = quint64(qMax(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    if (lastHitMs_ && timestampMs >= *lastHitMs_ && timestampMs - *lastHitMs_ < interval) {
        return;
    }
    const NumberLineClickResult result = NumberLineClick(state_.Kind, state_.CurrentTask, x, y);
    if (result.SetsAnswerBox) {
        SetClickAnswer(ToQt(result.AnswerBoxText));
    }
    if (result.Hit) {
        lastHitMs_ = timestampMs;
    }
    if (result.Evaluate) {
        SubmitAnswer();
    }
}

// ---- Answers ------------------------------------------------------------------------------------

void ExerciseWindow::SetClickAnswer(const QString& text) {
    // A validator also sees texts set by the program; these answers are no typed characters.
    answerField->setValidator(nullptr);
    answerField->setText(text);
    answerField->setValidator(answerFilter_);
}

bool ExerciseWindow::AnswerFieldKeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                        ToQt(state_.CurrentTask.HelpText), QMessageBox::Ok, this);
        box.exec();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        ShowBalance();
        return true;
    }
    return false;
}

bool ExerciseWindow::AnswerFieldKeyPress(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false; // not typed characters
    default:
        break;
    }
    const QString text = event->text();
    for (const QChar c : text) {
        const bool allowed = c == QLatin1Char('\b') || IsAnswerCharacter(c.unicode());
        if (!allowed) {
            return true; // discarded
        }
    }
    return false;
}

void ExerciseWindow::SubmitAnswer() {
    const std::string typed = answerField->text().toStdString();
    if (!typed.empty()) {
        feedbackLabel->show();
        QFont praiseFont = feedbackLabel->font();
        praiseFont.setPointSize(20);
        feedbackLabel->setFont(praiseFont);

        Random& random = ProgramRandom();
        if (JudgeAnswer(state_, typed) == AnswerVerdict::Wrong) {
            rewardTimer->stop();
            SetLabel(feedbackLabel, ToQt(SorryWords[static_cast<size_t>(random.Next(16))]));
        } else {
            rewardTimer->start();
            QImage* picture1 = rewardPicture1_.get();
            QImage* picture2 = rewardPicture2_.get();
            GetThePicture(&picture1, &picture2, &state_.RewardStepX, &state_.RewardStepY,
                          &state_.RewardDelay);
            rewardTimer->setInterval(state_.RewardDelay + RewardBaseInterval);
            state_.RewardFrame = 0;
            ShowNextRewardFrame();

            const int32_t r = random.Next(21);
            const QString word =
                ToQt(state_.TaskMissed ? PraiseAfterMiss : PraiseWords[static_cast<size_t>(r)]);
            const QString family = RandomReadableFamily(word, random);
            if (!family.isEmpty()) {
                praiseFont.setFamily(family);
                feedbackLabel->setFont(praiseFont);
            }
            SetLabel(feedbackLabel, word);

            AddThinkTime(state_, ::stop(state_.TaskStartTick));
            SetLabel(thinkTimeLabel, ToQt(AverageThinkTimeText(state_, DecimalSeparator().toStdString())));
        }
        Refresh();
        FitPraiseWord();
    }
    if (!state_.LastAnswerRight && !CorrectionDialogWindow()->isVisible()) {
        ShowCorrection();
    }
}

void ExerciseWindow::FitPraiseWord() {
    QFont font = feedbackLabel->font();
    while (feedbackLabel->x() + feedbackLabel->width() > answerGroup->width() - 2 && font.pointSize() > SmallestLabelFont) {
        font.setPointSize(font.pointSize() - 1);
        feedbackLabel->setFont(font);
        feedbackLabel->adjustSize();
    }
}

void ExerciseWindow::ShowCorrection() {
    if (LayoutOf(state_.Kind) == TaskLayout::NumberLineClick) {
        DrawArrow(TargetColumn(state_.CurrentTask.NumberLine));
    }
    CorrectionDialog* dialog = CorrectionDialogWindow();
    dialog->SetSolutionText(std::string(CorrectionHeading) + "\r\r" + state_.CurrentTask.SolutionText);
    const int top = y() + answerField->y() + taskGroup->y() + answerField->height() + 30;
    const int left = answerField->x() + x() + taskGroup->x() + 10;
    dialog->PlaceAndSize(left, top, dialog->FittingWidth(), dialog->SolutionLabel()->height() + 100);
    dialog->exec();
    if (LayoutOf(state_.Kind) == TaskLayout::NumberLineClick && !runEnded_ && !state_.NeedNewTask) {
        // The arrow showed the right place while the correction was open; the child now tries
        // again on the bare line, as after any repaint.
        DrawNumberLine();
    }
}

void ExerciseWindow::ComparisonButtonClicked() {
    const QObject* button = sender();
    if (button != nullptr) {
        AnswerWithComparisonButton(ButtonNumberFromName(button->objectName().toStdString()));
    }
}

void ExerciseWindow::AnswerWithComparisonButton(int32_t number) {
    const std::string_view sign = ComparisonSign(number);
    if (LayoutOf(state_.Kind) == TaskLayout::Comparison && !sign.empty()) {
        SetClickAnswer(ToQt(sign));
    }
    SubmitAnswer();
}

// ---- Reward animation ---------------------------------------------------------------------------

void ExerciseWindow::ShowNextRewardFrame() {
    rewardCanvas->show();
    QImage& canvas = rewardCanvas->Image();
    const RewardFramePosition pos = RewardFramePlacement(state_.RewardFrame, state_.RewardStepX,
                                                         state_.RewardStepY, rewardCanvas->height());
    const QImage& picture = pos.FirstPicture ? *rewardPicture1_ : *rewardPicture2_;
    QPainter painter(&canvas);
    painter.drawImage(pos.X, pos.Y, picture);
    ++state_.RewardFrame;
    if (RewardAnimationDone(state_.RewardFrame)) {
        painter.fillRect(canvas.rect(), Silver);
        painter.end();
        rewardTimer->stop();
        rewardCanvas->hide();
        feedbackLabel->hide();
    }
    rewardCanvas->update();
}

// ---- End of a run -------------------------------------------------------------------------------

void ExerciseWindow::ShowBalance() {
    runEnded_ = true;
    taskCanvas->Fill(Silver);
    for (int32_t i = 1; i <= state_.AnswerButtonCount; ++i) {
        if (QWidget* button = ComparisonButton(i)) {
            button->hide();
        }
    }
    if (state_.TotalThinkTime == 0.0) {
        AddThinkTime(state_, ::stop(state_.TaskStartTick));
    }
    if (state_.CorrectCount + state_.WrongCount == 0) {
        close();
        return;
    }

    balanceTitleLabel->move(5, 29);
    FitBalanceTitle();

    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    SetLabel(balanceTextLabel,
             WithLineBreaks(BalanceText(state_, date.toStdString(), DecimalSeparator().toStdString())));
    balanceTextLabel->move(15, 100);

    balanceOkButton->show();
    balanceOkButton->setFocus();
    balanceOkButton->move(taskGroup->width() / 2 - endButton->width() / 2, taskGroup->height() - 40);

    for (QWidget* w :
         {static_cast<QWidget*>(answerField), static_cast<QWidget*>(taskLeftLabel), static_cast<QWidget*>(taskRightLabel),
          static_cast<QWidget*>(okButton), static_cast<QWidget*>(endButton), static_cast<QWidget*>(taskCanvas)}) {
        w->hide();
    }
    balanceTitleLabel->show();
    balanceTextLabel->show();
    levelLabel->hide();

    // Result log step: one line for the run when logging is on and the run has enough answers.
    LogFinishedRun(this, config_, state_.CorrectCount, state_.WrongCount, state_.TotalThinkTime, caption_);
}

void ExerciseWindow::FitBalanceTitle() {
    const std::string title = BalanceTitle(caption_);
    QFont font = balanceTitleLabel->font();
    font.setPointSize(18);
    balanceTitleLabel->setFont(font);
    balanceTitleLabel->setText(WithLineBreaks(title));
    // First measured as one line, then, after every smaller font, as its widest line.
    QString oneLine = ToQt(title);
    oneLine.remove(QLatin1Char('\r'));
    int width = TextWidth(font, oneLine);
    while (width > taskGroup->width() - 5 && font.pointSize() > SmallestLabelFont) {
        font.setPointSize(font.pointSize() - 1);
        balanceTitleLabel->setFont(font);
        width = balanceTitleLabel->sizeHint().width();
    }
    balanceTitleLabel->resize(width, balanceTitleLabel->sizeHint().height());
}

void ExerciseWindow::EndClicked() {
    ShowBalance();
}

void ExerciseWindow::CloseBalance() {
    close();
}

// ---- Closing ------------------------------------------------------------------------------------

void ExerciseWindow::keyPressEvent(QKeyEvent* event) {
    // Escape ends a run only from the answer field (AnswerFieldKeyDown); it never closes the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ExerciseWindow::done(int result) {
    // Every way of closing (the balance's "&Ok", a run without answers, the close box) ends here.
    if (isVisible()) {
        FormClose();
    }
    QDialog::done(result);
}

void ExerciseWindow::FormClose() {
    if (title_ != nullptr) {
        MoveOuter(*title_, OuterPosition(*this));
        title_->show();
    }
    for (int32_t i = 1; i <= state_.AnswerButtonCount; ++i) {
        delete ComparisonButton(i);
    }
}

} // namespace kommaflink
