#pragma once
// The exercise window: a run of tasks with the task area, the answer area with the reward
// animation, and the balance strip. The core decides (core/session/Session.h and the task
// generator); this window turns the outcomes into labels, positions and drawings.
// Its parts are widgets and views of their own: TaskViews (one view per task layout, NumberLineView
// among them), RewardArea (the animation) and BalanceStrip (scale and bars). The window's member
// functions live in ExerciseWindow.cpp (flow of a run), ExerciseWindowLayout.cpp (controls and
// geometry), ExerciseWindowKeyboard.cpp (the answer field's keys, sign keys, the number-line
// marker), ExerciseWindowBalance.cpp (the success balance) and ExerciseWindowAccessibility.cpp
// (screen readers).

#include "core/diagnosis/Diagnosis.h"
#include "core/resultlog/Config.h"
#include "core/session/RunState.h"
#include "core/session/Session.h"
#include "ui/OuterFrame.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QValidator;
class QWindow;

namespace kommaflink {

class Canvas;
class BalanceStrip;
class CorrectionDialog;
class RewardArea;
class TaskViews;

class ExerciseWindow : public QDialog {
    Q_OBJECT

public:
    explicit ExerciseWindow(const LogConfig& config, QWidget* parent = nullptr);
    ~ExerciseWindow() override;

    // The title window, hidden during a run and moved to this window's place afterwards.
    void SetTitleWindow(QWidget* title) { title_ = title; }
    // The correction dialog (a top-level window), made when the first wrong answer needs it.
    CorrectionDialog* CorrectionDialogWindow();

    // Every judged answer goes to the sink (the answer history); it outlives the window.
    void RecordAnswersTo(AnswerSink* sink) { session_.SetAnswerSink(sink); }
    // The tasks of the next runs from source, a run taskLimit tasks long; an empty source: the kind's
    // own generator and the usual limits.
    void SetTaskSource(TaskSource source, int32_t taskLimit) {
        session_.SetTaskSource(std::move(source), taskLimit);
    }

    // Starts a new run of the Session with the title window's choices and lays the window out
    // for the screen.
    void PrepareRun(ExerciseKind kind, int32_t level, bool negativeNumbers);

    // The caption keeps its carriage return; the title bar shows a blank in its place.
    void SetCaption(const std::string& captionWithCR);
    const std::string& Caption() const { return caption_; }

    // Screen height used by PrepareRun; 0 = the primary screen's.
    void SetScreenHeightForTests(int height) { screenHeightForTests_ = height; }

    // The repaint step: scale of the balance strip, then Refresh. Runs after the window
    // has been shown or uncovered, never from inside a paint event.
    void PaintAndRefresh();
    // Bars and counts, the next task when one is needed, the end of the run at the limits.
    void Refresh();
    // The next task: the core dispatcher, then level label, task row, focus, stopwatch.
    void ShowNextTask();
    // Hands the answer field's text to the Session and shows its outcome (word, reward, bars,
    // correction); the Session judges.
    void SubmitAnswer();
    void EndClicked();
    void CloseBalance();
    // Comparison button 1, 2 or 3 ("<", "=", ">") of kind 520.
    void AnswerWithComparisonButton(int32_t number);
    // Ends the run: the balance, or closing when nothing was answered.
    void ShowBalance();

    // A mouse press on taskCanvas, in its pixels, with the press's time in milliseconds.
    void TaskCanvasPressed(int x, int y, quint64 timestampMs);
    // A click or the keyboard marker's Enter at (x, y) of taskCanvas; true for a hit.
    bool AnswerOnNumberLine(int x, int y);

    // The feedback word shrinks one point at a time until it fits into the answer area.
    void FitPraiseWord();

    // The speaker button and F5: the task (after the run: the balance) read aloud again.
    void SayAgain();
    bool RunEnded() const { return session_.Ended(); }
    // The run as the session holds it (read-only); tests may set its task by hand.
    const RunState& Run() const { return session_.Run(); }
    RunState& RunForTests() { return session_.RunForTests(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    // The praise words' fonts, found on a worker thread while the child reads the first task;
    // then each font opened once on this thread, one per turn of the event loop, because Qt
    // keeps opened fonts per thread.
    void PreparePraiseFamilies();
    void OpenNextPraiseFamily();
    // Every way of closing ends here: the title window comes back at this window's place and
    // the comparison buttons go.
    void ReturnToTitleWindow();
    // The answer of a click (number line, comparison button) into the hidden answer field.
    void SetClickAnswer(const QString& text);

    void BuildControls();
    void LayOutForScreen();
    void PlaceRunButtons();
    void ShowComparisonButtons();
    // The view of the current task for the run's kind.
    void ShowTask();
    // The word, the reward, the bars and the correction of an answer, typed or clicked.
    void ShowOutcome(const AnswerOutcome& outcome);
    void ShowFeedback(const AnswerOutcome& outcome);
    void SetOuterSize(int width, int height);
    // What the screen offers the window: its height, the text's size, the largest fitting scale.
    ScreenRoom Room() const;
    // A designed length that the scale does not grow, zoomed with the window beyond its design.
    int Zoomed(int length) const;
    void ApplyZoomedFonts();
    void SchedulePaint();
    void ShowCorrection(const AnswerOutcome& outcome);
    void FitBalanceTitle(const std::string& title);
    void RemoveComparisonButtons();
    QWidget* ComparisonButton(int32_t number) const;
    // Keys (ExerciseWindowKeyboard.cpp): what the answer field lets through, F1 and Escape there;
    // answers without a mouse: "<", "=", ">" in kind 520, and the marker that the arrow keys move
    // tick by tick (Shift: label by label) along the line of kind 602.
    bool AnswerFieldKeyPress(QKeyEvent* event);
    bool AnswerFieldKeyDown(QKeyEvent* event);
    void PrepareKeyboardAnswers();
    void NameSignButton(QPushButton* button, int32_t number);
    void FocusSignButtons();
    bool ComparisonKey(QKeyEvent* event);
    bool NumberLineKey(QKeyEvent* event);
    // For screen readers (ExerciseWindowAccessibility.cpp): names, the task as a description,
    // praise and regret as an alert, the balance as a status.
    void NameControlsForReaders();
    void PresentTaskToReaders();
    void AnnounceFeedback();
    void AnnounceBalance();
    // Reading aloud (ExerciseWindowSpeech.cpp): each task when shown, the word, the correction and
    // its hint, the balance; queued, never waited for.
    void PrepareReadingAloud();
    void SayTask();
    void SayWord(const QString& word);
    void SayCorrection(const std::optional<MistakeHint>& hint); // the solution, and the answer's hint
    void SayBalance();

    const LogConfig& config_;
    Random random_; // the run's one generator: tasks, words, fonts and rewards draw from it
    Session session_;
    const RunState& state_ = session_.Run(); // read-only: the session changes the run
    QWidget* title_ = nullptr;
    std::unique_ptr<CorrectionDialog> correctionDialog_;
    std::string caption_;
    int screenHeightForTests_ = 0;
    // The scale against the designed one of the screen: 1 unless the text is larger or the screen
    // too small for the design.
    double zoom_ = 1.0;
    // "Schmuckschrift für das Lob", read at the start of every run.
    bool decorativePraise_ = true;
    OuterFrame* outerFrame_ = new OuterFrame(*this);
    bool paintPending_ = false;
    QWindow* watchedWindow_ = nullptr;
    QValidator* answerFilter_ = nullptr;
    // Time of the last hit on the number line (kind 602), for telling a second press from an answer.
    std::optional<quint64> lastHitMs_;
    // The praise families still to open on this thread; null before the worker has finished.
    std::optional<QStringList> familiesToOpen_;

    std::unique_ptr<TaskViews> taskViews_; // over the task group's controls, made with them
    // What the speaker button says again.
    QString lastSpoken_;

public:
    // Controls, named as designed (object names too).
    QGroupBox* taskGroup = nullptr;
    Canvas* taskCanvas = nullptr;
    QLabel* taskLeftLabel = nullptr;
    QLineEdit* answerField = nullptr;
    QLabel* taskRightLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* endButton = nullptr;
    QLabel* balanceTitleLabel = nullptr;
    QLabel* balanceTextLabel = nullptr;
    QPushButton* balanceOkButton = nullptr;
    QGroupBox* answerGroup = nullptr;
    QLabel* feedbackLabel = nullptr;
    RewardArea* rewardArea = nullptr;
    QGroupBox* balanceGroup = nullptr;
    QLabel* balanceHeadingLabel = nullptr;
    QLabel* thinkTimeLabel = nullptr;
    BalanceStrip* balanceStrip = nullptr;
    QToolButton* speakerButton = nullptr; // shown while "Vorlesen" is on
};

} // namespace kommaflink
