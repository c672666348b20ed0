/*
 * Puts a series of tasks to the user one at a time, records the answers and ends with a result
 * card to print or save as PDF. GiveAnswer drives the run: it stores the answer, hands a record to
 * the sink if there is one, advances current_ and calls ShowItem for the next task or ShowCard
 * after the last. ShowCard evaluates items_ and answers_, which run in parallel, into result_. The
 * card on screen and the one on paper both come from PaintCheckCard, fed with the same result_ and
 * date_.
 */
#include "ui/CommaCheckDialog.h"

#include "core/diagnosis/Diagnosis.h"
#include "core/exercise/TaskTexts.h"
#include "core/number/TextTools.h"
#include "core/platform/Clock.h"
#include "core/session/AnswerRecords.h"
#include "ui/Printing.h"
#include "ui/UiTools.h"

#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <ctime>

namespace kommaflink {

namespace {

// The card's least size on screen; PaintCard also takes the card's proportions on paper from this
// pair.
constexpr int CardWidth = 620;
constexpr int CardHeight = 560;

class CardView : public QWidget {
public:
    CardView(const CheckResult& result, const QString& date, QWidget* parent)
        : QWidget(parent), result_(result), date_(date) {
        setMinimumSize(CardWidth, CardHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintCheckCard(painter, rect(), result_, date_);
    }

private:
    // References to the dialog's own members: the view is built while the result is still empty,
    // and what ShowCard assigns later shows at the next repaint. Both must outlive any painting.
    const CheckResult& result_;
    const QString& date_;
};

// One list of the card: its heading, then each pattern's skill with the pattern's name, small, for the
// grown-ups. Returns the height used.
int PaintList(QPainter& painter, int left, int top, int width, const QString& heading, const QColor& colour,
              const std::vector<MistakePattern>& patterns, qreal unit) {
    QFont font = painter.font();
    font.setPointSizeF(unit * 1.5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    // Measured for the painter's device, so the height is in that device's pixels, on a printer as
    // on the screen.
    const int headingHeight = QFontMetrics(font, painter.device()).height();
    painter.drawText(QRect(left, top, width, headingHeight), Qt::AlignLeft, heading);
    int y = top + headingHeight + static_cast<int>(unit * 0.5);
    font.setBold(false);
    // Copied after bold is switched off, so both sizes come out in regular weight.
    QFont small = font;
    font.setPointSizeF(unit * 1.1);
    small.setPointSizeF(unit * 0.8);
    const int lineHeight = QFontMetrics(font, painter.device()).height();
    const int smallHeight = QFontMetrics(small, painter.device()).height();
    // An empty list still gets a line with a dash, and that line counts in the returned height, so
    // whatever follows is placed correctly.
    if (patterns.empty()) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(left + lineHeight, y, width, lineHeight), Qt::AlignLeft, QStringLiteral("–"));
        return y + lineHeight - top;
    }
    for (const MistakePattern pattern : patterns) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRect(left, y, lineHeight, lineHeight), Qt::AlignLeft, QStringLiteral("•"));
        painter.setPen(Qt::black);
        painter.drawText(QRect(left + lineHeight, y, width - lineHeight, lineHeight), Qt::AlignLeft,
                         ToQt(WordsOf(pattern).Skill));
        y += lineHeight;
        painter.setFont(small);
        painter.setPen(Qt::darkGray);
        painter.drawText(QRect(left + lineHeight, y, width - lineHeight, smallHeight), Qt::AlignLeft,
                         QStringLiteral("Fehlerbild: ") + ToQt(PatternId(pattern)) + QStringLiteral(" – ") +
                             ToQt(WordsOf(pattern).Name));
        y += smallHeight + static_cast<int>(unit * 0.3);
    }
    return y - top;
}

} // namespace

// Font sizes are multiples of unit, a sixtieth of the card's width converted to points. A card 620
// pixels wide at 96 dpi gives 620 / 60 * 72 / 96 = 7.75, so the title at 2.2 units is about 17
// points. The painter's state is saved and restored, so the caller gets its font and pen back.
void PaintCheckCard(QPainter& painter, const QRect& rect, const CheckResult& result, const QString& date) {
    painter.save();
    painter.fillRect(rect, Qt::white);
    // Sizes follow the card's width, so a page and the window show the same card.
    const qreal unit = rect.width() / 60.0 * 72.0 / painter.device()->logicalDpiY();
    const int margin = rect.width() / 20;
    const int left = rect.left() + margin;
    const int width = rect.width() - 2 * margin;
    painter.setPen(QPen(QColor(0x2e, 0x6d, 0xb4), std::max(1, rect.width() / 300)));
    painter.drawRoundedRect(rect.adjusted(margin / 2, margin / 2, -margin / 2, -margin / 2), margin / 2,
                            margin / 2);

    QFont font = painter.font();
    font.setPointSizeF(unit * 2.2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x2e, 0x6d, 0xb4));
    int y = rect.top() + margin;
    const int titleHeight = QFontMetrics(font, painter.device()).height();
    painter.drawText(QRect(left, y, width, titleHeight), Qt::AlignLeft, QStringLiteral("Komma-Check"));
    font.setPointSizeF(unit * 1.1);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Shares the title's row: same rectangle, but aligned right and centred against the taller
    // title.
    painter.drawText(QRect(left, y, width, titleHeight), Qt::AlignRight | Qt::AlignVCenter, date);
    y += titleHeight;
    const int lineHeight = QFontMetrics(font, painter.device()).height();
    painter.drawText(QRect(left, y, width, lineHeight), Qt::AlignLeft,
                     QStringLiteral("Richtig: %1 von %2 Aufgaben").arg(result.Right).arg(result.Total));
    y += lineHeight * 2;
    // The first list's returned height moves y on, so the second starts below it however many
    // patterns the first has.
    y += PaintList(painter, left, y, width, QStringLiteral("Das kannst du schon"), QColor(0x1b, 0x7a, 0x2e),
                   result.CanDo, unit);
    y += lineHeight;
    PaintList(painter, left, y, width, QStringLiteral("Das üben wir noch"), QColor(0xc0, 0x5a, 0x00),
              result.ToPractise, unit);
    painter.restore();
}

// Builds both pages up front and switches between them later. The tasks must exist before ShowItem
// runs at the end, since it reads items_[0]. The sink hears of the new run before it gets any
// answer.
CommaCheckDialog::CommaCheckDialog(AnswerSink* sink, QWidget* parent, uint64_t seed)
    : QDialog(parent), sink_(sink), date_(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)) {
    setObjectName(QStringLiteral("commaCheck"));
    setWindowTitle(QStringLiteral("Komma-Check"));
    Random random(seed != 0 ? seed : ClockSeed());
    items_ = MakeCommaCheck(random);
    if (sink_ != nullptr) {
        sink_->RunStarted();
    }

    pages_ = new QStackedWidget(this);
    auto* itemPage = new QWidget(pages_);
    auto* itemLayout = new QVBoxLayout(itemPage);
    progressLabel_ = new QLabel(itemPage);
    itemLayout->addWidget(progressLabel_);
    QFont large = font();
    large.setPointSize(18);
    auto* row = new QHBoxLayout();
    leftLabel_ = new QLabel(itemPage);
    leftLabel_->setObjectName(QStringLiteral("checkTask"));
    answerField_ = new QLineEdit(itemPage);
    answerField_->setObjectName(QStringLiteral("checkAnswer"));
    // Limits typing to digits, comma and minus, in any order; it does not check that the text
    // forms a number. Empty text passes here and is turned away by GiveAnswer.
    answerField_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), answerField_));
    answerField_->setFixedWidth(140);
    rightLabel_ = new QLabel(itemPage);
    // The casts give the list one element type; three different pointer types would not deduce.
    for (QWidget* w : {static_cast<QWidget*>(leftLabel_), static_cast<QWidget*>(answerField_),
                       static_cast<QWidget*>(rightLabel_)}) {
        w->setFont(large);
        row->addWidget(w);
    }
    row->addStretch();
    itemLayout->addLayout(row);
    signButtons_ = new QWidget(itemPage);
    auto* signs = new QHBoxLayout(signButtons_);
    for (const char* sign : {"<", "=", ">"}) {
        auto* button = new QPushButton(QString::fromLatin1(sign), signButtons_);
        button->setFont(large);
        button->setObjectName(QStringLiteral("checkSign") + QString::fromLatin1(sign));
        button->setShortcut(QKeySequence(QString::fromLatin1(sign))); // the sign keys answer too
        button->setAutoDefault(false);
        // Capturing the bare pointer is fine: it points to a string literal, which lives as long
        // as the program.
        connect(button, &QPushButton::clicked, this, [this, sign] { GiveAnswer(QString::fromLatin1(sign)); });
        signs->addWidget(button);
    }
    itemLayout->addWidget(signButtons_);
    nextButton_ = new QPushButton(QStringLiteral("&Weiter"), itemPage);
    nextButton_->setObjectName(QStringLiteral("checkNext"));
    // Enter in the answer field presses this button. During a comparison it is hidden, and the
    // dialog then ignores Enter.
    nextButton_->setDefault(true);
    connect(nextButton_, &QPushButton::clicked, this, [this] { GiveAnswer(answerField_->text()); });
    itemLayout->addWidget(nextButton_, 0, Qt::AlignRight);
    pages_->addWidget(itemPage);

    auto* cardPage = new QWidget(pages_);
    auto* cardLayout = new QVBoxLayout(cardPage);
    card_ = new CardView(result_, date_, cardPage);
    card_->setObjectName(QStringLiteral("checkCard"));
    cardLayout->addWidget(card_);
    auto* buttons = new QHBoxLayout();
    auto* print = new QPushButton(QStringLiteral("&Drucken …"), cardPage);
    connect(print, &QPushButton::clicked, this, &CommaCheckDialog::PrintCard);
    auto* pdf = new QPushButton(QStringLiteral("Als &PDF speichern …"), cardPage);
    connect(pdf, &QPushButton::clicked, this, &CommaCheckDialog::SaveCard);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), cardPage);
    close->setObjectName(QStringLiteral("checkClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Enter after the last item must not close the card at once.
    for (QPushButton* button : {print, pdf, close}) {
        button->setAutoDefault(false);
    }
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addStretch();
    buttons->addWidget(close);
    cardLayout->addLayout(buttons);
    // Must be added second: CardShown and ShowCard know the card as page index 1.
    pages_->addWidget(cardPage);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    ShowItem();
}

bool CommaCheckDialog::CardShown() const {
    return pages_->currentIndex() == 1;
}

// Needs current_ to be a valid index into items_. A comparison shows the whole task in the left
// label with the sign buttons; other tasks stand around the answer field, with the left and right
// texts on either side.
void CommaCheckDialog::ShowItem() {
    const Task& task = items_[current_].Item;
    const TaskTexts texts = DisplayTexts(task);
    progressLabel_->setText(QStringLiteral("Aufgabe %1 von %2").arg(current_ + 1).arg(items_.size()));
    const bool comparison = LayoutOf(task.DrawnKind) == TaskLayout::Comparison;
    leftLabel_->setText(comparison ? ToQt(TaskAsShown(task)) : ToQt(texts.Left));
    rightLabel_->setText(comparison ? QString() : ToQt(texts.Right));
    answerField_->setVisible(!comparison);
    rightLabel_->setVisible(!comparison);
    nextButton_->setVisible(!comparison);
    signButtons_->setVisible(comparison);
    answerField_->clear();
    if (!comparison) {
        answerField_->setFocus();
    }
    // Start of the answer time that GiveAnswer reports; taken last, so setting up the page is not
    // counted.
    shownAtMs_ = MonotonicMilliseconds();
}

void CommaCheckDialog::GiveAnswer(const QString& answer) {
    // After the last item current_ equals items_.size(), so without the card check a late call
    // would read past the end.
    if (CardShown() || answer.isEmpty()) {
        return;
    }
    const Task& task = items_[current_].Item;
    const std::string typed = answer.toStdString();
    // Stored even without a sink, because ShowCard evaluates these answers; exactly one per item
    // keeps the indexes matching.
    answers_.push_back(typed);
    if (sink_ != nullptr) {
        // Both sides are normalized, so they are compared in the same form.
        const bool right = NormalizeAnswer(typed) == NormalizeAnswer(CorrectAnswerText(task));
        // Only a wrong answer is diagnosed; a right one is recorded with an empty pattern list.
        sink_->Answered(
            MakeAnswerRecord(task, typed, right, static_cast<int32_t>(MonotonicMilliseconds() - shownAtMs_),
                             static_cast<int64_t>(std::time(nullptr)),
                             right ? std::vector<MistakePattern>() : Diagnose(task, NormalizeAnswer(typed))));
    }
    // Counts on before comparing: with 20 items, the last answer takes current_ from 19 to 20, and
    // the card follows.
    if (++current_ < items_.size()) {
        ShowItem();
    } else {
        ShowCard();
    }
}

void CommaCheckDialog::ShowCard() {
    result_ = EvaluateCommaCheck(items_, answers_);
    pages_->setCurrentIndex(1);
    adjustSize();
    // Assigning result_ does not tell the view anything, so the repaint is requested here.
    card_->update();
}

// True only if the print outcome is Printed; any other outcome gives false.
bool CommaCheckDialog::SaveCardAsPdf(const QString& path) {
    PrintJob job;
    job.PdfFile = path;
    return Print(this, job, CardPainter()).What == PrintResult::Outcome::Printed;
}

void CommaCheckDialog::PrintCard() {
    Print(this, PrintJob(), CardPainter());
}

// The returned function captures this, so it must not be called after the dialog is gone.
PrintPainter CommaCheckDialog::CardPainter() const {
    return [this](QPagedPaintDevice& printer, int resolution) { return PaintCard(printer, resolution); };
}

// The card across the page's width, on a PDF page or a printer's.
bool CommaCheckDialog::PaintCard(QPagedPaintDevice& printer, int resolution) const {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const int width = printer.pageLayout().paintRectPixels(resolution).width();
    // Multiplies before dividing, as CardHeight / CardWidth alone is 0 in integers. A printable
    // width of 1240 pixels gives a height of 1240 * 560 / 620 = 1120.
    PaintCheckCard(painter, QRect(0, 0, width, width * CardHeight / CardWidth), result_, date_);
    return painter.end();
}

void CommaCheckDialog::SaveCard() {
    const QString suggested = QStringLiteral("komma-check.pdf");
    // A chooser that has been set replaces the file dialog; with either, an empty path means
    // cancelled and nothing is written.
    const QString path = choosePath_
                             ? choosePath_(suggested)
                             : QFileDialog::getSaveFileName(this, QStringLiteral("Ergebnis speichern"),
                                                            suggested, QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty()) {
        SaveCardAsPdf(path);
    }
}

} // namespace kommaflink
