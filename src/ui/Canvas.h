#pragma once
// A drawing surface that keeps what is drawn on it: a widget owning a QImage canvas.
// Code paints on Image() with QPainter and calls update(); paintEvent only blits.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;
class QString;

namespace kommaflink {

inline const QColor Silver(192, 192, 192);

class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent = nullptr);

    // The canvas, always as large as the widget (a resize keeps what was drawn).
    QImage& Image();

    // Fills the whole canvas.
    void Fill(const QColor& color);

    // Called with the position of a mouse press, in canvas pixels, and the event's time in
    // milliseconds. The second press of a double click is not passed on.
    std::function<void(int x, int y, quint64 timestampMs)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void MatchSize();

    QImage image_;
};

// Writes text with its cell's top-left corner at (x, y), as a canvas text-out does: the cell
// is first filled with the background colour when one is given. Returns the text width.
int TextOut(QPainter& painter, int x, int y, const QString& text, const QColor* background = nullptr);

} // namespace kommaflink
