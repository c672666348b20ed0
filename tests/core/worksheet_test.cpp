// Worksheets: tasks of a run at the chosen level from the seed, the same sheet for the same seed, and
// what each layout prints in place of the window's answer field, buttons and clicks.

#include "core/exercise/TaskGenerator.h"
#include "core/worksheet/TermSteps.h"
#include "core/worksheet/Worksheet.h"
#include "core/worksheet/WrittenCalculation.h"
#include "shown_task.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>

namespace kommaflink {
namespace {

WorksheetRequest RequestFor(ExerciseKind kind, uint64_t seed, int32_t level = 2, bool negative = false) {
    WorksheetRequest request;
    request.Kind = kind;
    request.Level = level;
    request.NegativeNumbers = negative;
    request.Count = WorksheetDefaultCount;
    request.Seed = seed;
    return request;
}

std::string CollapseBlanks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' || (!out.empty() && out.back() != ' ')) {
            out += c;
        }
    }
    return out;
}

// Every kind: the tasks are those a run at that level gets from the generator with the seed (the
// command-line sampler draws the same), numbered, never the same task twice in a row, and a second
// sheet from the same seed says byte for byte the same; another seed gives another sheet.
TEST(Worksheet, EveryKindFollowsTheGeneratorAndItsSeed) {
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (!StartsItsKind(row)) {
            continue;
        }
        for (const bool negative : {false, true}) {
            SCOPED_TRACE(std::to_string(row.Code) + (negative ? " negative" : ""));
            const WorksheetRequest request = RequestFor(row.Kind, 7, 3, negative);
            const Worksheet sheet = MakeWorksheet(request);
            ASSERT_EQ(sheet.Items.size(), size_t(WorksheetDefaultCount));

            Random random(7);
            TaskRequest run;
            run.Kind = row.Kind;
            run.Level = 3;
            run.NegativeNumbers = negative;
            std::string previous;
            for (size_t i = 0; i < sheet.Items.size(); ++i) {
                const WorksheetItem& item = sheet.Items[i];
                run.PreviousKey = previous;
                run.CorrectCount = WorksheetCorrectCount(3, int32_t(i + 1));
                const Task expected = NextTask(run, random);
                previous = NoRepeatKey(expected);
                EXPECT_EQ(item.Number, int32_t(i + 1));
                EXPECT_EQ(Shown(item.Generated).LeftText, Shown(expected).LeftText);
                EXPECT_EQ(Shown(item.Generated).CorrectAnswer, Shown(expected).CorrectAnswer);
                EXPECT_EQ(item.Generated.TaskLevel, 3);
                if (i > 0) {
                    EXPECT_NE(Shown(item.Generated).LeftText, Shown(sheet.Items[i - 1].Generated).LeftText);
                }
            }
            EXPECT_EQ(WorksheetText(MakeWorksheet(request)), WorksheetText(sheet));
            EXPECT_NE(WorksheetText(MakeWorksheet(RequestFor(row.Kind, 8, 3, negative))),
                      WorksheetText(sheet));
        }
    }
}

// What the paper shows of each layout and what the key lists.
TEST(Worksheet, EachLayoutPrintsItsTaskAndAnswer) {
    for (const ExerciseKind kind :
         {ExerciseKind::PlusWithGap, ExerciseKind::TimesMixed, ExerciseKind::Brackets}) {
        const Worksheet sheet = MakeWorksheet(RequestFor(kind, 11));
        for (const WorksheetItem& item : sheet.Items) {
            EXPECT_EQ(item.Shape, WorksheetShape::Row);
            EXPECT_EQ(item.Before, Shown(item.Generated).LeftText);
            EXPECT_EQ(item.After, Shown(item.Generated).RightText);
            EXPECT_EQ(item.Answer, Shown(item.Generated).CorrectAnswer);
            EXPECT_TRUE(item.Prompt.empty());
        }
        EXPECT_FALSE(sheet.Instruction.empty());
    }

    // The three buttons become a box between the two numbers.
    const Worksheet comparison = MakeWorksheet(RequestFor(ExerciseKind::Comparison, 11));
    EXPECT_EQ(comparison.Instruction, "Setze das richtige Zeichen ein: <, = oder >");
    for (const WorksheetItem& item : comparison.Items) {
        EXPECT_EQ(CollapseBlanks(item.Before + " ? " + item.After),
                  CollapseBlanks(Shown(item.Generated).LeftText));
        EXPECT_TRUE(item.Answer == "<" || item.Answer == "=" || item.Answer == ">") << item.Answer;
    }

    // Pointing: the window's answer is a pixel column, the paper asks for a mark and the key names the
    // number.
    const Worksheet point = MakeWorksheet(RequestFor(ExerciseKind::NumberLineShow, 11));
    for (const WorksheetItem& item : point.Items) {
        EXPECT_EQ(item.Shape, WorksheetShape::NumberLinePoint);
        EXPECT_EQ(item.Prompt, "Markiere " + Shown(item.Generated).LeftText);
        EXPECT_EQ(item.Answer, Shown(item.Generated).LeftText);
        EXPECT_NE(item.Answer, Shown(item.Generated).CorrectAnswer);
    }
    const Worksheet read = MakeWorksheet(RequestFor(ExerciseKind::NumberLineRead, 11));
    EXPECT_EQ(read.Instruction, "Auf welche Zahl zeigt der Pfeil?");
    EXPECT_EQ(read.Items[0].Shape, WorksheetShape::NumberLineRead);
    EXPECT_EQ(read.Items[0].Answer, Shown(read.Items[0].Generated).CorrectAnswer);

    // A question all tasks share goes above them once; mixed rounding keeps it at every task.
    const Worksheet tenths = MakeWorksheet(RequestFor(ExerciseKind::RoundTenths, 11));
    EXPECT_EQ(tenths.Instruction, "Runde auf Zehntel");
    for (const WorksheetItem& item : tenths.Items) {
        EXPECT_TRUE(item.Prompt.empty());
        EXPECT_EQ(item.Before, Shown(item.Generated).LeftText + " ≈");
    }
    const Worksheet mixed = MakeWorksheet(RequestFor(ExerciseKind::RoundMixed, 11));
    EXPECT_TRUE(mixed.Instruction.empty());
    std::set<std::string> prompts;
    for (const WorksheetItem& item : mixed.Items) {
        EXPECT_EQ(item.Prompt, Shown(item.Generated).QuestionText);
        prompts.insert(item.Prompt);
    }
    EXPECT_GT(prompts.size(), 1u);

    const Worksheet fraction = MakeWorksheet(RequestFor(ExerciseKind::FractionToDecimal, 11));
    EXPECT_EQ(fraction.Instruction, "Schreibe den Bruch als Dezimalzahl!");
    EXPECT_EQ(fraction.Items[0].Shape, WorksheetShape::Fraction);
    EXPECT_EQ(fraction.Items[0].Answer, Shown(fraction.Items[0].Generated).CorrectAnswer);
}

// A run answered right throughout, held below the next level: fractions, which grow harder with the
// right answers alone, get harder over the sheet while the task level stays.
// The tasks of 20 steps of a run, as the generator draws them, to tell whether an option changes them.
std::vector<std::string> GeneratedTasks(ExerciseKind kind, int32_t level, bool negative, uint64_t seed) {
    Random random(seed);
    TaskRequest run;
    run.Kind = kind;
    run.Level = level;
    run.NegativeNumbers = negative;
    std::vector<std::string> tasks;
    std::string previous;
    for (int32_t number = 1; number <= WorksheetDefaultCount; ++number) {
        run.PreviousKey = previous;
        run.CorrectCount = WorksheetCorrectCount(level, number);
        const Task task = NextTask(run, random);
        previous = NoRepeatKey(task);
        const ShownTask shown = Shown(task);
        const auto* fraction = std::get_if<FractionData>(&task.Content);
        tasks.push_back(shown.TaskText + "|" + shown.LeftText + "|" + shown.RightText + "|" +
                        shown.CorrectAnswer + "|" + shown.QuestionText + "|" +
                        std::to_string(fraction != nullptr ? fraction->Fraction.Numerator : 0));
    }
    return tasks;
}

// An option greyed out in the dialog and left out of the footer truly changes nothing, and one that
// is offered changes the tasks; the sheet's request keeps negative numbers only where they act.
TEST(Worksheet, OptionsOfferedExactlyWhereTheyChangeTheTasks) {
    for (const ExerciseKindRow& row : ExerciseKinds) {
        if (!StartsItsKind(row)) {
            continue;
        }
        SCOPED_TRACE(row.Code);
        bool negativeChanges = false;
        bool levelChanges = false;
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            for (const int32_t level : {1, 4}) {
                negativeChanges = negativeChanges || GeneratedTasks(row.Kind, level, false, seed) !=
                                                         GeneratedTasks(row.Kind, level, true, seed);
            }
            levelChanges = levelChanges || GeneratedTasks(row.Kind, 1, false, seed) !=
                                               GeneratedTasks(row.Kind, 4, false, seed);
        }
        EXPECT_EQ(NegativeNumbersChangeTasks(row.Kind), negativeChanges);
        EXPECT_EQ(LevelChangesTasks(row.Kind), levelChanges);
        EXPECT_EQ(MakeWorksheet(RequestFor(row.Kind, 3, 2, true)).Request.NegativeNumbers, negativeChanges);
    }
}

Task EquationTask(Decimal a, Decimal b, Decimal c, Operation op, int32_t gap) {
    Task task;
    task.Content = EquationData{a, b, c, op};
    task.GapPosition = gap;
    return task;
}

// The key's worked columns: the calculation the child writes (for a gap the inverse one), commas one
// below the other, the product's comma after as many places as both factors have, the long division
// after the divisor lost its comma.
TEST(WrittenCalculation, WorkedColumnsWithTheCommasAligned) {
    const struct {
        const char* What;
        Task Given;
        std::vector<std::string> Worked;
    } cases[] = {
        {"0,84 + 0,26 = []",
         EquationTask(MakeDecimal(84, -2), MakeDecimal(26, -2), MakeDecimal(11, -1), Operation::Plus, 3),
         {"  0,84", " +0,26", "------", "  1,1 "}},
        {"[] + 2,75 = 10: 10 - 2,75",
         EquationTask(MakeDecimal(725, -2), MakeDecimal(275, -2), MakeDecimal(10, 0), Operation::Plus, 1),
         {"  10   ", " - 2,75", "-------", "   7,25"}},
        {"3,5 - [] = 1,25: 3,5 - 1,25",
         EquationTask(MakeDecimal(35, -1), MakeDecimal(225, -2), MakeDecimal(125, -2), Operation::Minus, 2),
         {"  3,5 ", " -1,25", "------", "  2,25"}},
        {"0,84 · 2,6 = []",
         EquationTask(MakeDecimal(84, -2), MakeDecimal(26, -1), MakeDecimal(2184, -3), Operation::Times, 3),
         {"0,84 · 2,6", "      168 ", "       504", "----------", "     2,184"}},
        {"(-0,84) + 0,26 = []: the smaller amount from the larger",
         EquationTask(MakeDecimal(-84, -2), MakeDecimal(26, -2), MakeDecimal(-58, -2), Operation::Plus, 3),
         {"  0,84", " -0,26", "------", "  0,58"}},
        {"0,3 - 1,25 = []: the amounts swapped",
         EquationTask(MakeDecimal(3, -1), MakeDecimal(125, -2), MakeDecimal(-95, -2), Operation::Minus, 3),
         {"  1,25", " -0,3 ", "------", "  0,95"}},
        {"[] - 0,98 = -0,01 with -0,010 kept: the numbers as shown",
         EquationTask(MakeDecimal(97, -2), MakeDecimal(98, -2), MakeDecimal(-10, -3), Operation::Minus, 1),
         {"  0,98", " -0,01", "------", "  0,97"}},
        {"(-2,5) - 1,3 = []: the amounts added",
         EquationTask(MakeDecimal(-25, -1), MakeDecimal(13, -1), MakeDecimal(-38, -1), Operation::Minus, 3),
         {"  2,5", " +1,3", "-----", "  3,8"}},
        {"(-0,84) · 2,6 = []: the amounts",
         EquationTask(MakeDecimal(-84, -2), MakeDecimal(26, -1), MakeDecimal(-2184, -3), Operation::Times, 3),
         {"0,84 · 2,6", "      168 ", "       504", "----------", "     2,184"}},
        {"8,4 : 4 = []: a step per digit, the remainder with the next digit brought down",
         EquationTask(MakeDecimal(84, -1), MakeDecimal(4, 0), MakeDecimal(21, -1), Operation::Divide, 3),
         {" 8,4 : 4 = 2,1", "-8            ", "--            ", "  04          ", "  -4          ",
          "  --          ", "   0          "}},
        {"1,26 : 0,3 = []: the divisor loses its comma first",
         EquationTask(MakeDecimal(126, -2), MakeDecimal(3, -1), MakeDecimal(42, -1), Operation::Divide, 3),
         {" 1,26 : 0,3 = 4,2", " 12,6 : 3 = 4,2  ", "-12              ", "---              ",
          "   06            ", "   -6            ", "   --            ", "    0            "}},
        {"6,12 : 3 = []: a zero in the quotient",
         EquationTask(MakeDecimal(612, -2), MakeDecimal(3, 0), MakeDecimal(204, -2), Operation::Divide, 3),
         {" 6,12 : 3 = 2,04", "-6              ", "--              ", "  01            ", "  -0            ",
          "  --            ", "   12           ", "  -12           ", "  ---           ",
          "    0           "}},
        {"[] · 4 = 1: 1 : 4, zeros appended for the quotient's places",
         EquationTask(MakeDecimal(25, -2), MakeDecimal(4, 0), MakeDecimal(1, 0), Operation::Times, 1),
         {" 1,00 : 4 = 0,25", "  -8            ", "  --            ", "   20           ", "  -20           ",
          "  ---           ", "    0           "}},
        {"a quotient that is not exact: the box only",
         EquationTask(MakeDecimal(1, 0), MakeDecimal(3, 0), MakeDecimal(33, -2), Operation::Divide, 3),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<WrittenCalculation> calc = WrittenCalculationOf(c.Given);
        ASSERT_TRUE(calc.has_value());
        EXPECT_EQ(calc->Worked, c.Worked);
        // The box has room for every worked line, with a spare row; a division's first line, the
        // task before its divisor lost the comma, stands on the sheet already.
        const bool shifted = c.Worked.size() > 1 && c.Worked[1].find(" = ") != std::string::npos;
        EXPECT_GT(calc->Rows, int32_t(c.Worked.size()) - shifted);
        for (size_t i = shifted; i < c.Worked.size(); ++i) {
            const std::string& line = c.Worked[i];
            EXPECT_LT(int32_t(line.find_last_not_of(' ') + 1) - (line.find("·") != std::string::npos),
                      calc->Columns);
        }
    }
    EXPECT_FALSE(WrittenCalculationOf(Task{}).has_value()) << "numbers not known";
    EXPECT_EQ(WrittenDigits(MakeDecimal(-5, -3)), "0,005");
    EXPECT_EQ(WrittenDigits(MakeDecimal(12, 2)), "1200");
}

// "0,08 x ( 0,15 - 0,1 )" as the generators build it: numbers, operators and brackets.
ExpressionData Term(const std::string& text, const char* value) {
    ExpressionData term;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        ExpressionToken token;
        if (word == "(" || word == ")") {
            token.Kind = word == "(" ? ExpressionToken::Type::Open : ExpressionToken::Type::Close;
        } else if (word.size() == 1 && std::string("+-x:").find(word[0]) != std::string::npos) {
            token.Kind = ExpressionToken::Type::Operator;
            token.Operator = word[0];
        } else {
            token.Number = ParseDecimal(word);
        }
        term.Tokens.push_back(token);
    }
    // As a generator's sum: "130,0" keeps its decimal place.
    term.Value = Add(ParseDecimal(value), MakeDecimal(0, 0));
    return term;
}

// The key's steps below a term: clever sums pair what gives whole numbers; otherwise brackets
// first, then times and divided, then plus and minus, left to right.
TEST(WrittenCalculation, TermStepsInTheOrderOfOperations) {
    const struct {
        const char* Term;
        const char* Value;
        std::vector<std::string> Steps;
    } cases[] = {
        {"44,1 + 4,1 + 5,9 + 75,9", "130,0", {"44,1 + 5,9 = 50", "4,1 + 75,9 = 80", "50 + 80 = 130,0"}},
        {"6,27 + 2,98 + 2,73", "11,98", {"6,27 + 2,73 = 9", "9 + 2,98 = 11,98"}},
        {"0,98 - 0,09 x 9 + 0,51", "0,68", {"0,09 · 9 = 0,81", "0,98 - 0,81 = 0,17", "0,17 + 0,51 = 0,68"}},
        {"0,72 : 0,08 + 0,61", "9,61", {"0,72 : 0,08 = 9", "9 + 0,61 = 9,61"}},
        {"1 : 8 + 2", "2,125", {"1 : 8 = 0,125", "0,125 + 2 = 2,125"}},
        {"0,003 : 0,03 - ( 1,4 - 0,5 ) x 0,01",
         "0,091",
         {"1,4 - 0,5 = 0,9", "0,003 : 0,03 = 0,1", "0,9 · 0,01 = 0,009", "0,1 - 0,009 = 0,091"}},
        {"0,08 x ( 0,15 - 0,1 ) - 0,0011",
         "0,0029",
         {"0,15 - 0,1 = 0,05", "0,08 · 0,05 = 0,004", "0,004 - 0,001 1 = 0,002 9"}},
        {"2 x 3 + 1", "8", {}},     // not the term's value: no steps rather than wrong ones
        {"1 : 3 + 1", "1,333", {}}, // not exact
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Term);
        EXPECT_EQ(TermSteps(Term(c.Term, c.Value)), c.Steps);
    }
}

TEST(Worksheet, CountsRightAnswersUpToTheNextLevel) {
    struct Case {
        int32_t Level, Number, Correct;
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 5, 4}, Case{1, 8, 7}, Case{1, 40, 7}, Case{3, 20, 7},
                         Case{4, 20, 19}, Case{4, 40, 39}}) {
        EXPECT_EQ(WorksheetCorrectCount(c.Level, c.Number), c.Correct) << c.Level << " " << c.Number;
    }
    const Worksheet fractions = MakeWorksheet(RequestFor(ExerciseKind::FractionToDecimal, 5, 1));
    std::set<int32_t> denominators;
    for (const WorksheetItem& item : fractions.Items) {
        EXPECT_EQ(item.Generated.TaskLevel, 1);
        denominators.insert(FractionOf(item.Generated).Denominator);
    }
    EXPECT_GT(denominators.size(), 2u);
}

TEST(Worksheet, RefusesCountsAndLevelsOutOfRange) {
    struct Case {
        int32_t Count;
        int32_t Level;
        bool Valid;
    };
    for (const Case c : {Case{5, 1, false}, Case{6, 1, true}, Case{40, 4, true}, Case{41, 1, false},
                         Case{20, 0, false}, Case{20, 5, false}}) {
        WorksheetRequest request = RequestFor(ExerciseKind::PlusSimple, 1, c.Level);
        request.Count = c.Count;
        if (c.Valid) {
            EXPECT_EQ(MakeWorksheet(request).Items.size(), size_t(c.Count));
        } else {
            EXPECT_THROW(MakeWorksheet(request), std::invalid_argument) << c.Count << " " << c.Level;
        }
    }
}

} // namespace
} // namespace kommaflink
