#include "core/exercise/generators/Equation.h"
#include "core/exercise/ExerciseKind.h"

#include "core/number/TextTools.h"

namespace kommaflink {

void DrawSign(const TaskRequest& request, Random& random, Decimal& n) {
    if (request.NegativeNumbers && random.Fraction() < 0.5) {
        n.mantissa = -n.mantissa;
    }
}

namespace {

// An operand of addition and subtraction: 1 … 100 with 0 … TaskLevel decimal places.
Decimal SumOperand(const TaskRequest& request, int32_t taskLevel, Random& random) {
    Decimal n;
    n.mantissa = 1 + random.Next(100);
    n.exponent = -random.Next(taskLevel + 1);
    DrawSign(request, random, n);
    UpdateText(n);
    return n;
}

// Two operands that both show a comma: redrawing pairs with a whole number keeps each exponent
// uniform among −1 … −TaskLevel.
void DrawSumOperands(const TaskRequest& request, int32_t taskLevel, Random& random, Decimal& first,
                     Decimal& second) {
    do {
        first = SumOperand(request, taskLevel, random);
        second = SumOperand(request, taskLevel, random);
    } while (!HasComma(first.text) || !HasComma(second.text));
}

} // namespace

TaskContent MakeAdditionTask(const TaskRequest& request, int32_t taskLevel, Random& random) {
    EquationData eq;
    DrawSumOperands(request, taskLevel, random, eq.A, eq.B);
    eq.C = Add(eq.A, eq.B);
    eq.Op = Operation::Plus;
    return eq;
}

TaskContent MakeSubtractionTask(const TaskRequest& request, int32_t taskLevel, Random& random) {
    EquationData eq;
    DrawSumOperands(request, taskLevel, random, eq.C, eq.B);
    eq.A = Add(eq.C, eq.B);
    eq.Op = Operation::Minus;
    return eq;
}

namespace {

// One pass of multiplication or division. first runs from 2 to Level + 11 (the first factor, or
// the quotient), second from 2 to 11 (the second factor, or the divisor). The pattern p
// (1 … TaskLevel) decides which of them carries decimal places; the shape with a power of ten
// (probability 0.2) puts 1, 0,1, 0,01 or 0,001 in place of one of them.
void DrawFactorPair(const TaskRequest& request, int32_t taskLevel, Random& random, Decimal& first,
                    Decimal& second, bool division) {
    const int32_t p = 1 + random.Next(taskLevel);
    first = MakeDecimal(2 + random.Next(request.Level + 10), 0);
    DrawSign(request, random, first);
    second = MakeDecimal(2 + random.Next(10), 0);
    DrawSign(request, random, second);
    const bool ordinary = random.Fraction() > 0.2;
    switch (p) {
    case 1:
        if (!ordinary) {
            second = MakeDecimal(1, -1);
        } else if (division) {
            first.exponent = -1;
        } else {
            second.exponent = -1;
        }
        break;
    case 2:
        if (!ordinary) {
            first = MakeDecimal(1, -1);
        } else if (division) {
            second.exponent = -1;
        } else {
            first.exponent = -1;
        }
        break;
    case 3:
        if (ordinary) {
            first.exponent = -1;
            second.exponent = -1;
        } else {
            second = MakeDecimal(1, -random.Next(taskLevel));
            DrawSign(request, random, second);
        }
        break;
    default:
        first.exponent = -random.Next(taskLevel);
        if (ordinary) {
            second.exponent = -random.Next(taskLevel);
        } else {
            DrawSign(request, random, first); // a second sign draw: a negative number may turn positive
        }
        break;
    }
    UpdateText(second);
    UpdateText(first);
}
} // namespace

EquationData DrawMultiplication(const TaskRequest& request, int32_t taskLevel, Random& random) {
    EquationData eq;
    eq.Op = Operation::Times;
    DrawFactorPair(request, taskLevel, random, eq.A, eq.B, false);
    eq.C = Multiply(eq.A, eq.B);
    return eq;
}

// A : B = C is made from the product A = B × C, so every division comes out exact.
EquationData DrawDivision(const TaskRequest& request, int32_t taskLevel, Random& random) {
    EquationData eq;
    eq.Op = Operation::Divide;
    DrawFactorPair(request, taskLevel, random, eq.C, eq.B, true);
    eq.A = Multiply(eq.B, eq.C);
    return eq;
}

TaskContent MakeMultiplicationTask(const TaskRequest& request, int32_t taskLevel, Random& random) {
    EquationData eq;
    do {
        eq = DrawMultiplication(request, taskLevel, random);
    } while (eq.C.exponent >= 0); // no product without decimal places
    return eq;
}

TaskContent MakeDivisionTask(const TaskRequest& request, int32_t taskLevel, Random& random) {
    EquationData eq;
    do {
        eq = DrawDivision(request, taskLevel, random);
    } while (Compare(eq.C, eq.B) == 0); // the quotient never equals the divisor
    return eq;
}

} // namespace kommaflink
