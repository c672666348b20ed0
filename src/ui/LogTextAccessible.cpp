/*
 * Makes LogTextView readable to assistive tools and does the position arithmetic this needs. Qt
 * asks the installed factory for an object's accessible; that accessible passes length and range
 * requests to the view, which answers them from a table of line starts. CharacterCount and
 * TextBetween share this table, which is built at the first request and stays until SetLines drops
 * it. Offsets count the UTF-16 units of the decoded lines, plus one for each line break between
 * them.
 */
#include "ui/LogTextAccessible.h"

#include "ui/LogTextView.h"

#include <QAccessibleWidget>

#include <algorithm>

// The log viewer's text for screen readers: a read-only multi-line text with the text interface,
// so that a reader can read it line by line and word by word.

namespace kommaflink {

namespace {

class LogTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LogTextAccessible(LogTextView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface is the second base class, so its part of the object can lie at
        // another address than this; the cast must happen before the type is lost in void*.
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.editable = false;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return View()->toPlainText();
        }
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: the whole text, no selection offered to readers, the cursor at 0.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return View()->TextBetween(start, end); }
    int characterCount() const override { return View()->CharacterCount(); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    LogTextView* View() const { return static_cast<LogTextView*>(widget()); }
};

QAccessibleInterface* MakeLogTextAccessible(const QString&, QObject* object) {
    // For an object of another class the null result lets Qt go on to its other factories.
    if (auto* view = qobject_cast<LogTextView*>(object)) {
        return new LogTextAccessible(view);
    }
    return nullptr;
}

} // namespace

// The view's side for readers: positions in the whole text, counted once when first asked.

const std::vector<qsizetype>& LogTextView::CharacterStarts() const {
    // Empty means not built yet, as a built table has at least its closing entry. The lines "ab"
    // and "c" give 0, 3, 5.
    if (characterStarts_.empty()) {
        characterStarts_.reserve(static_cast<size_t>(LineCount()) + 1);
        qsizetype start = 0;
        for (int i = 0; i < LineCount(); ++i) {
            characterStarts_.push_back(start);
            start += Line(i).size() + 1;
        }
        characterStarts_.push_back(start);
    }
    return characterStarts_;
}

int LogTextView::CharacterCount() const {
    // The closing entry counts a break after the last line that the text does not have: 5 - 1 = 4
    // for "ab" and "c". Without lines it is 0, which would give -1.
    return LineCount() == 0 ? 0 : static_cast<int>(CharacterStarts().back() - 1);
}

QString LogTextView::TextBetween(int start, int end) const {
    start = std::max(start, 0);
    // This limit also keeps out the break that the loop appends to the last line.
    end = std::min(end, CharacterCount());
    if (start >= end) {
        return {};
    }
    const std::vector<qsizetype>& starts = CharacterStarts();
    QString out;
    auto line = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), start) - starts.begin()) - 1;
    for (qsizetype at = start; at < end; ++line) {
        // A line and its line break, as far as the part reaches.
        const qsizetype from = at - starts[static_cast<size_t>(line)];
        const QString text = Line(line) + u'\n';
        const qsizetype take = std::min<qsizetype>(text.size() - from, end - at);
        out += QStringView(text).mid(from, take);
        at += take;
    }
    return out;
}

void InstallLogTextAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeLogTextAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace kommaflink
