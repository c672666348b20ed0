#pragma once
// A read-only multi-line text view for the log viewer. It keeps the text as UTF-8 with an index
// of line starts and draws only the lines in view, so a log of 100 000 lines shows at once
// (QPlainTextEdit spends about 3 µs per line building its document). Text can be selected with
// the mouse or Ctrl+A and copied with Ctrl+C; nothing can be typed.

#include <QAbstractScrollArea>
#include <QString>

#include <string>
#include <vector>

namespace kommaflink {

class LogTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogTextView(QWidget* parent = nullptr);

    // Replaces the text; lines are separated by "\n".
    void SetText(std::string utf8);
    void Clear() { SetText({}); }

    QString toPlainText() const;
    int LineCount() const { return static_cast<int>(starts_.size()) - 1; }
    QString Line(int index) const;
    // Characters fromColumn .. fromColumn + columns - 1 of a line, without converting the rest.
    QString LineSlice(int index, int fromColumn, int columns) const;
    int LineLength(int index) const; // in characters

    QString SelectedText() const;
    void SelectAll();
    void CopySelection() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Pos {
        int Line = 0;
        int Column = 0;
        bool operator<(const Pos& o) const { return Line < o.Line || (Line == o.Line && Column < o.Column); }
        bool operator==(const Pos& o) const { return Line == o.Line && Column == o.Column; }
    };

    Pos PosAt(const QPoint& point) const;
    void UpdateScrollBars();
    int LineHeight() const;
    int VisibleLines() const;
    qreal CharWidth() const; // the font is fixed-pitch

    std::string text_;
    std::vector<size_t> starts_{0}; // start of every line, then one past the end of the text plus one
    int longestLine_ = 0;           // in characters
    Pos anchor_;
    Pos cursor_;
};

} // namespace kommaflink
