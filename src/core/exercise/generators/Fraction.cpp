// Fraction-to-decimal tasks: a decimal fraction, sometimes with a whole part, typed as a
// decimal number. The window measures and draws the fraction; TaskTexts gives its value.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"
#include "core/number/TextTools.h"

namespace kommaflink {

namespace {

// More decimal places as the run's balance of right over wrong answers grows.
int32_t DrawDecimalPlaces(int32_t balance, Random& random) {
    if (balance <= 1) {
        return 1;
    }
    if (balance <= 3) {
        return 1 + random.Next(2);
    }
    if (balance <= 6) {
        return 1 + random.Next(3);
    }
    return 1 + random.Next(4);
}

int32_t PowerOfTen(int32_t d) {
    int32_t p = 1;
    for (int32_t i = 0; i < d; ++i) {
        p *= 10;
    }
    return p;
}

} // namespace

std::string FractionAnswer(int32_t whole, int32_t numerator, int32_t decimalPlaces) {
    Decimal fraction{numerator, -decimalPlaces, {}, {}};
    UpdateText(fraction);
    Decimal wholePart{whole, 0, {}, {}};
    UpdateText(wholePart);
    Decimal sum;
    sum = Add(fraction, wholePart);
    return RemoveChars(sum.text, " ");
}

TaskContent MakeFractionTask(const TaskRequest& request, int32_t, Random& random) {
    const int32_t balance = request.CorrectCount - request.WrongCount;
    int32_t numerator = 0;
    int32_t denominator = 1;
    do {
        const int32_t d = DrawDecimalPlaces(balance < 0 ? 0 : balance, random);
        numerator = 1 + random.Next(100);
        denominator = PowerOfTen(d);
    } while (numerator >= denominator);

    int32_t whole = 0;
    if (balance > 5 && random.Fraction() < 0.4) {
        whole = random.Next(10);
    }
    return FractionData{FractionPicture{whole, numerator, denominator}};
}

} // namespace kommaflink
