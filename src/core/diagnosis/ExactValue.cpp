/*
 * Decimal arithmetic on integers: a value is a mantissa times a power of ten, so 12,05 is 1205
 * with exponent -2 and nothing passes through floating point. Sums and differences first bring
 * both values to the finer exponent, while products and quotients work on mantissas and exponents
 * directly. Results keep their trailing zeros, so one number can have several mantissa and
 * exponent pairs. A refusal in one step passes on as an empty result. Text enters through strict
 * parsing, and a number's display text can be split into sign, whole part and fraction.
 */
#include "core/diagnosis/ExactValue.h"

#include "core/number/TextTools.h"

#include <array>

namespace kommaflink::diagnosis {

std::optional<int64_t> PowerOfTen(int32_t k) {
    // 10^18 is the largest power of ten that an int64_t can hold.
    if (k < 0 || k > 18) {
        return std::nullopt;
    }
    int64_t p = 1;
    for (int32_t i = 0; i < k; ++i) {
        p *= 10;
    }
    return p;
}

std::optional<ExactValue> ScaleTo(ExactValue v, int32_t exponent) {
    if (exponent > v.Exponent) {
        return std::nullopt; // only ever scaled down to a finer exponent
    }
    // Moving 5 from exponent -1 to -2 multiplies by 10^1 and gives 50. A gap of more than 18
    // places is refused, even for a zero mantissa.
    const std::optional<int64_t> factor = PowerOfTen(v.Exponent - exponent);
    int64_t m = 0;
    if (!factor || __builtin_mul_overflow(v.Mantissa, *factor, &m)) {
        return std::nullopt;
    }
    return ExactValue{m, exponent};
}

namespace {

// a and b at their common (smaller) exponent.
std::optional<std::array<ExactValue, 2>> Aligned(ExactValue a, ExactValue b) {
    const int32_t e = a.Exponent < b.Exponent ? a.Exponent : b.Exponent;
    const auto sa = ScaleTo(a, e);
    const auto sb = ScaleTo(b, e);
    if (!sa || !sb) {
        return std::nullopt;
    }
    return std::array<ExactValue, 2>{*sa, *sb};
}

} // namespace

std::optional<ExactValue> Sum(ExactValue a, ExactValue b) {
    const auto ab = Aligned(a, b);
    int64_t m = 0;
    if (!ab || __builtin_add_overflow((*ab)[0].Mantissa, (*ab)[1].Mantissa, &m)) {
        return std::nullopt;
    }
    return ExactValue{m, (*ab)[0].Exponent};
}

std::optional<ExactValue> Difference(ExactValue a, ExactValue b) {
    // The negation below has no int64_t result for this one mantissa.
    if (b.Mantissa == INT64_MIN) {
        return std::nullopt;
    }
    return Sum(a, ExactValue{-b.Mantissa, b.Exponent});
}

std::optional<ExactValue> Product(ExactValue a, ExactValue b) {
    int64_t m = 0;
    int32_t e = 0;
    if (__builtin_mul_overflow(a.Mantissa, b.Mantissa, &m) ||
        __builtin_add_overflow(a.Exponent, b.Exponent, &e)) {
        return std::nullopt;
    }
    return ExactValue{m, e};
}

std::optional<ExactValue> Quotient(ExactValue a, ExactValue b) {
    if (b.Mantissa == 0 || b.Mantissa == INT64_MIN || a.Mantissa == INT64_MIN) {
        return std::nullopt;
    }
    // Appends zeros to the dividend until the division leaves no remainder: for 3 : 4, 3 and 30
    // fail, 300 gives 75 with exponent -2. The first hit uses the fewest extra places.
    for (int32_t k = 0; k <= 12; ++k) {
        int64_t num = 0;
        if (__builtin_mul_overflow(a.Mantissa, *PowerOfTen(k), &num)) {
            return std::nullopt;
        }
        if (num % b.Mantissa == 0) {
            return ExactValue{num / b.Mantissa, a.Exponent - b.Exponent - k};
        }
    }
    return std::nullopt;
}

std::optional<ExactValue> ParseValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const auto allDigits = [](std::string_view s) {
        for (const char c : s) {
            if (c < '0' || c > '9') {
                return false;
            }
        }
        return true;
    };
    // Refuses "5,", ",5" and a lone "-". A second comma lands in the fraction and fails the digit
    // test.
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction) ||
        (comma != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    std::string digits = std::string(whole) + std::string(fraction);
    // Leading zeros go before the length check, so they do not use up the 18 digits, which stoll
    // can convert without overflow. The exponent still counts the whole fraction: "0,07" becomes 7
    // with exponent -2.
    const size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    if (digits.size() > 18) {
        return std::nullopt;
    }
    const int64_t m = std::stoll(digits);
    return ExactValue{negative ? -m : m, -static_cast<int32_t>(fraction.size())};
}

ShownDigits SplitShown(const Decimal& n) {
    Decimal shown = n;
    UpdateText(shown); // the digits the child sees, whatever texts the caller left
    std::string text = RemoveChars(shown.text, " ");
    ShownDigits digits;
    if (!text.empty() && text.front() == '-') {
        digits.Negative = true;
        text.erase(0, 1);
    }
    const size_t comma = text.find(',');
    digits.Whole = text.substr(0, comma);
    if (comma != std::string::npos) {
        digits.Fraction = text.substr(comma + 1);
    }
    return digits;
}

} // namespace kommaflink::diagnosis
