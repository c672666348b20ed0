// What a run reports to the answer history, and runs whose tasks come from another source (the
// targeted practice) with a fixed number of tasks.

#include "core/history/HistoryRecorder.h"
#include "core/session/AnswerRecords.h"
#include "core/session/Session.h"
#include "shown_task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kommaflink {
namespace {

// Keeps what the session reports: how many runs began, and the judged answers in the order they
// came.
struct RecordingSink : AnswerSink {
    int32_t runs = 0;
    std::vector<AnswerRecord> answers;
    void RunStarted() override { ++runs; }
    void Answered(AnswerRecord answer) override { answers.push_back(std::move(answer)); }
};

// The session is declared after random, now and sink because it is built from the first and its
// clock reads now through this; members are initialised in order of declaration. The lambda holds
// the fixture's address, so a fixture must stay where it was built. state refers to the session's
// own run, so writing to it changes what the session sees.
struct RecordingFixture {
    Random random;
    int32_t now = 1000;
    RecordingSink sink;
    Session session{random, SessionClock{[this] { return now; },
                                         [](Random& r) { r.Seed(7); },
                                         [](Random& r) { r.Seed(9); },
                                         [] { return int64_t{1'800'000'000}; },
                                         {}}};
    RunState& state = session.RunForTests();

    // Puts a ready-made task in place of a generated one. TaskShown starts the think time at the
    // current value of now, so a test moves the clock after this call to let time pass.
    void Show(Task task) {
        state.CurrentTask = std::move(task);
        state.TaskMissed = false;
        session.TaskShown();
    }
};

TEST(SessionRecording, EveryJudgedAnswerIsRecordedWithItsPatternsAndThinkTime) {
    RecordingFixture f;
    // Set before Start, so the sink also hears that the run began.
    f.session.SetAnswerSink(&f.sink);
    f.session.Start(ExerciseKind::PlusSimple, 1, false, 600);
    f.Show(SumTask("5,4", "6,13", "11,53"));
    f.now += 2500;
    // 11,17 comes from adding both sides of the comma separately: 5 + 6 = 11 and 4 + 13 = 17. The
    // correct sum is 11,53.
    const AnswerOutcome wrong = f.session.Answer("11,17");
    f.session.Answer(""); // not judged: not recorded
    f.now += 1000;
    f.session.Answer("11,530");

    EXPECT_EQ(f.sink.runs, 1);
    ASSERT_EQ(f.sink.answers.size(), 2U);
    const AnswerRecord& first = f.sink.answers[0];
    EXPECT_EQ(first.Time, 1'800'000'000);
    EXPECT_EQ(first.Kind, 101);
    EXPECT_EQ(first.Task, "5,4 + 6,13 = __");
    EXPECT_EQ(first.Answer, "11,17");
    EXPECT_FALSE(first.Right);
    EXPECT_EQ(first.ThinkMs, 2500);
    EXPECT_EQ(first.Patterns, std::vector<std::string>{"comma-separates"});
    ASSERT_EQ(wrong.Patterns.size(), 1U);
    EXPECT_EQ(wrong.Patterns[0], MistakePattern::CommaSeparates);

    const AnswerRecord& second = f.sink.answers[1];
    EXPECT_TRUE(second.Right);
    // The record keeps the answer as typed, trailing zero included, although judging treats it as
    // equal to 11,53.
    EXPECT_EQ(second.Answer, "11,530");
    EXPECT_EQ(second.ThinkMs, 3500); // from the task's start, the wrong try included
    EXPECT_TRUE(second.Patterns.empty());
}

// The patterns are worked out for the outcome itself, so they do not depend on anyone recording
// them.
TEST(SessionRecording, WithoutASinkTheOutcomeStillNamesThePatterns) {
    RecordingFixture f;
    f.session.Start(ExerciseKind::PlusSimple, 1, false, 600);
    f.Show(ComparisonTask("<"));
    EXPECT_TRUE(f.session.Answer(">").Patterns.empty()); // 0,2 ? 0,3: no pattern predicts ">"
    f.Show(SumTask("3,4", "1,25", "4,65"));
    // Written flush right without their commas, 34 + 125 = 159: the tenths of one number were
    // added to the hundredths of the other.
    const AnswerOutcome outcome = f.session.Answer("1,59");
    ASSERT_FALSE(outcome.Patterns.empty());
    EXPECT_EQ(outcome.Patterns[0], MistakePattern::PlacesMisaligned);
}

// One task for each way of showing it. The 1 in the rounding task selects "Zehntel", and the
// leading 0 of the fraction does not appear in its text.
TEST(SessionRecording, TasksAsShownOfEveryLayout) {
    Task rounding;
    rounding.DrawnKind = ExerciseKind::RoundMixed;
    rounding.Content = RoundingData{ParseDecimal("3,456"), 1};
    Task fraction;
    fraction.DrawnKind = ExerciseKind::FractionToDecimal;
    fraction.Content = FractionData{FractionPicture{0, 3, 100}};
    Task comparison;
    comparison.DrawnKind = ExerciseKind::Comparison;
    comparison.Content = ComparisonData{ParseDecimal("2,35"), ParseDecimal("2,5")};
    const struct {
        Task task;
        std::string shown;
    } cases[] = {
        {SumTask("5,4", "6,13", "11,53"), "5,4 + 6,13 = __"},
        {comparison, "2,35 ? 2,5"},
        {rounding, "Runde auf Zehntel: 3,456"},
        {fraction, "Schreibe den Bruch als Dezimalzahl!: 3/100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaskAsShown(c.task), c.shown);
    }
}

TEST(SessionRecording, ATaskSourceFeedsTheRunAndItEndsWhenItsLastTaskIsSolved) {
    RecordingFixture f;
    // Counts the calls of the source, which shows when a task is really made and when the open one
    // is kept.
    int32_t made = 0;
    f.session.SetTaskSource(
        [&made](const RunState&, Random&) {
            ++made;
            return SumTask("5,4", "6,13", "11,53");
        },
        2);
    f.session.Start(ExerciseKind::PlusSimple, 1, false, 600);
    ASSERT_TRUE(f.session.MakeTaskIfNeeded());
    EXPECT_EQ(made, 1);
    f.session.TaskShown();
    EXPECT_FALSE(f.session.Answer("11,53").LimitReached);
    ASSERT_TRUE(f.session.MakeTaskIfNeeded());
    f.session.TaskShown();
    // The second and last task: a wrong answer leaves it open, the run goes on until it is solved.
    EXPECT_FALSE(f.session.Answer("11,17").LimitReached);
    EXPECT_TRUE(f.session.Answer("11,53").LimitReached);
    // Three answers but two tasks: the wrong answer did not ask the source for another one.
    EXPECT_EQ(made, 2);

    // Without a source the kind's own generator makes the tasks again and only the usual limits hold.
    f.session.SetTaskSource({}, 0);
    f.session.Start(ExerciseKind::PlusSimple, 1, false, 600);
    f.session.MakeTaskIfNeeded();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(f.state.CurrentTask.DrawnKind, f.state.Kind);
}

} // namespace
} // namespace kommaflink
