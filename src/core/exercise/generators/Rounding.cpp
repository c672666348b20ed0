// Rounding tasks: round a number with four or five decimal places half up.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"
#include "core/number/TextTools.h"

namespace kommaflink {

void RoundUpDigit(std::string& text, int32_t p) {
    while (true) {
        if (p < 1) {
            // Only a text beginning with 9 gets here; the generator never draws one.
            text.insert(text.begin(), '1');
            return;
        }
        const auto i = static_cast<size_t>(p - 1);
        if (i >= text.size()) {
            return;
        }
        if (text[i] == ',' && p >= 2) {
            --p; // the carry jumps over the comma
            continue;
        }
        if (text[i] >= '0' && text[i] < '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
        --p;
    }
}

std::string RoundedText(std::string_view numberText, int32_t k) {
    std::string answer = RemoveChars(numberText, " ");
    const size_t comma = answer.find(',');
    if (comma == std::string::npos) {
        return answer;
    }
    const auto c = static_cast<int32_t>(comma) + 1;       // position from 1
    const auto firstDropped = static_cast<size_t>(c + k); // index of position c + k + 1
    // A position past the end counts as the digit 0 (only 10,0 to tenths).
    if (firstDropped < answer.size() && answer[firstDropped] > '4') {
        RoundUpDigit(answer, c + k);
    }
    // The comma moves right when a carry ran out of the first digit.
    const size_t keep = answer.find(',') + 1 + static_cast<size_t>(k);
    if (answer.size() > keep) {
        answer.resize(keep);
    }
    return answer;
}

std::string RoundingNumberLabel(std::string_view numberText) {
    return std::string(numberText) + "  ≈  ";
}

namespace {

TaskContent MakeRoundingTask(Random& random, int32_t places) {
    RoundingData rounding;
    rounding.Places = places;
    Decimal& number = rounding.Number;
    do {
        number.mantissa = random.Next(100000) + 1;
        number.exponent = random.Fraction() >= 0.5 ? -5 : -4;
        UpdateText(number);
    } while (static_cast<int32_t>(number.text.size()) <= places + 2 || number.text.front() == '9');
    return rounding;
}

} // namespace

TaskContent MakeRoundTenthsTask(const TaskRequest&, int32_t, Random& random) {
    return MakeRoundingTask(random, 1);
}

TaskContent MakeRoundHundredthsTask(const TaskRequest&, int32_t, Random& random) {
    return MakeRoundingTask(random, 2);
}

TaskContent MakeRoundThousandthsTask(const TaskRequest&, int32_t, Random& random) {
    return MakeRoundingTask(random, 3);
}

TaskContent MakeRoundMixedTask(const TaskRequest&, int32_t, Random& random) {
    const int32_t places = 1 + random.Next(static_cast<int32_t>(RoundingUnits.size()));
    return MakeRoundingTask(random, places);
}

} // namespace kommaflink
