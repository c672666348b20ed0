/*
 * A single-shot timer, restarted by key, mouse-press, wheel and input-method events anywhere in
 * the application, sets the application-wide cursor flash time to 0; the next such event restores
 * the saved period.
 */
#include "ui/CursorBlinkRest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace kommaflink {

CursorBlinkRest::CursorBlinkRest(int restAfterMs, QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(restAfterMs);
    connect(&timer_, &QTimer::timeout, this, &CursorBlinkRest::Rest);
    QCoreApplication::instance()->installEventFilter(this);
    timer_.start();
}

// The flash time belongs to the whole application, so a rest still in force must not outlive this
// object.
CursorBlinkRest::~CursorBlinkRest() {
    Wake();
}

bool CursorBlinkRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        Wake();
        timer_.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CursorBlinkRest::Rest() {
    // A blink period of 0 shows the cursor steadily; line edits follow the change at once.
    QStyleHints* hints = QGuiApplication::styleHints();
    // Without this guard, 0 could be saved as the period and Wake would restore a steady cursor.
    if (resting_ || hints->cursorFlashTime() == 0) {
        return;
    }
    flashTime_ = hints->cursorFlashTime();
    resting_ = true;
    hints->setCursorFlashTime(0);
}

void CursorBlinkRest::Wake() {
    if (resting_) {
        resting_ = false;
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
    }
}

} // namespace kommaflink
