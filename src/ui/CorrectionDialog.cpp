#include "ui/CorrectionDialog.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace kommaflink {

namespace {

constexpr int ButtonBottomGap = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 30;
constexpr int HintLeft = 48;
constexpr int HintRightMargin = 16;

// The blank before an operator between two terms ("… - 0,009 x 0,05 = …"): blank, sign, blank.
// The blanks that group the digits of a number ("0,000 84") are no such place.
bool IsTermBreak(const QString& line, qsizetype i) {
    static const QString operators = QStringLiteral("+-x:=");
    return i > 0 && i + 2 < line.size() && line[i] == QLatin1Char(' ') && operators.contains(line[i + 1]) &&
           line[i + 2] == QLatin1Char(' ');
}

// Fills lines greedily with the pieces between term breaks; a new line starts with the operator.
QStringList BreakAtTerms(const QString& line, bool outsideBracketsOnly, const QFontMetrics& metrics,
                         int maxWidth) {
    QStringList pieces;
    qsizetype start = 0;
    int depth = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('(')) {
            ++depth;
        } else if (line[i] == QLatin1Char(')')) {
            --depth;
        } else if (IsTermBreak(line, i) && (!outsideBracketsOnly || depth == 0)) {
            pieces << line.mid(start, i - start);
            start = i + 1;
        }
    }
    pieces << line.mid(start);

    QStringList lines;
    QString current;
    for (const QString& piece : pieces) {
        if (current.isEmpty()) {
            current = piece;
            continue;
        }
        const QString longer = current + QLatin1Char(' ') + piece;
        if (metrics.horizontalAdvance(longer) <= maxWidth) {
            current = longer;
        } else {
            lines << current;
            current = piece;
        }
    }
    lines << current;
    return lines;
}

// A line wider than maxWidth broken between terms, outside brackets when that is enough.
QStringList BreakBetweenTerms(const QString& line, const QFontMetrics& metrics, int maxWidth) {
    if (metrics.horizontalAdvance(line) <= maxWidth) {
        return {line};
    }
    const QStringList lines = BreakAtTerms(line, true, metrics, maxWidth);
    for (const QString& part : lines) {
        if (metrics.horizontalAdvance(part) > maxWidth) {
            return BreakAtTerms(line, false, metrics, maxWidth);
        }
    }
    return lines;
}

QFont DialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

} // namespace

QPixmap WarningIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 1.5);
    triangle.lineTo(30.5, 29.5);
    triangle.lineTo(1.5, 29.5);
    triangle.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(255, 255, 0));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.5, 10, 3, 12), 1.2, 1.2);
    painter.drawEllipse(QRectF(14.3, 23.5, 3.4, 3.4));
    return pixmap;
}

TKorrektur::TKorrektur(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Korrektur"));
    setWindowTitle(QStringLiteral("Korrektur"));
    setModal(true);

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setGeometry(8, 8, 32, 32);
    Image1_->setPixmap(WarningIcon());

    Hinweis_ = new QLabel(this);
    Hinweis_->setObjectName(QStringLiteral("Hinweis"));
    Hinweis_->setFont(DialogFont());
    Hinweis_->move(HintLeft, 8);
    Hinweis_->setTextFormat(Qt::PlainText);

    OKButton_ = new QPushButton(QStringLiteral("OK"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    OKButton_->setFont(DialogFont());
    OKButton_->resize(ButtonWidth, ButtonHeight);
    OKButton_->setDefault(true);
    connect(OKButton_, &QPushButton::clicked, this, &TKorrektur::OKButtonClick);

    resize(DesignedWidth, 150);
}

QRect TKorrektur::ScreenArea() const {
    if (!screenAreaForTests_.isNull()) {
        return screenAreaForTests_;
    }
    const QScreen* shownOn = screen();
    return shownOn != nullptr ? shownOn->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins TKorrektur::FrameMargins() {
    create(); // the frame is known once the platform window exists
    return windowHandle()->frameMargins();
}

void TKorrektur::SetHinweis(const std::string& textWithCR) {
    QString text = QString::fromStdString(textWithCR);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QMargins frame = FrameMargins();
    const int widest = ScreenArea().width() - frame.left() - frame.right() - HintLeft - HintRightMargin;
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        lines << BreakBetweenTerms(line, Hinweis_->fontMetrics(), widest);
    }
    Hinweis_->setText(lines.join(QLatin1Char('\n')));
    Hinweis_->adjustSize();
}

int TKorrektur::FittingWidth() {
    const QMargins frame = FrameMargins();
    const int needed = frame.left() + HintLeft + Hinweis_->width() + HintRightMargin + frame.right();
    return std::min(std::max(DesignedWidth, needed), std::max(DesignedWidth, ScreenArea().width()));
}

void TKorrektur::PlaceAndSize(int left, int top, int width, int height) {
    const QMargins frame = FrameMargins();
    const QRect area = ScreenArea();
    // The designed place, unless the dialog would reach past the screen's right or bottom edge.
    left = std::max(area.left(), std::min(left, area.left() + area.width() - width));
    top = std::max(area.top(), std::min(top, area.top() + area.height() - height));
    move(left, top);
    resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
    OKButton_->move(width / 2 - OKButton_->width() / 2,
                    this->height() - ButtonBottomGap - OKButton_->height());
}

void TKorrektur::OKButtonClick() {
    accept();
}

void TKorrektur::resizeEvent(QResizeEvent* event) {
    OKButton_->move(OKButton_->x(), event->size().height() - ButtonBottomGap - OKButton_->height());
    QDialog::resizeEvent(event);
}

} // namespace kommaflink
