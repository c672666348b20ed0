#pragma once
// Optional full-screen background ("-bkg") that hides the desktop behind the program's windows.

#include <QWidget>

namespace kommaflink {

class TTitelBild;

class TBackGr : public QWidget {
    Q_OBJECT

public:
    explicit TBackGr(QWidget* parent = nullptr);

    // The title window shown modally on the first activation.
    void SetTitelBild(TTitelBild* titelBild) { titelBild_ = titelBild; }

    void FormCreate();
    void FormActivate();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TTitelBild* titelBild_ = nullptr;
    bool activated_ = false;
};

} // namespace kommaflink
