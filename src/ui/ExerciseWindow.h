#pragma once
// The exercise window: a run of tasks with the task area, the answer area with the reward
// animation, and the balance strip. The core decides (tasks/Generators.h, exercise/RunLoop.h);
// this window turns the run state into labels, positions and drawings.

#include "ui/OuterFrame.h"
#include "core/session/RunState.h"
#include "core/resultlog/Config.h"
#include "ui/FractionPainter.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QValidator;
class QWindow;

namespace kommaflink {

class TCanvas;
class TKorrektur;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    TForm2(RunState& state, const LogConfig& config, QWidget* parent = nullptr);
    ~TForm2() override;

    // The title window, hidden during a run and moved to this window's place afterwards.
    void SetTitleWindow(QWidget* title) { title_ = title; }
    // The correction dialog to use; without one the window makes its own.
    void SetCorrectionDialog(TKorrektur* dialog) { korrektur_ = dialog; }
    TKorrektur* Korrektur();

    // Lays the window out for the screen and resets the run state for a new run.
    void WindowInit();

    // The caption keeps its carriage return; the title bar shows a blank in its place.
    void SetCaption(const std::string& captionWithCR);
    const std::string& Caption() const { return caption_; }

    // Screen height used by WindowInit; 0 = the primary screen's.
    void SetScreenHeightForTests(int height) { screenHeightForTests_ = height; }

    // The reward animation's frame timer (off between animations).
    QTimer* Timer1 = nullptr;

    // The repaint step: scale of the balance strip, then RefreshRun. Runs after the window
    // has been shown or uncovered, never from inside a paint event.
    void FormPaint();
    // Bars and counts, the next task when one is needed, the end of the run at the limits.
    void RefreshRun();
    // The next task: the core dispatcher, then level label, task row, focus, stopwatch.
    void NeueAufgabe();
    // Judges the text of the answer field.
    void BOkClick();
    void BEndeClick();
    void BilanzOkClick();
    // Comparison buttons (kind 520): the button number comes from the sender's name.
    void CheckClick();
    void ButtonAuswertung(int32_t number);
    // One frame of the reward animation.
    void Timer1Timer();
    // Ends the run: the balance, or closing when nothing was answered.
    void Finito();

    // Show the task that the core generator of the Grundlagen kinds has made.
    void ZStrahl(int32_t mode);
    void Runden();
    void Stw();
    void Bruch2Dez();
    // Kind 520: the two numbers centred over the paint box, the instruction above.
    void VergleichAnzeigen();
    // Number line on PaintBox1 from the run state, and the arrow at a column.
    void DrawNumberLine();
    void DrawArrow(int x);
    // A mouse press on PaintBox1, in its pixels, with the press's time in milliseconds.
    void PaintBoxMouseDown(int x, int y, quint64 timestampMs);

    // The feedback word shrinks one point at a time until it fits into the answer area.
    void FitPraiseWord();

    RunState& State() { return state_; }
    bool RunEnded() const { return runEnded_; }
    const QImage& RewardPicture(int number) const { return number == 1 ? *RewardPicture1 : *RewardPicture2; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void FormCreate();
    void FormDestroy();
    void FormClose();
    bool Edit1KeyPress(QKeyEvent* event);
    bool Edit1KeyDown(QKeyEvent* event);
    // The answer of a click (number line, comparison button) into the hidden answer field.
    void SetClickAnswer(const QString& text);

    void BuildControls();
    void SetOuterSize(int width, int height);
    int ScreenHeight() const;
    void SchedulePaint();
    void DrawScale();
    void DrawBars();
    void LayoutTaskRow();
    void ShowCorrection();
    void FitBalanceTitle();
    void CenterInTaskArea(QWidget* widget);
    void ShowQuestionAbove();
    void ShowNumberLabel(int left, const QString& text, const QString& number);
    void PlaceAnswerField(int left, int top, int width);
    void RemoveComparisonButtons();
    QWidget* ComparisonButton(int32_t number) const;

    RunState& state_;
    const LogConfig& config_;
    QWidget* title_ = nullptr;
    TKorrektur* korrektur_ = nullptr;
    std::string caption_;
    int screenHeightForTests_ = 0;
    OuterFrame* outerFrame_ = new OuterFrame(*this);
    bool paintPending_ = false;
    bool runEnded_ = false;
    QWindow* watchedWindow_ = nullptr;
    QValidator* answerFilter_ = nullptr;
    // Time of the last hit on the number line (kind 602), for telling a second press from an answer.
    std::optional<quint64> lastHitMs_;

    // Reward pictures, filled by GetThePicture for every reward.
    std::unique_ptr<QImage> RewardPicture1;
    std::unique_ptr<QImage> RewardPicture2;
    BruchTyp bruch_;

public:
    // Controls, named as designed (object names too).
    QGroupBox* GroupBox1 = nullptr;
    TCanvas* PaintBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LevelLabel = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BEnde = nullptr;
    QLabel* BilanzTitel = nullptr;
    QLabel* BilanzText = nullptr;
    QPushButton* BilanzOk = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label2 = nullptr;
    TCanvas* ZeichenFlaeche = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    TCanvas* Image1 = nullptr;
};

} // namespace kommaflink
