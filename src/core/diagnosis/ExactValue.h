#pragma once
// Inside the diagnosis: exact values as a 64-bit mantissa and a power of ten, for the whole-number
// arithmetic on digit strings that the patterns describe. Every operation refuses (returns nothing)
// instead of overflowing.

#include "core/number/Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kommaflink::diagnosis {

struct ExactValue {
    int64_t Mantissa = 0;
    int32_t Exponent = 0;
};

inline ExactValue ValueOf(const Decimal& n) {
    return {n.mantissa, n.exponent};
}

// 10^k for k = 0 … 18.
std::optional<int64_t> PowerOfTen(int32_t k);

// a and b with the smaller of the two exponents; nothing when a mantissa would overflow.
std::optional<ExactValue> ScaleTo(ExactValue v, int32_t exponent);

std::optional<ExactValue> Sum(ExactValue a, ExactValue b);
std::optional<ExactValue> Difference(ExactValue a, ExactValue b);
std::optional<ExactValue> Product(ExactValue a, ExactValue b);
// a : b when the quotient has a finite decimal expansion (up to 12 more places); else nothing.
std::optional<ExactValue> Quotient(ExactValue a, ExactValue b);

// "[-]digits[,digits]" read exactly; nothing for any other text or for more than 18 digits.
std::optional<ExactValue> ParseValue(std::string_view text);

// The shown text of a number split at the comma: "-12,05" gives negative, "12" and "05"; the
// fraction is empty for a whole number. Grouping blanks are dropped.
struct ShownDigits {
    bool Negative = false;
    std::string Whole;
    std::string Fraction;
};
ShownDigits SplitShown(const Decimal& n);

} // namespace kommaflink::diagnosis
