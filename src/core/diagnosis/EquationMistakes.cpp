// The patterns of A op B = C.

#include "core/diagnosis/Predictors.h"

#include <algorithm>
#include <string>

namespace kommaflink::diagnosis {

namespace {

bool NoNegativeNumber(const EquationData& eq) {
    return eq.A.mantissa >= 0 && eq.B.mantissa >= 0 && eq.C.mantissa >= 0;
}

// A digit string read as a whole number; an empty one is 0.
std::optional<int64_t> WholeNumber(const std::string& digits) {
    if (digits.empty()) {
        return 0;
    }
    if (digits.size() > 17) {
        return std::nullopt;
    }
    return std::stoll(digits);
}

// Whole parts and the digits after the comma computed as two separate whole numbers, written
// "whole,fraction": 5,4 + 6,13 gives 11,17.
std::optional<ExactValue> CommaSeparates(const EquationData& eq) {
    const ShownDigits a = SplitShown(eq.A);
    const ShownDigits b = SplitShown(eq.B);
    const auto wa = WholeNumber(a.Whole);
    const auto fa = WholeNumber(a.Fraction);
    const auto wb = WholeNumber(b.Whole);
    const auto fb = WholeNumber(b.Fraction);
    if (!wa || !fa || !wb || !fb) {
        return std::nullopt;
    }
    int64_t whole = 0;
    int64_t fraction = 0;
    switch (eq.Op) {
    case Operation::Plus:
        whole = *wa + *wb;
        fraction = *fa + *fb;
        break;
    case Operation::Minus:
        whole = *wa - *wb;
        fraction = *fa - *fb;
        break;
    case Operation::Times:
        if (__builtin_mul_overflow(*wa, *wb, &whole) || __builtin_mul_overflow(*fa, *fb, &fraction)) {
            return std::nullopt;
        }
        break;
    case Operation::Divide:
        return std::nullopt;
    }
    if (whole < 0 || fraction < 0) {
        return std::nullopt;
    }
    return ParseValue(std::to_string(whole) + "," + std::to_string(fraction));
}

// The digit strings without comma added or subtracted as whole numbers aligned at their right
// ends, the comma set with the larger number of decimal places: 3,4 + 1,25 gives 1,59.
std::optional<ExactValue> PlacesMisaligned(const EquationData& eq) {
    const ShownDigits a = SplitShown(eq.A);
    const ShownDigits b = SplitShown(eq.B);
    if (a.Fraction.size() == b.Fraction.size()) {
        return std::nullopt;
    }
    auto na = WholeNumber(a.Whole + a.Fraction);
    auto nb = WholeNumber(b.Whole + b.Fraction);
    if (!na || !nb) {
        return std::nullopt;
    }
    const int64_t sa = a.Negative ? -*na : *na;
    const int64_t sb = b.Negative ? -*nb : *nb;
    const int64_t m = eq.Op == Operation::Plus ? sa + sb : sa - sb;
    return ExactValue{m, -static_cast<int32_t>(std::max(a.Fraction.size(), b.Fraction.size()))};
}

// The two operands as whole numbers of the same smallest place, for written column arithmetic.
struct Columns {
    int64_t Top = 0;
    int64_t Bottom = 0;
    int32_t Exponent = 0;
};

std::optional<Columns> AlignColumns(const Decimal& top, const Decimal& bottom) {
    const int32_t e = std::min(top.exponent, bottom.exponent);
    const auto t = ScaleTo(ValueOf(top), e);
    const auto b = ScaleTo(ValueOf(bottom), e);
    if (!t || !b || t->Mantissa > 99999999999999999 || b->Mantissa > 99999999999999999) {
        return std::nullopt; // 17 digits at most, so a column's place value stays in range
    }
    return Columns{t->Mantissa, b->Mantissa, e};
}

// The sum minus 10^p for each place p that receives a carry, and the sum with every carry dropped.
void CarryDropped(const EquationData& eq, Predictions& out) {
    const auto columns = AlignColumns(eq.A, eq.B);
    if (!columns) {
        return;
    }
    const int64_t sum = columns->Top + columns->Bottom;
    int64_t top = columns->Top;
    int64_t bottom = columns->Bottom;
    int64_t place = 1;
    int64_t carry = 0;
    int64_t withoutCarries = 0;
    while (top > 0 || bottom > 0) {
        const int64_t digits = top % 10 + bottom % 10;
        carry = digits + carry >= 10 ? 1 : 0;
        if (carry == 1) {
            Predict(out, MistakePattern::CarryDropped, ExactValue{sum - place * 10, columns->Exponent});
        }
        withoutCarries += digits % 10 * place;
        top /= 10;
        bottom /= 10;
        place *= 10;
    }
    Predict(out, MistakePattern::CarryDropped, ExactValue{withoutCarries, columns->Exponent});
}

// At every place the smaller digit taken from the larger, and the difference plus 10^p for each
// place p that lends to the place right of it.
void BorrowDropped(const EquationData& eq, Predictions& out) {
    const auto columns = AlignColumns(eq.A, eq.B);
    if (!columns || columns->Top < columns->Bottom) {
        return;
    }
    const int64_t difference = columns->Top - columns->Bottom;
    int64_t top = columns->Top;
    int64_t bottom = columns->Bottom;
    int64_t place = 1;
    int64_t borrow = 0;
    int64_t smallerFromLarger = 0;
    while (top > 0 || bottom > 0) {
        const int64_t t = top % 10;
        const int64_t b = bottom % 10;
        borrow = t - b - borrow < 0 ? 1 : 0;
        if (borrow == 1) {
            Predict(out, MistakePattern::BorrowDropped,
                    ExactValue{difference + place * 10, columns->Exponent});
        }
        smallerFromLarger += (t > b ? t - b : b - t) * place;
        top /= 10;
        bottom /= 10;
        place *= 10;
    }
    Predict(out, MistakePattern::BorrowDropped, ExactValue{smallerFromLarger, columns->Exponent});
}

std::optional<ExactValue> Apply(Operation op, const Decimal& x, const Decimal& y) {
    switch (op) {
    case Operation::Plus:
        return Sum(ValueOf(x), ValueOf(y));
    case Operation::Minus:
        return Difference(ValueOf(x), ValueOf(y));
    case Operation::Times:
        return Product(ValueOf(x), ValueOf(y));
    case Operation::Divide:
        return Quotient(ValueOf(x), ValueOf(y));
    }
    return std::nullopt;
}

} // namespace

ExactValue GapValue(const Task& task, const EquationData& eq) {
    switch (task.GapPosition) {
    case 1:
        return ValueOf(eq.A);
    case 2:
        return ValueOf(eq.B);
    default:
        return ValueOf(eq.C);
    }
}

void PredictEquation(const Task& task, const EquationData& eq, Predictions& out) {
    const bool resultAsked = task.GapPosition == 3;
    const bool addOrSubtract = eq.Op == Operation::Plus || eq.Op == Operation::Minus;
    if (resultAsked && NoNegativeNumber(eq)) {
        Predict(out, MistakePattern::CommaSeparates, CommaSeparates(eq));
    }
    if (resultAsked && addOrSubtract) {
        Predict(out, MistakePattern::PlacesMisaligned, PlacesMisaligned(eq));
    }
    const ExactValue right = GapValue(task, eq);
    for (int32_t k = -3; k <= 3; ++k) {
        if (k != 0) {
            Predict(out, MistakePattern::CommaMisplaced, ExactValue{right.Mantissa, right.Exponent + k});
        }
    }
    // Written addition and subtraction are column work on numbers of one sign.
    if (resultAsked && eq.Op == Operation::Plus && NoNegativeNumber(eq)) {
        CarryDropped(eq, out);
    }
    if (resultAsked && eq.Op == Operation::Minus && NoNegativeNumber(eq)) {
        BorrowDropped(eq, out);
    }
    if (task.GapPosition == 2) {
        Predict(out, MistakePattern::InverseOperation, Apply(eq.Op, eq.A, eq.C));
    } else if (task.GapPosition == 1) {
        Predict(out, MistakePattern::InverseOperation, Apply(eq.Op, eq.C, eq.B));
    }
    if (!NoNegativeNumber(eq)) {
        Predict(out, MistakePattern::SignDropped, ExactValue{-right.Mantissa, right.Exponent});
    }
}

} // namespace kommaflink::diagnosis
