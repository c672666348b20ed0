#include "ui/BackgroundWindow.h"

#include "ui/TitleWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>

namespace kommaflink {

BackgroundWindow::BackgroundWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("background"));
    setWindowTitle(QStringLiteral("BackGround"));
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x3a, 0x6e, 0xa5)); // a plain desktop blue
    setPalette(pal);
    setAutoFillBackground(true);
    CoverScreen();
}

void BackgroundWindow::CoverScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(0, 0, screen.width(), screen.height());
}

void BackgroundWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow(); // without a window manager nothing else would make it active
}

void BackgroundWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ShowTitleWindowOnce();
    }
}

void BackgroundWindow::ShowTitleWindowOnce() {
    // While the title window is shown modally this window cannot become active again,
    // but a window manager may still report an activation; run only once.
    if (activated_ || titleWindow_ == nullptr) {
        return;
    }
    activated_ = true;
    // Leave the activation event before entering the modal display.
    QTimer::singleShot(0, this, [this] {
        titleWindow_->ShowModal();
        close();
    });
}

} // namespace kommaflink
