#pragma once
// The text cursor rests after a while without input, as desktops such as GNOME do: it stays lit
// instead of blinking, so a program nobody types into costs no CPU. The next key press or click
// makes it blink again.

#include <QObject>
#include <QTimer>

namespace kommaflink {

class CursorBlinkRest : public QObject {
    Q_OBJECT

public:
    // Watches the whole application's input from now on.
    explicit CursorBlinkRest(int restAfterMs, QObject* parent = nullptr);
    ~CursorBlinkRest() override;

    bool Resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();
    void Wake();

    QTimer timer_;
    int flashTime_ = 0; // the system's blink period while resting
    bool resting_ = false;
};

} // namespace kommaflink
