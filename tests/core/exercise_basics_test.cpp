// Number line, rounding, place value and fraction tasks: the rules every generated task obeys,
// checked over many seeds, and the worked examples of each kind.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/TaskGenerator.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/Decimal.h"
#include "core/number/TextTools.h"
#include "shown_task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kommaflink {
namespace {

using ::testing::AnyOfArray;
using ::testing::ElementsAreArray;

// Calls the generators for number line, rounding, place value and fraction tasks directly and
// compares what the tasks show with results worked out here by separate integer arithmetic.
// MakeGeneratorRun prepares a request and a task, Generate fills in the content, and only then can
// LineOf, FractionOf or Shown read it. ForManyTasks repeats this for 2000 seeds with 5 tasks each,
// so a rule is checked on 10000 tasks and a share can be measured with a narrow tolerance. Tables
// of worked examples cover the helpers for labels, clicks, rounding and fraction answers.
constexpr int kSeeds = 2000; // tasks per rule check: kSeeds × kTasksPerSeed
// Several tasks come from one Random, so tasks drawn after a seed's first one are checked as well.
constexpr int kTasksPerSeed = 5;

// One generator's inputs and its output, for calling a generator directly.
struct GeneratorRun {
    TaskRequest request;
    Task task;
};

// The code must belong to an existing kind, because the result of KindOfCode is dereferenced
// without a test. The drawn kind is copied from the request, as no kind is drawn here. The content
// keeps its default until Generate runs.
GeneratorRun MakeGeneratorRun(int32_t code, int32_t taskLevel = 1, double scale = 1.0) {
    GeneratorRun run;
    run.request.Kind = *KindOfCode(code);
    run.request.ScaleFactor = scale;
    run.task.DrawnKind = run.request.Kind;
    run.task.TaskLevel = taskLevel;
    return run;
}

// Runs one generator on the run's request and task level.
void Generate(GeneratorRun& run, GenerateTask generate, Random& random) {
    // The level is read from the task and not from the request, so it has to be set before this
    // call.
    run.task.Content = generate(run.request, run.task.TaskLevel, random);
}

// Calls make(random) for every task of every seed.
template <typename Make> void ForManyTasks(Make make) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
        Random random(static_cast<uint64_t>(seed));
        for (int i = 0; i < kTasksPerSeed; ++i) {
            // The same Random is passed on by reference and keeps advancing. A failed ASSERT
            // inside make leaves only that one call, so the remaining tasks are still checked.
            make(random);
        }
    }
}

// "0,123 45" → integer part and the digits after the comma, blanks dropped.
struct SplitNumber {
    int64_t Whole = 0;
    std::string Fraction;
};
// The fraction stays text so that its leading zeros survive: "0,05" gives "05" and not 5. Without
// a comma, find returns npos, the whole text becomes the integer part and the fraction is empty.
SplitNumber Split(const std::string& text) {
    const std::string s = RemoveChars(text, " ");
    const size_t comma = s.find(',');
    SplitNumber r;
    r.Whole = std::stoll(s.substr(0, comma));
    r.Fraction = comma == std::string::npos ? "" : s.substr(comma + 1);
    return r;
}

// Written with exactly `places` decimal places.
std::string FixedText(int64_t scaled, int32_t places) {
    int64_t unit = 1;
    for (int i = 0; i < places; ++i) {
        unit *= 10;
    }
    // The remainder loses its leading zeros as a number and gets them back here: 3045 with 3
    // places leaves 45, which becomes "045" and then "3,045". The value must not be negative and
    // places must be at least 1, since the remainder always has at least one digit.
    std::string fraction = std::to_string(scaled % unit);
    fraction.insert(0, static_cast<size_t>(places) - fraction.size(), '0');
    return std::to_string(scaled / unit) + "," + fraction;
}

// ---- Number line ----------------------------------------------------------------------------

TEST(NumberLineTest, GeometryFollowsTheScale) {
    EXPECT_EQ(AxisRight(1.0), 440);
    EXPECT_EQ(AxisRight(1.28), 560);
    EXPECT_EQ(ArrowTop(1.0), 47);
    EXPECT_EQ(ArrowTop(1.28), 39);
    const NumberLinePicture line{0, 0, 37, 6};
    // 37 steps of 6 pixels are 222, and the line begins at column 10.
    EXPECT_EQ(TargetColumn(line), 232);
}

// Mode 1 reads a number off the line and mode 2 asks for a click on it. The step widths are the
// exact set that must turn up, so a missing width fails as well as an extra one.
struct NumberLineCase {
    int32_t mode;
    int32_t level;
    double scale;
    std::set<int32_t> stepWidths;
};

class NumberLineRules : public ::testing::TestWithParam<NumberLineCase> {};

TEST_P(NumberLineRules, TargetStaysOnTheVisibleLine) {
    const NumberLineCase& c = GetParam();
    std::set<int32_t> widths;
    int32_t mostPlaces = 0;
    ForManyTasks([&](Random& random) {
        GeneratorRun state = MakeGeneratorRun(c.mode == 1 ? 601 : 602, c.level, c.scale);
        Generate(state, c.mode == 2 ? MakeNumberLineShowTask : MakeNumberLineReadTask, random);
        const NumberLinePicture& line = LineOf(state.task);
        widths.insert(line.StepWidth);

        ASSERT_GE(line.TargetSteps, 1);
        // The target is never one of the two ends, which would be steps 0 and 100.
        ASSERT_LE(line.TargetSteps, 99);
        ASSERT_LT(line.TargetSteps * line.StepWidth, 410);
        // This follows from the bound above: at most 409 pixels from column 10 on gives 419.
        ASSERT_LE(TargetColumn(line), 419);
        ASSERT_EQ(line.StartLabel, 0);
        // A small step is a tenth of a labelled one. At level 4 the label exponent goes down to -3
        // and the small step to 10^-4, which gives the four decimal places expected at the end.
        ASSERT_GE(line.LabelExponent, 1 - c.level);
        ASSERT_LE(line.LabelExponent, 1);
        ASSERT_EQ(state.task.GapPosition, 0);

        // The shown number is TargetSteps small steps of 10^(LabelExponent − 1).
        const std::string number = Shown(state.task).LeftText;
        Decimal shown;
        shown = ParseDecimal(RemoveChars(number, " "));
        // The comparison is by value, so the way the text is written does not matter: 37 steps
        // with label exponent 0 must read as 3,7.
        ASSERT_EQ(Compare(shown, Decimal{line.TargetSteps, line.LabelExponent - 1, {}, {}}), 0) << number;
        mostPlaces = std::max(mostPlaces, DecimalPlaces(number));

        if (c.mode == 1) {
            ASSERT_EQ(Shown(state.task).QuestionText, "Auf welche Zahl zeigt der Pfeil?");
            ASSERT_EQ(Shown(state.task).CorrectAnswer, number);
            ASSERT_EQ(Shown(state.task).NumberText, number);
        } else {
            ASSERT_EQ(Shown(state.task).QuestionText, "Klicke mit der Maus genau auf die Zahl " + number);
            // In this mode the answer is a pixel column, and the number itself appears only in the
            // question.
            ASSERT_EQ(Shown(state.task).CorrectAnswer, std::to_string(TargetColumn(line)));
            ASSERT_EQ(Shown(state.task).NumberText, Shown(state.task).CorrectAnswer);
            ASSERT_THAT(Shown(state.task).SolutionText, AnyOfArray(NumberLineHints));
        }
    });
    EXPECT_EQ(widths, c.stepWidths);
    EXPECT_EQ(mostPlaces, c.level); // every level reaches its deepest step
}

// The widths at scale 1.28 are 4 to 8 times the scale, rounded: 5.12 gives 5 and 6.4 gives 6, but
// 7.68 gives 8, so a width of 7 does not occur.
INSTANTIATE_TEST_SUITE_P(ModesLevelsScales, NumberLineRules,
                         ::testing::Values(NumberLineCase{1, 1, 1.0, {4, 5, 6, 7, 8}},
                                           NumberLineCase{1, 4, 1.0, {4, 5, 6, 7, 8}},
                                           NumberLineCase{2, 2, 1.0, {4, 5, 6, 7, 8}},
                                           NumberLineCase{1, 3, 1.28, {5, 6, 8, 9, 10}},
                                           NumberLineCase{2, 4, 1.28, {5, 6, 8, 9, 10}}));

TEST(NumberLineTest, WideStepsLimitTheTargetNarrowStepsAllowEvery) {
    std::map<int32_t, int32_t> farthest; // step width → largest target seen
    ForManyTasks([&](Random& random) {
        GeneratorRun state = MakeGeneratorRun(601, 2);
        Generate(state, MakeNumberLineReadTask, random);
        int32_t& f = farthest[LineOf(state.task).StepWidth];
        f = std::max(f, LineOf(state.task).TargetSteps);
    });
    EXPECT_EQ(farthest[8], 51); // 51 × 8 = 408 < 410, 52 × 8 = 416
    // 99 × 4 = 396 stays below 410, so here the number of steps is the limit and not the width of
    // the line.
    EXPECT_EQ(farthest[4], 99);
}

TEST(NumberLineTest, IntegersAreAQuarterOfTheTargetsAtLevelOne) {
    int integers = 0;
    ForManyTasks([&](Random& random) {
        GeneratorRun state = MakeGeneratorRun(601, 1);
        Generate(state, MakeNumberLineReadTask, random);
        // Label exponent 1 means small steps of 10^0, so the target is a whole number.
        integers += LineOf(state.task).LabelExponent == 1 ? 1 : 0;
    });
    // For 10000 draws with a share of 0.25 the standard deviation is about 0.004, so 0.03 leaves
    // ample room for chance and still catches a changed share.
    EXPECT_NEAR(integers / double(kSeeds * kTasksPerSeed), 0.25, 0.03);
}

struct LabelCase {
    int32_t targetExponent;
    std::vector<std::string> labels; // ticks 0, 1, 2, 9, 10
};

TEST(NumberLineTest, BigTickLabelsCountInBigSteps) {
    // Zero is written "0,0" as soon as the labels have decimals. Trailing zeros are dropped, but
    // one decimal place stays: ten steps of 0,1 read "1,0" and ten steps of 0,01 read "0,1".
    const std::vector<LabelCase> cases = {
        {0, {"0", "10", "20", "90", "100"}},
        {-1, {"0", "1", "2", "9", "10"}},
        {-2, {"0,0", "0,1", "0,2", "0,9", "1,0"}},
        {-3, {"0,0", "0,01", "0,02", "0,09", "0,1"}},
        {-4, {"0,0", "0,001", "0,002", "0,009", "0,01"}},
    };
    for (const LabelCase& c : cases) {
        NumberLinePicture line;
        // The table gives the exponent of the small steps, and the labels count in steps ten times
        // as large, hence the + 1. A target exponent of -2 puts 0,1 at tick 1.
        SetNumberLine(line, 0, c.targetExponent + 1, 37, 4);
        std::vector<std::string> labels;
        for (int32_t k : {0, 1, 2, 9, 10}) {
            labels.push_back(NumberLineLabel(line, k));
        }
        EXPECT_THAT(labels, ElementsAreArray(c.labels)) << "target exponent " << c.targetExponent;
    }
}

struct ClickCase {
    int32_t x;
    int32_t y;
    bool evaluates;
    std::string answerBox;
};

// A task of the given kind whose target stands in pixel column 100.
GeneratorRun TargetAtColumn100(int32_t code) {
    GeneratorRun run = MakeGeneratorRun(code);
    NumberLineData line;
    line.Target = MakeDecimal(18, -1);
    // 18 steps of 5 pixels from column 10 on end at column 100. With label exponent 0 a small step
    // is 0,1, so the picture agrees with the target 1,8.
    SetNumberLine(line.Picture, 0, 0, 18, 5);
    run.task.Content = line;
    return run;
}

TEST(NumberLineTest, ClickBecomesAnAnswerNearTheTarget) {
    // The cases sit on both sides of each limit. Columns 98 to 102 count as a hit, while 97 and
    // 103 are evaluated as misses and put their own column into the box. Rows 61 to 74 are
    // evaluated, rows 60 and 75 are not, although the box is set for those too.
    const std::vector<ClickCase> cases = {
        {100, 70, true, "ok"}, {98, 61, true, "ok"},   {102, 74, true, "ok"},
        {97, 70, true, "97"},  {103, 61, true, "103"}, {250, 74, true, "250"},
        {100, 60, false, ""},  {100, 75, false, ""},   {100, 0, false, ""},
    };
    const GeneratorRun state = TargetAtColumn100(602);
    ASSERT_EQ(Shown(state.task).CorrectAnswer, "100");
    for (const ClickCase& c : cases) {
        const NumberLineClickResult r = NumberLineClick(state.task, false, c.x, c.y);
        EXPECT_TRUE(r.SetsAnswerBox) << c.x << "," << c.y;
        EXPECT_EQ(r.AnswerBoxText, c.answerBox) << c.x << "," << c.y;
        EXPECT_EQ(r.Evaluate, c.evaluates) << c.x << "," << c.y;
        EXPECT_EQ(r.Hit, c.answerBox == "ok") << c.x << "," << c.y;
    }
}

TEST(NumberLineTest, ClickIsIgnoredOutsideTheShowKindAndAfterAHit) {
    const GeneratorRun reading = TargetAtColumn100(601);
    // The click lands exactly on the target, so the kind of the task is the only reason for
    // ignoring it.
    const NumberLineClickResult r = NumberLineClick(reading.task, false, 100, 70);
    EXPECT_FALSE(r.SetsAnswerBox);
    EXPECT_FALSE(r.Evaluate);

    // A second click before the next task exists: the task is solved already.
    const GeneratorRun showing = TargetAtColumn100(602);
    const NumberLineClickResult again = NumberLineClick(showing.task, true, 300, 70);
    EXPECT_FALSE(again.SetsAnswerBox);
    EXPECT_FALSE(again.Evaluate);
}

TEST(NumberLineTest, GeneratedTargetColumnIsHitByAClickOnIt) {
    Random random(7);
    for (int i = 0; i < 200; ++i) {
        GeneratorRun state = MakeGeneratorRun(602, 4, 1.28);
        Generate(state, MakeNumberLineShowTask, random);
        const int32_t column = TargetColumn(LineOf(state.task));
        // Three columns to the right is the first miss and two to the left the last hit. The
        // tolerance therefore stays at two columns even when the scale widens the steps.
        EXPECT_EQ(NumberLineClick(state.task, false, column + 3, 65).AnswerBoxText,
                  std::to_string(column + 3));
        EXPECT_EQ(NumberLineClick(state.task, false, column - 2, 65).AnswerBoxText, "ok");
    }
}

// ---- Rounding -------------------------------------------------------------------------------

struct RoundCase {
    std::string number;
    // In the RoundedText cases this is the number of decimal places to keep. In the RoundUpDigit
    // cases it is a character position counted from 1, with the comma included.
    int32_t k;
    std::string expected;
};

TEST(RoundingTest, RoundsHalfUpWithCarryAndKeepsTrailingZeros) {
    // Only the first dropped digit decides: "0,094 5" to two places gives "0,09", because rounding
    // in two stages through 0,095 would wrongly end at 0,10. "0,999 99" carries through the comma
    // to "1,0", and "2,996 1" keeps both zeros in "3,00".
    const std::vector<RoundCase> cases = {
        {"8,765 4", 2, "8,77"}, {"0,123 4", 3, "0,123"}, {"0,999 99", 1, "1,0"},  {"2,996 1", 2, "3,00"},
        {"0,000 01", 1, "0,0"}, {"10,0", 1, "10,0"},     {"0,25", 1, "0,3"},      {"0,350 01", 1, "0,4"},
        {"0,149 9", 1, "0,1"},  {"0,15", 1, "0,2"},      {"1,999 5", 3, "2,000"}, {"0,094 5", 2, "0,09"},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(RoundedText(c.number, c.k), c.expected) << c.number << " to " << c.k;
    }
}

TEST(RoundingTest, RoundUpDigitCarriesLeftAndOverTheComma) {
    // Digits to the right of the position stay as they are, so "1,29" at 3 becomes "1,39". A 9
    // turns into 0 and carries on to the left, and a carry past the first digit lengthens the
    // text, as from "9,9" to "10,0".
    const std::vector<RoundCase> cases = {
        // number, position, result
        {"1,28", 4, "1,29"}, {"1,29", 4, "1,30"}, {"1,29", 3, "1,39"},
        {"0,99", 4, "1,00"}, {"9,9", 3, "10,0"},  {"99", 2, "100"},
    };
    for (const RoundCase& c : cases) {
        std::string text = c.number;
        RoundUpDigit(text, c.k);
        EXPECT_EQ(text, c.expected) << c.number << " at " << c.k;
    }
}

TEST(RoundingTest, RoundingLabelCarriesTheAlmostEqualSign) {
    EXPECT_EQ(RoundingNumberLabel("8,765 4"), "8,765 4  \u2248  ");
}

TEST(RoundingTest, EveryTaskRoundsItsNumberCorrectly) {
    // The order matters: index k - 1 must hold the generator that rounds to k places, matching the
    // kind codes 605 to 607 used in the loop.
    const std::array<GenerateTask, 3> generators{MakeRoundTenthsTask, MakeRoundHundredthsTask,
                                                 MakeRoundThousandthsTask};
    for (int32_t k = 1; k <= 3; ++k) {
        int fiveDigits = 0;
        ForManyTasks([&](Random& random) {
            GeneratorRun state = MakeGeneratorRun(604 + k);
            Generate(state, generators.at(static_cast<size_t>(k - 1)), random);
            const std::string number = Shown(state.task).LeftText;
            ASSERT_EQ(state.task.GapPosition, 0);
            ASSERT_EQ(Shown(state.task).QuestionText, "Runde auf " + std::string(RoundingUnits[k - 1]));
            ASSERT_NE(number.front(), '9');
            // A one-digit whole part, the comma and k decimals take k + 2 characters, so a longer
            // text has something left to round off.
            ASSERT_GT(static_cast<int32_t>(number.size()), k + 2);

            // Independent rounding in whole 1/100000.
            const SplitNumber split = Split(number);
            ASSERT_LE(split.Fraction.size(), 5u);
            fiveDigits += split.Fraction.size() == 5 ? 1 : 0;
            std::string padded = split.Fraction;
            padded.append(5 - padded.size(), '0');
            const int64_t value = split.Whole * 100000 + std::stoll(padded);
            ASSERT_GE(value, 1);
            ASSERT_LE(value, 1000000);
            int64_t unit = 1;
            for (int i = k; i < 5; ++i) {
                unit *= 10;
            }
            // For 8,765 4 and k = 2 the value is 876540 and the unit 1000. Adding half a unit
            // gives 877040, the integer division leaves 877, and the text becomes "8,77".
            const std::string expected = FixedText((value + unit / 2) / unit, k);
            ASSERT_EQ(Shown(state.task).CorrectAnswer, expected) << number << " to " << k;
            ASSERT_EQ(Shown(state.task).NumberText, Shown(state.task).CorrectAnswer);
        });
        // Both exponents are drawn, so five decimal places are common.
        EXPECT_GT(fiveDigits, kSeeds * kTasksPerSeed / 4) << k;
    }
}

// ---- Place value ----------------------------------------------------------------------------

TEST(PlaceValueTest, EveryTaskAsksTheRightDigitAndNeverTheLast) {
    std::set<int32_t> places;
    std::set<std::string> answers;
    ForManyTasks([&](Random& random) {
        GeneratorRun state = MakeGeneratorRun(604);
        Generate(state, MakePlaceValueTask, random);
        const std::string s = Shown(state.task).LeftText;
        ASSERT_EQ(state.task.GapPosition, 0);
        ASSERT_EQ(s.find(' '), std::string::npos) << s;
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // prefix.
        ASSERT_EQ(s.rfind("0,", 0), 0u) << s;
        ASSERT_LE(s.size(), 7u) << s;

        int32_t place = 0;
        // The place asked for is read back from the question text. It stays 0 if no place name
        // fits, which the assertion below catches.
        for (int32_t p = 1; p <= 4; ++p) {
            if (Shown(state.task).QuestionText ==
                "Welche Ziffer steht an der " + std::string(PlaceNames[p - 1]) + "-Stelle?") {
                place = p;
            }
        }
        ASSERT_NE(place, 0) << Shown(state.task).QuestionText;
        places.insert(place);
        // The zero, the comma and the digits up to the asked place take place + 2 characters, so
        // at least one more digit must follow.
        ASSERT_GT(s.size(), static_cast<size_t>(place) + 2) << s << " place " << place;

        std::string padded = s.substr(2);
        padded.append(5 - padded.size(), '0');
        int64_t digits = std::stoll(padded);
        // For 0,274 and place 2 the padded digits are 27400. Three divisions leave 27, whose last
        // digit 7 is the answer.
        for (int32_t i = place; i < 5; ++i) {
            digits /= 10;
        }
        ASSERT_EQ(Shown(state.task).CorrectAnswer, std::to_string(digits % 10)) << s << " place " << place;
        ASSERT_EQ(Shown(state.task).NumberText, Shown(state.task).CorrectAnswer);
        ASSERT_EQ(Shown(state.task).SolutionText, Shown(state.task).CorrectAnswer);
        answers.insert(Shown(state.task).CorrectAnswer);
    });
    EXPECT_EQ(places, (std::set<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(answers.count("0")); // 0 is a possible answer
}

// ---- Fractions ------------------------------------------------------------------------------

TEST(FractionTest, AnswerIsTheDecimalNumberWithoutBlanks) {
    struct Case {
        int32_t whole, numerator, places;
        std::string expected;
    };
    // The value is whole + numerator / 10^places. Zeros at the end go, so 100/10^3 is "0,1", while
    // zeros after the comma stay, so 3 and 45/10^3 is "3,045".
    const std::vector<Case> cases = {
        {0, 100, 3, "0,1"}, {0, 100, 4, "0,01"}, {3, 45, 3, "3,045"}, {0, 37, 4, "0,0037"},
        {0, 3, 1, "0,3"},   {9, 99, 2, "9,99"},  {0, 1, 4, "0,0001"}, {7, 10, 2, "7,1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FractionAnswer(c.whole, c.numerator, c.places), c.expected)
            << c.whole << " " << c.numerator << "/10^" << c.places;
    }
}

struct BalanceCase {
    int32_t correct;
    int32_t wrong;
    std::set<int32_t> denominators;
    bool wholeParts;
};

class FractionRules : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(FractionRules, DecimalPlacesAndWholePartsFollowTheBalance) {
    const BalanceCase& c = GetParam();
    std::set<int32_t> denominators;
    int withWhole = 0;
    ForManyTasks([&](Random& random) {
        GeneratorRun state = MakeGeneratorRun(609);
        state.request.CorrectCount = c.correct;
        state.request.WrongCount = c.wrong;
        Generate(state, MakeFractionTask, random);
        const FractionPicture& f = FractionOf(state.task);
        denominators.insert(f.Denominator);
        withWhole += f.Whole != 0 ? 1 : 0;

        ASSERT_EQ(state.task.GapPosition, 0);
        ASSERT_EQ(Shown(state.task).QuestionText, "Schreibe den Bruch als Dezimalzahl!");
        ASSERT_GE(f.Numerator, 1);
        ASSERT_LE(f.Numerator, 100);
        // The fraction itself stays below 1, and anything larger is carried by the separate whole
        // part.
        ASSERT_LT(f.Numerator, f.Denominator);
        ASSERT_GE(f.Whole, 0);
        ASSERT_LE(f.Whole, 9);

        // Whole + Numerator/Denominator, trailing zeros dropped but one decimal kept.
        int32_t places = 0;
        // The denominators are powers of ten, so counting the divisions down to 1 gives the
        // decimal places: 1000 gives 3.
        for (int32_t d = f.Denominator; d > 1; d /= 10) {
            ++places;
        }
        // The mixed number is brought to one integer first: 3 and 45/1000 becomes 3045
        // thousandths. The loop below then removes zeros at the end but stops at the digit next to
        // the comma.
        std::string expected = FixedText(int64_t(f.Whole) * f.Denominator + f.Numerator, places);
        while (expected.back() == '0' && expected[expected.size() - 2] != ',') {
            expected.pop_back();
        }
        ASSERT_EQ(Shown(state.task).CorrectAnswer, expected);
        ASSERT_EQ(Shown(state.task).LeftText, expected);
        ASSERT_EQ(Shown(state.task).SolutionText, expected);
    });
    EXPECT_EQ(denominators, c.denominators);
    if (c.wholeParts) {
        // 40 % draw a whole part, and one in ten of those is 0.
        EXPECT_NEAR(withWhole / double(kSeeds * kTasksPerSeed), 0.36, 0.03);
    } else {
        EXPECT_EQ(withWhole, 0);
    }
}

// The cases follow the surplus of right over wrong answers. A surplus of 2 adds hundredths, 4 adds
// thousandths, 6 adds whole parts and 7 adds ten-thousandths. 13 right and 10 wrong make 3 and
// behave like 2, and a negative surplus behaves like 0.
INSTANTIATE_TEST_SUITE_P(
    Balances, FractionRules,
    ::testing::Values(BalanceCase{0, 0, {10}, false}, BalanceCase{1, 0, {10}, false},
                      BalanceCase{0, 9, {10}, false}, BalanceCase{2, 0, {10, 100}, false},
                      BalanceCase{13, 10, {10, 100}, false}, BalanceCase{4, 0, {10, 100, 1000}, false},
                      BalanceCase{5, 0, {10, 100, 1000}, false}, BalanceCase{6, 0, {10, 100, 1000}, true},
                      BalanceCase{7, 0, {10, 100, 1000, 10000}, true},
                      BalanceCase{30, 2, {10, 100, 1000, 10000}, true}));

} // namespace
} // namespace kommaflink
