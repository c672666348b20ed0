/*
 * Displays read-only UTF-8 text in a scroll area with mouse selection and copying. SetText keeps
 * the text as one buffer and records in starts_ where each line begins; Line decodes a single line
 * on demand, so painting converts only the rows in view. The vertical scroll bar counts lines and
 * the horizontal one pixels, and both ranges are recomputed when text, size or font changes. A
 * selection runs between anchor_ and cursor_, which may lie in either order, so readers sort them
 * first.
 */
#include "log/LogTextView.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kommaflink {

namespace {

constexpr int kMargin = 3;

bool IsContinuationByte(char c) {
    // UTF-8 bytes after the first have the form 10xxxxxx. Skipping them counts "ä" (C3 A4) as one
    // character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

LogTextView::LogTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Even an empty view needs the closing entry in starts_ and valid scroll ranges, so the setup
    // goes through SetText.
    SetText({});
}

void LogTextView::SetText(std::string utf8) {
    text_ = std::move(utf8);
    starts_.clear();
    longestLine_ = 0;
    // Empty text has no lines at all, not one empty line; only the closing entry is then stored.
    if (!text_.empty()) {
        // An estimate of 64 bytes per line that merely saves reallocations; shorter lines make the
        // vector grow.
        starts_.reserve(text_.size() / 64 + 2);
        size_t start = 0;
        int chars = 0;
        for (size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                starts_.push_back(start);
                longestLine_ = std::max(longestLine_, chars);
                start = i + 1;
                chars = 0;
            } else if (!IsContinuationByte(text_[i])) {
                ++chars;
            }
        }
        // The last line has no break to trigger the push above. Text that ends in a break gets an
        // empty last line here.
        starts_.push_back(start);
        longestLine_ = std::max(longestLine_, chars);
    }
    starts_.push_back(text_.size() + 1);
    // Old positions could point past the end of the new text.
    anchor_ = cursor_ = Pos{};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

QString LogTextView::toPlainText() const {
    return QString::fromUtf8(text_.data(), static_cast<qsizetype>(text_.size()));
}

QString LogTextView::Line(int index) const {
    if (index < 0 || index >= LineCount()) {
        return {};
    }
    const size_t begin = starts_[static_cast<size_t>(index)];
    // The next line's start minus one leaves out the line break.
    const size_t end = starts_[static_cast<size_t>(index) + 1] - 1;
    return QString::fromUtf8(text_.data() + begin, static_cast<qsizetype>(end - begin));
}

QString LogTextView::SelectedText() const {
    if (anchor_ == cursor_) {
        return {};
    }
    const Pos from = std::min(anchor_, cursor_);
    const Pos to = std::max(anchor_, cursor_);
    QString out;
    for (int i = from.Line; i <= to.Line && i < LineCount(); ++i) {
        const QString line = Line(i);
        const int a = i == from.Line ? from.Column : 0;
        const int b = i == to.Line ? to.Column : static_cast<int>(line.size());
        out += line.mid(a, b - a);
        if (i != to.Line) {
            out += u'\n';
        }
    }
    return out;
}

void LogTextView::SelectAll() {
    anchor_ = Pos{};
    cursor_ = LineCount() == 0 ? Pos{} : Pos{LineCount() - 1, static_cast<int>(Line(LineCount() - 1).size())};
    viewport()->update();
}

void LogTextView::CopySelection() const {
    const QString text = SelectedText();
    // With nothing selected the clipboard keeps its content.
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

int LogTextView::LineHeight() const {
    // VisibleLines and PosAt divide by this, so it must not be zero.
    return std::max(1, QFontMetrics(font()).height());
}

int LogTextView::VisibleLines() const {
    // Counts whole lines only: a height of 100 with 15-pixel lines gives 97 / 15 = 6. It is at
    // least 1, so the page step never becomes zero.
    return std::max(1, (viewport()->height() - kMargin) / LineHeight());
}

void LogTextView::UpdateScrollBars() {
    const QFontMetrics fm(font());
    const int visible = VisibleLines();
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    // The font is fixed-pitch, so the longest line in characters is the widest.
    const int width = longestLine_ * fm.horizontalAdvance(u'M') + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fm.horizontalAdvance(u'M'));
}

LogTextView::Pos LogTextView::PosAt(const QPoint& point) const {
    if (LineCount() == 0) {
        return {};
    }
    // Integer division rounds toward zero, so a point just above the edge would land in row 0; the
    // explicit -1 selects the line above during a drag.
    const int row = point.y() < 0 ? -1 : (point.y() - kMargin) / LineHeight();
    const int index = std::clamp(verticalScrollBar()->value() + row, 0, LineCount() - 1);
    const QString line = Line(index);
    const QFontMetrics fm(font());
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    int column = 0;
    int left = 0;
    while (column < line.size()) {
        const int advance = fm.horizontalAdvance(line.at(column));
        // The column changes at the middle of a character. With 7-pixel characters x = 2 gives
        // column 0 and x = 3 column 1; beyond the text it is the line's length.
        if (left + advance / 2 > x) {
            break;
        }
        left += advance;
        ++column;
    }
    return {index, column};
}

void LogTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    painter.setFont(font());
    const QFontMetrics fm(font());
    const int height = LineHeight();
    const int first = verticalScrollBar()->value();
    const int x0 = kMargin - horizontalScrollBar()->value();
    const Pos from = std::min(anchor_, cursor_);
    const Pos to = std::max(anchor_, cursor_);
    const bool selection = !(anchor_ == cursor_);
    for (int row = 0; first + row < LineCount(); ++row) {
        const int y = kMargin + row * height;
        // Tests the row's top edge, so a line cut off at the bottom is still painted.
        if (y > viewport()->height()) {
            break;
        }
        const int index = first + row;
        const QString line = Line(index);
        painter.setPen(palette().text().color());
        painter.drawText(x0, y + fm.ascent(), line);
        // Selected parts are drawn a second time over the highlight. The whole line is drawn from
        // the same x0 and clipped, so its characters stay exactly where the first pass put them.
        if (selection && from.Line <= index && index <= to.Line) {
            const int a = index == from.Line ? from.Column : 0;
            const int b = index == to.Line ? to.Column : static_cast<int>(line.size());
            const int left = x0 + fm.horizontalAdvance(line.left(a));
            int right = x0 + fm.horizontalAdvance(line.left(b));
            if (index != to.Line) {
                right += fm.horizontalAdvance(u' '); // the selected line break
            }
            const QRect marked(left, y, right - left, height);
            painter.fillRect(marked, palette().highlight());
            // The clip must not outlast this row, or the following lines would be cut to it.
            painter.save();
            painter.setClipRect(marked);
            painter.setPen(palette().highlightedText().color());
            painter.drawText(x0, y + fm.ascent(), line);
            painter.restore();
        }
    }
}

void LogTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The height decides how many lines fit and the width how far the text can scroll sideways.
    UpdateScrollBars();
}

void LogTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateScrollBars();
        viewport()->update();
    }
}

// Navigation keys only move the scroll bars; the selection stays as it is unless everything is
// selected.
void LogTextView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        v->setValue(v->minimum());
        h->setValue(h->minimum());
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        v->setValue(v->maximum());
    } else {
        switch (event->key()) {
        case Qt::Key_Up:
            v->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Left:
            h->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_Home:
            h->setValue(h->minimum());
            break;
        case Qt::Key_End:
            h->setValue(h->maximum());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            break; // a memo takes the line break key: it neither types nor presses the default button
        default:
            // Returns before the accept below, which would keep the key from reaching the parent.
            event->ignore(); // Escape, Tab and the like go on to the window
            return;
        }
    }
    event->accept();
}

void LogTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    cursor_ = PosAt(event->position().toPoint());
    // With Shift the old anchor stays and the selection extends to the click; otherwise both ends
    // meet and the selection is empty.
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        anchor_ = cursor_;
    }
    viewport()->update();
}

void LogTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    // Dragging past the top or bottom edge scrolls.
    if (point.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (point.y() > viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // Computed after the scroll step, because PosAt depends on the scroll bar's value; the
    // selection then reaches the line just uncovered.
    cursor_ = PosAt(point);
    viewport()->update();
}

void LogTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click marks the whole line.
    const Pos at = PosAt(event->position().toPoint());
    // The line break is left out. Dragging on moves only cursor_, so the selection continues from
    // the start of this line.
    anchor_ = Pos{at.Line, 0};
    cursor_ = Pos{at.Line, static_cast<int>(Line(at.Line).size())};
    viewport()->update();
}

} // namespace kommaflink
