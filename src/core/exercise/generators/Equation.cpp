#include "core/exercise/generators/Equation.h"

#include "core/number/TextTools.h"

namespace kommaflink {

void DrawSign(const RunState& state, Random& random, TDezZahl& n) {
    if (state.NegativeNumbers && random.Fraction() < 0.5) {
        n.Mantissa = -n.Mantissa;
    }
}

namespace {

// An operand of addition and subtraction: 1 … 100 with 0 … TaskLevel decimal places.
TDezZahl SumOperand(const RunState& state, Random& random) {
    TDezZahl n;
    n.Mantissa = 1 + random.Next(100);
    n.Exponent = -random.Next(state.TaskLevel + 1);
    DrawSign(state, random, n);
    UpdateText(n);
    return n;
}

// Two operands that both show a comma: redrawing pairs with a whole number keeps each exponent
// uniform among −1 … −TaskLevel.
void DrawSumOperands(const RunState& state, Random& random, TDezZahl& first, TDezZahl& second) {
    do {
        first = SumOperand(state, random);
        second = SumOperand(state, random);
    } while (!HasComma(first.Text) || !HasComma(second.Text));
}

} // namespace

void Addition(const RunState& state, Random& random, Equation& eq) {
    DrawSumOperands(state, random, eq.A, eq.B);
    AddDez(eq.C, eq.A, eq.B);
    eq.Op = " + ";
}

void Subtraction(const RunState& state, Random& random, Equation& eq) {
    DrawSumOperands(state, random, eq.C, eq.B);
    AddDez(eq.A, eq.C, eq.B);
    eq.Op = " - ";
    UpdateText(eq.C);
}

namespace {

// One pass of multiplication or division. first runs from 2 to Level + 11 (the first factor, or
// the quotient), second from 2 to 11 (the second factor, or the divisor). The pattern p
// (1 … TaskLevel) decides which of them carries decimal places; the shape with a power of ten
// (probability 0.2) puts 1, 0,1, 0,01 or 0,001 in place of one of them.
void DrawFactorPair(const RunState& state, Random& random, TDezZahl& first, TDezZahl& second, bool division) {
    const int32_t p = 1 + random.Next(state.TaskLevel);
    first = MakeDez(2 + random.Next(state.Level + 10), 0);
    DrawSign(state, random, first);
    second = MakeDez(2 + random.Next(10), 0);
    DrawSign(state, random, second);
    const bool ordinary = random.Fraction() > 0.2;
    switch (p) {
    case 1:
        if (!ordinary) {
            second = MakeDez(1, -1);
        } else if (division) {
            first.Exponent = -1;
        } else {
            second.Exponent = -1;
        }
        break;
    case 2:
        if (!ordinary) {
            first = MakeDez(1, -1);
        } else if (division) {
            second.Exponent = -1;
        } else {
            first.Exponent = -1;
        }
        break;
    case 3:
        if (ordinary) {
            first.Exponent = -1;
            second.Exponent = -1;
        } else {
            second = MakeDez(1, -random.Next(state.TaskLevel));
            DrawSign(state, random, second);
        }
        break;
    default:
        first.Exponent = -random.Next(state.TaskLevel);
        if (ordinary) {
            second.Exponent = -random.Next(state.TaskLevel);
        } else {
            DrawSign(state, random, first); // a second sign draw: a negative number may turn positive
        }
        break;
    }
    UpdateText(second);
    UpdateText(first);
}
} // namespace

void Multiplication(const RunState& state, Random& random, Equation& eq) {
    eq.Op = " x ";
    do {
        DrawFactorPair(state, random, eq.A, eq.B, false);
        MulDez(eq.C, eq.A, eq.B);
    } while (DecimalPlaces(eq.C.Text) < 1); // no product without decimal places
}

// A : B = C is made from the product A = B × C, so every division comes out exact.
void Division(const RunState& state, Random& random, Equation& eq) {
    eq.Op = " : ";
    do {
        DrawFactorPair(state, random, eq.C, eq.B, true);
        MulDez(eq.A, eq.B, eq.C);
    } while (CompareDez(eq.C, eq.B) == 0); // the quotient never equals the divisor
}

} // namespace kommaflink
