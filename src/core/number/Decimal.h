#pragma once
// Exact decimal numbers: value = mantissa * 10^exponent, with the display texts derived
// from the pair. Numbers are values; every operation that makes a number leaves its texts
// current. Arithmetic that leaves the signed 32-bit range throws std::overflow_error and
// leaves the result untouched.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kommaflink {

struct Decimal {
    int32_t mantissa = 0;    // -2147483647 ... 2147483647; INT32_MIN has no magnitude and is refused
    int32_t exponent = 0;    // -k for k decimal places; > 0 for trailing zeros of an integer
    std::string text;        // "1,5", "-0,025", "0,123 4"
    std::string bracketText; // text, or "(" text ")" for a negative number
};

// Sets text and bracketText from mantissa and exponent.
void UpdateText(Decimal& n);
// A number with current texts, as the generators draw them.
Decimal MakeDecimal(int32_t mantissa, int32_t exponent);

// Characters after the first comma, blanks not counted; 0 without a comma.
int32_t DecimalPlaces(std::string_view t);

// -1, 0 or 1 as a is smaller than, equal to or larger than b, by value.
int32_t Compare(const Decimal& a, const Decimal& b);

// Reads "[-]digits[,digits]" (no blanks); another text is read as far as it fits. Never throws.
Decimal ParseDecimal(std::string_view t);

Decimal Add(const Decimal& a, const Decimal& b); // sums carry at least one decimal place
Decimal Subtract(const Decimal& a, const Decimal& b);
Decimal Multiply(const Decimal& a, const Decimal& b);

// Prints "1,5 (15, -1)"; GoogleTest picks up PrintTo.
std::ostream& operator<<(std::ostream& os, const Decimal& n);
void PrintTo(const Decimal& n, std::ostream* os);

} // namespace kommaflink
