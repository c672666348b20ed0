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

    void FormCreate();
    void FormActivate();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TitleWindow* titleWindow_ = nullptr;
    bool activated_ = false;
};

} // namespace kommaflink
