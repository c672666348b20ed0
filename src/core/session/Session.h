#pragma once
// One run of exercises and its rules: what an answer counts, which word and reward it earns,
// the think time, when the run ends, what the balance says and whether the run is logged.
// The window shows what a Session returns and decides nothing itself. Random and clock are
// passed in, so a test replays a run exactly.

#include "core/diagnosis/MistakePattern.h"
#include "core/exercise/Task.h"
#include "core/number/Random.h"
#include "core/resultlog/Config.h"
#include "core/session/RunRules.h"
#include "core/session/RunState.h"

#include <cstdint>
#include <functional>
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

    static int64_t DefaultWallSeconds();
};

class AnswerSink;

// Where a run's tasks come from instead of the task generator of its kind (the targeted practice):
// the next task for the run's state.
using TaskSource = std::function<Task(const RunState& state, Random& random)>;

// The program's clock: the monotonic stopwatch, a run seeded from the clock, a reward from the
// time of day in milliseconds.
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
    bool LimitReached = false;            // 50 right or 25 wrong: the run ends at the next refresh
    std::vector<MistakePattern> Patterns; // of a wrong typed answer, most specific first
};

struct RunSummary {
    bool HasBalance = false; // false: nothing was answered, the window just closes
    std::string Title;       // the caption in double quotes
    std::string Text;        // five lines separated by CR
    bool Logged = false;     // the run's line goes to the result log
};

class Session {
public:
    Session(RunState& state, Random& random, SessionClock clock, FontCount fontCount = {});

    // Resets what a run resets and seeds the generator. Kind and level stay as chosen.
    void Start();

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

    // The run has reached 50 right or 25 wrong and has not been ended yet.
    bool ShouldEnd() const;

    // Ends the run (once): think time of the open task when none was timed, balance texts and
    // whether the run is logged. date is the system's short date; decimalSeparator its separator.
    RunSummary Finish(std::string_view caption, std::string_view date, std::string_view decimalSeparator,
                      const LogConfig& config);

    bool Ended() const { return ended_; }
    // Comparison buttons of the run's kind ("<", "=", ">"), 0 for the others.
    int32_t AnswerButtonCount() const { return state_.AnswerButtonCount; }
    // The answer that button 1, 2 or 3 gives in the comparison kind; empty otherwise, and the
    // answer field keeps its text.
    std::string_view ButtonAnswer(int32_t buttonNumber) const;

    RunState& State() { return state_; }
    const RunState& State() const { return state_; }

private:
    int32_t ElapsedMs() const;
    AnswerOutcome Conclude(AnswerVerdict verdict, int32_t countsBefore);
    void ChooseReward(AnswerOutcome& outcome);
    void Record(AnswerOutcome& outcome, std::string_view typed, int32_t elapsedMs);
    bool LimitReached() const;

    RunState& state_;
    Random& random_;
    SessionClock clock_;
    FontCount fontCount_;
    bool ended_ = false;
    AnswerSink* sink_ = nullptr;
    TaskSource source_;
    int32_t taskLimit_ = 0;
};

} // namespace kommaflink
