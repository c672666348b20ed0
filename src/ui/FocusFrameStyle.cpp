/*
 * Draws a thick focus frame on top of the platform style's painting. The focus rectangle primitive
 * is replaced outright, while line edits and push buttons are first painted by the base style and
 * then framed if they have the focus.
 */
#include "ui/FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace kommaflink {

namespace {

// The inset of 1 keeps the pen inside the area: at x 0 and width 100 the upright lines lie at 1
// and 99, covering pixels 0-1 and 98-99.
void DrawFocusFrame(QPainter* painter, const QRect& area) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(
        QPen(QColor(FocusFrameColour), FocusFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    // A pen of width 2 on integer coordinates covers the pixel row above and the one below the line.
    painter->drawRect(QRectF(area).adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        DrawFocusFrame(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // After the base call, since the panel's background would otherwise cover the frame.
    if (element == PE_PanelLineEdit && (option->state & State_HasFocus)) {
        DrawFocusFrame(painter, option->rect);
    }
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        DrawFocusFrame(painter, option->rect);
    }
}

void InstallFocusFrameStyle() {
    // QApplication takes ownership of the style.
    QApplication::setStyle(new FocusFrameStyle());
}

} // namespace kommaflink
