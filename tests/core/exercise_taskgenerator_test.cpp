// The dispatcher and the equation kinds A op B = C (addition, subtraction, multiplication,
// division and their mixes), checked over many seeded runs.

#include "core/exercise/ExerciseKind.h"
#include "exercise_support.h"
#include "shown_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

namespace kommaflink {
namespace {

using tasktest::ParseShownNumber;
using tasktest::Rational;
using tasktest::RunSettings;
using tasktest::RunTasks;
using tasktest::ShownDecimalPlaces;

// Expected whenever the drawn kind is 101, 102, 201 or 202, even if the run itself is of a mixed
// kind.
constexpr std::string_view WrittenHelp = "Rechne schriftlich untereinander!";
constexpr std::string_view NoHelp = "Hierfür ist keine Hilfe verfügbar!";

// The codes of the kinds of a layout, from the kind table.
std::vector<int32_t> KindsOfLayouts(std::initializer_list<TaskLayout> layouts) {
    std::vector<int32_t> codes;
    for (int32_t k = 0; k < static_cast<int32_t>(ExerciseKind::Count); ++k) {
        const auto kind = static_cast<ExerciseKind>(k);
        if (std::find(layouts.begin(), layouts.end(), LayoutOf(kind)) != layouts.end()) {
            codes.push_back(CodeOf(kind));
        }
    }
    return codes;
}

// Taken from the table, so a new kind with the equation layout joins the tests that loop over this
// list without an edit here.
const std::vector<int32_t> EquationKinds = KindsOfLayouts({TaskLayout::Equation});

struct ShownEquation {
    std::string A, Op, B, C; // the number texts as shown, brackets included
};

// Splits "A op B = C" at the operator and the equals sign.
ShownEquation SplitEquation(const std::string& text) {
    ShownEquation eq;
    const size_t equals = text.find(" = ");
    EXPECT_NE(equals, std::string::npos) << text;
    eq.C = text.substr(equals + 3);
    const std::string left = text.substr(0, equals);
    for (const char* op : {" + ", " - ", " x ", " : "}) {
        const size_t at = left.find(op);
        if (at != std::string::npos) {
            eq.A = left.substr(0, at);
            eq.Op = op;
            eq.B = left.substr(at + 3);
            return eq;
        }
    }
    ADD_FAILURE() << "no operator in " << text;
    return eq;
}

// An unreadable text fails the test but counts as 0, so the caller can carry on with its other
// checks. Used as a divisor, that 0 makes the Rational division throw.
Rational Value(const std::string& text) {
    const auto value = ParseShownNumber(text);
    EXPECT_TRUE(value.has_value()) << "not a shown number: \"" << text << "\"";
    return value.value_or(Rational{});
}

TEST(TaskLevel, FollowsTheBalanceOfTheRunInStepsOfEight) {
    struct Case {
        int32_t level, correct, wrong, taskLevel;
        const char* label;
    };
    // The rows fit Level + (Correct - Wrong) / 8, cut off toward zero and then limited to 1 … 4.
    // {1, 17, 1} gives 1 + 16 / 8 = 3, and {3, 2, 12} gives 3 - 1 = 2, because -10 / 8 is cut to
    // -1. {2, 0, 7} stays at 2, and {4, 50, 0} would be 10 but is held at 4.
    const Case cases[] = {
        {1, 17, 1, 3, "Profi-Level"},
        {3, 2, 12, 2, "Fortgeschrittenen-Level"},
        {1, 0, 9, 1, "Anfänger-Level"},
        {1, 8, 16, 1, "Anfänger-Level"},
        {4, 50, 0, 4, "Experten-Level"},
        {4, 0, 8, 3, "Profi-Level"},
        {2, 7, 0, 2, "Fortgeschrittenen-Level"},
        {2, 0, 7, 2, "Fortgeschrittenen-Level"},
        {1, 50, 0, 4, "Experten-Level"},
        {3, 0, 25, 1, "Anfänger-Level"},
    };
    for (const Case& c : cases) {
        RunSettings settings{101, c.level, false, c.correct, c.wrong};
        RunTasks(settings, 7, 1, [&](const RunState& state, const std::string&, int32_t) {
            EXPECT_EQ(state.CurrentTask.TaskLevel, c.taskLevel)
                << c.level << " " << c.correct << " " << c.wrong;
            EXPECT_EQ(LevelLabelText(state.CurrentTask.TaskLevel), c.label);
        });
    }
}

// Nothing of the task before survives into the next one, not even texts this kind never writes.
TEST(Dispatcher, ResetsTheTaskAndKnowsOnlyTheTableCodes) {
    Random random(3);
    RunState state;
    // The state is filled with leftovers that a simple multiplication would not produce: another
    // drawn kind, fraction content and a gap at the second operand. Each of them must be replaced
    // by the call below.
    state.Kind = ExerciseKind::TimesSimple;
    state.NeedNewTask = true;
    state.TaskMissed = true;
    state.CurrentTask.DrawnKind = ExerciseKind::FractionToDecimal;
    state.CurrentTask.Content = FractionData{FractionPicture{1, 2, 10}};
    state.CurrentTask.GapPosition = 2;
    MakeNextTask(state, random);
    EXPECT_FALSE(state.NeedNewTask);
    EXPECT_FALSE(state.TaskMissed);
    EXPECT_EQ(state.CurrentTask.DrawnKind, ExerciseKind::TimesSimple);
    EXPECT_TRUE(std::holds_alternative<EquationData>(state.CurrentTask.Content));
    EXPECT_EQ(state.CurrentTask.GapPosition, 3);
    EXPECT_EQ(Shown(state.CurrentTask).QuestionText, "");
    EXPECT_EQ(Shown(state.CurrentTask).NumberText, "");
    EXPECT_GE(state.CurrentTask.AttemptCount, 1);
    // The state now holds the key of the task just made, which is what the next call has to avoid.
    EXPECT_EQ(state.PreviousKey, Shown(state.CurrentTask).LeftText);

    // Codes beside or between real ones: 104 follows 103, 603 lies between 602 and 604, and 610
    // follows 609. A lookup by range instead of by table entry would accept some of them.
    for (const int32_t unknown : {0, 100, 104, 603, 610}) {
        EXPECT_FALSE(KindOfCode(unknown).has_value()) << unknown;
    }
    // The lookup must work in both directions. Two rows sharing a code would fail here, since
    // KindOfCode can return just one kind for it.
    for (const ExerciseKindRow& row : ExerciseKinds) {
        EXPECT_EQ(KindOfCode(row.Code), row.Kind) << row.Code;
        EXPECT_EQ(CodeOf(row.Kind), row.Code);
    }
}

// The window lays a task out by the run's kind, while the generator may draw another kind for it:
// the two must share their layout.
TEST(Dispatcher, MixedKindsDrawOnlyKindsOfTheirLayout) {
    for (const ExerciseKindRow& row : ExerciseKinds) {
        // A kind that is not mixed must also list at least one drawn kind, or the inner loop would
        // pass without checking anything.
        ASSERT_GE(DrawnKindCount(row), 1) << row.Code;
        for (int32_t i = 0; i < DrawnKindCount(row); ++i) {
            const ExerciseKind drawn = row.DrawnKinds[static_cast<size_t>(i)];
            EXPECT_EQ(LayoutOf(drawn), row.Layout) << row.Code << " draws " << CodeOf(drawn);
        }
    }
}

// The no-repeat rule works from the request alone: asking again with the same seed and the task
// just made as the previous one gives a different task.
TEST(Dispatcher, NextTaskAvoidsThePreviousKeyOfTheRequest) {
    for (const ExerciseKind kind : {ExerciseKind::PlaceValue, ExerciseKind::Comparison,
                                    ExerciseKind::PlusMixed, ExerciseKind::RoundMixed}) {
        TaskRequest request;
        request.Kind = kind;
        Random first(21);
        const Task task = NextTask(request, first);
        // The first draw has to be accepted at once. Only then does the second generator, started
        // from the same seed, begin with the very task that is now forbidden.
        EXPECT_EQ(task.AttemptCount, 1) << CodeOf(kind);

        const std::string previousKey = NoRepeatKey(task);
        request.PreviousKey = previousKey;
        Random again(21);
        const Task next = NextTask(request, again);
        EXPECT_NE(Shown(next).LeftText, Shown(task).LeftText) << CodeOf(kind);
        // The repeated first draw was made and thrown away, so at least two attempts must have
        // been counted.
        EXPECT_GE(next.AttemptCount, 2) << CodeOf(kind);
    }
}

// The rules every kind obeys in a run: the text left of the answer box changes from task to task
// (except clever addition), an empty left text never starts a run, and the asked number has at
// most TaskLevel + 1 decimal places.
TEST(Dispatcher, EveryTaskOfARunChangesAndFitsItsLevel) {
    for (const ExerciseKindRow& kind : ExerciseKinds) {
        // Each entry is level, correct and wrong answers, giving the task levels 1, 2, 4 and 4.
        // {1, 30, 0} climbs to 4 through its balance (1 + 30 / 8 = 4), while {4, 20, 0} starts
        // there and is held at the top. The first entry names std::tuple so that the type of the
        // list can be deduced.
        for (const auto& [level, correct, wrong] : {std::tuple{1, 0, 0}, {2, 3, 3}, {1, 30, 0}, {4, 20, 0}}) {
            for (const bool negative : {false, true}) {
                RunSettings settings{kind.Code, level, negative, correct, wrong};
                // The seed depends on the kind and the starting level alone, so the runs with and
                // without negative numbers start from the same random sequence.
                RunTasks(settings, 1000 + kind.Code + level, 300,
                         [&](const RunState& state, const std::string& previous, int32_t index) {
                             const Task& task = state.CurrentTask;
                             SCOPED_TRACE(std::to_string(kind.Code) + ": " + Shown(task).LeftText + " | " +
                                          Shown(task).CorrectAnswer);
                             if (kind.Kind != ExerciseKind::CleverAddition) {
                                 EXPECT_NE(Shown(task).LeftText, previous);
                             }
                             // An empty left text is allowed later in a run, where it means that
                             // the first operand is asked.
                             if (index == 0) {
                                 EXPECT_NE(Shown(task).LeftText, "");
                             }
                             // At task level 1 the asked number may have two decimal places, at
                             // task level 4 five. Rounding and fraction kinds are exempt from this
                             // limit.
                             if (kind.Layout != TaskLayout::Rounding && kind.Layout != TaskLayout::Fraction) {
                                 EXPECT_LE(ShownDecimalPlaces(Shown(task).CorrectAnswer), task.TaskLevel + 1);
                             }
                             EXPECT_FALSE(Shown(task).CorrectAnswer.empty());
                             // Size counts bytes, not characters, so a non-ASCII character uses up
                             // more than one of the 80.
                             EXPECT_LE(Shown(task).CorrectAnswer.size(), 80U);
                             EXPECT_FALSE(Shown(task).SolutionText.empty());
                         });
            }
        }
    }
}

TEST(Dispatcher, SolutionTextOfTheBasicsKinds) {
    const std::vector<int32_t> basics =
        KindsOfLayouts({TaskLayout::NumberLineRead, TaskLayout::NumberLineClick, TaskLayout::Rounding,
                        TaskLayout::PlaceValue, TaskLayout::Fraction});
    // Without this check an empty list would let the test pass with no task looked at.
    ASSERT_FALSE(basics.empty());
    for (const int32_t kind : basics) {
        // Level 2 with 10 correct answers gives task level 3, as 10 / 8 is cut to 1.
        RunTasks({kind, 2, false, 10, 0}, 77, 200, [&](const RunState& state, const std::string&, int32_t) {
            const Task& task = state.CurrentTask;
            // Position 0 means that the task has no gap in an equation; the equation kinds use 1
            // to 3.
            EXPECT_EQ(task.GapPosition, 0);
            EXPECT_EQ(Shown(task).HelpText, NoHelp);
            // Chosen by the code of the run, not by the drawn kind, so a mixed kind falls under
            // the default rule.
            switch (kind) {
            case 601:
                EXPECT_EQ(Shown(task).SolutionText, Shown(task).LeftText);
                break;
            case 602: // a hint, not the answer: the answer is a pixel column
                EXPECT_NE(Shown(task).SolutionText, Shown(task).CorrectAnswer);
                break;
            default: // 604 keeps the generator's digit; 605 … 609 get the answer
                EXPECT_EQ(Shown(task).SolutionText, Shown(task).CorrectAnswer) << kind;
            }
        });
    }
}

// A op B = C holds exactly, read back from the shown texts, and the texts around the answer box
// match the asked part.
TEST(EquationKinds, ShownEquationHoldsExactly) {
    for (const int32_t kind : EquationKinds) {
        for (const bool negative : {false, true}) {
            for (const int32_t level : {1, 4}) {
                // The number of correct answers is 0 for level 1 and 24 for level 4, so the runs
                // cover both ends of the task levels, 1 and 4.
                RunTasks({kind, level, negative, 8 * (level - 1), 0}, 500 + kind, 1500,
                         [&](const RunState& state, const std::string&, int32_t) {
                             const Task& task = state.CurrentTask;
                             SCOPED_TRACE(std::to_string(kind) + ": " + Shown(task).SolutionText);
                             // Putting the answer into the gap must give the full equation
                             // character by character. The split below therefore sees the asked
                             // part exactly as it is written in the answer.
                             EXPECT_EQ(Shown(task).SolutionText, Shown(task).LeftText +
                                                                     Shown(task).CorrectAnswer +
                                                                     Shown(task).RightText);
                             const ShownEquation eq = SplitEquation(Shown(task).SolutionText);
                             const Rational a = Value(eq.A);
                             const Rational b = Value(eq.B);
                             const Rational c = Value(eq.C);
                             if (eq.Op == " + ") {
                                 EXPECT_EQ(a + b, c);
                             } else if (eq.Op == " - ") {
                                 EXPECT_EQ(a - b, c);
                             } else if (eq.Op == " x ") {
                                 EXPECT_EQ(a * b, c);
                             } else {
                                 // Rational division is exact, so a rounded quotient would fail
                                 // here: 1 : 3 is 1/3 and not 0,333.
                                 EXPECT_EQ(a / b, c);
                             }
                             // The asked number stands without brackets even when it is negative,
                             // unlike the other negative numbers of the equation.
                             EXPECT_EQ(Shown(task).CorrectAnswer.find('('), std::string::npos);
                             // Together with the concatenation check above, the two neighbours
                             // settle the third part: at gap 2, a matching left and right text
                             // leave exactly B for the answer.
                             switch (task.GapPosition) {
                             case 1:
                                 EXPECT_EQ(Shown(task).LeftText, "");
                                 EXPECT_EQ(Shown(task).CorrectAnswer, eq.A);
                                 break;
                             case 2:
                                 EXPECT_EQ(Shown(task).LeftText, eq.A + eq.Op);
                                 EXPECT_EQ(Shown(task).RightText, " = " + eq.C);
                                 break;
                             case 3:
                                 EXPECT_EQ(Shown(task).RightText, "");
                                 EXPECT_EQ(Shown(task).CorrectAnswer, eq.C);
                                 break;
                             default:
                                 ADD_FAILURE() << "gap position " << task.GapPosition;
                             }
                         });
            }
        }
    }
}

// A first-operand gap leaves the left text empty, so it never starts a run and never follows
// another one.
TEST(EquationKinds, FirstOperandGapNeverStartsARunNorFollowsItself) {
    // These kinds can ask for an operand. Two first-operand gaps in a row would both have an empty
    // left text, which is the key of the no-repeat rule, so the second one has to be drawn again.
    for (const int32_t kind : {102, 202, 302, 402, 502}) {
        for (uint64_t seed = 0; seed < 300; ++seed) {
            int32_t previousGap = 0;
            // The starting level goes through 1 to 4 with the seed, so all four levels share the
            // 300 runs.
            RunTasks({kind, 1 + static_cast<int32_t>(seed % 4)}, seed, 12,
                     [&](const RunState& state, const std::string&, int32_t index) {
                         const int32_t gap = state.CurrentTask.GapPosition;
                         // The index has to be tested by itself, because previousGap is still 0 at
                         // the first task.
                         if (index == 0 || previousGap == 1) {
                             EXPECT_NE(gap, 1) << kind << " seed " << seed << " task " << index;
                         }
                         previousGap = gap;
                     });
        }
    }
}

TEST(EquationKinds, NegativeNumbersOnlyWhenAskedForAndThenInBrackets) {
    for (const int32_t kind : EquationKinds) {
        int32_t negativeSeen = 0;
        for (const bool negative : {false, true}) {
            RunTasks({kind, 3, negative}, 900 + kind, 1000,
                     [&](const RunState& state, const std::string&, int32_t) {
                         const Task& task = state.CurrentTask;
                         const ShownEquation eq = SplitEquation(Shown(task).SolutionText);
                         for (const std::string* text : {&eq.A, &eq.B, &eq.C}) {
                             const bool isNegative = Value(*text) < Rational{};
                             // The answer is recognised by its text, as its place varies with the
                             // gap. An operand with the same unbracketed text is let through as
                             // well.
                             const bool isAnswer = *text == Shown(task).CorrectAnswer && text->front() != '(';
                             if (!negative) {
                                 EXPECT_FALSE(isNegative) << Shown(task).SolutionText;
                                 // Runs without negative numbers must be free of brackets too, so
                                 // the result is checked for the characters and not just for the
                                 // sign.
                                 EXPECT_EQ(text->find_first_of("-()"), std::string::npos)
                                     << Shown(task).SolutionText;
                             } else if (isNegative && !isAnswer) {
                                 EXPECT_EQ(text->front(), '(') << Shown(task).SolutionText;
                             }
                             negativeSeen += isNegative ? 1 : 0;
                         }
                     });
        }
        // The counter spans both passes, but the plain one should add nothing. About 3000 numbers
        // are looked at in the negative pass, and more than 100 must be below 0, which shows that
        // the setting takes effect.
        EXPECT_GT(negativeSeen, 100) << kind;
    }
}

TEST(EquationKinds, MixedGapKindsAskTheResultAboutHalfTheTime) {
    for (const int32_t kind : {103, 203, 303, 403}) {
        std::map<int32_t, int32_t> gaps;
        const int32_t count = 12000;
        RunTasks({kind, 2}, 31 + kind, count, [&](const RunState& state, const std::string&, int32_t) {
            ++gaps[state.CurrentTask.GapPosition];
        });
        // One half asks the result and a quarter each operand; a first-operand gap cannot follow
        // another one, which moves a few percent from the first operand to the others.
        EXPECT_NEAR(gaps[3] / double(count), 0.5, 0.07) << kind;
        // If a forbidden gap is drawn afresh, its share p satisfies p = (1 - p) / 4, so p is 0.2
        // instead of 0.25. The second operand then gets about 0.27 and the result about 0.53, all
        // within the tolerance of 0.07.
        EXPECT_NEAR(gaps[1] / double(count), 0.25, 0.07) << kind;
        EXPECT_NEAR(gaps[2] / double(count), 0.25, 0.07) << kind;
        // The three shares must account for every task, which rules out any other gap position.
        EXPECT_EQ(gaps[1] + gaps[2] + gaps[3], count);
    }
}

TEST(EquationKinds, DrawnKindsAndHelpTexts) {
    // Maps the code of a run to the codes it may draw. The sets are compared for equality, so a
    // drawn kind that never turns up within 600 tasks fails just like one that does not belong.
    const std::map<int32_t, std::set<int32_t>> expected{{101, {101}},
                                                        {102, {102}},
                                                        {103, {101, 102}},
                                                        {201, {201}},
                                                        {203, {201, 202}},
                                                        {301, {301}},
                                                        {303, {301, 302}},
                                                        {403, {401, 402}},
                                                        {501, {101, 201, 301, 401}},
                                                        {502, {101, 102, 201, 202, 301, 302, 401, 402}},
                                                        {503, {503}},
                                                        {511, {511}},
                                                        {520, {520}}};
    for (const auto& entry : expected) {
        const int32_t kind = entry.first;
        std::set<int32_t> seen;
        RunTasks({kind, 2}, 11, 600, [&](const RunState& state, const std::string&, int32_t) {
            const int32_t drawn = CodeOf(state.CurrentTask.DrawnKind);
            seen.insert(drawn);
            // The help text follows the drawn kind: a run of 501 shows the written method for
            // addition and subtraction, but not for multiplication and division.
            const bool written = drawn == 101 || drawn == 102 || drawn == 201 || drawn == 202;
            EXPECT_EQ(Shown(state.CurrentTask).HelpText, written ? WrittenHelp : NoHelp)
                << kind << " drew " << drawn;
            // Matches 101, 201, 301 and 401, the kinds that ask for the result.
            if (drawn % 100 == 1 && drawn < 500) {
                EXPECT_EQ(state.CurrentTask.GapPosition, 3) << kind;
            }
            if (drawn > 500) {
                EXPECT_EQ(state.CurrentTask.GapPosition, 0) << kind;
            }
        });
        EXPECT_EQ(seen, entry.second) << kind;
    }
}

// Addition and subtraction: operands are 1 … 100 steps of 10^−k, k from 1 to TaskLevel, and the
// result never has more decimal places than the operands.
TEST(AdditionSubtraction, OperandsFollowTheTaskLevel) {
    for (int32_t taskLevel = 1; taskLevel <= 4; ++taskLevel) {
        for (const bool subtraction : {false, true}) {
            RunState state;
            state.Level = 1;
            // The makers are called directly with this task level, without the dispatcher, so the
            // balance of a run plays no part.
            state.CurrentTask.TaskLevel = taskLevel;
            Random random(taskLevel);
            std::set<int32_t> exponents;
            for (int32_t i = 0; i < 4000; ++i) {
                const auto eq = std::get<EquationData>((subtraction ? MakeSubtractionTask : MakeAdditionTask)(
                    state.MakeTaskRequest(), state.CurrentTask.TaskLevel, random));
                // Addition draws A and B; subtraction draws the difference C and B.
                for (const Decimal* operand : {subtraction ? &eq.C : &eq.A, &eq.B}) {
                    // The value is mantissa times 10^exponent: mantissa 37 with exponent -2 is
                    // 0,37.
                    EXPECT_GE(operand->mantissa, 1);
                    EXPECT_LE(operand->mantissa, 100);
                    exponents.insert(operand->exponent);
                }
                // A + B = C; the subtraction A - B = C is made as A = C + B.
                const Decimal& sum = subtraction ? eq.A : eq.C;
                const Decimal& first = subtraction ? eq.C : eq.A;
                // The sum may be shorter than its operands, as 0,5 + 0,5 is 1, but never longer:
                // 0,5 + 0,25 needs the two places of 0,25 and no more.
                EXPECT_LE(ShownDecimalPlaces(sum.text),
                          std::max(ShownDecimalPlaces(first.text), ShownDecimalPlaces(eq.B.text)))
                    << first.text << " " << eq.B.text;
            }
            std::set<int32_t> allowed;
            for (int32_t k = 1; k <= taskLevel; ++k) {
                allowed.insert(-k);
            }
            // Equality shows that every step size of the level occurs and no finer one does: task
            // level 3 must give exactly -3, -2 and -1.
            EXPECT_EQ(exponents, allowed) << taskLevel;
        }
    }
}

// Joins a task level to the full set of places for the decimal point. What the pair stands for
// depends on the table: both factors for multiplication, divisor and quotient for division.
struct FactorCase {
    int32_t TaskLevel;
    std::set<std::pair<int32_t, int32_t>> Exponents; // (first, second) exponent pairs that occur
};

// Builds the 16 pairs with exponents from -3 to 0 and removes one. A pair outside this grid
// removes nothing, so {9, 9} stands for all 16.
std::set<std::pair<int32_t, int32_t>> AllPairsExcept(std::pair<int32_t, int32_t> missing) {
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (int32_t a = -3; a <= 0; ++a) {
        for (int32_t b = -3; b <= 0; ++b) {
            pairs.insert({a, b});
        }
    }
    pairs.erase(missing);
    return pairs;
}

// Products are never whole numbers; the first factor runs from 2 to Level + 11, the second from
// 2 to 11, and the decimal places sit where the task level's patterns put them.
TEST(Multiplication, PatternsAndFactorRanges) {
    const FactorCase cases[] = {
        {1, {{0, -1}}},
        {2, {{0, -1}, {-1, 0}}},
        {3, {{0, -1}, {-1, 0}, {-1, -1}, {0, -2}}},
        {4, AllPairsExcept({0, 0})},
    };
    for (const FactorCase& c : cases) {
        for (const int32_t level : {1, 4}) {
            RunState state;
            // Level and task level are set apart on purpose of the checks: Level moves the upper
            // bound of the first factor, the task level selects the exponent patterns.
            state.Level = level;
            state.CurrentTask.TaskLevel = c.TaskLevel;
            state.NegativeNumbers = true;
            Random random(c.TaskLevel * 10 + level);
            std::set<std::pair<int32_t, int32_t>> exponents;
            int32_t largestFirst = 0;
            for (int32_t i = 0; i < 20000; ++i) {
                const auto eq = std::get<EquationData>(
                    MakeMultiplicationTask(state.MakeTaskRequest(), state.CurrentTask.TaskLevel, random));
                SCOPED_TRACE(eq.A.text + " x " + eq.B.text + " = " + eq.C.text);
                ASSERT_EQ(eq.Op, Operation::Times);
                // Rules out products that come out whole although a factor has decimals, such as 5
                // x 0,2 = 1.
                EXPECT_GE(ShownDecimalPlaces(eq.C.text), 1);
                EXPECT_EQ(Value(eq.A.text) * Value(eq.B.text), Value(eq.C.text));
                // Negative numbers are switched on, so the ranges are checked on the size of the
                // mantissa alone.
                const int32_t a = std::abs(eq.A.mantissa);
                const int32_t b = std::abs(eq.B.mantissa);
                EXPECT_TRUE(a == 1 || (a >= 2 && a <= level + 11)) << a;
                EXPECT_TRUE(b == 1 || (b >= 2 && b <= 11)) << b;
                largestFirst = std::max(largestFirst, a);
                exponents.insert({eq.A.exponent, eq.B.exponent});
            }
            // The bound must be reached as well as kept: 12 at level 1 and 15 at level 4.
            EXPECT_EQ(largestFirst, level + 11);
            // With 20000 draws, each allowed pair is expected to occur, and a pair outside the
            // patterns fails as well.
            EXPECT_EQ(exponents, c.Exponents) << "task level " << c.TaskLevel;
        }
    }
}

// The quotient C is drawn like the first factor, the divisor B like the second; A = B × C, and
// the quotient never equals the divisor.
TEST(Division, PatternsAndRangesAndExactQuotients) {
    const FactorCase cases[] = {
        // (divisor, quotient) exponent pairs
        {1, {{0, -1}, {-1, 0}}},
        {2, {{0, -1}, {-1, 0}}},
        {3, {{0, -1}, {-1, 0}, {-1, -1}, {0, 0}, {-2, 0}}},
        {4, AllPairsExcept({9, 9})},
    };
    for (const FactorCase& c : cases) {
        for (const int32_t level : {1, 4}) {
            RunState state;
            state.Level = level;
            state.CurrentTask.TaskLevel = c.TaskLevel;
            // Negative numbers are covered at level 4 and positive ones alone at level 1.
            state.NegativeNumbers = level == 4;
            Random random(c.TaskLevel * 10 + level);
            std::set<std::pair<int32_t, int32_t>> exponents;
            int32_t largestQuotient = 0;
            for (int32_t i = 0; i < 20000; ++i) {
                const auto eq = std::get<EquationData>(
                    MakeDivisionTask(state.MakeTaskRequest(), state.CurrentTask.TaskLevel, random));
                SCOPED_TRACE(eq.A.text + " : " + eq.B.text + " = " + eq.C.text);
                ASSERT_EQ(eq.Op, Operation::Divide);
                // Excludes tasks like 9 : 3 = 3, where divisor and quotient are the same number.
                EXPECT_NE(Compare(eq.B, eq.C), 0);
                // The quotient is worked out again from the shown texts, so A must be written in
                // full; a shortened A would no longer divide exactly.
                EXPECT_EQ(Value(eq.A.text) / Value(eq.B.text), Value(eq.C.text));
                const int32_t b = std::abs(eq.B.mantissa);
                const int32_t q = std::abs(eq.C.mantissa);
                EXPECT_TRUE(q == 1 || (q >= 2 && q <= level + 11)) << q;
                EXPECT_TRUE(b == 1 || (b >= 2 && b <= 11)) << b;
                largestQuotient = std::max(largestQuotient, q);
                // The divisor comes first, matching the order of the pairs in the table above.
                exponents.insert({eq.B.exponent, eq.C.exponent});
            }
            EXPECT_EQ(largestQuotient, level + 11);
            EXPECT_EQ(exponents, c.Exponents) << "task level " << c.TaskLevel;
        }
    }
}

// The decimal-places limit applies to the asked number only: long products may stand in a task
// that asks for a factor.
TEST(Multiplication, LongProductsAppearWhenAFactorIsAsked) {
    int32_t longShown = 0;
    RunTasks({302, 4, false, 0, 0}, 5, 3000, [&](const RunState& state, const std::string&, int32_t) {
        const ShownEquation eq = SplitEquation(Shown(state.CurrentTask).SolutionText);
        // At task level 4 the limit is five places, but two factors with three places each can
        // need six: 0,007 x 0,003 = 0,000 021.
        if (ShownDecimalPlaces(eq.C) > state.CurrentTask.TaskLevel + 1) {
            ++longShown;
            EXPECT_NE(Shown(state.CurrentTask).CorrectAnswer, eq.C);
        }
    });
    // Makes sure that the check inside the loop has run at least once.
    EXPECT_GT(longShown, 0);
}

} // namespace
} // namespace kommaflink
