#pragma once
// What the task generator returns for one task: what the task is (its numbers, operation, gap,
// place and picture data). Its texts are computed from it by TaskTexts.h; the window lays them out.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/TaskContent.h"
#include "core/number/Decimal.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kommaflink {

// The number line from which the picture is redrawn.
struct NumberLinePicture {
    int32_t StartLabel = 0;
    int32_t LabelExponent = 0;
    int32_t TargetSteps = 0;
    int32_t StepWidth = 0;
};

// The decimal fraction of a fraction task (numbers only; widths are measured by the window).
struct FractionPicture {
    int32_t Whole = 0;
    int32_t Numerator = 0;
    int32_t Denominator = 0;
};

// What an equation task is: A op B = C, one of the three places asked.
enum class Operation { Plus, Minus, Times, Divide };

struct EquationData {
    Decimal A;
    Decimal B;
    Decimal C;
    Operation Op = Operation::Plus;
};

// One element of an expression as the child reads it from left to right: a number, an operator
// ('+', '-', 'x', ':') or a bracket.
struct ExpressionToken {
    enum class Type { Number, Operator, Open, Close };
    Type Kind = Type::Number;
    Decimal Number;    // Type::Number
    char Operator = 0; // Type::Operator
};

// Clever additions, order of operations and brackets: the term before " = " and its value.
struct ExpressionData {
    std::vector<ExpressionToken> Tokens;
    Decimal Value;
};

// Which of the two numbers is larger is the answer.
struct ComparisonData {
    Decimal Left;
    Decimal Right;
};

// Read the number at the arrow, or show a number by a click.
struct NumberLineData {
    Decimal Target;
    NumberLinePicture Picture;
    int32_t ClickHint = 0; // index into NumberLineHints: what a missed click says
};

struct RoundingData {
    Decimal Number;     // 4 or 5 decimal places
    int32_t Places = 1; // 1 tenths, 2 hundredths, 3 thousandths
};

struct PlaceValueData {
    Decimal Number;    // 5 decimal places
    int32_t Place = 1; // 1 tenths … 4 ten-thousandths
};

struct FractionData {
    FractionPicture Fraction; // whole + numerator / denominator, the denominator a power of ten
};

struct Task {
    // The kind drawn for this task: the run's kind, or one of those a mixed kind draws.
    ExerciseKind DrawnKind = ExerciseKind::PlusSimple;
    int32_t TaskLevel = 1;
    int32_t GapPosition = 0;  // 1 = A, 2 = B, 3 = C of A op B = C; 0 for the other layouts
    int32_t AttemptCount = 0; // attempts the generator needed (for measurements)
    // What the task is; the alternative (TaskContent.h) matches the layout of DrawnKind. Display
    // texts, the right answer, the correction, worksheet items, spoken text and diagnosis are
    // computed from it (core/exercise/TaskTexts.h).
    TaskContent Content;
};

// What the generator needs to know about the run.
struct TaskRequest {
    ExerciseKind Kind = ExerciseKind::PlusSimple;
    int32_t Level = 1; // chosen on the title window, 1 … 4
    bool NegativeNumbers = false;
    int32_t CorrectCount = 0;
    int32_t WrongCount = 0;
    double ScaleFactor = 1.0;     // of the window, for the number line's step width
    std::string_view PreviousKey; // the NoRepeatKey of the task before, which the next one differs from
};

} // namespace kommaflink
