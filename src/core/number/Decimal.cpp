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

TDezZahl MakeDez(int32_t mantissa, int32_t exponent) {
    TDezZahl n;
    n.Mantissa = mantissa;
    n.Exponent = exponent;
    UpdateText(n);
    return n;
}

void UpdateText(TDezZahl& n) {
    if (n.Mantissa == std::numeric_limits<int32_t>::min()) {
        throw std::overflow_error("mantissa -2147483648 has no magnitude");
    }
    const bool negative = n.Mantissa < 0;
    std::string d = std::to_string(negative ? -n.Mantissa : n.Mantissa);
    if (n.Exponent > 0) {
        if (n.Mantissa != 0) {
            d.append(static_cast<size_t>(n.Exponent), '0');
        }
    } else if (n.Exponent < 0) {
        const size_t places = static_cast<size_t>(-static_cast<int64_t>(n.Exponent));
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
    n.BracketText = negative ? "(" + text + ")" : text;
    n.Text = std::move(text);
}

int32_t DecimalPlaces(std::string_view t) {
    const std::string s = RemoveChars(t, " ");
    const size_t comma = s.find(',');
    if (comma == std::string::npos) {
        return 0;
    }
    return static_cast<int32_t>(std::min<size_t>(s.size() - comma - 1, kMaxMagnitude));
}

int32_t CompareDez(const TDezZahl& a, const TDezZahl& b) {
    const bool aNegative = a.Mantissa < 0;
    const bool bNegative = b.Mantissa < 0;
    if (aNegative != bNegative) {
        return aNegative ? -1 : 1;
    }
    int64_t ma = a.Mantissa;
    int64_t mb = b.Mantissa;
    // Bring both to the smaller exponent; a zero stays zero however far it is scaled, and any
    // other mantissa leaves the range within ten steps, so the loop is short.
    int64_t steps = static_cast<int64_t>(a.Exponent) - b.Exponent;
    int64_t& scaled = steps > 0 ? ma : mb;
    for (steps = steps < 0 ? -steps : steps; steps > 0 && scaled != 0; --steps) {
        scaled = CheckedMantissa(scaled * 10, "mantissa scaled beyond 32 bits");
    }
    return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

void DezFromText(std::string_view t, TDezZahl& r) {
    // Outside the form "[-]digits[,digits]" the text is read as far as it fits:
    // - the integer stops at the first character that is no digit ("0-1,5" has the
    //   digits 0 and one decimal place, so (0, -1); letters, a lone "-" or "" give 0);
    // - a leading "+" is taken as a sign;
    // - every comma is dropped and the decimal places count from the first one
    //   ("1,2,3" gives 0,123);
    // - digits beyond 32 bits are cut off and the exponent raised by their number, so the
    //   value keeps its leading digits ("99999999999" gives 99999999900, and
    //   "1,000000000001" gives 1,0).
    TDezZahl n;
    int32_t dropped = 0;
    if (!HasComma(t)) {
        n.Mantissa = ReadInteger(t, &dropped);
        n.Exponent = dropped;
    } else {
        std::string_view shortened = t;
        while (!shortened.empty() && shortened.back() == '0') {
            shortened.remove_suffix(1);
        }
        const int32_t places = DecimalPlaces(shortened);
        n.Mantissa = ReadInteger(RemoveChars(shortened, ","), &dropped);
        n.Exponent = dropped - places; // both in 0 ... INT32_MAX, so no overflow
    }
    UpdateText(n); // cannot throw: the mantissa is never INT32_MIN
    r = std::move(n);
}

void AddDez(TDezZahl& r, TDezZahl a, TDezZahl b) {
    // Computed from the display texts, so every sum carries at least one decimal place.
    std::string ta = HasComma(a.Text) ? a.Text : a.Text + ",0";
    std::string tb = HasComma(b.Text) ? b.Text : b.Text + ",0";
    const int32_t da = DecimalPlaces(ta);
    const int32_t db = DecimalPlaces(tb);
    const int32_t places = IntMax(da, db);
    ta.append(static_cast<size_t>(places - da), '0');
    tb.append(static_cast<size_t>(places - db), '0');
    const int64_t va = ReadInteger(RemoveChars(ta, " ,"), nullptr);
    const int64_t vb = ReadInteger(RemoveChars(tb, " ,"), nullptr);
    TDezZahl sum;
    sum.Mantissa = CheckedMantissa(va + vb, "sum beyond 32 bits");
    sum.Exponent = -places;
    UpdateText(sum);
    r = std::move(sum);
}

void SubDez(TDezZahl& r, TDezZahl a, TDezZahl b) {
    TDezZahl negated = b;
    negated.Mantissa = CheckedMantissa(-static_cast<int64_t>(b.Mantissa), "negated mantissa beyond 32 bits");
    UpdateText(negated);
    AddDez(r, std::move(a), std::move(negated));
}

void MulDez(TDezZahl& r, TDezZahl a, TDezZahl b) {
    TDezZahl product;
    product.Mantissa =
        CheckedMantissa(static_cast<int64_t>(a.Mantissa) * b.Mantissa, "product beyond 32 bits");
    const int64_t exponent = static_cast<int64_t>(a.Exponent) + b.Exponent;
    if (exponent > std::numeric_limits<int32_t>::max() || exponent < std::numeric_limits<int32_t>::min()) {
        throw std::overflow_error("exponent beyond 32 bits");
    }
    product.Exponent = static_cast<int32_t>(exponent);
    UpdateText(product);
    r = std::move(product);
}

std::ostream& operator<<(std::ostream& os, const TDezZahl& n) {
    return os << n.Text << " (" << n.Mantissa << ", " << n.Exponent << ")";
}

void PrintTo(const TDezZahl& n, std::ostream* os) {
    *os << n;
}

} // namespace kommaflink
