#include "ui/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kommaflink {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(Silver);
}

QImage& Canvas::Image() {
    MatchSize();
    return image_;
}

void Canvas::Fill(const QColor& color) {
    MatchSize();
    image_.fill(color);
    update();
}

void Canvas::Paint(const std::function<void(QPainter&)>& draw) {
    QPainter painter(&Image());
    draw(painter);
    painter.end();
    update();
}

void Canvas::paintEvent(QPaintEvent* event) {
    MatchSize();
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
}

void Canvas::MatchSize() {
    // Keep what was drawn; new area starts silver. Resize events of hidden widgets come late,
    // so the size is checked where the canvas is used.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (size == image_.size()) {
        return;
    }
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(Silver);
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = grown;
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(p.x(), p.y(), event->timestamp());
    }
    QWidget::mousePressEvent(event);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers a double click's second press as this event alone; by default it would reach
    // mousePressEvent and count as a click of its own.
    event->accept();
}

} // namespace kommaflink
