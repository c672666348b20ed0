/*
 * Drives whole runs through Session: Start, a task shown, answers, then Finish with its summary
 * and optional log line. The fixture replaces time, seeds and the font count with fixed values, so
 * a test can repeat the expected draws on a Random of its own and compare them with the outcome.
 * Most tests place a known task directly in the run state; the last one lets the real generator
 * make them. The order of calls matters, as the think time runs from TaskShown and Finish marks
 * the run as ended.
 */
#include "core/session/Session.h"
#include "shown_task.h"

#include "core/exercise/ExerciseKind.h"
#include "core/rewards/RewardTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kommaflink {
namespace {

// A run with a hand-set clock and fixed seeds, so every draw can be replayed.
struct SessionFixture {
    // Two seeds keep the draws apart: the regret word after a miss follows from RunSeed, while
    // reward, praise word and font after a right answer follow from RewardSeed.
    static constexpr uint64_t RunSeed = 7;
    static constexpr uint64_t RewardSeed = 1234;

    // random, now and fonts stand before session because its constructor receives random and
    // lambdas that read the other two through this. Tests may change now and fonts at any time,
    // since the lambdas read them anew at each call.
    Random random;
    int32_t now = 1000;
    int32_t fonts = 5;
    Session session{random,
                    SessionClock{[this] { return now; }, [](Random& r) { r.Seed(RunSeed); },
                                 [](Random& r) { r.Seed(RewardSeed); }, SessionClock::DefaultWallSeconds,
                                 [] {
                                     // The local time is fixed at 14:05, which the log test
                                     // expects as the end of the run. The braces set all other
                                     // fields to zero.
                                     std::tm t{};
                                     t.tm_hour = 14;
                                     t.tm_min = 5;
                                     return t;
                                 }},
                    [this](std::string_view) { return fonts; }};
    // A reference into the session, not a copy: tests use it both to prepare a run and to read its
    // counts.
    RunState& state = session.RunForTests();

    // A run of the plus kind at the beginner level on a small screen.
    void StartPlus() { session.Start(ExerciseKind::PlusSimple, 1, false, 600); }

    // A task with a known answer, shown at the current time.
    void SetTask(Task task) {
        // Clearing TaskMissed matters because a mark left from the previous task would keep the
        // next answer from being counted. TaskShown comes last and takes the start time from now,
        // so a test sets the clock before calling this.
        state.CurrentTask = std::move(task);
        state.TaskMissed = false;
        state.NeedNewTask = true;
        session.TaskShown();
    }
};

// Logging switched on, with the number of answered tasks from which a run is logged.
LogConfig LoggingFrom(int32_t minimum) {
    LogConfig config;
    config.LogDirectory = "/tmp/";
    config.LogEnabled = true;
    config.MinimumLogCount = minimum;
    return config;
}

TEST(Session, RightAnswerDrawsRewardThenWordThenFontFromTheRewardSeed) {
    SessionFixture f;
    f.StartPlus();
    f.SetTask(SumTask("2", "1,5", "3,5"));
    const AnswerOutcome outcome = f.session.Answer("3,50");

    // Repeats the draws on a fresh generator with the same seed. Order and ranges must match the
    // session's: row, then word out of 21, then font. A draw added, dropped or moved would shift
    // all later ones.
    Random replay(SessionFixture::RewardSeed);
    const int32_t row = ChooseRewardRow(replay);
    const std::string_view word = PraiseWords[static_cast<size_t>(replay.Next(21))];
    const int32_t font = replay.Next(f.fonts);

    EXPECT_EQ(outcome.Verdict, AnswerVerdict::Right);
    EXPECT_TRUE(outcome.Counted);
    EXPECT_EQ(outcome.RewardRow, row);
    EXPECT_EQ(outcome.Word, word);
    EXPECT_EQ(outcome.FontIndex, font);
    EXPECT_FALSE(outcome.ShowCorrection);
}

TEST(Session, WrongAnswerDrawsARegretWordFromTheRunSeedAndNoReward) {
    SessionFixture f;
    f.StartPlus();
    f.SetTask(SumTask("2", "1,5", "3,5"));
    const AnswerOutcome outcome = f.session.Answer("3");

    // The task was set by hand, so nothing was drawn between Start and the answer, and the regret
    // word is the first number of the run seed.
    Random replay(SessionFixture::RunSeed);
    EXPECT_EQ(outcome.Verdict, AnswerVerdict::Wrong);
    EXPECT_EQ(outcome.Word, SorryWords[static_cast<size_t>(replay.Next(16))]);
    // Here -1 means that there is no reward and no change of font.
    EXPECT_EQ(outcome.RewardRow, -1);
    EXPECT_EQ(outcome.FontIndex, -1);
    EXPECT_TRUE(outcome.ShowCorrection);
    EXPECT_EQ(outcome.CorrectionText, "So wird die Aufgabe richtig gelöst:\r\r2 + 1,5 = 3,5");
}

// One task answered in steps: what each answer counts, shows and leaves for the next one.
TEST(Session, AnswersOfOneTaskInTurn) {
    // right and wrong are the totals of the run after the step, not what the step added.
    struct Step {
        std::string_view typed;
        AnswerVerdict verdict;
        bool counted;
        bool correction;
        int32_t right, wrong;
    };
    const std::vector<std::vector<Step>> runs = {
        // Empty at first: nothing happens, no correction.
        {{"", AnswerVerdict::Empty, false, false, 0, 0}, {"3,5", AnswerVerdict::Right, true, false, 1, 0}},
        // Missed twice, counted once; an empty answer brings the correction back; then right, not counted.
        {{"3", AnswerVerdict::Wrong, true, true, 0, 1},
         {"4", AnswerVerdict::Wrong, false, true, 0, 1},
         {"", AnswerVerdict::Empty, false, true, 0, 1},
         {"03,5", AnswerVerdict::Right, false, false, 0, 1}},
    };
    for (size_t run = 0; run < runs.size(); ++run) {
        // Each sequence gets a run of its own, so the totals start at 0 again.
        SessionFixture f;
        f.StartPlus();
        f.SetTask(SumTask("2", "1,5", "3,5"));
        for (const Step& step : runs[run]) {
            const AnswerOutcome outcome = f.session.Answer(step.typed);
            SCOPED_TRACE("run " + std::to_string(run) + ", typed '" + std::string(step.typed) + "'");
            EXPECT_EQ(outcome.Verdict, step.verdict);
            EXPECT_EQ(outcome.Counted, step.counted);
            EXPECT_EQ(outcome.ShowCorrection, step.correction);
            // Every judged answer brings a word, praise or regret; an empty one brings none, even
            // when the correction is shown again.
            EXPECT_EQ(outcome.Word.empty(), step.verdict == AnswerVerdict::Empty);
            EXPECT_EQ(f.state.CorrectCount, step.right);
            EXPECT_EQ(f.state.WrongCount, step.wrong);
        }
    }
}

TEST(Session, RightAfterAMissPraisesWithTheFixedWordButStillDrawsTheSameNumbers) {
    SessionFixture f;
    f.StartPlus();
    f.SetTask(SumTask("2", "1,5", "3,5"));
    // This miss draws a regret word first. The replay below still begins at the start of the
    // reward seed, so the right answer must seed again before it draws.
    f.session.Answer("3");
    const AnswerOutcome outcome = f.session.Answer("3,5");

    Random replay(SessionFixture::RewardSeed);
    const int32_t row = ChooseRewardRow(replay);
    replay.Next(21); // the praise word is drawn, and then not used
    EXPECT_EQ(outcome.Word, PraiseAfterMiss);
    EXPECT_EQ(outcome.RewardRow, row);
    // The font is the third draw. Leaving out the unused praise word would give the font a
    // different number.
    EXPECT_EQ(outcome.FontIndex, replay.Next(f.fonts));
}

TEST(Session, WithoutAFontThatShowsTheWordTheFontStays) {
    SessionFixture f;
    // With no usable font there is no index to choose from, and the outcome reports -1.
    f.fonts = 0;
    f.StartPlus();
    f.SetTask(SumTask("0", "1", "1"));
    EXPECT_EQ(f.session.Answer("1").FontIndex, -1);
}

TEST(Session, ThinkTimeRunsFromTheTaskShownToTheRightAnswerWrongAttemptsIncluded) {
    SessionFixture f;
    f.StartPlus();
    f.now = 10'000;
    f.SetTask(SumTask("0", "1", "1"));
    f.now = 12'000;
    f.session.Answer("2");
    f.now = 14'500;
    f.session.Answer("1");
    // 14'500 - 10'000 = 4'500 milliseconds: the wrong try at 12'000 neither stops nor restarts the
    // time.
    EXPECT_DOUBLE_EQ(f.state.LastThinkTime, 4.5);
    EXPECT_DOUBLE_EQ(f.state.TotalThinkTime, 4.5);
    // The stopwatch counter wraps without harm.
    f.now = -2'147'483'000;
    f.SetTask(SumTask("0", "1", "1"));
    f.now += 1'500;
    f.session.Answer("1");
    // The 4.5 seconds of the first task plus 1.5 of this one; the total runs on across tasks.
    EXPECT_DOUBLE_EQ(f.state.TotalThinkTime, 6.0);
}

TEST(Session, RunEndsAtFiftyRightOrTwentyFiveWrong) {
    struct Case {
        std::string_view typed;
        int32_t answers;
    };
    // The correct answer is 1, so the first case reaches the limit of 50 right tasks and the
    // second that of 25 wrong ones.
    for (const Case c : {Case{"1", 50}, Case{"2", 25}}) {
        SessionFixture f;
        f.StartPlus();
        for (int32_t i = 1; i <= c.answers; ++i) {
            // A fresh task for every answer, since a second miss on the same task would not count
            // and the limit would not be reached.
            f.SetTask(SumTask("0", "1", "1"));
            const AnswerOutcome outcome = f.session.Answer(c.typed);
            EXPECT_EQ(outcome.LimitReached, i == c.answers) << c.typed << " answer " << i;
        }
        f.session.Finish("Plus", "1.2.2026", ",", LogConfig{});
        EXPECT_TRUE(f.session.Ended());
        // A run ends once: an answer after the end (a key still queued) does not end it again.
        f.SetTask(SumTask("0", "1", "1"));
        // The counts are still at the limit here; it is the ended run that keeps LimitReached from
        // being reported again.
        EXPECT_FALSE(f.session.Answer(c.typed).LimitReached);
    }
}

TEST(Session, FinishWithoutAnswersHasNoBalanceAndNoLogLine) {
    SessionFixture f;
    f.StartPlus();
    f.SetTask(SumTask("0", "1", "1"));
    // A minimum of 0 would let a run of any length through, so the missing log line is due to
    // there being no answers at all.
    const RunSummary summary = f.session.Finish("Plus", "1.2.2026", ",", LoggingFrom(0));
    EXPECT_FALSE(summary.HasBalance);
    EXPECT_FALSE(summary.Log.has_value());
    EXPECT_TRUE(f.session.Ended());
}

TEST(Session, FinishGivesTheBalanceAndTimesTheOpenTaskWhenNothingWasTimed) {
    SessionFixture f;
    f.StartPlus();
    f.now = 0;
    f.SetTask(SumTask("0", "1", "1"));
    f.session.Answer("2");
    f.now = 3'000;
    // Only a wrong answer was given, so no think time has been added yet. Finish then times the
    // open task, 3'000 - 0 milliseconds, and the average divides these 3 seconds by at least one:
    // 3,00.
    const RunSummary summary = f.session.Finish("Plus\r - gestartet im Profi-Level", "1.2.2026", ",", {});
    EXPECT_TRUE(summary.HasBalance);
    EXPECT_EQ(summary.Title, "\"Plus\r - gestartet im Profi-Level\"");
    EXPECT_EQ(summary.Text, "So hast du am 1.2.2026 gerechnet:\r\r0 richtig gelöste Aufgaben\r"
                            "1 falsch gelöste Aufgabe\r3,00 sec durchschnittliche Bedenkzeit");
}

TEST(Session, FinishKeepsTheThinkTimeOfTimedAnswers) {
    SessionFixture f;
    f.StartPlus();
    f.now = 0;
    f.SetTask(SumTask("0", "1", "1"));
    f.now = 2'000;
    f.session.Answer("1");
    // The clock moves on a long way before Finish. Since the right answer already left a time,
    // nothing is added and the total stays at 2 seconds.
    f.now = 60'000;
    f.session.Finish("Plus", "1.2.2026", ".", {});
    EXPECT_DOUBLE_EQ(f.state.TotalThinkTime, 2.0);
}

TEST(Session, FinishLogsWhenLoggingIsOnAndTheRunIsLongEnough) {
    struct Case {
        bool enabled;
        int32_t minimum;
        int32_t answers;
        bool logged;
    };
    // The minimum itself is enough: three answers pass a minimum of 3, two do not. Right and wrong
    // tasks count together, and with logging off the length of the run does not matter.
    const Case cases[] = {{true, 3, 3, true}, {true, 3, 2, false}, {false, 0, 3, false}, {true, 0, 1, true}};
    for (const Case& c : cases) {
        SessionFixture f;
        f.StartPlus();
        for (int32_t i = 0; i < c.answers; ++i) {
            f.SetTask(SumTask("0", "1", "1"));
            // Answers alternate, starting with a right one, so three of them make two right and
            // one wrong. That is the rounding up and down in the expected counts below.
            f.session.Answer(i % 2 == 0 ? "1" : "2");
        }
        LogConfig config = LoggingFrom(c.minimum);
        config.LogEnabled = c.enabled;
        const RunSummary summary =
            f.session.Finish("Plus\r - gestartet im Profi-Level", "1.2.2026", ",", config);
        ASSERT_EQ(summary.Log.has_value(), c.logged) << c.enabled << " " << c.minimum << " " << c.answers;
        if (summary.Log) {
            // The line keeps the caption as given and the clock's time of the end.
            EXPECT_EQ(summary.Log->Caption, "Plus\r - gestartet im Profi-Level");
            EXPECT_EQ(summary.Log->CorrectCount, (c.answers + 1) / 2);
            EXPECT_EQ(summary.Log->WrongCount, c.answers / 2);
            EXPECT_DOUBLE_EQ(summary.Log->TotalThinkTime, f.state.TotalThinkTime);
            EXPECT_EQ(summary.Log->EndTime.tm_hour, 14);
            EXPECT_EQ(summary.Log->EndTime.tm_min, 5);
        }
    }
}

TEST(Session, StartResetsTheRunAndTakesTheChoicesOfTheTitleWindow) {
    struct Case {
        int32_t kind;
        int32_t buttons;
        int32_t screenHeight;
        double scale;
    };
    // Kind 520 offers three answer buttons and 101 none. The screen heights lie on both sides of
    // the step from 600 to 601 pixels, where the scale changes.
    for (const Case c : {Case{520, 3, 600, 1.0}, Case{101, 0, 601, 1.28}}) {
        SessionFixture f;
        // Leftovers of an earlier run, each different from its starting value, so that a field
        // Start forgets to reset shows up.
        f.state.CorrectCount = 7;
        f.state.WrongCount = 4;
        f.state.TotalThinkTime = 9.5;
        f.state.PreviousKey = "3,5 + 1";
        f.state.NeedNewTask = false;
        f.state.LastAnswerRight = false;
        // Ends the run first, so the check of Ended() below proves that Start opens it again.
        f.session.Finish("Plus", "", ",", {});
        // KindOfCode gives an optional value; reading it directly requires a code that exists, as
        // both codes here do.
        f.session.Start(*KindOfCode(c.kind), 3, true, c.screenHeight);
        EXPECT_EQ(f.state.CorrectCount, 0);
        EXPECT_EQ(f.state.WrongCount, 0);
        EXPECT_EQ(f.state.TotalThinkTime, 0.0);
        EXPECT_TRUE(f.state.PreviousKey.empty());
        EXPECT_TRUE(f.state.NeedNewTask);
        EXPECT_TRUE(f.state.LastAnswerRight);
        EXPECT_FALSE(f.session.Ended());
        EXPECT_EQ(f.session.AnswerButtonCount(), c.buttons);
        EXPECT_EQ(f.state.Level, 3);
        EXPECT_TRUE(f.state.NegativeNumbers);
        EXPECT_EQ(CodeOf(f.state.Kind), c.kind);
        EXPECT_EQ(f.session.ScaleFactor(), c.scale);
    }
}

TEST(Session, ButtonsAnswerOnlyInTheComparisonKind) {
    struct Case {
        int32_t kind, button;
        std::string_view answer;
    };
    // Buttons count from 1. Numbers outside 1 to 3 give an empty text, and so does button 1 in a
    // kind without buttons.
    const Case cases[] = {{520, 1, "<"}, {520, 2, "="}, {520, 3, ">"},
                          {520, 0, ""},  {520, 4, ""},  {101, 1, ""}};
    for (const Case& c : cases) {
        SessionFixture f;
        f.session.Start(*KindOfCode(c.kind), 1, false, 600);
        EXPECT_EQ(f.session.ButtonAnswer(c.button), c.answer) << c.kind << " button " << c.button;
    }
}

// A whole run with the real task generator: the same seeds give the same tasks and outcomes.
TEST(Session, SeededRunReplaysExactly) {
    // Plays one complete run on a new fixture and returns everything it showed, so two runs can be
    // compared as lists.
    const auto play = [](int32_t kind) {
        SessionFixture f;
        f.session.Start(*KindOfCode(kind), 1, false, 600);
        std::vector<std::string> seen;
        bool ended = false;
        // The bound of 100 only stops a run that never ends. With every fourth task missed, 67
        // tasks are needed: 17 are missed and 50 are right at the first try, while 17 wrong stays
        // below the limit of 25.
        for (int32_t i = 0; i < 100 && !ended; ++i) {
            EXPECT_TRUE(f.session.MakeTaskIfNeeded());
            f.session.TaskShown();
            EXPECT_FALSE(f.session.MakeTaskIfNeeded()); // the task stays until it is right
            // Every fourth task is missed once first.
            if (i % 4 == 0) {
                // The miss is listed as well, because its regret word is drawn too and must
                // repeat.
                seen.push_back(f.session.Answer("999999").Word);
            }
            const AnswerOutcome outcome = f.session.Answer(Shown(f.state.CurrentTask).CorrectAnswer);
            EXPECT_EQ(outcome.Verdict, AnswerVerdict::Right);
            ended = outcome.LimitReached;
            // CurrentTask is still the solved task here, as the next one is not made before
            // MakeTaskIfNeeded is called again.
            seen.push_back(Shown(f.state.CurrentTask).LeftText + "|" +
                           Shown(f.state.CurrentTask).CorrectAnswer + "|" + outcome.Word + "|" +
                           std::to_string(outcome.RewardRow) + "|" + std::to_string(outcome.FontIndex));
        }
        EXPECT_TRUE(ended);
        // The missed tasks were solved in the end but are not among the 50.
        EXPECT_EQ(f.state.CorrectCount, 50);
        return seen;
    };
    for (const int32_t kind : {101, 520, 609}) {
        const std::vector<std::string> first = play(kind);
        EXPECT_EQ(first, play(kind)) << "kind " << kind;
        // Guards against two short lists that happen to be equal: 67 tasks and 17 misses make 84
        // entries.
        EXPECT_GT(first.size(), 66u);
    }
}

} // namespace
} // namespace kommaflink
