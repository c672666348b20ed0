// Clever addition (503), expressions (511, 512) and the comparison (520): the shown texts are read
// back and evaluated independently, then compared with the expected answer.

#include "core/exercise/generators/Expression.h"
#include "core/number/TextTools.h"
#include "exercise_support.h"
#include "shown_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kommaflink {
namespace {

using tasktest::ExpressionEvaluator;
using tasktest::ParseShownNumber;
using tasktest::Rational;
using tasktest::RunTasks;
using tasktest::ShownDecimalPlaces;

// Recomputes addition, expression and comparison tasks from the text a child sees, using exact
// fractions, so that no rounding can hide a wrong answer. RunTasks hands each generated task to a
// lambda, which strips the closing equals sign or splits the text, parses the numbers into
// Rational values and compares the outcome with the expected answer. Statistics gathered across
// the tasks show whether the variants occur often enough. The ExpressionBuilder tests call single
// building steps instead and check the value after each. Pow10 serves exponents of 0 and below
// only; a positive one would give 1.
Rational Pow10(int32_t exponent) {
    Rational r{1, 1};
    for (int32_t i = 0; i < -exponent; ++i) {
        r = r * Rational{1, 10};
    }
    return r;
}

// The result has one part more than there are separators, so a text without any comes back whole.
// The separator must not be empty, because start would then never move forward and the loop would
// not end.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The terms come in pairs that make a whole multiple of 100 × 10^e, all terms and the sum are
// multiples of 10^e (e from −1 to −TaskLevel), and the answer is their sum.
TEST(CleverAddition, PairsMakeHundredsAndTheSumIsTheAnswer) {
    for (int32_t level = 1; level <= 4; ++level) {
        int32_t threeTerms = 0;
        RunTasks({503, level}, 40 + level, 3000, [&](const RunState& state, const std::string&, int32_t) {
            const Task& task = state.CurrentTask;
            SCOPED_TRACE(Shown(task).LeftText + Shown(task).CorrectAnswer);
            EXPECT_EQ(task.GapPosition, 0);
            EXPECT_EQ(Shown(task).SolutionText, Shown(task).LeftText + Shown(task).CorrectAnswer);
            // This check comes first because size() is unsigned: subtracting 3 from a shorter
            // length would wrap around to a huge position.
            ASSERT_GE(Shown(task).LeftText.size(), 3U);
            ASSERT_EQ(Shown(task).LeftText.substr(Shown(task).LeftText.size() - 3), " = ");
            const auto terms = Split(Shown(task).LeftText.substr(0, Shown(task).LeftText.size() - 3), " + ");
            ASSERT_TRUE(terms.size() == 3 || terms.size() == 4);
            threeTerms += terms.size() == 3 ? 1 : 0;

            std::vector<Rational> values;
            Rational sum;
            for (const std::string& term : terms) {
                // value() throws if the term cannot be read as a number, so an unreadable text
                // fails here and does not slip through as 0.
                values.push_back(ParseShownNumber(term).value());
                EXPECT_LT(Rational{}, values.back());
                sum = sum + values.back();
            }
            const Rational answer = ParseShownNumber(Shown(task).CorrectAnswer).value();
            EXPECT_EQ(sum, answer);
            EXPECT_LE(ShownDecimalPlaces(Shown(task).CorrectAnswer), task.TaskLevel);

            bool fits = false;
            // The exponent the task was built with is not visible in the text, so each one the
            // level allows is tried until one fits all the conditions.
            for (int32_t e = -1; e >= -task.TaskLevel && !fits; --e) {
                const Rational unit = Pow10(e);
                const bool allMultiples = std::all_of(values.begin(), values.end(),
                                                      [&](Rational v) { return (v / unit).IsWhole(); }) &&
                                          (answer / unit).IsWhole();
                bool pair = false;
                for (size_t i = 0; i < values.size(); ++i) {
                    for (size_t j = i + 1; j < values.size(); ++j) {
                        // Any two terms may form the pair, not just neighbours. With the unit 0,1
                        // the pair has to reach a multiple of 10, as 3,7 + 6,3 = 10 does.
                        pair = pair || ((values[i] + values[j]) / (unit * Rational{100, 1})).IsWhole();
                    }
                }
                fits = allMultiples && pair;
            }
            EXPECT_TRUE(fits);
            if (task.TaskLevel == 1) { // only one term gets hundreds at the first level
                // At level 1 the unit is 0,1, so a term with hundreds of units is one of 10 or
                // more.
                EXPECT_LE(std::count_if(values.begin(), values.end(),
                                        [](Rational v) {
                                            return !(v < Rational{10, 1});
                                        }),
                          1);
            }
        });
        // Both lengths must be common: each has to make up more than a third of the 3000 tasks.
        EXPECT_GT(threeTerms, 1000);
        EXPECT_LT(threeTerms, 2000);
    }
}

// The caller keeps one of these for all levels and balances of a kind, so the counts add up over
// several calls.
struct ExpressionStats {
    int32_t fourTerms = 0;
    int32_t fourTermsWithoutBracket = 0;
    std::set<std::string> operatorsSeen;
};

void CheckExpressions(int32_t kind, int32_t level, int32_t correct, ExpressionStats& stats) {
    // The third field is the one the comparison test fills with its negative flag. It is on here,
    // and the expressions must still show no negative number.
    RunTasks({kind, level, true, correct, 0}, 60 + kind + level, 4000,
             [&](const RunState& state, const std::string&, int32_t) {
                 const Task& task = state.CurrentTask;
                 SCOPED_TRACE(Shown(task).LeftText + Shown(task).CorrectAnswer);
                 EXPECT_EQ(task.GapPosition, 0);
                 EXPECT_EQ(Shown(task).SolutionText, Shown(task).LeftText + Shown(task).CorrectAnswer);
                 ASSERT_EQ(Shown(task).LeftText.substr(Shown(task).LeftText.size() - 3), " = ");
                 const std::string expression =
                     Shown(task).LeftText.substr(0, Shown(task).LeftText.size() - 3);
                 // The callback sees each quotient and demands at most three decimal places. A
                 // division that does not come out even, such as 1 : 3, would fail here even if
                 // the final value matched.
                 ExpressionEvaluator evaluator(expression, [](Rational quotient) {
                     // The dividend is made as a product, so the quotient is one of the drawn numbers.
                     EXPECT_TRUE((quotient * Rational{1000, 1}).IsWhole()) << quotient.ToString();
                 });
                 const Rational value = evaluator.Evaluate();
                 EXPECT_EQ(value, ParseShownNumber(Shown(task).CorrectAnswer).value());
                 EXPECT_LT(Rational{}, value);

                 int32_t numbers = 0;
                 int32_t opening = 0;
                 const auto& tokens = evaluator.Tokens();
                 for (size_t i = 0; i < tokens.size(); ++i) {
                     const std::string& t = tokens[i];
                     opening += t == "(" ? 1 : 0;
                     numbers += tasktest::IsDigit(t.front()) ? 1 : 0;
                     if (t == "+" || t == "-" || t == "x" || t == ":") {
                         stats.operatorsSeen.insert(t);
                         // Every operator stands between two numbers: no negative number anywhere.
                         ASSERT_GT(i, 0U);
                         EXPECT_TRUE(tasktest::IsDigit(tokens[i - 1].back()) || tokens[i - 1] == ")");
                     }
                 }
                 EXPECT_LE(opening, kind == 512 ? 1 : 0);
                 // Five numbers with one bracket count as four, just like four numbers without a
                 // bracket.
                 if (numbers - opening == 4) { // a bracket holds two numbers and stands for one
                     ++stats.fourTerms;
                     stats.fourTermsWithoutBracket += opening == 0 ? 1 : 0;
                 }
             });
}

TEST(Expressions, ValueMatchesTheShownTextAndStaysPositive) {
    for (const int32_t kind : {511, 512}) {
        // Eight runs of 4000 tasks feed these counts, so the limit of 5000 is checked against
        // 32000 expressions.
        ExpressionStats stats;
        for (int32_t level = 1; level <= 4; ++level) {
            CheckExpressions(kind, level, 0, stats);
            CheckExpressions(kind, level, 30, stats);
        }
        EXPECT_EQ(stats.operatorsSeen, (std::set<std::string>{"+", "-", "x", ":"})) << kind;
        EXPECT_GT(stats.fourTerms, 5000) << kind;
        if (kind == 512) {
            // A quarter of the four-number expressions keep no bracket.
            EXPECT_NEAR(stats.fourTermsWithoutBracket / double(stats.fourTerms), 0.25, 0.06);
        } else {
            EXPECT_EQ(stats.fourTermsWithoutBracket, stats.fourTerms);
        }
    }
}

TEST(ExpressionBuilder, ProductStepMakesTheDivisionExact) {
    Random random(1);
    ExpressionBuilder builder{random, 1, 0, Decimal{}};
    Decimal x = MakeDecimal(6, -1);
    // For a division x goes in as the wanted quotient and comes out as the dividend: 0,6 × 0,3 =
    // 0,18. Dividing 0,18 by 0,3 is then sure to give 0,6 again.
    builder.ProductStep(':', x, MakeDecimal(3, -1));
    EXPECT_EQ(x.text, "0,18"); // shown as 0,18 : 0,3
    EXPECT_EQ(builder.V.text, "0,6");
    EXPECT_EQ(builder.M, 6);

    Decimal y = MakeDecimal(5, -1);
    // For a multiplication x is shown as it was passed in, and 5 tenths times 4 makes 20 tenths,
    // written "2,0".
    builder.ProductStep('x', y, MakeDecimal(4, 0));
    EXPECT_EQ(y.text, "0,5");
    EXPECT_EQ(builder.V.text, "2,0");
    EXPECT_EQ(builder.M, 20);
}

TEST(ExpressionBuilder, SumStepKeepsTheValueAtOrAboveZero) {
    Random random(2);
    for (int32_t i = 0; i < 5000; ++i) {
        ExpressionBuilder builder{random, 1 + i % 3, 0, Decimal{}};
        Decimal x = builder.Factor(i % 2 == 0);
        builder.ProductStep('x', x, builder.Factor());
        // The product has to be read before SumStep, which replaces the builder's value.
        const Rational product = ParseShownNumber(builder.V.text).value();
        const char op = "+-"[i % 2];
        // Together with the operator this runs through all four forms as i grows: product added
        // with z on the left, z minus product, product added with z on the right, product minus z.
        const bool zLeft = i % 4 < 2;
        const Decimal z = builder.SumStep(op, zLeft);
        const Rational zValue = ParseShownNumber(z.text).value();
        const Rational expected = op == '+' ? product + zValue : zLeft ? zValue - product : product - zValue;
        ASSERT_EQ(ParseShownNumber(builder.V.text).value(), expected) << z.text << " " << op << " " << x.text;
        EXPECT_FALSE(builder.V.mantissa < 0);
        // When z is taken away from a product above zero, something must remain, so z has to be
        // strictly smaller than the product and not just equal to it.
        if (op == '-' && !zLeft && product.Num > 0) {
            EXPECT_GT(builder.V.mantissa, 0);
        }
    }
}

TEST(ExpressionBuilder, BracketFormKeepsTheValue) {
    Random random(3);
    // The mantissas lie on both sides of the limit checked below: 0, 3 and 4 allow only a
    // difference, while 5, 18 and 100 allow both forms.
    for (const Decimal& v : {MakeDecimal(18, -1), MakeDecimal(3, -1), MakeDecimal(4, -2), MakeDecimal(5, 0),
                             MakeDecimal(0, -1), MakeDecimal(100, -3)}) {
        std::set<char> forms;
        for (int32_t i = 0; i < 200; ++i) {
            ExpressionBuilder builder{random, 1, 0, Decimal{}};
            Task task;
            task.DrawnKind = ExerciseKind::Brackets;
            ExpressionData expression;
            builder.BracketForm(v, expression.Tokens);
            // The tokens are copied into the task only after BracketForm has filled them. In the
            // other order the shown text would lack the bracket.
            task.Content = expression;
            const std::string term = Shown(task).TaskText;
            ASSERT_EQ(term.substr(term.size() - 3), " = ");
            const std::string bracket = term.substr(0, term.size() - 3);
            ASSERT_EQ(bracket.front(), '(');
            ASSERT_EQ(bracket.back(), ')');
            EXPECT_EQ(ExpressionEvaluator(bracket).Evaluate(), ParseShownNumber(v.text).value()) << bracket;
            // The character after the first blank is the operator, as in "(0,5 + 1,3)". This
            // relies on the first number having no blank between its own digits.
            forms.insert(bracket[bracket.find(' ') + 1]);
        }
        // A mantissa up to 4 is always written as a difference, larger ones both ways.
        const std::set<char> expected = v.mantissa <= 4 ? std::set<char>{'-'} : std::set<char>{'+', '-'};
        EXPECT_EQ(forms, expected) << v.text;
    }
}

TEST(Comparison, AnswerAgreesWithTheShownNumbers) {
    for (int32_t level = 1; level <= 4; ++level) {
        for (const bool negative : {false, true}) {
            std::set<std::string> answers;
            RunTasks({520, level, negative}, 80 + level, 4000,
                     [&](const RunState& state, const std::string&, int32_t) {
                         const Task& task = state.CurrentTask;
                         SCOPED_TRACE(Shown(task).TaskText);
                         // The separator includes five blanks on each side, so a single blank that
                         // groups the digits of a number does not split it.
                         const auto parts = Split(Shown(task).TaskText, "     ?     ");
                         ASSERT_EQ(parts.size(), 2U);
                         const Rational a = ParseShownNumber(parts[0]).value();
                         const Rational b = ParseShownNumber(parts[1]).value();
                         // Both orders are tested with the one operator <, and equality is what
                         // remains when neither holds.
                         const std::string expected = a < b ? "<" : b < a ? ">" : "=";
                         EXPECT_EQ(Shown(task).CorrectAnswer, expected);
                         answers.insert(Shown(task).CorrectAnswer);
                         EXPECT_EQ(Shown(task).LeftText, Shown(task).TaskText);
                         EXPECT_EQ(Shown(task).SolutionText, parts[0] + "   " + expected + "   " + parts[1]);
                         EXPECT_EQ(Shown(task).QuestionText, "Klicke auf das richtige Zeichen!");
                         EXPECT_EQ(task.GapPosition, 0);
                         EXPECT_EQ(Shown(task).TaskText.find('('),
                                   std::string::npos); // no brackets around negatives
                         for (const std::string& number : parts) {
                             if (task.TaskLevel <= 2) {
                                 EXPECT_NE(number.find(','), std::string::npos);
                             }
                         }
                         if (task.TaskLevel >= 3 && !negative) {
                             // The two numbers differ only by zeros.
                             const auto digits = [](const std::string& t) { return RemoveChars(t, " ,0"); };
                             // Equal digits do not mean equal values: 0,5 and 0,50 both reduce to
                             // "5" and are equal, but so does 0,05, which is smaller. That is how
                             // all three signs can occur among such pairs.
                             EXPECT_EQ(digits(parts[0]), digits(parts[1]));
                         }
                     });
            // Equal numbers are rare when both are drawn freely, so only the look-alike levels
            // must show all three signs.
            if (level >= 3) {
                EXPECT_EQ(answers.size(), 3U);
            } else {
                EXPECT_TRUE(answers.count("<") && answers.count(">"));
            }
        }
    }
}

} // namespace
} // namespace kommaflink
