#pragma once
// A read-only multi-line text view for the log viewer. It asks its lines for the lines in view
// only and draws those, so a log of a million lines shows at once (QPlainTextEdit spends about
// 3 µs per line building its document) and costs no copy of its text. Text can be selected with
// the mouse or Ctrl+A and copied with Ctrl+C; nothing can be typed.

#include "core/resultlog/LogReportLines.h"

#include <QAbstractScrollArea>
#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

class LogTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogTextView(QWidget* parent = nullptr);

    // Replaces the text; lines are separated by "\n".
    void SetText(std::string utf8);
    // Replaces the text by lines that are made when shown.
    void SetLines(std::unique_ptr<const ShownLines> lines);
    void Clear() { SetText({}); }

    QString toPlainText() const;
    int LineCount() const;
    QString Line(int index) const;
    // Characters fromColumn .. fromColumn + columns - 1 of a line, without converting the rest.
    QString LineSlice(int index, int fromColumn, int columns) const;
    int LineLength(int index) const; // in characters

    // For screen readers: the length of toPlainText() and a part of it, without making all of it.
    int CharacterCount() const;
    QString TextBetween(int start, int end) const;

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
    // The UTF-8 text of a line, valid until the next call.
    std::string_view LineText(int index) const;

    // Where each line starts in toPlainText(), then its length + 1; made when a reader first asks.
    const std::vector<qsizetype>& CharacterStarts() const;

    std::unique_ptr<const ShownLines> lines_;
    mutable std::string scratch_; // the line made last
    mutable std::vector<qsizetype> characterStarts_;
    Pos anchor_;
    Pos cursor_;
};

} // namespace kommaflink
