#pragma once
// One run of exercises and its rules: what an answer counts, which word and reward it earns,
// the think time, when the run ends, what the balance says and whether the run is logged.
// The window shows what a Session returns and decides nothing itself. Random and clock are
// passed in, so a test replays a run exactly.

#include "core/diagnosis/MistakePattern.h"
#include "core/exercise/Task.h"
#include "core/number/Random.h"
#include "core/resultlog/Config.h"
#include "core/resultlog/LogLine.h"
#include "core/session/RunRules.h"
#include "core/session/RunState.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

struct SessionClock {
    // Milliseconds of the think-time stopwatch (the program passes start()).
    std::function<int32_t()> Ticks;
    // Seeds the generator at the start of every run, and before every reward choice.
    std::function<void(Random&)> SeedRun;
    std::function<void(Random&)> SeedReward;
    // Seconds since 1970 (UTC), the time of an answer in the answer history.
    std::function<int64_t()> WallSeconds = DefaultWallSeconds;
    // The local time a finished run is logged with; none leaves it zero.
    std::function<std::tm()> Now;

    static int64_t DefaultWallSeconds();
};

class AnswerSink;

// Where a run's tasks come from instead of the task generator of its kind (the targeted practice):
// the next task for the run's state.
using TaskSource = std::function<Task(const RunState& state, Random& random)>;

// The program's clock: the monotonic stopwatch, a run seeded from the clock, a reward from the
// time of day in milliseconds, the local time.
SessionClock ProgramClock();

// How many fonts can show a praise word; the font choice draws among them.
using FontCount = std::function<int32_t(std::string_view word)>;

struct AnswerOutcome {
    AnswerVerdict Verdict = AnswerVerdict::Empty;
    bool Counted = false;   // the answer changed CorrectCount or WrongCount
    std::string Word;       // praise or regret word; empty for an empty answer
    int32_t FontIndex = -1; // index among the fonts that show Word; -1 keeps the font
    int32_t RewardRow = -1; // row of RewardAnimations(); -1 for no reward
    bool ShowCorrection = false;
    std::string CorrectionText;           // heading, two CRs and the solution, when ShowCorrection
    bool LimitReached = false;            // 50 right or 25 wrong: the window ends the run with the balance
    std::vector<MistakePattern> Patterns; // of a wrong typed answer, most specific first
};

struct RunSummary {
    bool HasBalance = false;   // false: nothing was answered, the window just closes
    std::string Title;         // the caption in double quotes
    std::string Text;          // five lines separated by CR
    std::optional<LogRun> Log; // the line for the result log; nothing when the run is not logged
};

class Session {
public:
    Session(Random& random, SessionClock clock, FontCount fontCount = {});

    // A new run of the kind at the level (1 … 4) chosen on the title window: resets what a run
    // resets and seeds the generator. room is what the screen the window is shown on offers; it
    // decides the scale (ScaleFactorForRoom), which the number-line tasks follow.
    void Start(ExerciseKind kind, int32_t level, bool negativeNumbers, const ScreenRoom& room);
    // The same on a screen of that height, with the default font and room to spare.
    void Start(ExerciseKind kind, int32_t level, bool negativeNumbers, int32_t screenHeight) {
        Start(kind, level, negativeNumbers, ScreenRoom{screenHeight});
    }

    // Every judged answer goes to the sink (none: nowhere). The sink must outlive the session.
    void SetAnswerSink(AnswerSink* sink) { sink_ = sink; }
    // The tasks of the following runs come from source (empty: the generator of the run's kind), and
    // a run ends after taskLimit counted tasks as well (0: only at the usual limits).
    void SetTaskSource(TaskSource source, int32_t taskLimit) {
        source_ = std::move(source);
        taskLimit_ = taskLimit;
    }
    bool HasTaskSource() const { return static_cast<bool>(source_); }

    // Makes the next task when one is needed; true when a new task was made.
    bool MakeTaskIfNeeded();
    // The new task is on screen: its think time starts now.
    void TaskShown();

    // Judges the typed text, counts it and chooses the word, the font and the reward.
    AnswerOutcome Answer(std::string_view typed);
    // The same for a click on the number line, which the click itself judged (NumberLineClick).
    AnswerOutcome AnswerClick(bool hit);
    // The current task is answered right and waits for the next one.
    bool TaskSolved() const { return state_.NeedNewTask; }

    // Ends the run (once): think time of the open task when none was timed, balance texts and
    // the log line when config logs the run (ShouldLogRun). caption is RunCaption's; date is the
    // system's short date; decimalSeparator its separator.
    RunSummary Finish(std::string_view caption, std::string_view date, std::string_view decimalSeparator,
                      const LogConfig& config);

    bool Ended() const { return ended_; }
    // The scale of the run's window: 1 or 1.28 as designed (ScaleFactorForScreen), another one
    // when the text is larger or the screen's free area smaller (ScaleFactorForRoom).
    double ScaleFactor() const { return state_.ScaleFactor; }
    // Comparison buttons of the run's kind ("<", "=", ">"), 0 for the others.
    int32_t AnswerButtonCount() const { return state_.AnswerButtonCount; }
    // The answer that button 1, 2 or 3 gives in the comparison kind; empty otherwise, and the
    // answer field keeps its text.
    std::string_view ButtonAnswer(int32_t buttonNumber) const;

    // The run as it stands, to show it; only the session changes it.
    const RunState& Run() const { return state_; }
    // Tests put a task or a start time in place by hand.
    RunState& RunForTests() { return state_; }

private:
    int32_t ElapsedMs() const;
    AnswerOutcome Conclude(AnswerVerdict verdict, int32_t countsBefore);
    void ChooseReward(AnswerOutcome& outcome);
    void Record(AnswerOutcome& outcome, std::string_view typed, int32_t elapsedMs);
    bool LimitReached() const;

    RunState state_;
    Random& random_;
    SessionClock clock_;
    FontCount fontCount_;
    bool ended_ = false;
    AnswerSink* sink_ = nullptr;
    TaskSource source_;
    int32_t taskLimit_ = 0;
};

} // namespace kommaflink
