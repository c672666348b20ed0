/*
 * Tests the rules of a run as plain functions, without a session, a clock or random numbers. Most
 * tests fill a RunState by hand; JudgeAnswer and AddThinkTime change its counts, flags and times,
 * and the average, the balance text and the run limit are worked out from those same fields. The
 * last tests cover the window scale, the width of one step in the balance strip and the signs of
 * the comparison buttons.
 */
#include "core/session/RunRules.h"

#include "core/exercise/generators/Basics.h"
#include "shown_task.h"

#include <gtest/gtest.h>

namespace kommaflink {
namespace {

// Builds a task whose correct answer is the given text: a comparison for one of the three signs,
// otherwise the sum 0 + answer. NeedNewTask starts as false so that a test can see JudgeAnswer set
// it.
RunState TaskWithAnswer(std::string_view answer) {
    RunState state;
    const bool sign = answer == "<" || answer == "=" || answer == ">";
    state.CurrentTask = sign ? ComparisonTask(answer) : SumTask("0", answer, answer);
    state.NeedNewTask = false;
    return state;
}

// One comma too many is cleaned away ("11,4,"), two are a wrong answer ("11,4,,").
TEST(JudgeAnswer, ComparesCanonicalForms) {
    struct Case {
        std::string_view correct, typed;
        AnswerVerdict verdict;
    };
    // Leading zeros and zeros at the end of the decimals do not matter, so 03,5 and 3,50 both
    // equal 3,5. A lone comma or minus sign has no digits but still counts as a wrong answer, not
    // as an empty one.
    const Case cases[] = {
        {"3,5", "3,5", AnswerVerdict::Right},    {"3,5", "3,50", AnswerVerdict::Right},
        {"3,5", "03,5", AnswerVerdict::Right},   {"3,5", "3", AnswerVerdict::Wrong},
        {"3,5", "35", AnswerVerdict::Wrong},     {"4,0", "4", AnswerVerdict::Right},
        {"-1,2", "-1,2", AnswerVerdict::Right},  {"-1,2", "1,2", AnswerVerdict::Wrong},
        {"<", "<", AnswerVerdict::Right},        {"<", "=", AnswerVerdict::Wrong},
        {"3,5", ",", AnswerVerdict::Wrong},      {"3,5", "-", AnswerVerdict::Wrong},
        {"11,4", "11,4,", AnswerVerdict::Right}, {"11,4", "11,4,,", AnswerVerdict::Wrong},
        {"5", "5,,", AnswerVerdict::Wrong},
    };
    for (const Case& c : cases) {
        // A new state for each case, because judging leaves counts and flags behind.
        RunState state = TaskWithAnswer(c.correct);
        EXPECT_EQ(JudgeAnswer(state, c.typed), c.verdict) << c.correct << " vs " << c.typed;
    }
}

TEST(JudgeAnswer, EmptyAnswerChangesNothing) {
    RunState state = TaskWithAnswer("3,5");
    EXPECT_EQ(JudgeAnswer(state, ""), AnswerVerdict::Empty);
    EXPECT_EQ(state.CorrectCount, 0);
    EXPECT_EQ(state.WrongCount, 0);
    EXPECT_FALSE(state.TaskMissed);
    EXPECT_FALSE(state.NeedNewTask);
    EXPECT_TRUE(state.LastAnswerRight);
}

TEST(JudgeAnswer, TaskCountsOnceWrongThoughMissedTwiceThenRight) {
    RunState state = TaskWithAnswer("2,5");
    EXPECT_EQ(JudgeAnswer(state, "2"), AnswerVerdict::Wrong);
    EXPECT_FALSE(state.LastAnswerRight);
    EXPECT_EQ(JudgeAnswer(state, "3"), AnswerVerdict::Wrong);
    // The first miss sets TaskMissed, and that flag keeps the second miss from being counted
    // again. It also keeps the right answer below out of CorrectCount.
    EXPECT_EQ(state.WrongCount, 1);
    EXPECT_TRUE(state.TaskMissed);
    EXPECT_FALSE(state.NeedNewTask);

    EXPECT_EQ(JudgeAnswer(state, "2,5"), AnswerVerdict::Right);
    EXPECT_EQ(state.WrongCount, 1);
    EXPECT_EQ(state.CorrectCount, 0);
    EXPECT_TRUE(state.LastAnswerRight);
    EXPECT_TRUE(state.NeedNewTask);
    // Still set: the praise is then "Jetzt stimmt es!"; the next task clears it.
    EXPECT_TRUE(state.TaskMissed);
}

// The divisor is CorrectCount, raised to 1 when it is 0, so a run without a right answer does not
// divide by zero. Three right answers with 5, 4 and 3 seconds give 12 / 3 = 4,00.
TEST(ThinkTime, AverageDividesByFirstTryRightAnswersAtLeastOne) {
    RunState state;
    EXPECT_EQ(AverageThinkTimeText(state, ","), "Durchschnittliche Bedenkzeit: 0,00 sec ");
    AddThinkTime(state, 7250); // a missed task, finally right: counted time, no right answer
    EXPECT_DOUBLE_EQ(state.LastThinkTime, 7.25);
    EXPECT_EQ(AverageThinkTimeText(state, ","), "Durchschnittliche Bedenkzeit: 7,25 sec ");

    state = RunState{};
    state.CorrectCount = 3;
    AddThinkTime(state, 5000);
    AddThinkTime(state, 4000);
    AddThinkTime(state, 3000);
    EXPECT_DOUBLE_EQ(state.TotalThinkTime, 12.0);
    EXPECT_EQ(AverageThinkTimeText(state, ","), "Durchschnittliche Bedenkzeit: 4,00 sec ");
    EXPECT_EQ(AverageThinkTimeText(state, "."), "Durchschnittliche Bedenkzeit: 4.00 sec ");
}

TEST(ThinkTime, TwoDecimalsRounded) {
    // The caller passes the decimal sign. Thousands are not grouped, as 1234,50 shows.
    EXPECT_EQ(FormatTwoDecimals(0.0, ","), "0,00");
    EXPECT_EQ(FormatTwoDecimals(2.0 / 3.0, ","), "0,67");
    EXPECT_EQ(FormatTwoDecimals(1234.5, ","), "1234,50");
}

TEST(Balance, FiveLinesSeparatedByCarriageReturns) {
    RunState state;
    state.CorrectCount = 3;
    state.WrongCount = 1;
    state.TotalThinkTime = 10.5;
    // The average is 10.5 / 3 = 3,50: the wrong task is not part of the divisor.
    EXPECT_EQ(BalanceText(state, "07.03.25", ","),
              "So hast du am 07.03.25 gerechnet:\r\r3 richtig gelöste Aufgaben\r1 falsch gelöste Aufgabe\r"
              "3,50 sec durchschnittliche Bedenkzeit");
    // One task in the singular, none and many in the plural.
    state.CorrectCount = 1;
    state.WrongCount = 0;
    EXPECT_NE(
        BalanceText(state, "07.03.25", ",").find("\r1 richtig gelöste Aufgabe\r0 falsch gelöste Aufgaben\r"),
        std::string::npos);
    EXPECT_EQ(BalanceTitle("einfache Plus-Aufgaben\r - gestartet im Profi-Level"),
              "\"einfache Plus-Aufgaben\r - gestartet im Profi-Level\"");
}

TEST(RunLimits, FiftyRightOrTwentyFiveWrong) {
    struct Case {
        int32_t right, wrong;
        bool ends;
    };
    // Either limit ends the run by itself, while 49 right with 24 wrong stays just below both.
    const Case cases[] = {{0, 0, false}, {49, 24, false}, {50, 0, true}, {0, 25, true}, {12, 25, true}};
    for (const Case& c : cases) {
        RunState state;
        state.CorrectCount = c.right;
        state.WrongCount = c.wrong;
        EXPECT_EQ(RunLimitReached(state), c.ends) << c.right << "/" << c.wrong;
    }
    // This follows from the strip width used in the next test: at scale 1.0 it is 730 - 6 = 724,
    // and (724 - 164 - 7) / 50 gives 11 whole pixels. At 1.28 it is 934 - 6 = 928, which gives 15.
    EXPECT_EQ(ScaleStep(1.0), 11);
    EXPECT_EQ(ScaleStep(1.28), 15);
    // The larger window from 601 pixels of screen height on.
    EXPECT_EQ(ScaleFactorForScreen(600), 1.0);
    EXPECT_EQ(ScaleFactorForScreen(601), 1.28);
    EXPECT_EQ(ScaleFactorForScreen(0), 1.0);
}

// The designed scale unless the text is larger or the free area smaller; the balance strip then
// takes as many pixels per answer as let its 50th bar end inside the strip.
TEST(RunRules, ScaleFollowsTextAndRoom) {
    struct Case {
        ScreenRoom room;
        double scale;
    };
    // The third number is an upper bound for the scale, and 0.0 sets none. Height 1080 gives 1.28,
    // and text scale 1.5 raises it to 1.92; at height 768 the same 1.92 is cut to 1.38. Text below
    // normal size does not shrink the scale.
    const Case cases[] = {
        {{768, 1.0, 0.0}, 1.28},  {{600, 1.0, 0.0}, 1.0},     {{768, 1.0, 1.5}, 1.28}, // room to spare
        {{768, 1.0, 1.18}, 1.18}, {{540, 1.0, 0.907}, 0.907},                          // too small a screen
        {{768, 0.8, 0.0}, 1.28},                                                       // small text: designed
        {{1080, 1.5, 0.0}, 1.92}, {{768, 1.5, 1.38}, 1.38},                            // large text, capped
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ScaleFactorForRoom(c.room), c.scale) << c.room.Height << " " << c.room.TextScale;
    }
    for (const double scale : {0.7, 0.907, 1.18, 1.92}) {
        const int32_t step = ScaleStep(scale);
        const int32_t stripWidth = RoundHalfEven(730 * scale) - 6;
        // The step must be the largest that fits. At scale 0.7 the strip is 511 - 6 = 505 wide:
        // step 6 ends at 164 + 300 + 7 = 471, while step 7 would end at 521.
        EXPECT_LE(164 + 50 * step + 7, stripWidth) << scale;
        EXPECT_GT(164 + 50 * (step + 1) + 7, stripWidth) << scale;
    }
}

TEST(ComparisonButtons, NumberGivesSign) {
    EXPECT_EQ(ComparisonSign(1), "<");
    EXPECT_EQ(ComparisonSign(2), "=");
    EXPECT_EQ(ComparisonSign(3), ">");
    // A number outside 1 to 3 gives an empty text instead of a sign.
    EXPECT_EQ(ComparisonSign(4), "");
}

} // namespace
} // namespace kommaflink
