/*
 * Drives one run from its start to its balance by applying the run rules to a single RunState and
 * packing the results for display. The expected order is Start, then MakeTaskIfNeeded and
 * TaskShown for each task, answers until it is solved, and finally Finish. Both ways of answering
 * share Conclude for the feedback and Record for diagnosis and history. Tasks, rewards, words and
 * fonts draw from the same generator, so the order of draws and reseedings determines what a
 * replay shows.
 */
#include "core/session/Session.h"

#include "core/diagnosis/Diagnosis.h"
#include "core/exercise/ExerciseKind.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/TaskTexts.h"
#include "core/history/HistoryRecorder.h"
#include "core/number/TextTools.h"
#include "core/platform/Clock.h"
#include "core/resultlog/LogLine.h"
#include "core/rewards/RewardTable.h"
#include "core/rewards/Stopwatch.h"
#include "core/session/AnswerRecords.h"

#include <ctime>
#include <utility>

namespace kommaflink {

namespace {

// The only kind answered with buttons: "<", "=", ">".
constexpr int32_t ComparisonButtonCount = 3;

} // namespace

SessionClock ProgramClock() {
    return SessionClock{[] { return start(); }, [](Random& random) { random.Seed(ClockSeed()); },
                        [](Random& random) { random.Seed(ClockSeed()); }, SessionClock::DefaultWallSeconds,
                        [] { return LocalTimeNow(); }};
}

int64_t SessionClock::DefaultWallSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

// The generator is held by reference and must outlive the session; the clock and font callbacks
// are moved in and owned.
Session::Session(Random& random, SessionClock clock, FontCount fontCount)
    : random_(random), clock_(std::move(clock)), fontCount_(std::move(fontCount)) {}

void Session::Start(ExerciseKind kind, int32_t level, bool negativeNumbers, const ScreenRoom& room) {
    state_.Kind = kind;
    state_.Level = level;
    state_.NegativeNumbers = negativeNumbers;
    state_.ScaleFactor = ScaleFactorForRoom(room);
    // Seeding happens before the first task is drawn, so the whole run follows from this seed up
    // to the first reward.
    clock_.SeedRun(random_);
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    state_.TotalThinkTime = 0.0;
    state_.PreviousKey.clear();
    // Makes the first MakeTaskIfNeeded of the run produce a task.
    state_.NeedNewTask = true;
    // Starts as true because Conclude shows the correction whenever it is false; otherwise an
    // empty first answer would reveal the solution.
    state_.LastAnswerRight = true;
    state_.AnswerButtonCount = LayoutOf(state_.Kind) == TaskLayout::Comparison ? ComparisonButtonCount : 0;
    ended_ = false;
    if (sink_ != nullptr) {
        sink_->RunStarted();
    }
}

bool Session::MakeTaskIfNeeded() {
    if (!state_.NeedNewTask) {
        return false;
    }
    // A foreign source only returns a task, so the bookkeeping that MakeNextTask does for
    // generated tasks has to be repeated here. The two branches must stay in step.
    if (source_) {
        state_.CurrentTask = source_(state_, random_);
        state_.PreviousKey = NoRepeatKey(state_.CurrentTask);
        state_.TaskMissed = false;
        state_.NeedNewTask = false;
    } else {
        MakeNextTask(state_, random_);
    }
    return true;
}

void Session::TaskShown() {
    // Wrong answers do not restart this tick, so later tries on the same task are also timed from
    // its first display.
    state_.TaskStartTick = clock_.Ticks();
    state_.NeedNewTask = false;
}

int32_t Session::ElapsedMs() const {
    return ElapsedTicks(clock_.Ticks(), state_.TaskStartTick);
}

AnswerOutcome Session::Answer(std::string_view typed) {
    // Taken before judging, because JudgeAnswer already changes the counts that Conclude compares.
    const int32_t countsBefore = state_.CorrectCount + state_.WrongCount;
    // Read before Conclude, so the recorded time leaves out the work of choosing feedback.
    const int32_t elapsedMs = ElapsedMs();
    AnswerOutcome outcome = Conclude(JudgeAnswer(state_, typed), countsBefore);
    Record(outcome, typed, elapsedMs);
    return outcome;
}

AnswerOutcome Session::AnswerClick(bool hit) {
    const int32_t countsBefore = state_.CorrectCount + state_.WrongCount;
    const int32_t elapsedMs = ElapsedMs();
    // A click has no text to compare, so its verdict goes straight to CountAnswer and skips
    // JudgeAnswer.
    AnswerOutcome outcome =
        Conclude(CountAnswer(state_, hit ? AnswerVerdict::Right : AnswerVerdict::Wrong), countsBefore);
    Record(outcome, hit ? "Klick: getroffen" : "Klick: daneben", elapsedMs);
    return outcome;
}

void Session::Record(AnswerOutcome& outcome, std::string_view typed, int32_t elapsedMs) {
    if (outcome.Verdict == AnswerVerdict::Empty) {
        return;
    }
    const bool right = outcome.Verdict == AnswerVerdict::Right;
    const bool clicked = LayoutOf(state_.CurrentTask.DrawnKind) == TaskLayout::NumberLineClick;
    // For a click, typed is only a fixed label and not a number, so there is nothing to diagnose.
    // Patterns of a typed answer are put in the outcome even when no sink is set.
    if (!right && !clicked) {
        outcome.Patterns = Diagnose(state_.CurrentTask, NormalizeAnswer(typed));
    }
    if (sink_ != nullptr) {
        sink_->Answered(MakeAnswerRecord(state_.CurrentTask, typed, right, elapsedMs, clock_.WallSeconds(),
                                         outcome.Patterns));
    }
}

// With a task limit of 10 and the tenth task missed, ten are counted but NeedNewTask is still
// false; the run goes on until that task is answered right.
bool Session::LimitReached() const {
    // A run of a fixed number of tasks ends when its last task is solved, not at a wrong answer.
    return RunLimitReached(state_) ||
           (taskLimit_ > 0 && state_.CorrectCount + state_.WrongCount >= taskLimit_ && state_.NeedNewTask);
}

AnswerOutcome Session::Conclude(AnswerVerdict verdict, int32_t countsBefore) {
    AnswerOutcome outcome;
    outcome.Verdict = verdict;
    // Stays false for an empty answer, for a repeated miss and for the right answer that follows a
    // miss.
    outcome.Counted = state_.CorrectCount + state_.WrongCount != countsBefore;
    if (outcome.Verdict == AnswerVerdict::Wrong) {
        outcome.Word = SorryWords[static_cast<size_t>(random_.Next(static_cast<int32_t>(SorryWords.size())))];
    } else if (outcome.Verdict == AnswerVerdict::Right) {
        // The reward is drawn first: it reseeds the generator, and the word and font follow from it.
        ChooseReward(outcome);
        // Drawn even when PraiseAfterMiss replaces the word, so this step uses up the generator
        // equally in both cases.
        const int32_t r = random_.Next(static_cast<int32_t>(PraiseWords.size()));
        outcome.Word = state_.TaskMissed ? PraiseAfterMiss : PraiseWords[static_cast<size_t>(r)];
        const int32_t fonts = fontCount_ ? fontCount_(outcome.Word) : 0;
        if (fonts > 0) {
            // Without a usable font nothing is drawn and FontIndex keeps its -1.
            outcome.FontIndex = random_.Next(fonts);
        }
        AddThinkTime(state_, ElapsedMs());
    }
    // Also after an empty answer: the correction comes back until the task is right.
    outcome.ShowCorrection = !state_.LastAnswerRight;
    if (outcome.ShowCorrection) {
        outcome.CorrectionText = std::string(CorrectionHeading) + "\r\r" + SolutionText(state_.CurrentTask);
    }
    // After Finish the limit is no longer reported, so a late answer cannot ask for the balance
    // again.
    outcome.LimitReached = !ended_ && LimitReached();
    return outcome;
}

void Session::ChooseReward(AnswerOutcome& outcome) {
    // Reseeding affects more than the reward: the draws for later tasks continue from this seed
    // too, until the next reseeding.
    clock_.SeedReward(random_);
    outcome.RewardRow = ChooseRewardRow(random_);
}

std::string_view Session::ButtonAnswer(int32_t buttonNumber) const {
    return LayoutOf(state_.Kind) == TaskLayout::Comparison ? ComparisonSign(buttonNumber)
                                                           : std::string_view();
}

RunSummary Session::Finish(std::string_view caption, std::string_view date, std::string_view decimalSeparator,
                           const LogConfig& config) {
    ended_ = true;
    RunSummary summary;
    // No right answer was timed: the open task's time stands for the run's think time.
    if (state_.TotalThinkTime == 0.0) {
        AddThinkTime(state_, ElapsedMs());
    }
    // Wrong answers count here as well; only a run without a single counted answer returns the
    // summary with HasBalance false.
    if (state_.CorrectCount + state_.WrongCount == 0) {
        return summary;
    }
    summary.HasBalance = true;
    summary.Title = BalanceTitle(caption);
    summary.Text = BalanceText(state_, date, decimalSeparator);
    // A run of tasks from another source is no run of its kind: the shared result log keeps to the kinds.
    if (!source_ && ShouldLogRun(config, state_.CorrectCount, state_.WrongCount)) {
        summary.Log = LogRun{clock_.Now ? clock_.Now() : std::tm{}, state_.CorrectCount, state_.WrongCount,
                             state_.TotalThinkTime, std::string(caption)};
    }
    return summary;
}

} // namespace kommaflink
