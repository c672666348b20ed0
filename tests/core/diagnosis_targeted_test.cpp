// Targeted practice: every drawn task is one on which its pattern gives a wrong answer, its content
// is a consistent task of its kind, the tasks have the shape the practice is about, and they vary.

#include "core/diagnosis/Diagnosis.h"
#include "core/diagnosis/TargetedTasks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

namespace kommaflink {
namespace {

// Draws targeted tasks for each mistake pattern and checks that a child with the pattern would get
// them wrong. The broad test first confirms that the content matches the layout, then compares the
// predicted answers with the right one, feeds the wrong ones back into Diagnose, and collects Key
// texts to see that the tasks vary. The second test looks at the numbers of three patterns; it
// uses Places, which rebuilds the text of a copy before counting, so the count does not depend on
// a text already being set.
int32_t Places(const Decimal& n) {
    Decimal shown = n;
    UpdateText(shown);
    return DecimalPlaces(shown.text);
}

bool ContentFitsTheLayout(const Task& task) {
    switch (LayoutOf(task.DrawnKind)) {
    // Each layout is tied to one alternative of the content variant, and reading and clicking on
    // the number line share theirs. There is no default branch, so a layout outside the list ends
    // at the false below.
    case TaskLayout::Equation:
        return std::holds_alternative<EquationData>(task.Content);
    case TaskLayout::Expression:
        return std::holds_alternative<ExpressionData>(task.Content);
    case TaskLayout::Comparison:
        return std::holds_alternative<ComparisonData>(task.Content);
    case TaskLayout::NumberLineRead:
    case TaskLayout::NumberLineClick:
        return std::holds_alternative<NumberLineData>(task.Content);
    case TaskLayout::Rounding:
        return std::holds_alternative<RoundingData>(task.Content);
    case TaskLayout::PlaceValue:
        return std::holds_alternative<PlaceValueData>(task.Content);
    case TaskLayout::Fraction:
        return std::holds_alternative<FractionData>(task.Content);
    }
    return false;
}

// A op B = C holds exactly.
bool EquationHolds(const EquationData& eq) {
    switch (eq.Op) {
    case Operation::Plus:
        return Compare(Add(eq.A, eq.B), eq.C) == 0;
    case Operation::Minus:
        return Compare(Subtract(eq.A, eq.B), eq.C) == 0;
    case Operation::Times:
        return Compare(Multiply(eq.A, eq.B), eq.C) == 0;
    case Operation::Divide:
        // Division is checked through its product, which avoids a quotient that may have no finite
        // decimal form: 0,18 : 0,3 = 0,6 holds because 0,3 × 0,6 = 0,18.
        return Compare(Multiply(eq.B, eq.C), eq.A) == 0;
    }
    return false;
}

// The numbers of a task, to tell tasks apart.
std::string Key(const Task& task) {
    return std::visit(
        [](const auto& c) -> std::string {
            using C = std::decay_t<decltype(c)>;
            // The branches are chosen at compile time, so each may name members that only its own
            // types have. The last one takes whatever alternative remains, the fraction.
            if constexpr (std::is_same_v<C, EquationData>) {
                // The operator and the result are left out, so two equations with the same A and B
                // count as one. That can only lower the number of distinct tasks, never flatter
                // it.
                return c.A.text + " " + c.B.text;
            } else if constexpr (std::is_same_v<C, ExpressionData>) {
                std::string key;
                for (const ExpressionToken& t : c.Tokens) {
                    key += t.Number.text + t.Operator;
                }
                return key;
            } else if constexpr (std::is_same_v<C, ComparisonData>) {
                return c.Left.text + " " + c.Right.text;
            } else if constexpr (std::is_same_v<C, NumberLineData>) {
                return c.Target.text;
            } else if constexpr (std::is_same_v<C, RoundingData> || std::is_same_v<C, PlaceValueData>) {
                return c.Number.text;
            } else {
                return std::to_string(c.Fraction.Numerator) + "/" + std::to_string(c.Fraction.Denominator);
            }
        },
        task.Content);
}

TEST(TargetedTasksTest, EveryTaskChallengesItsPattern) {
    for (const MistakePatternRow& row : MistakePatterns) {
        for (int32_t level = 1; level <= 4; ++level) {
            // The factor 7919 keeps the seeds of different levels apart as long as the pattern
            // values are smaller than it: level 1 with pattern value 3 gives 7922.
            Random random(static_cast<uint64_t>(level) * 7919 + static_cast<uint64_t>(row.Pattern));
            std::set<std::string> distinct;
            for (int i = 0; i < 200; ++i) {
                const Task task = MakeTargetedTask(row.Pattern, level, random);
                SCOPED_TRACE(std::string(row.Id) + " level " + std::to_string(level));
                ASSERT_TRUE(ContentFitsTheLayout(task));
                EXPECT_EQ(task.TaskLevel, level);
                // A child with the pattern answers wrong: some prediction differs from the right answer.
                const std::string right = RightAnswerText(task);
                bool wrongAnswerPredicted = false;
                for (const MistakePrediction& p : PredictMistakes(task)) {
                    // A pattern may predict several answers, and one that equals the right answer
                    // proves nothing. One wrong prediction is enough, but every wrong one must
                    // lead Diagnose to at least one finding.
                    if (p.Pattern == row.Pattern && p.Answer != right) {
                        wrongAnswerPredicted = true;
                        EXPECT_FALSE(Diagnose(task, p.Answer).empty());
                    }
                }
                EXPECT_TRUE(wrongAnswerPredicted);
                // For other kinds of content get_if returns null and the check is skipped.
                if (const auto* eq = std::get_if<EquationData>(&task.Content)) {
                    EXPECT_TRUE(EquationHolds(*eq)) << eq->A << " " << eq->B << " " << eq->C;
                }
                distinct.insert(Key(task));
            }
            // 200 draws must give at least 20 different keys, so a generator that keeps returning
            // to a few tasks fails.
            EXPECT_GE(distinct.size(), 20u) << row.Id << " level " << level << ": too few different tasks";
        }
    }
}

// The shapes the practice is about.
TEST(TargetedTasksTest, ShapesOfThePractice) {
    Random random(11);
    for (int i = 0; i < 300; ++i) {
        const Task misaligned = MakeTargetedTask(MistakePattern::PlacesMisaligned, 2, random);
        const auto& sum = std::get<EquationData>(misaligned.Content);
        EXPECT_NE(Places(sum.A), Places(sum.B)) << sum.A << " + " << sum.B;

        const Task misplaced = MakeTargetedTask(MistakePattern::CommaMisplaced, 3, random);
        const auto& product = std::get<EquationData>(misplaced.Content);
        EXPECT_EQ(product.Op, Operation::Times);
        // With both factors below 1 the product is smaller than either of them, as in 0,3 × 0,4 =
        // 0,12.
        EXPECT_LT(Compare(product.A, MakeDecimal(1, 0)), 0);
        EXPECT_LT(Compare(product.B, MakeDecimal(1, 0)), 0);

        // Longer is larger: the longer number is the smaller one.
        const Task longer = MakeTargetedTask(MistakePattern::LongerIsLarger, 2, random);
        const auto& cmp = std::get<ComparisonData>(longer.Content);
        const bool leftLonger = Places(cmp.Left) > Places(cmp.Right);
        // For 0,25 and 0,3 the left number has two places against one, so it is the longer one and
        // must be the smaller, which is -1. With the sides swapped the expected result is 1.
        EXPECT_EQ(Compare(cmp.Left, cmp.Right), leftLonger ? -1 : 1) << cmp.Left << " ? " << cmp.Right;
    }
}

} // namespace
} // namespace kommaflink
