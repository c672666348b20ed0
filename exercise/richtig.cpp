/*
 * Builds a modal dialog from a drawn warning sign, a hint label and an OK button, all placed by
 * hand without a layout. Setting the hint resizes only the label, so the caller gives the window
 * its outer rectangle in a separate call. That call centres the button; later resizes move it only
 * vertically.
 */
#include "exercise/richtig.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QWindow>

namespace kommaflink {

namespace {

constexpr int ButtonBottomGap = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 30;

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
    // The shapes share the centre line x = 16: the bar at 14.5 + 3 / 2, the dot at 14.3 + 3.4 / 2.
    // The triangle is drawn first because later shapes paint over it.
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
    Hinweis_->move(48, 8);
    // Plain text keeps characters such as "<" in a hint from being read as markup.
    Hinweis_->setTextFormat(Qt::PlainText);

    OKButton_ = new QPushButton(QStringLiteral("OK"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    OKButton_->setFont(DialogFont());
    OKButton_->resize(ButtonWidth, ButtonHeight);
    OKButton_->setDefault(true);
    connect(OKButton_, &QPushButton::clicked, this, &TKorrektur::OKButtonClick);

    resize(400, 150);
}

void TKorrektur::SetHinweis(const std::string& textWithCR) {
    QString text = QString::fromStdString(textWithCR);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Hinweis_->setText(text);
    Hinweis_->adjustSize();
}

void TKorrektur::PlaceAndSize(int left, int top, int width, int height) {
    create(); // the frame is known once the platform window exists
    const QMargins frame = windowHandle()->frameMargins();
    move(left, top);
    // move() counts the window frame but resize() does not, so the margins come off: an outer
    // width of 400 with 4-pixel borders leaves 392.
    resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
    // A hidden widget gets its resize event only when shown, so the button is placed here as well;
    // 150 inner pixels give y = 150 - 12 - 30 = 108.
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
