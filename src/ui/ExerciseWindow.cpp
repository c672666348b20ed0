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

TForm2::TForm2(RunState& state, const LogConfig& config, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state), config_(config) {
    setObjectName(QStringLiteral("Form2"));
    setFont(WindowFont());
    QPalette silver = palette();
    silver.setColor(QPalette::Window, Silver);
    setPalette(silver);
    setAutoFillBackground(true);

    BuildControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);

    setFixedSize(750, 540);
    FormCreate();
}

TForm2::~TForm2() {
    FormDestroy();
}

void TForm2::BuildControls() {
    GroupBox1 = MakeGroupBox(this, "GroupBox1", QStringLiteral("Deine Aufgaben"), QRect(5, 4, 325, 287));
    // The paint box lies under the task row's controls.
    PaintBox1 = new TCanvas(GroupBox1);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(8, 40, 313, 208);
    PaintBox1->OnMouseDown = [this](int x, int y, quint64 timestampMs) {
        PaintBoxMouseDown(x, y, timestampMs);
    };

    const QFont arial14 = NamedFont("Arial", 14);
    Label1 = MakeLabel(GroupBox1, "Label1", arial14, 44, 128);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(arial14);
    Edit1->setGeometry(135, 124, 50, 34);
    Edit1->installEventFilter(this);
    answerFilter_ = new AnswerCharacterFilter(Edit1);
    Edit1->setValidator(answerFilter_);
    Label3 = MakeLabel(GroupBox1, "Label3", arial14, 216, 128);
    LevelLabel = MakeLabel(GroupBox1, "LevelLabel", arial14, 8, 256, QStringLiteral("Level"));

    BOk = MakeButton(GroupBox1, "BOk", QStringLiteral("&Okay"), QRect(48, 200, 75, 25));
    BOk->setDefault(true);
    connect(BOk, &QPushButton::clicked, this, &TForm2::BOkClick);
    BEnde = MakeButton(GroupBox1, "BEnde", QStringLiteral("&Ende"), QRect(192, 200, 75, 25));
    connect(BEnde, &QPushButton::clicked, this, &TForm2::BEndeClick);

    BilanzTitel = MakeLabel(GroupBox1, "BilanzTitel", NamedFont("Times New Roman", 16), 8, 24);
    BilanzText = MakeLabel(GroupBox1, "BilanzText", NamedFont("Times New Roman", 14), 16, 80);
    BilanzOk = MakeButton(GroupBox1, "BilanzOk", QStringLiteral("&Ok"), QRect(128, 248, 65, 25));
    connect(BilanzOk, &QPushButton::clicked, this, &TForm2::BilanzOkClick);

    GroupBox2 = MakeGroupBox(this, "GroupBox2", QStringLiteral("Meine Antwort"), QRect(336, 4, 249, 287));
    Label2 = MakeLabel(GroupBox2, "Label2", NamedFont("Arial", 20), 8, 32, QStringLiteral("- leer -"));
    ZeichenFlaeche = new TCanvas(GroupBox2);
    ZeichenFlaeche->setObjectName(QStringLiteral("ZeichenFlaeche"));
    ZeichenFlaeche->setGeometry(8, 72, 233, 201);

    GroupBox3 = MakeGroupBox(this, "GroupBox3", QStringLiteral("Erfolgsbilanz"), QRect(5, 296, 580, 105));
    const QFont arial11 = NamedFont("Arial", 11);
    Label5 = MakeLabel(GroupBox3, "Label5", arial11, 8, 24, QStringLiteral("So hast du gerechnet:"));
    Label4 =
        MakeLabel(GroupBox3, "Label4", arial11, 288, 24, QStringLiteral("durchschnittliche Bedenkzeit:"));
    Image1 = new TCanvas(GroupBox3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 44, 573, 56);
}

void TForm2::FormCreate() {
    RewardPicture1 = std::make_unique<QImage>();
    RewardPicture2 = std::make_unique<QImage>();
}

void TForm2::FormDestroy() {
    RewardPicture1.reset();
    RewardPicture2.reset();
}

TKorrektur* TForm2::Korrektur() {
    if (korrektur_ == nullptr) {
        korrektur_ = new TKorrektur(this);
    }
    return korrektur_;
}

void TForm2::SetCaption(const std::string& captionWithCR) {
    caption_ = captionWithCR;
    QString shown = ToQt(caption_);
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    setWindowTitle(shown);
}

int TForm2::ScreenHeight() const {
    if (screenHeightForTests_ > 0) {
        return screenHeightForTests_;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 768;
}

void TForm2::SetOuterSize(int width, int height) {
    // The designed sizes include the window frame; the frame is known once the platform
    // window exists.
    create();
    outerFrame_->SetOuterSize(QSize(width, height));
}

// ---- Start of a run ---------------------------------------------------------------------------

void TForm2::WindowInit() {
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
    Timer1->stop();
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    if (title_ != nullptr) {
        title_->hide();
    }
    outerFrame_->MoveOuter(QPoint(30, 30));

    Edit1->show();
    Edit1->move(Edit1->x(), round(124 * sf));
    GroupBox1->resize(round(455 * sf), round(396 * sf));
    GroupBox2->setGeometry(GroupBox1->width() + 12, GroupBox2->y(), outerWidth - GroupBox1->width() - 28,
                           round(396 * sf));
    GroupBox3->setGeometry(GroupBox3->x(), round(403 * sf), round(730 * sf), GroupBox3->height());
    Image1->resize(GroupBox3->width() - 6, Image1->height());

    const QFont arial14 = NamedFont("Arial", 14);
    Label1->show();
    Label1->move(round(64 * sf), round(128 * sf));
    Label1->setFont(arial14);
    Label3->show();
    Label3->move(Label3->x(), round(128 * sf));
    Label3->setFont(arial14);
    SetLabel(Label4, QStringLiteral("Durchschnittliche Bedenkzeit:"));

    LevelLabel->move(LevelLabel->x(), GroupBox1->height() - 80);
    LevelLabel->show();
    BEnde->show();
    BEnde->setText(QStringLiteral("&Ende"));
    BEnde->move(GroupBox1->width() / 2 + 20, GroupBox1->height() - 40);
    BOk->show();
    // The balance's "&Ok" of the run before, hidden now, is still the window's focus widget:
    // showing the window would hand it the focus again and with it the default button, and
    // Enter in the answer field would do nothing.
    if (QWidget* last = focusWidget()) {
        last->clearFocus();
    }
    BOk->setDefault(true);
    BOk->setText(QStringLiteral("&Okay"));
    BOk->move(GroupBox1->width() / 2 - 20 - BOk->width(), GroupBox1->height() - 40);
    PaintBox1->setGeometry(6, 48, GroupBox1->width() - 12, GroupBox1->height() - 80);
    PaintBox1->show();
    // A paint box keeps no picture from one run to the next.
    PaintBox1->Fill(Silver);

    BilanzTitel->hide();
    BilanzText->hide();
    BilanzOk->hide();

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
    if (state_.TaskKind() == 520) {
        state_.AnswerButtonCount = 3;
        for (int k = -1; k <= 1; ++k) {
            const int number = k + 2;
            auto* button = new QPushButton(ToQt(ComparisonSign(number)), this);
            button->setObjectName(QStringLiteral("But%1").arg(number));
            button->setGeometry(GroupBox1->width() / 2 - 20, round(210 * sf + 40 * k * sf), 40, 35);
            QFont font = button->font();
            font.setPointSize(20);
            button->setFont(font);
            connect(button, &QPushButton::clicked, this, &TForm2::CheckClick);
            button->show();
        }
        QFont font = Label1->font();
        font.setPointSize(18);
        Label1->setFont(font);
        BOk->hide();
        BEnde->move(GroupBox1->width() / 2 - BEnde->width() / 2, GroupBox1->height() - 40);
        BEnde->setText(QStringLiteral("&Ende"));
        Edit1->hide();
        Edit1->resize(0, Edit1->height());
    }
}

QWidget* TForm2::ComparisonButton(int32_t number) const {
    return findChild<QWidget*>(QStringLiteral("But%1").arg(number), Qt::FindDirectChildrenOnly);
}

void TForm2::RemoveComparisonButtons() {
    for (int32_t i = 1; i <= 3; ++i) {
        delete ComparisonButton(i);
    }
}

// ---- Repaint ----------------------------------------------------------------------------------

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    outerFrame_->Shown();
    if (windowHandle() != nullptr && watchedWindow_ != windowHandle()) {
        watchedWindow_ = windowHandle();
        // Showing exposes the window, which runs the first repaint step.
        watchedWindow_->installEventFilter(this);
    }
}

void TForm2::SchedulePaint() {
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
                FormPaint();
            }
        },
        Qt::QueuedConnection);
}

void TForm2::FormPaint() {
    if (title_ != nullptr) {
        title_->hide();
    }
    DrawScale();
    Timer1->stop();
    Label2->hide();
    RefreshRun();
    const int32_t kind = state_.TaskKind();
    if ((kind == 601 || kind == 602) && !state_.NeedNewTask) {
        DrawNumberLine();
    }
}

void TForm2::DrawScale() {
    QImage& canvas = Image1->Image();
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
    Image1->update();
}

void TForm2::DrawBars() {
    const int s = ScaleStep(state_.ScaleFactor);
    QImage& canvas = Image1->Image();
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
    Image1->update();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose) {
        SchedulePaint();
        return false;
    }
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return Edit1KeyDown(key) || Edit1KeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Refresh and the next task ------------------------------------------------------------------

void TForm2::RefreshRun() {
    ZeichenFlaeche->Fill(Silver);
    // Waiting repaints and timer ticks run here; typed keys wait until this answer is done,
    // so a second Enter cannot judge the same answer twice.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DrawBars();
    if (!state_.LastAnswerRight) {
        Edit1->selectAll();
    }
    if (state_.NeedNewTask) {
        NeueAufgabe();
    }
    if (RunLimitReached(state_) && !runEnded_) {
        Finito();
    }
}

void TForm2::NeueAufgabe() {
    kommaflink::NeueAufgabe(state_, ProgramRandom());

    SetLabel(LevelLabel, ToQt(LevelLabelText(state_.TaskLevel)));
    LevelLabel->move((GroupBox1->width() - LevelLabel->width()) / 2, LevelLabel->y());
    Edit1->clear();

    switch (state_.TaskKind()) {
    case 520:
        VergleichAnzeigen();
        break;
    case 601:
        ZStrahl(1);
        break;
    case 602:
        ZStrahl(2);
        break;
    case 604:
        Stw();
        break;
    case 605:
    case 606:
    case 607:
    case 608:
        Runden();
        break;
    case 609:
        Bruch2Dez();
        break;
    default:
        break;
    }
    if (state_.AnswerButtonCount == 0 && state_.TaskKind() < 600) {
        LayoutTaskRow();
    }
    state_.TaskStartTick = ::start();
    state_.NeedNewTask = false;
}

void TForm2::LayoutTaskRow() {
    const TAufgabe& task = state_.Aufgabe;
    const QString left = ToQt(task.LeftText);
    const QString right = ToQt(task.RightText);
    QFont labelFont = Label1->font();
    labelFont.setPointSize(14);

    const int boxWidth = TextWidth(WindowFont(), ToQt(state_.CorrectAnswer)) + 20;
    int leftWidth = TextWidth(labelFont, left) + 2;
    int rightWidth = TextWidth(labelFont, right) + 2;
    // Too wide for the task area: smaller label fonts; the answer box keeps its width.
    while (leftWidth + boxWidth + rightWidth > GroupBox1->width() - 4 &&
           labelFont.pointSize() > SmallestLabelFont) {
        labelFont.setPointSize(labelFont.pointSize() - 1);
        leftWidth = TextWidth(labelFont, left) + 2;
        rightWidth = TextWidth(labelFont, right) + 2;
    }
    Label1->setFont(labelFont);
    Label3->setFont(labelFont);
    Label1->setText(left);
    Label3->setText(right);
    SetLabelWidth(Label1, leftWidth);
    SetLabelWidth(Label3, rightWidth);
    Edit1->clear();
    Edit1->resize(boxWidth, Edit1->height());

    const int rowLeft = (GroupBox1->width() - leftWidth - boxWidth - rightWidth) / 2;
    Label1->move(rowLeft, Label1->y());
    Edit1->move(rowLeft + leftWidth, Edit1->y());
    Label3->move(Edit1->x() + boxWidth, Label3->y());
    if (isVisible()) {
        Edit1->setFocus();
    }
}

void TForm2::CenterInTaskArea(QWidget* widget) {
    widget->move((GroupBox1->width() - widget->width()) / 2, widget->y());
}

// ---- Grundlagen kinds: showing what the core generator made ----------------------------------------

// The question or instruction over the number, fraction or digit task.
void TForm2::ShowQuestionAbove() {
    Label1->setFont(NamedFont("Comic Sans MS", 14));
    SetLabel(Label1, ToQt(state_.QuestionText));
    Label1->move(Label1->x(), 80);
    CenterInTaskArea(Label1);
}

// The number of a rounding or place-value task; its width follows the bare number, so a sign
// behind it has room of its own.
void TForm2::ShowNumberLabel(int left, const QString& text, const QString& number) {
    const QFont symbolFont = SymbolSubstituteFont(14);
    Label3->setFont(symbolFont);
    Label3->move(left, 153);
    Label3->show();
    Label3->setText(text);
    SetLabelWidth(Label3, TextWidth(symbolFont, number) + 20);
}

void TForm2::PlaceAnswerField(int left, int top, int width) {
    Edit1->setGeometry(left, top, width, Edit1->height());
    Edit1->clear();
    Edit1->setFocus();
}

void TForm2::VergleichAnzeigen() {
    SetLabel(Label1, ToQt(state_.TaskText));
    Label1->move((PaintBox1->width() - Label1->width()) / 2, Label1->y());
    SetLabel(Label3, ToQt(state_.QuestionText));
    Label3->move(15, 35);
}

void TForm2::ZStrahl(int32_t mode) {
    ClearArrowBand(PaintBox1->Image());
    Label1->setFont(NamedFont("Comic Sans MS", 12));
    Label1->move(8, 30);
    SetLabel(Label1, ToQt(state_.QuestionText));
    Label3->move(Label3->x(), 0);
    Label3->hide();
    Label3->clear();
    DrawNumberLine();
    if (mode == 1) {
        const int width = int(1.7 * TextWidth(WindowFont(), ToQt(state_.Aufgabe.LeftText))) + 30;
        PlaceAnswerField((GroupBox1->width() - width) / 2, 180, width);
    } else {
        Edit1->hide();
    }
}

void TForm2::Runden() {
    ShowQuestionAbove();

    const QString number = ToQt(state_.Aufgabe.LeftText);
    ShowNumberLabel(100, ToQt(RoundingNumberLabel(state_.Aufgabe.LeftText)), number);
    PlaceAnswerField(Label3->x() + Label3->width() + 10, 150, TextWidth(WindowFont(), number) + 50);
}

void TForm2::Stw() {
    ShowQuestionAbove();

    const QString number = ToQt(state_.Aufgabe.LeftText);
    ShowNumberLabel(Label3->x(), number, number);
    CenterInTaskArea(Label3);

    const int width = TextWidth(WindowFont(), ToQt(state_.CorrectAnswer)) + 40;
    PlaceAnswerField((GroupBox1->width() - width) / 2, 200, width);
}

void TForm2::Bruch2Dez() {
    QImage& canvas = PaintBox1->Image();
    const QFont baseFont = BruchBaseFont();
    PrepareBruch(bruch_, canvas, baseFont, state_.Fraction);

    ShowQuestionAbove();
    Label3->hide();
    Label3->clear();
    Label3->move(0, 0);

    const int end = DrawBruchTask(canvas, baseFont, bruch_);
    PlaceAnswerField(end + 15, 183, TextWidth(WindowFont(), ToQt(state_.CorrectAnswer)) + 40);
    DrawBruchTask(canvas, baseFont, bruch_);
    PaintBox1->update();
}

void TForm2::DrawNumberLine() {
    kommaflink::DrawNumberLine(PaintBox1->Image(), state_.NumberLine, state_.TaskKind() != 602,
                               state_.ScaleFactor);
    PaintBox1->update();
}

void TForm2::DrawArrow(int x) {
    kommaflink::DrawArrow(PaintBox1->Image(), x, state_.ScaleFactor);
    PaintBox1->update();
}

void TForm2::PaintBoxMouseDown(int x, int y, quint64 timestampMs) {
    // A hit brings the next task at once; a press that follows it within the double-click
    // interval still belongs to the answer just given, not to the new task.
    const quint64 interval = quint64(qMax(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    if (lastHitMs_ && timestampMs >= *lastHitMs_ && timestampMs - *lastHitMs_ < interval) {
        return;
    }
    const NumberLineClickResult result = NumberLineClick(state_, x, y);
    if (result.SetsAnswerBox) {
        SetClickAnswer(ToQt(result.AnswerBoxText));
    }
    if (result.Hit) {
        lastHitMs_ = timestampMs;
    }
    if (result.Evaluate) {
        BOkClick();
    }
}

// ---- Answers ------------------------------------------------------------------------------------

void TForm2::SetClickAnswer(const QString& text) {
    // A validator also sees texts set by the program; these answers are no typed characters.
    Edit1->setValidator(nullptr);
    Edit1->setText(text);
    Edit1->setValidator(answerFilter_);
}

bool TForm2::Edit1KeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), ToQt(state_.HelpText),
                        QMessageBox::Ok, this);
        box.exec();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        Finito();
        return true;
    }
    return false;
}

bool TForm2::Edit1KeyPress(QKeyEvent* event) {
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

void TForm2::BOkClick() {
    const std::string typed = Edit1->text().toStdString();
    if (!typed.empty()) {
        Label2->show();
        QFont praiseFont = Label2->font();
        praiseFont.setPointSize(20);
        Label2->setFont(praiseFont);

        Random& random = ProgramRandom();
        if (JudgeAnswer(state_, typed) == AnswerVerdict::Wrong) {
            Timer1->stop();
            SetLabel(Label2, ToQt(SorryWords[static_cast<size_t>(random.Next(16))]));
        } else {
            Timer1->start();
            QImage* picture1 = RewardPicture1.get();
            QImage* picture2 = RewardPicture2.get();
            GetThePicture(&picture1, &picture2, &state_.RewardStepX, &state_.RewardStepY,
                          &state_.RewardDelay);
            Timer1->setInterval(state_.RewardDelay + RewardBaseInterval);
            state_.RewardFrame = 0;
            Timer1Timer();

            const int32_t r = random.Next(21);
            const QString word =
                ToQt(state_.Aufgabe.TaskMissed ? PraiseAfterMiss : PraiseWords[static_cast<size_t>(r)]);
            const QString family = RandomReadableFamily(word, random);
            if (!family.isEmpty()) {
                praiseFont.setFamily(family);
                Label2->setFont(praiseFont);
            }
            SetLabel(Label2, word);

            AddThinkTime(state_, ::stop(state_.TaskStartTick));
            SetLabel(Label4, ToQt(AverageThinkTimeText(state_, DecimalSeparator().toStdString())));
        }
        RefreshRun();
        FitPraiseWord();
    }
    if (!state_.LastAnswerRight && !Korrektur()->isVisible()) {
        ShowCorrection();
    }
}

void TForm2::FitPraiseWord() {
    QFont font = Label2->font();
    while (Label2->x() + Label2->width() > GroupBox2->width() - 2 && font.pointSize() > SmallestLabelFont) {
        font.setPointSize(font.pointSize() - 1);
        Label2->setFont(font);
        Label2->adjustSize();
    }
}

void TForm2::ShowCorrection() {
    if (state_.TaskKind() == 602) {
        DrawArrow(TargetColumn(state_.NumberLine));
    }
    TKorrektur* dialog = Korrektur();
    dialog->SetHinweis(std::string(CorrectionHeading) + "\r\r" + state_.Aufgabe.SolutionText);
    const int top = y() + Edit1->y() + GroupBox1->y() + Edit1->height() + 30;
    const int left = Edit1->x() + x() + GroupBox1->x() + 10;
    dialog->PlaceAndSize(left, top, dialog->FittingWidth(), dialog->Hinweis()->height() + 100);
    dialog->exec();
    if (state_.TaskKind() == 602 && !runEnded_ && !state_.NeedNewTask) {
        // The arrow showed the right place while the correction was open; the child now tries
        // again on the bare line, as after any repaint.
        DrawNumberLine();
    }
}

void TForm2::CheckClick() {
    const QObject* button = sender();
    if (button != nullptr) {
        ButtonAuswertung(ButtonNumberFromName(button->objectName().toStdString()));
    }
}

void TForm2::ButtonAuswertung(int32_t number) {
    const std::string_view sign = ComparisonSign(number);
    if (state_.TaskKind() == 520 && !sign.empty()) {
        SetClickAnswer(ToQt(sign));
    }
    BOkClick();
}

// ---- Reward animation ---------------------------------------------------------------------------

void TForm2::Timer1Timer() {
    ZeichenFlaeche->show();
    QImage& canvas = ZeichenFlaeche->Image();
    const RewardFramePosition pos = RewardFramePlacement(state_.RewardFrame, state_.RewardStepX,
                                                         state_.RewardStepY, ZeichenFlaeche->height());
    const QImage& picture = pos.FirstPicture ? *RewardPicture1 : *RewardPicture2;
    QPainter painter(&canvas);
    painter.drawImage(pos.X, pos.Y, picture);
    ++state_.RewardFrame;
    if (RewardAnimationDone(state_.RewardFrame)) {
        painter.fillRect(canvas.rect(), Silver);
        painter.end();
        Timer1->stop();
        ZeichenFlaeche->hide();
        Label2->hide();
    }
    ZeichenFlaeche->update();
}

// ---- End of a run -------------------------------------------------------------------------------

void TForm2::Finito() {
    runEnded_ = true;
    PaintBox1->Fill(Silver);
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

    BilanzTitel->move(5, 29);
    FitBalanceTitle();

    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    SetLabel(BilanzText,
             WithLineBreaks(BalanceText(state_, date.toStdString(), DecimalSeparator().toStdString())));
    BilanzText->move(15, 100);

    BilanzOk->show();
    BilanzOk->setFocus();
    BilanzOk->move(GroupBox1->width() / 2 - BEnde->width() / 2, GroupBox1->height() - 40);

    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(BOk), static_cast<QWidget*>(BEnde), static_cast<QWidget*>(PaintBox1)}) {
        w->hide();
    }
    BilanzTitel->show();
    BilanzText->show();
    LevelLabel->hide();

    // Result log step: one line for the run when logging is on and the run has enough answers.
    LogFinishedRun(this, config_, state_.CorrectCount, state_.WrongCount, state_.TotalThinkTime, caption_);
}

void TForm2::FitBalanceTitle() {
    const std::string title = BalanceTitle(caption_);
    QFont font = BilanzTitel->font();
    font.setPointSize(18);
    BilanzTitel->setFont(font);
    BilanzTitel->setText(WithLineBreaks(title));
    // First measured as one line, then, after every smaller font, as its widest line.
    QString oneLine = ToQt(title);
    oneLine.remove(QLatin1Char('\r'));
    int width = TextWidth(font, oneLine);
    while (width > GroupBox1->width() - 5 && font.pointSize() > SmallestLabelFont) {
        font.setPointSize(font.pointSize() - 1);
        BilanzTitel->setFont(font);
        width = BilanzTitel->sizeHint().width();
    }
    BilanzTitel->resize(width, BilanzTitel->sizeHint().height());
}

void TForm2::BEndeClick() {
    Finito();
}

void TForm2::BilanzOkClick() {
    close();
}

// ---- Closing ------------------------------------------------------------------------------------

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Escape ends a run only from the answer field (Edit1KeyDown); it never closes the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::done(int result) {
    // Every way of closing (the balance's "&Ok", a run without answers, the close box) ends here.
    if (isVisible()) {
        FormClose();
    }
    QDialog::done(result);
}

void TForm2::FormClose() {
    if (title_ != nullptr) {
        MoveOuter(*title_, OuterPosition(*this));
        title_->show();
    }
    for (int32_t i = 1; i <= state_.AnswerButtonCount; ++i) {
        delete ComparisonButton(i);
    }
}

} // namespace kommaflink
