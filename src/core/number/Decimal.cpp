#include "core/number/Decimal.h"

#include "core/number/TextTools.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace kommaflink {

namespace {

constexpr int64_t kMaxMagnitude = std::numeric_limits<int32_t>::max();

// Mantissas live in -2147483647 ... 2147483647; INT32_MIN is out as well.
int32_t CheckedMantissa(int64_t v, const char* what) {
    if (v > kMaxMagnitude || v < -kMaxMagnitude) {
        throw std::overflow_error(what);
    }
    return static_cast<int32_t>(v);
}

// The signed integer at the start of t: an optional sign, then digits up to the first other
// character. Digits that no longer fit in 32 bits are not added to the value but counted in
// *dropped (the caller decides what that means); without `dropped` they throw.
int32_t ReadInteger(std::string_view t, int32_t* dropped) {
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    int64_t value = 0;
    int64_t droppedCount = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        const int64_t next = droppedCount == 0 ? value * 10 + (t[i] - '0') : kMaxMagnitude + 1;
        if (next > kMaxMagnitude) {
            if (dropped == nullptr) {
                throw std::overflow_error("decimal operand beyond 32 bits");
            }
            ++droppedCount;
        } else {
            value = next;
        }
    }
    if (dropped != nullptr) {
        *dropped = static_cast<int32_t>(std::min<int64_t>(droppedCount, kMaxMagnitude));
    }
    return static_cast<int32_t>(negative ? -value : value);
}

} // namespace

Decimal MakeDecimal(int32_t mantissa, int32_t exponent) {
    Decimal n;
    n.mantissa = mantissa;
    n.exponent = exponent;
    UpdateText(n);
    return n;
}

void UpdateText(Decimal& n) {
    if (n.mantissa == std::numeric_limits<int32_t>::min()) {
        throw std::overflow_error("mantissa -2147483648 has no magnitude");
    }
    const bool negative = n.mantissa < 0;
    std::string d = std::to_string(negative ? -n.mantissa : n.mantissa);
    if (n.exponent > 0) {
        if (n.mantissa != 0) {
            d.append(static_cast<size_t>(n.exponent), '0');
        }
    } else if (n.exponent < 0) {
        const size_t places = static_cast<size_t>(-static_cast<int64_t>(n.exponent));
        if (d.size() <= places) {
            d.insert(0, places + 1 - d.size(), '0'); // at least one digit before the comma
        }
        const size_t comma = d.size() - places;
        d.insert(comma, 1, ',');
        while (d.back() == '0' && d[d.size() - 2] != ',') {
            d.pop_back();
        }
        // Blank after every complete group of three decimals that has a digit after it.
        std::string grouped = d.substr(0, comma + 1);
        const size_t decimals = d.size() - comma - 1;
        for (size_t i = 0; i < decimals; ++i) {
            if (i > 0 && i % 3 == 0) {
                grouped.push_back(' ');
            }
            grouped.push_back(d[comma + 1 + i]);
        }
        d = std::move(grouped);
    }
    std::string text = negative ? "-" + d : d;
    n.bracketText = negative ? "(" + text + ")" : text;
    n.text = std::move(text);
}

int32_t DecimalPlaces(std::string_view t) {
    const std::string s = RemoveChars(t, " ");
    const size_t comma = s.find(',');
    if (comma == std::string::npos) {
        return 0;
    }
    return static_cast<int32_t>(std::min<size_t>(s.size() - comma - 1, kMaxMagnitude));
}

int32_t Compare(const Decimal& a, const Decimal& b) {
    const bool aNegative = a.mantissa < 0;
    const bool bNegative = b.mantissa < 0;
    if (aNegative != bNegative) {
        return aNegative ? -1 : 1;
    }
    int64_t ma = a.mantissa;
    int64_t mb = b.mantissa;
    // Bring both to the smaller exponent; a zero stays zero however far it is scaled, and any
    // other mantissa leaves the range within ten steps, so the loop is short.
    int64_t steps = static_cast<int64_t>(a.exponent) - b.exponent;
    int64_t& scaled = steps > 0 ? ma : mb;
    for (steps = steps < 0 ? -steps : steps; steps > 0 && scaled != 0; --steps) {
        scaled = CheckedMantissa(scaled * 10, "mantissa scaled beyond 32 bits");
    }
    return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

Decimal ParseDecimal(std::string_view t) {
    // Outside the form "[-]digits[,digits]" the text is read as far as it fits:
    // - the integer stops at the first character that is no digit ("0-1,5" has the
    //   digits 0 and one decimal place, so (0, -1); letters, a lone "-" or "" give 0);
    // - a leading "+" is taken as a sign;
    // - every comma is dropped and the decimal places count from the first one
    //   ("1,2,3" gives 0,123);
    // - digits beyond 32 bits are cut off and the exponent raised by their number, so the
    //   value keeps its leading digits ("99999999999" gives 99999999900, and
    //   "1,000000000001" gives 1,0).
    Decimal n;
    int32_t dropped = 0;
    if (!HasComma(t)) {
        n.mantissa = ReadInteger(t, &dropped);
        n.exponent = dropped;
    } else {
        std::string_view shortened = t;
        while (!shortened.empty() && shortened.back() == '0') {
            shortened.remove_suffix(1);
        }
        const int32_t places = DecimalPlaces(shortened);
        n.mantissa = ReadInteger(RemoveChars(shortened, ","), &dropped);
        n.exponent = dropped - places; // both in 0 ... INT32_MAX, so no overflow
    }
    UpdateText(n); // cannot throw: the mantissa is never INT32_MIN
    return n;
}

Decimal Add(const Decimal& a, const Decimal& b) {
    // Computed from the display texts, so every sum carries at least one decimal place.
    std::string ta = HasComma(a.text) ? a.text : a.text + ",0";
    std::string tb = HasComma(b.text) ? b.text : b.text + ",0";
    const int32_t da = DecimalPlaces(ta);
    const int32_t db = DecimalPlaces(tb);
    const int32_t places = std::max(da, db);
    ta.append(static_cast<size_t>(places - da), '0');
    tb.append(static_cast<size_t>(places - db), '0');
    const int64_t va = ReadInteger(RemoveChars(ta, " ,"), nullptr);
    const int64_t vb = ReadInteger(RemoveChars(tb, " ,"), nullptr);
    Decimal sum;
    sum.mantissa = CheckedMantissa(va + vb, "sum beyond 32 bits");
    sum.exponent = -places;
    UpdateText(sum);
    return sum;
}

Decimal Subtract(const Decimal& a, const Decimal& b) {
    Decimal negated = b;
    negated.mantissa = CheckedMantissa(-static_cast<int64_t>(b.mantissa), "negated mantissa beyond 32 bits");
    UpdateText(negated);
    return Add(a, negated);
}

Decimal Multiply(const Decimal& a, const Decimal& b) {
    Decimal product;
    product.mantissa =
        CheckedMantissa(static_cast<int64_t>(a.mantissa) * b.mantissa, "product beyond 32 bits");
    const int64_t exponent = static_cast<int64_t>(a.exponent) + b.exponent;
    if (exponent > std::numeric_limits<int32_t>::max() || exponent < std::numeric_limits<int32_t>::min()) {
        throw std::overflow_error("exponent beyond 32 bits");
    }
    product.exponent = static_cast<int32_t>(exponent);
    UpdateText(product);
    return product;
}

std::ostream& operator<<(std::ostream& os, const Decimal& n) {
    return os << n.text << " (" << n.mantissa << ", " << n.exponent << ")";
}

void PrintTo(const Decimal& n, std::ostream* os) {
    *os << n;
}

} // namespace kommaflink
