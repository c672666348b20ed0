/*
 * Turns a task's numbers into German wording, the expected answer, the worked solution, the help
 * and the repeat key, leaving the task itself unchanged. The functions that take a Task pick their
 * branch from the layout of DrawnKind and then read the matching alternative of Content, so the
 * two must agree: std::get throws std::bad_variant_access otherwise. Shared helpers build the
 * pieces, which keeps the displayed term, the answer and the solution consistent. Nothing is kept
 * between calls, so their order is free. NextTask accepts or rejects a drawn task by NoRepeatKey
 * and CorrectAnswerText, so changing those texts can change which tasks come up.
 */
#include "core/exercise/TaskTexts.h"

#include "core/exercise/generators/Basics.h"
#include "core/number/TextCut.h"
#include "core/number/TextTools.h"

#include <cstdlib>

namespace kommaflink {

namespace {

// Limit passed to CutText for the full left side of an equation, expression terms, asked values
// and fraction values. The other texts are returned without a cut.
constexpr size_t MaxTextLength = 80;

constexpr std::string_view NoHelp = "Hierfür ist keine Hilfe verfügbar!";
constexpr std::string_view WrittenHelp = "Rechne schriftlich untereinander!";
constexpr std::string_view ComparisonQuestion = "Klicke auf das richtige Zeichen!";

// Any gap other than 1 or 2 selects C, including 0. The result refers into eq, so it must not
// outlive the task.
const Decimal& AskedNumber(const EquationData& eq, int32_t gap) {
    return gap == 1 ? eq.A : gap == 2 ? eq.B : eq.C;
}

// The parts of A op B = C in front of and behind the answer box.
std::string EquationLeft(const EquationData& eq, int32_t gap) {
    // The operator text brings its own blanks, so the parts join directly. With A = 1,5, B = 2,2
    // and Plus, gap 2 gives "1,5 + " and gap 3 gives "1,5 + 2,2 = "; with gap 1 the answer box
    // comes first and nothing precedes it.
    const std::string_view op = OperatorText(eq.Op);
    switch (gap) {
    case 1:
        return {};
    case 2:
        return eq.A.bracketText + std::string(op);
    default:
        return CutText(eq.A.bracketText + std::string(op) + eq.B.bracketText + " = ", MaxTextLength);
    }
}

// Complements EquationLeft: the left part, the asked number and this part together must form the
// whole equation, because SolutionText joins them in that order. A change to the blanks or the " =
// " in one function needs the matching change in the other.
std::string EquationRight(const EquationData& eq, int32_t gap) {
    switch (gap) {
    case 1:
        return std::string(OperatorText(eq.Op)) + eq.B.bracketText + " = " + eq.C.bracketText;
    case 2:
        return " = " + eq.C.bracketText;
    default:
        return {};
    }
}

// The tokens joined by single blanks, none inside a bracket, and " = " behind them.
std::string ExpressionTerm(const ExpressionData& expression) {
    std::string text;
    bool blankBefore = false; // no blank in front of the first token and after "("
    for (const ExpressionToken& token : expression.Tokens) {
        // The blank is decided by the token before and the one at hand: none follows "(" and none
        // precedes ")". The tokens ( 5 + 3 ) x 2 become "(5 + 3) x 2 = ".
        if (blankBefore && token.Kind != ExpressionToken::Type::Close) {
            text += ' ';
        }
        switch (token.Kind) {
        case ExpressionToken::Type::Number:
            text += token.Number.text;
            break;
        case ExpressionToken::Type::Operator:
            text += token.Operator;
            break;
        case ExpressionToken::Type::Open:
            text += '(';
            break;
        case ExpressionToken::Type::Close:
            text += ')';
            break;
        }
        blankBefore = token.Kind != ExpressionToken::Type::Open;
    }
    return CutText(text + " = ", MaxTextLength);
}

// The sign is derived from the numbers on every call, not stored with the task. The view points to
// a string literal, so it stays valid after the comparison is gone.
std::string_view ComparisonSign(const ComparisonData& comparison) {
    const int32_t order = Compare(comparison.Left, comparison.Right);
    return order < 0 ? "<" : order == 0 ? "=" : ">";
}

std::string ComparisonTerm(const ComparisonData& comparison) {
    return comparison.Left.text + "     ?     " + comparison.Right.text;
}

std::string RoundedNumber(const RoundingData& rounding) {
    return RoundedText(rounding.Number.text, rounding.Places);
}

// The digit at the place (1 tenths … ) after the comma; a place past the written digits holds 0.
std::string PlaceDigit(const PlaceValueData& placeValue) {
    // The mantissa holds all digits as one whole number, so dropping those behind the asked place
    // leaves the wanted digit last. For 0,12345 (mantissa 12345, exponent -5) and place 2, three
    // digits are dropped, 12 remains and the result is 2. The absolute value keeps a minus sign
    // out of the remainder.
    int32_t digits = std::abs(placeValue.Number.mantissa);
    for (int32_t dropped = -placeValue.Number.exponent - placeValue.Place; dropped > 0; --dropped) {
        digits /= 10;
    }
    return std::to_string(-placeValue.Number.exponent < placeValue.Place ? 0 : digits % 10);
}

// Counts the zeros of the denominator by dividing by ten, which gives the decimal places only for
// a power of ten. With 3 and 45/1000 the loop runs three times and the result is "3,045"; a
// denominator of 1 gives no places.
std::string FractionValue(const FractionData& fraction) {
    int32_t places = 0;
    for (int32_t d = fraction.Fraction.Denominator; d > 1; d /= 10) {
        ++places;
    }
    return CutText(FractionAnswer(fraction.Fraction.Whole, fraction.Fraction.Numerator, places),
                   MaxTextLength);
}

// Both the displayed Number and the expected answer of a click task take the column from here, so
// they have the same digit grouping.
std::string ClickColumn(const NumberLineData& line) {
    return GroupDigits(TargetColumn(line.Picture));
}

} // namespace

std::string_view OperatorText(Operation op) {
    switch (op) {
    case Operation::Plus:
        return " + ";
    case Operation::Minus:
        return " - ";
    case Operation::Times:
        return " x ";
    case Operation::Divide:
        return " : ";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new operation is not handled.
    return " + ";
}

TaskTexts DisplayTexts(const Task& task) {
    TaskTexts texts;
    switch (LayoutOf(task.DrawnKind)) {
    case TaskLayout::Equation: {
        const auto& eq = std::get<EquationData>(task.Content);
        texts.Left = EquationLeft(eq, task.GapPosition);
        texts.Right = EquationRight(eq, task.GapPosition);
        break;
    }
    case TaskLayout::Expression:
        texts.Term = ExpressionTerm(std::get<ExpressionData>(task.Content));
        texts.Left = texts.Term;
        break;
    case TaskLayout::Comparison:
        texts.Term = ComparisonTerm(std::get<ComparisonData>(task.Content));
        texts.Left = texts.Term;
        texts.Question = std::string(ComparisonQuestion);
        break;
    case TaskLayout::NumberLineRead: {
        const auto& line = std::get<NumberLineData>(task.Content);
        // For reading tasks Left already holds the answer. It serves as the repeat key and must
        // not be shown beside the question.
        texts.Left = line.Target.text;
        texts.Number = line.Target.text;
        texts.Question = std::string(NumberLineReadQuestion);
        break;
    }
    case TaskLayout::NumberLineClick: {
        const auto& line = std::get<NumberLineData>(task.Content);
        texts.Left = line.Target.text;
        texts.Number = ClickColumn(line);
        texts.Question = std::string(NumberLineShowQuestion) + line.Target.text;
        break;
    }
    case TaskLayout::Rounding: {
        const auto& rounding = std::get<RoundingData>(task.Content);
        texts.Left = rounding.Number.text;
        texts.Number = RoundedNumber(rounding);
        // Places counts from 1 and the array from 0, so 1 gives "Runde auf Zehntel". A value
        // outside 1 to 3 makes at() throw std::out_of_range.
        texts.Question =
            "Runde auf " + std::string(RoundingUnits.at(static_cast<size_t>(rounding.Places - 1)));
        break;
    }
    case TaskLayout::PlaceValue: {
        const auto& placeValue = std::get<PlaceValueData>(task.Content);
        // Blanks are removed here but kept for rounding. NoRepeatKey strips them in the same way,
        // so the key stays equal to Left.
        texts.Left = RemoveChars(placeValue.Number.text, " ");
        texts.Number = PlaceDigit(placeValue);
        // Place 4 picks index 3 and asks for the "Zehntausendstel-Stelle"; a place outside 1 to 4
        // throws.
        texts.Question = "Welche Ziffer steht an der " +
                         std::string(PlaceNames.at(static_cast<size_t>(placeValue.Place - 1))) + "-Stelle?";
        break;
    }
    case TaskLayout::Fraction:
        texts.Left = FractionValue(std::get<FractionData>(task.Content));
        texts.Question = std::string(FractionQuestion);
        break;
    }
    return texts;
}

// For most layouts NextTask also measures the decimal places of this text against the task level,
// so its format matters beyond checking the child's answer.
std::string CorrectAnswerText(const Task& task) {
    switch (LayoutOf(task.DrawnKind)) {
    case TaskLayout::Equation:
        return CutText(AskedNumber(std::get<EquationData>(task.Content), task.GapPosition).text,
                       MaxTextLength);
    case TaskLayout::Expression:
        return CutText(std::get<ExpressionData>(task.Content).Value.text, MaxTextLength);
    case TaskLayout::Comparison:
        return std::string(ComparisonSign(std::get<ComparisonData>(task.Content)));
    case TaskLayout::NumberLineRead:
        return std::get<NumberLineData>(task.Content).Target.text;
    case TaskLayout::NumberLineClick:
        return ClickColumn(std::get<NumberLineData>(task.Content));
    case TaskLayout::Rounding:
        return RoundedNumber(std::get<RoundingData>(task.Content));
    case TaskLayout::PlaceValue:
        return PlaceDigit(std::get<PlaceValueData>(task.Content));
    case TaskLayout::Fraction:
        return FractionValue(std::get<FractionData>(task.Content));
    }
    return {};
}

std::string SolutionText(const Task& task) {
    switch (LayoutOf(task.DrawnKind)) {
    case TaskLayout::Equation: {
        const auto& eq = std::get<EquationData>(task.Content);
        // Filling the gap restores the equation: with gap 2, "1,5 + ", "2,2" and " = 3,7" become
        // "1,5 + 2,2 = 3,7".
        return EquationLeft(eq, task.GapPosition) + CorrectAnswerText(task) +
               EquationRight(eq, task.GapPosition);
    }
    case TaskLayout::Expression:
        return ExpressionTerm(std::get<ExpressionData>(task.Content)) + CorrectAnswerText(task);
    case TaskLayout::Comparison: {
        const auto& comparison = std::get<ComparisonData>(task.Content);
        return comparison.Left.text + "   " + std::string(ComparisonSign(comparison)) + "   " +
               comparison.Right.text;
    }
    // The answer of a click is a pixel column, which would explain nothing to a child, so a hint
    // text stands in for it. ClickHint must be a valid index, as at() throws otherwise.
    case TaskLayout::NumberLineClick:
        return std::string(
            NumberLineHints.at(static_cast<size_t>(std::get<NumberLineData>(task.Content).ClickHint)));
    case TaskLayout::NumberLineRead:
    case TaskLayout::Rounding:
    case TaskLayout::PlaceValue:
    case TaskLayout::Fraction:
        return CorrectAnswerText(task);
    }
    return {};
}

std::string HelpText(const Task& task) {
    // The layout is tested first because only equation tasks hold an EquationData to read the
    // operation from.
    if (LayoutOf(task.DrawnKind) == TaskLayout::Equation) {
        const Operation op = std::get<EquationData>(task.Content).Op;
        if (op == Operation::Plus || op == Operation::Minus) {
            return std::string(WrittenHelp);
        }
    }
    return std::string(NoHelp);
}

// Each branch repeats what DisplayTexts puts into Left, so change both together. The key leaves
// out details that do not count as a new task: the same number to be rounded to another place is
// still a repeat, and so is an equation with gap 2 that has the same A and operator but another B.
std::string NoRepeatKey(const Task& task) {
    switch (LayoutOf(task.DrawnKind)) {
    case TaskLayout::Equation:
        return EquationLeft(std::get<EquationData>(task.Content), task.GapPosition);
    case TaskLayout::Expression:
        return ExpressionTerm(std::get<ExpressionData>(task.Content));
    case TaskLayout::Comparison:
        return ComparisonTerm(std::get<ComparisonData>(task.Content));
    case TaskLayout::NumberLineRead:
    case TaskLayout::NumberLineClick:
        return std::get<NumberLineData>(task.Content).Target.text;
    case TaskLayout::Rounding:
        return std::get<RoundingData>(task.Content).Number.text;
    case TaskLayout::PlaceValue:
        return RemoveChars(std::get<PlaceValueData>(task.Content).Number.text, " ");
    case TaskLayout::Fraction:
        return FractionValue(std::get<FractionData>(task.Content));
    }
    return {};
}

} // namespace kommaflink
