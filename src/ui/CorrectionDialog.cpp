#include "ui/CorrectionDialog.h"

#include "ui/ExerciseWindowParts.h"
#include "ui/MistakeFigures.h"
#include "ui/UiTools.h"

#include <QEvent>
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
constexpr int MistakeGap = 14; // between the solution and the mistake's line, and the line and its drawing

// The drawing of a mistake's hint.
class MistakeFigureView : public QWidget {
public:
    using QWidget::QWidget;
    void SetHint(const MistakeHint& hint) {
        figure_ = MistakeFigure(hint, MistakeFigureFont()); // measured here, painted as often as needed
        resize(figure_.Size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        figure_.Paint(painter, QPoint(0, 0));
    }

private:
    MistakeFigure figure_;
};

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

// With the exercise window's reading texts the dialog's grow with the system font and "Große Schrift";
// they do not shrink with a window made smaller to fit the screen, the dialog has room of its own.
double TextZoom() {
    return std::max(1.0, exercisewindow::CurrentTextZoom().Reading);
}

QFont DialogFont(int pointSize = 12, bool bold = true) {
    QFont font(QStringLiteral("MS Sans Serif"));
    exercisewindow::SetZoomedPoints(font, pointSize, TextZoom());
    font.setBold(bold);
    return font;
}

int Zoomed(int length) {
    const double zoom = TextZoom();
    return zoom == 1.0 ? length : exercisewindow::RoundedLength(length * zoom);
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

CorrectionDialog::CorrectionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("correctionDialog"));
    setWindowTitle(QStringLiteral("Korrektur"));
    setModal(true);

    iconLabel_ = new QLabel(this);
    iconLabel_->setObjectName(QStringLiteral("icon"));
    iconLabel_->setGeometry(8, 8, 32, 32);
    iconLabel_->setPixmap(WarningIcon());

    solutionLabel_ = new QLabel(this);
    solutionLabel_->setObjectName(QStringLiteral("solutionLabel"));
    solutionLabel_->setFont(DialogFont());
    solutionLabel_->move(HintLeft, 8);
    solutionLabel_->setTextFormat(Qt::PlainText);

    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName(QStringLiteral("mistakeHint"));
    hintLabel_->setFont(DialogFont(11, false));
    hintLabel_->setTextFormat(Qt::PlainText);
    hintLabel_->setWordWrap(true);
    QPalette hintPalette = hintLabel_->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(0, 48, 122)); // dark blue: a hint, not a reproach
    hintLabel_->setPalette(hintPalette);
    hintLabel_->hide();
    hintFigure_ = new MistakeFigureView(this);
    hintFigure_->setObjectName(QStringLiteral("mistakeFigure"));
    hintFigure_->hide();

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setFont(DialogFont());
    okButton_->resize(ButtonWidth, ButtonHeight);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &CorrectionDialog::OkClicked);

    resize(DesignedWidth, 150);
}

QRect CorrectionDialog::ScreenArea() const {
    if (!screenAreaForTests_.isNull()) {
        return screenAreaForTests_;
    }
    const QScreen* shownOn = screen();
    return shownOn != nullptr ? shownOn->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins CorrectionDialog::FrameMargins() {
    create(); // the frame is known once the platform window exists
    return windowHandle()->frameMargins();
}

void CorrectionDialog::SetSolutionText(const std::string& textWithCR) {
    // The text's size may have changed since the last run.
    solutionLabel_->setFont(DialogFont());
    hintLabel_->setFont(DialogFont(11, false));
    okButton_->setFont(DialogFont());
    okButton_->resize(Zoomed(ButtonWidth), Zoomed(ButtonHeight));
    const QString text = WithLineBreaks(textWithCR);
    const QMargins frame = FrameMargins();
    const int widest = ScreenArea().width() - frame.left() - frame.right() - HintLeft - HintRightMargin;
    // Laid out whole first: a label narrower than the room has no line to break, and its lines need
    // no measuring one by one (unless one ends in blanks, which count in a line's width but not in
    // the label's).
    solutionLabel_->setText(text);
    solutionLabel_->adjustSize();
    const QStringList whole = text.split(QLatin1Char('\n'));
    const bool blankAtAnEnd = std::any_of(whole.begin(), whole.end(), [](const QString& line) {
        return !line.isEmpty() && line.back().isSpace();
    });
    if (solutionLabel_->width() >= widest || blankAtAnEnd) {
        QStringList lines;
        for (const QString& line : whole) {
            lines << BreakBetweenTerms(line, solutionLabel_->fontMetrics(), widest);
        }
        solutionLabel_->setText(lines.join(QLatin1Char('\n')));
        solutionLabel_->adjustSize();
    }
    LayOutHint();
}

void CorrectionDialog::SetMistakeHint(const std::optional<MistakeHint>& hint) {
    hintLabel_->setVisible(hint.has_value());
    hintFigure_->setVisible(hint.has_value() && hint->Drawing != MistakeHint::Figure::None);
    if (hint) {
        hintLabel_->setText(QString::fromUtf8(hint->Line.data(), static_cast<qsizetype>(hint->Line.size())));
        static_cast<MistakeFigureView*>(hintFigure_)->SetHint(*hint);
    }
    LayOutHint();
}

void CorrectionDialog::LayOutHint() {
    // The line wraps within the designed width; the drawing stands below it.
    const QMargins frame = FrameMargins();
    const int lineWidth = Zoomed(DesignedWidth) - frame.left() - frame.right() - HintLeft - HintRightMargin;
    // Measured once per line, width and font: the solution and the hint each lay the hint out.
    if (hintLabel_->text() != measuredLine_ || lineWidth != measuredWidth_ ||
        hintLabel_->font() != measuredFont_) {
        measuredLine_ = hintLabel_->text();
        measuredWidth_ = lineWidth;
        measuredFont_ = hintLabel_->font();
        measuredHeight_ = hintLabel_->heightForWidth(lineWidth);
    }
    hintLabel_->setGeometry(HintLeft, solutionLabel_->y() + solutionLabel_->height() + MistakeGap, lineWidth,
                            measuredHeight_);
    hintFigure_->move(HintLeft, hintLabel_->y() + hintLabel_->height() + MistakeGap);
}

int CorrectionDialog::ContentHeight() const {
    const QWidget* last = hintFigure_->isVisibleTo(this)  ? hintFigure_
                          : hintLabel_->isVisibleTo(this) ? static_cast<QWidget*>(hintLabel_)
                                                          : solutionLabel_;
    return last->y() + last->height() - solutionLabel_->y();
}

int CorrectionDialog::FittingWidth() {
    const QMargins frame = FrameMargins();
    const int content =
        std::max(solutionLabel_->width(), hintFigure_->isVisibleTo(this) ? hintFigure_->width() : 0);
    const int needed = frame.left() + HintLeft + content + HintRightMargin + frame.right();
    return std::min(std::max(Zoomed(DesignedWidth), needed), ScreenArea().width());
}

void CorrectionDialog::PlaceAndSize(int left, int top, int width, int height) {
    const QMargins frame = FrameMargins();
    const QRect area = ScreenArea();
    // The designed place, unless the dialog would reach past the screen's right or bottom edge.
    left = std::max(area.left(), std::min(left, area.left() + area.width() - width));
    top = std::max(area.top(), std::min(top, area.top() + area.height() - height));
    move(left, top);
    // Fixed: a window manager then offers neither resizing nor maximising.
    setFixedSize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
    okButton_->move(width / 2 - okButton_->width() / 2,
                    this->height() - ButtonBottomGap - okButton_->height());
}

void CorrectionDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        QMetaObject::invokeMethod(
            this, [this] { setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive); },
            Qt::QueuedConnection);
    }
}

void CorrectionDialog::OkClicked() {
    accept();
}

void CorrectionDialog::resizeEvent(QResizeEvent* event) {
    okButton_->move(okButton_->x(), event->size().height() - ButtonBottomGap - okButton_->height());
    QDialog::resizeEvent(event);
}

} // namespace kommaflink
