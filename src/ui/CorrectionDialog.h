#pragma once
// The correction dialog: a warning sign, the worked solution and "OK". Always on top;
// the exercise window places and sizes it anew every time it shows it.

#include "core/diagnosis/Diagnosis.h"

#include <QDialog>
#include <QFont>
#include <QRect>

#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace kommaflink {

class CorrectionDialog : public QDialog {
    Q_OBJECT

public:
    // The designed outer width; the dialog grows beyond it when a line of the hint needs room.
    static constexpr int DesignedWidth = 400;

    explicit CorrectionDialog(QWidget* parent = nullptr);

    // The hint text; carriage returns start new lines. The label sizes itself to the text. A
    // line too wide for the screen is broken at the blanks between the terms of a solution.
    void SetSolutionText(const std::string& textWithCR);
    QLabel* SolutionLabel() const { return solutionLabel_; }

    // The line of a recognised mistake below the solution, with its drawing where the mistake has
    // one; nothing below the solution without a hint.
    void SetMistakeHint(const std::optional<MistakeHint>& hint);
    QLabel* HintLabel() const { return hintLabel_; }
    QWidget* HintFigure() const { return hintFigure_; }
    // The height from the top of the solution to the bottom of the last thing shown below it.
    int ContentHeight() const;
    QPushButton* OkButton() const { return okButton_; }

    // The outer width that shows every line of the hint whole: the designed width, or more,
    // up to the width of the screen.
    int FittingWidth();

    // Outer position and size in screen pixels, moved left when the dialog would reach past
    // the screen's right edge; the button is centred and keeps its distance to the bottom edge.
    void PlaceAndSize(int left, int top, int width, int height);

    // The screen area the dialog must stay within; by default the available area of its screen.
    void SetScreenAreaForTests(const QRect& area) { screenAreaForTests_ = area; }
    // The free area of the dialog's screen, which it never reaches beyond.
    QRect ScreenArea() const;

public Q_SLOTS:
    void OkClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A window manager that offers minimising anyway (openbox ignores the hints) gets the dialog
    // back at once: minimised, the modal dialog would leave the program looking frozen.
    void changeEvent(QEvent* event) override;

private:
    QMargins FrameMargins();

    QLabel* iconLabel_ = nullptr;
    void LayOutHint();

    QLabel* solutionLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QWidget* hintFigure_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QRect screenAreaForTests_;
    // The hint line's height for this line, width and font.
    QString measuredLine_;
    int measuredWidth_ = -1;
    QFont measuredFont_;
    int measuredHeight_ = 0;
};

// The 32 × 32 warning sign: a yellow triangle with a black exclamation mark.
QPixmap WarningIcon();

} // namespace kommaflink
