// The texts of a task computed from what it is: one hand-made task per layout and shape, with
// everything the window, the correction dialog and the sampler show for it.

#include "core/exercise/NumberLine.h"
#include "core/exercise/TaskTexts.h"
#include "core/number/Decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kommaflink {
namespace {

// Hand-built tasks are turned into the German strings a pupil sees, and each result is compared
// with a literal. Small builders wrap an equation, an expression or a number line into a Task, a
// table pairs every Task with its expected texts, and one loop sends each row through the display,
// answer, solution, help and no-repeat functions. A second test builds an oversized sum to reach
// the length limit. The builders keep no state, so rows can be added or reordered freely.
constexpr std::string_view Written = "Rechne schriftlich untereinander!";
constexpr std::string_view NoHelp = "Hierfür ist keine Hilfe verfügbar!";

// The gap stays 0 for content that has no operand to leave out; equations pass 1 to 3.
Task Make(ExerciseKind kind, TaskContent content, int32_t gap = 0) {
    Task task;
    task.DrawnKind = kind;
    task.GapPosition = gap;
    task.Content = std::move(content);
    return task;
}

// The arguments follow the written order a op b = c, while EquationData takes the operator last. A
// gap of 1 leaves out a, 2 leaves out b and 3 leaves out c, and the expected Left and Right are
// the text before and after that gap.
Task Equation(ExerciseKind kind, Decimal a, Operation op, Decimal b, Decimal c, int32_t gap) {
    return Make(kind, EquationData{std::move(a), std::move(b), std::move(c), op}, gap);
}

// The value is mantissa times ten to the exponent, so Number(25, -2) is 0,25. The operator slot
// stays 0 because a number token has no sign character.
ExpressionToken Number(int32_t mantissa, int32_t exponent) {
    return {ExpressionToken::Type::Number, MakeDecimal(mantissa, exponent), 0};
}

// The character is the one shown in the text, so multiplication is 'x' and not '*'. The number
// slot is only filled in because the token is built by position.
ExpressionToken Sign(char op) {
    return {ExpressionToken::Type::Operator, Decimal{}, op};
}

ExpressionToken Bracket(ExpressionToken::Type type) {
    return {type, Decimal{}, 0};
}

// Both number line cases share this picture and the target 0,37. They differ only in task kind and
// hint, which is why one expects the number and the other a column as its answer.
NumberLineData Line(int32_t hint) {
    NumberLineData line;
    line.Target = MakeDecimal(37, -2);
    SetNumberLine(line.Picture, 0, -1, 37, 5);
    line.ClickHint = hint;
    return line;
}

// The rows are filled by position, so a new field in the middle would shift the values of every
// row. Texts.Left serves twice: as the text on the left and as the expected no-repeat key.
struct TextCase {
    std::string Name;
    Task Shown;
    TaskTexts Texts; // Left, Right, Number, Question, Term
    std::string Correct;
    std::string Solution;
    // Rows that leave this out expect the refusal text, so only tasks with the written-calculation
    // help name a value here.
    std::string_view Help = NoHelp;
};

std::vector<TextCase> Cases() {
    using EK = ExerciseKind;
    using T = ExpressionToken::Type;
    // Given negative numbers stand in brackets, but an asked one is filled in bare, as in -1,5 +
    // 2. Comparison and rounding group decimals by three (0,123 4), while place value tasks print
    // them unbroken (0,12345). Rounding keeps its last place even when it is zero: 0,99999 to one
    // place gives 1,0. Places count from the comma, so place 4 of 0,10203 is the second 0. The
    // fraction 3 and 45/1000 needs the zero in 3,045.
    return {
        {"first operand asked, negative in brackets",
         Equation(EK::PlusWithGap, MakeDecimal(-15, -1), Operation::Plus, MakeDecimal(2, 0),
                  MakeDecimal(5, -1), 1),
         {"", " + 2 = 0,5", "", "", ""},
         "-1,5",
         "-1,5 + 2 = 0,5",
         Written},
        {"second operand asked",
         Equation(EK::TimesWithGap, MakeDecimal(-3, -1), Operation::Times, MakeDecimal(4, 0),
                  MakeDecimal(-12, -1), 2),
         {"(-0,3) x ", " = (-1,2)", "", "", ""},
         "4",
         "(-0,3) x 4 = (-1,2)"},
        {"result asked",
         Equation(EK::DivideSimple, MakeDecimal(12, -1), Operation::Divide, MakeDecimal(4, -1),
                  MakeDecimal(3, 0), 3),
         {"1,2 : 0,4 = ", "", "", "", ""},
         "3",
         "1,2 : 0,4 = 3"},
        {"minus has the written help",
         Equation(EK::MinusSimple, MakeDecimal(5, -1), Operation::Minus, MakeDecimal(2, -1),
                  MakeDecimal(3, -1), 3),
         {"0,5 - 0,2 = ", "", "", "", ""},
         "0,3",
         "0,5 - 0,2 = 0,3",
         Written},
        {"expression with a bracket",
         Make(EK::Brackets, ExpressionData{{Bracket(T::Open), Number(5, -1), Sign('+'), Number(25, -2),
                                            Bracket(T::Close), Sign('x'), Number(2, 0)},
                                           MakeDecimal(15, -1)}),
         {"(0,5 + 0,25) x 2 = ", "", "", "", "(0,5 + 0,25) x 2 = "},
         "1,5",
         "(0,5 + 0,25) x 2 = 1,5"},
        {"comparison",
         Make(EK::Comparison, ComparisonData{MakeDecimal(5, -1), MakeDecimal(1234, -4)}),
         {"0,5     ?     0,123 4", "", "", "Klicke auf das richtige Zeichen!", "0,5     ?     0,123 4"},
         ">",
         "0,5   >   0,123 4"},
        {"number line read",
         Make(EK::NumberLineRead, Line(0)),
         {"0,37", "", "0,37", "Auf welche Zahl zeigt der Pfeil?", ""},
         "0,37",
         "0,37"},
        {"number line click: the answer is the pixel column, the solution a hint",
         Make(EK::NumberLineShow, Line(2)),
         {"0,37", "", "195", "Klicke mit der Maus genau auf die Zahl 0,37", ""},
         "195",
         "Zähle die Markierungen!"},
        {"rounding",
         Make(EK::RoundHundredths, RoundingData{MakeDecimal(12345, -5), 2}),
         {"0,123 45", "", "0,12", "Runde auf Hundertstel", ""},
         "0,12",
         "0,12"},
        {"rounding carries into the ones",
         Make(EK::RoundTenths, RoundingData{MakeDecimal(99999, -5), 1}),
         {"0,999 99", "", "1,0", "Runde auf Zehntel", ""},
         "1,0",
         "1,0"},
        {"place value",
         Make(EK::PlaceValue, PlaceValueData{MakeDecimal(12345, -5), 3}),
         {"0,12345", "", "3", "Welche Ziffer steht an der Tausendstel-Stelle?", ""},
         "3",
         "3"},
        {"place value of a zero digit",
         Make(EK::PlaceValue, PlaceValueData{MakeDecimal(10203, -5), 4}),
         {"0,10203", "", "0", "Welche Ziffer steht an der Zehntausendstel-Stelle?", ""},
         "0",
         "0"},
        {"fraction with a whole part",
         Make(EK::FractionToDecimal, FractionData{FractionPicture{3, 45, 1000}}),
         {"3,045", "", "", "Schreibe den Bruch als Dezimalzahl!", ""},
         "3,045",
         "3,045"},
    };
}

TEST(TaskTexts, EveryLayoutSaysWhatItIs) {
    for (const TextCase& c : Cases()) {
        // Adds the row's name to each failure message, since all rows fail at the same source
        // lines.
        SCOPED_TRACE(c.Name);
        const TaskTexts texts = DisplayTexts(c.Shown);
        EXPECT_EQ(texts.Left, c.Texts.Left);
        EXPECT_EQ(texts.Right, c.Texts.Right);
        EXPECT_EQ(texts.Number, c.Texts.Number);
        EXPECT_EQ(texts.Question, c.Texts.Question);
        EXPECT_EQ(texts.Term, c.Texts.Term);
        EXPECT_EQ(CorrectAnswerText(c.Shown), c.Correct);
        EXPECT_EQ(SolutionText(c.Shown), c.Solution);
        EXPECT_EQ(HelpText(c.Shown), c.Help);
        // The no-repeat rule compares what stands left (the sampler prints it as leftText).
        EXPECT_EQ(NoRepeatKey(c.Shown), c.Texts.Left);
    }
}

// Task texts are cut to 80 characters, counted as characters, not bytes.
TEST(TaskTexts, LongTermsAreCutTo80Characters) {
    // Thirty times "1,234" is 150 characters and the 29 signs with their spaces add 87, so the
    // uncut sum has at least 237 characters, far beyond the limit.
    ExpressionData sum;
    for (int32_t i = 0; i < 30; ++i) {
        // A sign goes before every number but the first, so the expression neither starts nor ends
        // with an operator.
        if (i > 0) {
            sum.Tokens.push_back(Sign('+'));
        }
        sum.Tokens.push_back(Number(1234, -3));
    }
    sum.Value = MakeDecimal(30 * 1234, -3);
    const Task task = Make(ExerciseKind::OrderOfOperations, sum);
    // size() counts bytes, which equals the character count here because digits, commas, spaces
    // and plus signs take one byte each.
    EXPECT_EQ(DisplayTexts(task).Term.size(), 80U);
    EXPECT_EQ(DisplayTexts(task).Term.substr(0, 14), "1,234 + 1,234 ");
}

} // namespace
} // namespace kommaflink
