#pragma once
// The keyboard focus drawn clearly: the platform style's 1-pixel hint is easily missed, so the
// control with the focus gets a 2-pixel frame in a dark blue that stands out from the silver and
// from the light button face alike.

#include <QProxyStyle>
#include <QRgb>

namespace kommaflink {

inline constexpr QRgb FocusFrameColour = qRgb(0, 0, 128);
inline constexpr int FocusFrameWidth = 2;

class FocusFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// The application's style: the platform's, with the focus frame above.
void InstallFocusFrameStyle();

} // namespace kommaflink
