#pragma once
// A drawing surface that keeps what is drawn on it: a widget owning a QImage canvas.
// Code paints on Image() with QPainter and calls update(); paintEvent only blits.

#include "ui/UiTools.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

namespace kommaflink {

class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent = nullptr);

    // The canvas, always as large as the widget (a resize keeps what was drawn).
    QImage& Image();

    // Fills the whole canvas.
    void Fill(const QColor& color);

    // Runs draw with a painter on the canvas, then shows the result.
    void Paint(const std::function<void(QPainter&)>& draw);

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

} // namespace kommaflink
