#include "ui/ExerciseWindow.h"

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/NumberLine.h"
#include "core/exercise/TaskTexts.h"
#include "core/number/TextTools.h"
#include "core/rewards/RewardTable.h"
#include "core/session/RunRules.h"
#include "ui/BalanceStrip.h"
#include "ui/Canvas.h"
#include "ui/CorrectionDialog.h"
#include "ui/CursorBlinkRest.h"
#include "ui/ExerciseWindowParts.h"
#include "ui/PraiseFont.h"
#include "ui/Preferences.h"
#include "ui/RewardArea.h"
#include "ui/TaskViews.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

// The flow of a run in the exercise window: repaint, refresh, the next task, answers, the reward
// animation and the balance. What an answer counts and earns is the Session's; this shows it.

namespace kommaflink {

using namespace exercisewindow;

namespace {

QStringList AllPraiseWords() {
    QStringList words;
    for (const std::string_view word : PraiseWords) {
        words.append(ToQt(word));
    }
    words.append(ToQt(PraiseAfterMiss));
    return words;
}

// The number of fonts that can show a praise word, for the Session's font choice.
int32_t ReadableFontCount(std::string_view word) {
    return static_cast<int32_t>(FamiliesShowing(ToQt(word)).size());
}

} // namespace

ExerciseWindow::ExerciseWindow(const LogConfig& config, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      config_(config), session_(random_, ProgramClock(), ReadableFontCount) {
    setObjectName(QStringLiteral("exerciseWindow"));
    setFont(WindowFont());
    QPalette silver = palette();
    silver.setColor(QPalette::Window, Silver);
    setPalette(silver);
    setAutoFillBackground(true);

    BuildControls();
    taskViews_ = std::make_unique<TaskViews>(
        TaskControls{taskGroup, taskCanvas, taskLeftLabel, taskRightLabel, answerField});
    PrepareKeyboardAnswers();
    NameControlsForReaders();

    // The praise word goes with the animation's last frame.
    rewardArea->Finished = [this] { feedbackLabel->hide(); };

    // Ten seconds without input, as GNOME's default: then a window waiting for the child costs nothing.
    new CursorBlinkRest(10000, this);

    setFixedSize(750, 540);
}

ExerciseWindow::~ExerciseWindow() {
    FinishPreparingFamilies(); // the worker uses the font database, which goes with the application
}

void ExerciseWindow::PreparePraiseFamilies() {
    const QStringList words = AllPraiseWords();
    PrepareFamiliesShowing(words);
    if (!familiesToOpen_) {
        OpenNextPraiseFamily();
    }
}

void ExerciseWindow::OpenNextPraiseFamily() {
    if (!familiesToOpen_) {
        if (!FamiliesPrepared()) {
            QTimer::singleShot(50, this, &ExerciseWindow::OpenNextPraiseFamily);
            return;
        }
        QStringList families;
        for (const QString& word : AllPraiseWords()) {
            for (const QString& family : FamiliesShowing(word)) {
                if (!families.contains(family)) {
                    families.append(family);
                }
            }
        }
        familiesToOpen_ = families;
    }
    if (familiesToOpen_->isEmpty()) {
        return; // every one is open: nothing stays scheduled
    }
    QFont font = feedbackLabel->font();
    font.setPointSize(20);
    font.setFamily(familiesToOpen_->takeFirst());
    QFontMetrics(font).horizontalAdvance(ToQt(PraiseAfterMiss));
    QTimer::singleShot(0, this, &ExerciseWindow::OpenNextPraiseFamily);
}

CorrectionDialog* ExerciseWindow::CorrectionDialogWindow() {
    if (correctionDialog_ == nullptr) {
        correctionDialog_ = std::make_unique<CorrectionDialog>();
    }
    return correctionDialog_.get();
}

void ExerciseWindow::SetCaption(const std::string& captionWithCR) {
    caption_ = captionWithCR;
    QString shown = ToQt(caption_);
    // The line break stands before " - gestartet"; the title bar needs no second blank there.
    shown.replace(QStringLiteral("\r "), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    setWindowTitle(shown);
}

// ---- Repaint ----------------------------------------------------------------------------------

void ExerciseWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    outerFrame_->Shown();
    if (windowHandle() != nullptr && watchedWindow_ != windowHandle()) {
        watchedWindow_ = windowHandle();
        // Showing exposes the window, which runs the first repaint step.
        watchedWindow_->installEventFilter(this);
    }
}

void ExerciseWindow::SchedulePaint() {
    // Showing and uncovering ask for the repaint step; it runs from the event loop, outside
    // any paint event, and several requests in a row make one repaint.
    if (paintPending_) {
        return;
    }
    paintPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            paintPending_ = false;
            if (isVisible()) {
                PaintAndRefresh();
            }
        },
        Qt::QueuedConnection);
}

void ExerciseWindow::PaintAndRefresh() {
    if (title_ != nullptr) {
        title_->hide();
    }
    balanceStrip->DrawScale(ScaleStep(state_.ScaleFactor));
    rewardArea->Stop();
    feedbackLabel->hide();
    Refresh();
    const TaskLayout layout = LayoutOf(state_.Kind);
    if ((layout == TaskLayout::NumberLineRead || layout == TaskLayout::NumberLineClick) &&
        !state_.NeedNewTask) {
        taskViews_->NumberLine().Draw();
    }
}

bool ExerciseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose) {
        SchedulePaint();
        return false;
    }
    if (watched == answerField && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return AnswerFieldKeyDown(key) || AnswerFieldKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Refresh and the next task ------------------------------------------------------------------

void ExerciseWindow::Refresh() {
    rewardArea->Fill(Silver);
    // Waiting repaints and timer ticks run here; typed keys wait until this answer is done,
    // so a second Enter cannot judge the same answer twice.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    balanceStrip->DrawBars(ScaleStep(state_.ScaleFactor), state_.CorrectCount, state_.WrongCount);
    if (!state_.LastAnswerRight) {
        answerField->selectAll();
    }
    if (state_.NeedNewTask) {
        ShowNextTask();
    }
}

void ExerciseWindow::ShowNextTask() {
    session_.MakeTaskIfNeeded();

    SetLabel(levelLabel, ToQt(LevelLabelText(state_.CurrentTask.TaskLevel)));
    levelLabel->move((taskGroup->width() - levelLabel->width()) / 2, levelLabel->y());
    answerField->clear();
    ShowTask();
    PresentTaskToReaders();
    session_.TaskShown();
}

// The one place that picks the view for the run's kind.
void ExerciseWindow::ShowTask() {
    const TaskLayout layout = LayoutOf(state_.Kind);
    NumberLineView& numberLine = taskViews_->NumberLine();
    numberLine.SetRun(layout == TaskLayout::NumberLineClick, state_.ScaleFactor);
    numberLine.StartMarker();
    const bool row = layout == TaskLayout::Equation || layout == TaskLayout::Expression;
    if (!row || session_.AnswerButtonCount() == 0) {
        taskViews_->For(layout).Show(state_.CurrentTask);
    }
    if (layout == TaskLayout::Comparison) {
        FocusSignButtons();
    }
}

void ExerciseWindow::TaskCanvasPressed(int x, int y, quint64 timestampMs) {
    // A hit brings the next task at once; a press that follows it within the double-click
    // interval still belongs to the answer just given, not to the new task.
    const quint64 interval = quint64(qMax(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    if (lastHitMs_ && timestampMs >= *lastHitMs_ && timestampMs - *lastHitMs_ < interval) {
        return;
    }
    if (AnswerOnNumberLine(x, y)) {
        lastHitMs_ = timestampMs;
    }
}

// ---- Answers ------------------------------------------------------------------------------------

void ExerciseWindow::SetClickAnswer(const QString& text) {
    // A validator also sees texts set by the program; these answers are no typed characters.
    answerField->setValidator(nullptr);
    answerField->setText(text);
    answerField->setValidator(answerFilter_);
}

void ExerciseWindow::SubmitAnswer() {
    ShowOutcome(session_.Answer(answerField->text().toStdString()));
}

void ExerciseWindow::ShowOutcome(const AnswerOutcome& outcome) {
    if (outcome.Verdict != AnswerVerdict::Empty) {
        ShowFeedback(outcome);
        Refresh();
        FitPraiseWord();
        if (outcome.LimitReached) {
            ShowBalance();
        }
    }
    if (outcome.ShowCorrection && !CorrectionDialogWindow()->isVisible()) {
        ShowCorrection(outcome);
    }
}

void ExerciseWindow::ShowFeedback(const AnswerOutcome& outcome) {
    feedbackLabel->show();
    QFont praiseFont = ReadingFont(feedbackLabel->font(), 20);
    if (!decorativePraise_) {
        praiseFont.setFamily(QStringLiteral("Arial"));
    }
    feedbackLabel->setFont(praiseFont);
    const QString word = ToQt(outcome.Word);
    if (outcome.Verdict == AnswerVerdict::Wrong) {
        rewardArea->Stop();
        SetLabel(feedbackLabel, word);
        AnnounceFeedback();
        return;
    }
    rewardArea->Start(outcome.RewardRow);
    if (outcome.FontIndex >= 0 && decorativePraise_) {
        praiseFont.setFamily(FamiliesShowing(word).at(outcome.FontIndex));
        feedbackLabel->setFont(praiseFont);
    }
    SetLabel(feedbackLabel, word);
    SetLabel(thinkTimeLabel, ToQt(AverageThinkTimeText(state_, DecimalSeparator().toStdString())));
    AnnounceFeedback();
}

void ExerciseWindow::FitPraiseWord() {
    QFont font = feedbackLabel->font();
    while (feedbackLabel->x() + feedbackLabel->width() > answerGroup->width() - 2 &&
           font.pointSize() > SmallestLabelFont) {
        font.setPointSize(font.pointSize() - 1);
        feedbackLabel->setFont(font);
        feedbackLabel->adjustSize();
    }
}

void ExerciseWindow::ShowCorrection(const AnswerOutcome& outcome) {
    if (LayoutOf(state_.Kind) == TaskLayout::NumberLineClick) {
        taskViews_->NumberLine().DrawArrow(
            TargetColumn(std::get<NumberLineData>(state_.CurrentTask.Content).Picture));
    }
    CorrectionDialog* dialog = CorrectionDialogWindow();
    dialog->SetSolutionText(outcome.CorrectionText);
    // The session diagnosed the answer; an empty one (the correction shown again) has no patterns.
    const std::optional<MistakeHint> hint = HintForPatterns(state_.CurrentTask, outcome.Patterns);
    dialog->SetMistakeHint(hint);
    SayCorrection(hint);
    const int top = y() + answerField->y() + taskGroup->y() + answerField->height() + 30;
    const int left = answerField->x() + x() + taskGroup->x() + 10;
    dialog->PlaceAndSize(
        left, top, dialog->FittingWidth(),
        std::min(dialog->ContentHeight() + RoundedLength(100 * std::max(1.0, CurrentTextZoom().Reading)),
                 dialog->ScreenArea().height()));
    dialog->exec();
    if (LayoutOf(state_.Kind) == TaskLayout::NumberLineClick && !session_.Ended() && !state_.NeedNewTask) {
        // The arrow showed the right place while the correction was open; the child now tries
        // again on the bare line, as after any repaint.
        taskViews_->NumberLine().Draw();
    }
}

void ExerciseWindow::AnswerWithComparisonButton(int32_t number) {
    const std::string_view sign = session_.ButtonAnswer(number);
    if (!sign.empty()) {
        SetClickAnswer(ToQt(sign));
    }
    SubmitAnswer();
}

// ---- End of a run -------------------------------------------------------------------------------

void ExerciseWindow::EndClicked() {
    ShowBalance();
}

void ExerciseWindow::CloseBalance() {
    close();
}

// ---- Closing ------------------------------------------------------------------------------------

void ExerciseWindow::done(int result) {
    // Every way of closing (the balance's "&Ok", a run without answers, the close box) ends here.
    if (isVisible()) {
        ReturnToTitleWindow();
    }
    QDialog::done(result);
}

void ExerciseWindow::ReturnToTitleWindow() {
    if (title_ != nullptr) {
        MoveOuter(*title_, OuterPosition(*this));
        title_->show();
    }
    for (int32_t i = 1; i <= session_.AnswerButtonCount(); ++i) {
        delete ComparisonButton(i);
    }
}

} // namespace kommaflink
