/*
 * Shows UTF-8 lines in a scroll area, drawing just the visible rows and columns, and lets the user
 * select and copy them. The lines come from a ShownLines object; SetText wraps a whole string in
 * one, and both ways of filling the view end in SetLines, which resets selection, scroll position
 * and cached offsets. The vertical scroll bar counts lines, the horizontal one pixels, and
 * painting and mouse hits both derive their positions from these values and the fixed character
 * width. A selection runs between anchor_, where it began, and cursor_, where it ends; equal
 * positions mean none.
 */
#include "ui/LogTextView.h"

#include "ui/LogTextAccessible.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kommaflink {

namespace {

constexpr int kMargin = 3;

bool IsContinuationByte(char c) {
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, so counting the other
    // bytes counts characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text given whole, with an index of its line starts.
class TextLines : public ShownLines {
public:
    // Indexes the text in one pass. "ab\ncd" gives the starts 0, 3 and the closing entry 6; a text
    // ending in a line break gets an empty last line.
    explicit TextLines(std::string utf8) : text_(std::move(utf8)) {
        if (text_.empty()) {
            return; // no lines at all
        }
        starts_.reserve(text_.size() / 64 + 2);
        size_t start = 0;
        size_t chars = 0;
        for (size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                starts_.push_back(start);
                longest_ = std::max(longest_, chars);
                start = i + 1;
                chars = 0;
            } else if (!IsContinuationByte(text_[i])) {
                ++chars;
            }
        }
        starts_.push_back(start);
        longest_ = std::max(longest_, chars);
        starts_.push_back(text_.size() + 1);
    }
    size_t Count() const override { return starts_.empty() ? 0 : starts_.size() - 1; }
    std::string_view Line(size_t index, std::string&) const override {
        // The next start minus 1 is the position of this line's break. The closing entry is one
        // past the text's end, so the same formula serves the last line: 6 - 1 - 3 = 2 for "cd".
        // The index must be below Count().
        return std::string_view(text_).substr(starts_[index], starts_[index + 1] - 1 - starts_[index]);
    }
    size_t LongestLineChars() const override { return longest_; }

private:
    std::string text_;
    std::vector<size_t> starts_; // start of every line, then one past the end of the text plus one
    size_t longest_ = 0;         // in characters
};

} // namespace

LogTextView::LogTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallLogTextAccessible();
    setAccessibleName(QStringLiteral("Protokoll"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Gives lines_ an object with no lines, since LineCount and LineText use the pointer
    // unchecked.
    SetText({});
}

void LogTextView::SetText(std::string utf8) {
    SetLines(std::make_unique<TextLines>(std::move(utf8)));
}

void LogTextView::SetLines(std::unique_ptr<const ShownLines> lines) {
    // The new lines must be in place before UpdateScrollBars measures them. They must not be null.
    lines_ = std::move(lines);
    scratch_.clear();
    // Swapping with an empty vector also releases the memory, which clear() would keep. Offsets of
    // the old text would otherwise be served for the new one.
    std::vector<qsizetype>().swap(characterStarts_);
    anchor_ = cursor_ = Pos{};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

int LogTextView::LineCount() const {
    return static_cast<int>(lines_->Count());
}

std::string_view LogTextView::LineText(int index) const {
    return lines_->Line(static_cast<size_t>(index), scratch_);
}

QString LogTextView::toPlainText() const {
    std::string text;
    for (int i = 0; i < LineCount(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        // Copied at once, because the view may point into scratch_, which the next LineText call
        // can overwrite.
        text += LineText(i);
    }
    return FromUtf8(text);
}

QString LogTextView::Line(int index) const {
    if (index < 0 || index >= LineCount()) {
        return {};
    }
    return FromUtf8(LineText(index));
}

// Columns are found by stepping over UTF-8 sequences, so no character is cut in half. For "aä€b",
// column 1 and 2 columns select bytes 1 to 5, "ä€". A start past the line's end gives an empty
// string.
QString LogTextView::LineSlice(int index, int fromColumn, int columns) const {
    if (index < 0 || index >= LineCount() || columns <= 0) {
        return {};
    }
    const std::string_view text = LineText(index);
    const size_t end = text.size();
    size_t begin = 0;
    // Walk to the first column, then take as many characters as asked.
    for (int c = 0; begin < end && c < fromColumn; ++c) {
        ++begin;
        while (begin < end && IsContinuationByte(text[begin])) {
            ++begin;
        }
    }
    size_t stop = begin;
    for (int c = 0; stop < end && c < columns; ++c) {
        ++stop;
        while (stop < end && IsContinuationByte(text[stop])) {
            ++stop;
        }
    }
    return FromUtf8(text.substr(begin, stop - begin));
}

int LogTextView::LineLength(int index) const {
    if (index < 0 || index >= LineCount()) {
        return 0;
    }
    const std::string_view text = LineText(index);
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

qreal LogTextView::CharWidth() const {
    // At least 1, because PosAt and paintEvent divide by it. The fraction is kept, since a
    // rounding error would grow with each column.
    return std::max(qreal{1}, QFontMetricsF(font()).horizontalAdvance(u'M'));
}

QString LogTextView::SelectedText() const {
    if (anchor_ == cursor_) {
        return {};
    }
    // The user may drag backwards, so the ends are ordered by line, then column.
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
    // Without a selection the clipboard keeps what it holds.
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

int LogTextView::LineHeight() const {
    return std::max(1, QFontMetrics(font()).height());
}

int LogTextView::VisibleLines() const {
    // Counts whole lines only, so that the last line is fully visible at the end of the scroll
    // range. At least 1 keeps the page step usable in a tiny window.
    return std::max(1, (viewport()->height() - kMargin) / LineHeight());
}

void LogTextView::UpdateScrollBars() {
    const QFontMetrics fm(font());
    const int visible = VisibleLines();
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    // The font is fixed-pitch, so the longest line in characters is the widest.
    const auto longest = static_cast<qreal>(lines_->LongestLineChars());
    const int width =
        static_cast<int>(std::min<qreal>(std::ceil(longest * CharWidth()) + 2 * kMargin, 1 << 30));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(static_cast<int>(std::ceil(CharWidth())));
}

LogTextView::Pos LogTextView::PosAt(const QPoint& point) const {
    if (LineCount() == 0) {
        return {};
    }
    // Integer division rounds towards zero and would put a point slightly above the view in row 0,
    // hence the separate -1.
    const int row = point.y() < 0 ? -1 : (point.y() - kMargin) / LineHeight();
    const int index = std::clamp(verticalScrollBar()->value() + row, 0, LineCount() - 1);
    // The font is fixed-pitch: the column follows from the position without measuring the line.
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    // Adding 0.5 picks the nearest gap between characters: at width 8, x = 11 gives column 1 and x
    // = 13 column 2.
    const int column = std::clamp(static_cast<int>(std::floor(x / CharWidth() + 0.5)), 0, LineLength(index));
    return {index, column};
}

void LogTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    painter.setFont(font());
    const QFontMetrics fm(font());
    const int height = LineHeight();
    const qreal cw = CharWidth();
    const int first = verticalScrollBar()->value();
    const int scrolled = horizontalScrollBar()->value();
    // Only the columns in view are drawn (one more at each side for a glyph that overhangs):
    // a line of millions of characters costs no more than a short one.
    const int firstColumn = std::max(0, static_cast<int>((scrolled - kMargin) / cw) - 1);
    const int columns = static_cast<int>(viewport()->width() / cw) + 3;
    const qreal x0 = kMargin - scrolled + firstColumn * cw;
    const Pos from = std::min(anchor_, cursor_);
    const Pos to = std::max(anchor_, cursor_);
    const bool selection = !(anchor_ == cursor_);
    for (int row = 0; first + row < LineCount(); ++row) {
        const int y = kMargin + row * height;
        // Only a row starting below the viewport ends the loop, so a partly visible last row is
        // still drawn.
        if (y > viewport()->height()) {
            break;
        }
        const int index = first + row;
        const QString part = LineSlice(index, firstColumn, columns);
        painter.setPen(palette().text().color());
        painter.drawText(QPointF(x0, y + fm.ascent()), part);
        if (selection && from.Line <= index && index <= to.Line) {
            const int a = index == from.Line ? from.Column : 0;
            // The extra column also makes an empty line inside the selection visible as one marked
            // cell.
            const int b = index == to.Line ? to.Column : LineLength(index) + 1; // + the selected line break
            // Both edges are held within one character of the viewport, however long the line. If
            // nothing remains between them, the marked part is out of view.
            const qreal left = std::max(kMargin - scrolled + a * cw, -cw);
            const qreal right = std::min(kMargin - scrolled + b * cw, viewport()->width() + cw);
            if (right <= left) {
                continue;
            }
            const QRectF marked(left, y, right - left, height);
            painter.fillRect(marked, palette().highlight());
            painter.save();
            // The text is drawn a second time in the highlight colour, clipped to the marked part;
            // restore() lifts the clip before the next row.
            painter.setClipRect(marked);
            painter.setPen(palette().highlightedText().color());
            painter.drawText(QPointF(x0, y + fm.ascent()), part);
            painter.restore();
        }
    }
}

void LogTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void LogTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Line height and character width are computed anew at each use; only the scroll bars hold
    // values derived from the old font.
    if (event->type() == QEvent::FontChange) {
        UpdateScrollBars();
        viewport()->update();
    }
}

void LogTextView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        // Tested before the switch: where this shortcut is Ctrl+Home, its key is also Key_Home,
        // which there scrolls sideways only.
        v->setValue(v->minimum());
        h->setValue(h->minimum());
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        v->setValue(v->maximum());
    } else {
        switch (event->key()) {
        case Qt::Key_Up:
            // The arrow and page keys move the view by the steps set in UpdateScrollBars and leave
            // the selection alone.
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
    // With Shift the old anchor stays and the selection extends to the click; without it both ends
    // meet and the selection is cleared.
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        anchor_ = cursor_;
    }
    viewport()->update();
}

void LogTextView::mouseMoveEvent(QMouseEvent* event) {
    // For a move event button() reports none, so the held buttons are asked.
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
    // Taken after the scrolling, so that the position belongs to the lines now in view.
    cursor_ = PosAt(point);
    viewport()->update();
}

void LogTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click marks the whole line.
    const Pos at = PosAt(event->position().toPoint());
    anchor_ = Pos{at.Line, 0};
    // The line's break is not included. An empty line or an empty text leaves both ends equal, so
    // nothing is selected.
    cursor_ = Pos{at.Line, LineLength(at.Line)};
    viewport()->update();
}

} // namespace kommaflink
