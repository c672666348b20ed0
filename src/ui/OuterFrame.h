#pragma once
// Keeps a top-level window at its designed outer size and place, frame included. A window
// manager frames a window only after it is shown (and again after every show), and until then
// Qt knows no frame: size and place are applied again once the frame is known.

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace kommaflink {

class OuterFrame : public QObject {
public:
    // Lives as a child of the window, so that MoveOuter below finds it.
    explicit OuterFrame(QWidget& window) : QObject(&window), window_(window) {}

    // Places the frame's top-left corner; again once the window manager has framed the window.
    void MoveOuter(QPoint outer) {
        pendingPlace_ = outer;
        placePending_ = true;
        placeChecks_ = kPlaceChecks;
        if (window_.windowHandle() != nullptr && !Frame().isNull()) {
            PlaceClient();
        } else {
            window_.move(outer); // before the window exists, move places the frame
        }
    }

    // The designed outer size, with the frame known so far (none without a window manager).
    void SetOuterSize(QSize outer) {
        outer_ = outer;
        const QMargins frame = Frame();
        if (!frame.isNull()) {
            frame_ = frame; // a hidden window has no frame for the moment: keep the last one
        }
        Apply();
    }

    // From showEvent: size and place are applied again once the frame is known.
    void Shown() {
        QWindow* handle = window_.windowHandle();
        if (handle != nullptr && handle != watched_) {
            watched_ = handle;
            handle->installEventFilter(this);
        }
        Framed();
    }

protected:
    // The frame is known by the time the framed window is exposed or moved.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
            Framed();
        }
        return false;
    }

private:
    void Framed() {
        const QMargins frame = Frame();
        if (frame.isNull()) {
            return;
        }
        if (frame != frame_) {
            frame_ = frame;
            Apply();
        }
        if (placePending_) {
            placePending_ = false;
            PlaceClient();
        } else if (placeChecks_ > 0) {
            // A window manager that maps the window late places it by its own rule after ours:
            // put it back, a few times at most, and only until it has stood where it belongs once,
            // so that a user's drag is never fought.
            if (window_.windowHandle()->framePosition() == pendingPlace_) {
                placeChecks_ = 0;
            } else {
                --placeChecks_;
                PlaceClient();
            }
        }
    }
    // The client area where the known frame puts the frame's corner at the wanted place.
    void PlaceClient() {
        const QMargins frame = Frame();
        window_.setGeometry(QRect(pendingPlace_ + QPoint(frame.left(), frame.top()), window_.size()));
    }
    QMargins Frame() const {
        return window_.windowHandle() != nullptr ? window_.windowHandle()->frameMargins() : QMargins();
    }
    void Apply() {
        if (outer_.isValid()) {
            window_.setFixedSize(outer_.width() - frame_.left() - frame_.right(),
                                 outer_.height() - frame_.top() - frame_.bottom());
        }
    }

    QWidget& window_;
    QPointer<QWindow> watched_;
    QSize outer_;
    QMargins frame_;
    static constexpr int kPlaceChecks = 3;
    QPoint pendingPlace_;
    bool placePending_ = false;
    int placeChecks_ = 0;
};

// The top-left corner of the window's frame.
inline QPoint OuterPosition(const QWidget& window) {
    return window.windowHandle() != nullptr ? window.windowHandle()->framePosition() : window.pos();
}

// Places the frame of any top-level window at outer, through its OuterFrame when it has one.
inline void MoveOuter(QWidget& window, QPoint outer) {
    for (QObject* child : window.children()) {
        if (auto* frame = dynamic_cast<OuterFrame*>(child)) {
            frame->MoveOuter(outer);
            return;
        }
    }
    window.move(outer);
}

} // namespace kommaflink
