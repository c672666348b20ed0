#pragma once
// Optional full-screen background ("-bkg") that hides the desktop behind the program's windows.

#include <QWidget>

namespace kommaflink {

class TitleWindow;

class BackgroundWindow : public QWidget {
    Q_OBJECT

public:
    explicit BackgroundWindow(QWidget* parent = nullptr);

    // The title window shown modally on the first activation.
    void SetTitleWindow(TitleWindow* titleWindow) { titleWindow_ = titleWindow; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CoverScreen();
    // The first activation shows the title window modally and closes this window after it.
    void ShowTitleWindowOnce();

    TitleWindow* titleWindow_ = nullptr;
    bool activated_ = false;
};

} // namespace kommaflink
