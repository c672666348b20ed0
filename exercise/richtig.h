#pragma once
// The correction dialog: a warning sign, the worked solution and "OK". Always on top;
// the exercise window places and sizes it anew every time it shows it.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace kommaflink {

class TKorrektur : public QDialog {
    Q_OBJECT

public:
    explicit TKorrektur(QWidget* parent = nullptr);

    // The hint text; carriage returns start new lines. The label sizes itself to the text.
    void SetHinweis(const std::string& textWithCR);
    QLabel* Hinweis() const { return Hinweis_; }
    QPushButton* OKButton() const { return OKButton_; }

    // Outer position and size in screen pixels; the button is centred and keeps its
    // distance to the bottom edge.
    void PlaceAndSize(int left, int top, int width, int height);

public Q_SLOTS:
    void OKButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* Image1_ = nullptr;
    QLabel* Hinweis_ = nullptr;
    QPushButton* OKButton_ = nullptr;
};

// The 32 × 32 warning sign: a yellow triangle with a black exclamation mark.
QPixmap WarningIcon();

} // namespace kommaflink
