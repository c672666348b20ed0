/*
 * Checks decimal numbers held as a 32-bit mantissa times a power of ten, together with the two
 * display texts built from that pair. Fixed tables come first and pin the exact pair and texts for
 * building, reading, comparing and calculating, including the edges of the 32-bit range. Random
 * rounds follow, which work out the same results in 128-bit integers and demand that the library
 * either agrees or throws exactly when the range is left. The texts matter as much as the pair,
 * because addition takes its decimal places from them, so results are also checked for texts that
 * match their pair.
 */
#include "core/number/Decimal.h"

#include "core/number/TextTools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace kommaflink {
namespace {

// The oracle needs more than 64 bits: a mantissa near 2^31 scaled by 10^14 is already about 2 *
// 10^23. The __extension__ keyword keeps pedantic builds from complaining about the non-standard
// type.
__extension__ typedef __int128 Int128;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Only the pair, for Compare, which never looks at the texts (and a text with
// two billion zeros is not worth building).
Decimal Pair(int32_t mantissa, int32_t exponent) {
    Decimal n;
    n.mantissa = mantissa;
    n.exponent = exponent;
    return n;
}

// Texts are current when UpdateText would not change them.
void ExpectCurrentTexts(const Decimal& n) {
    // Works on a copy, so the number under test keeps its own texts for the comparison.
    Decimal fresh = n;
    UpdateText(fresh);
    EXPECT_EQ(n.text, fresh.text) << n;
    EXPECT_EQ(n.bracketText, fresh.bracketText) << n;
}

// One row: the pair that goes in and the two texts that must come out. The texts differ just for
// negative values, where the second one has brackets.
struct TextCase {
    int32_t mantissa;
    int32_t exponent;
    const char* text;
    const char* bracketText;
};

// Trailing zeros go from the decimals, but one place stays if the exponent is negative: 100 with
// exponent -2 is 1,00 and shows as "1,0". Blanks group the decimals in threes from the comma,
// after the zeros are gone, so 1234560 with exponent -7 becomes 0,123456 and then "0,123 456".
TEST(UpdateText, BuildsDisplayTexts) {
    const TextCase cases[] = {
        {15, -1, "1,5", "1,5"},
        {150, -2, "1,5", "1,5"},
        {100, -2, "1,0", "1,0"},
        {7, -3, "0,007", "0,007"},
        {5, 0, "5", "5"},
        {5, 2, "500", "500"},
        {0, 0, "0", "0"},
        {0, -2, "0,0", "0,0"},
        {0, 1, "0", "0"},
        {1234567, 0, "1234567", "1234567"}, // digits before the comma are never grouped
        {12345, -4, "1,234 5", "1,234 5"},
        {123456, -6, "0,123 456", "0,123 456"},
        {31415926, -7, "3,141 592 6", "3,141 592 6"},
        {-15, -1, "-1,5", "(-1,5)"},
        {-25, -3, "-0,025", "(-0,025)"},
        {123, -3, "0,123", "0,123"}, // exactly three decimals: no blank
        {1234, -4, "0,123 4", "0,123 4"},
        {1234560, -7, "0,123 456", "0,123 456"}, // no blank after a last complete group
        {1000000, -6, "1,0", "1,0"},
        {kMax, -12, "0,002 147 483 647", "0,002 147 483 647"},
        {-kMax, 0, "-2147483647", "(-2147483647)"},
        {-3, 3, "-3000", "(-3000)"},
    };
    for (const auto& c : cases) {
        Decimal n;
        n.mantissa = c.mantissa;
        n.exponent = c.exponent;
        UpdateText(n);
        EXPECT_EQ(n.text, c.text) << c.mantissa << " e" << c.exponent;
        EXPECT_EQ(n.bracketText, c.bracketText) << c.mantissa << " e" << c.exponent;
        // Building the text must leave the pair alone. 150 with exponent -2 shows as "1,5" but
        // stays 150 and -2.
        EXPECT_EQ(n.mantissa, c.mantissa);
        EXPECT_EQ(n.exponent, c.exponent);
    }
}

// INT32_MIN has no positive counterpart in 32 bits, as 2147483648 is one more than the maximum.
// The refusal has to come before either text is written, which is why the number starts with the
// known text "1,5".
TEST(UpdateText, RefusesTheMantissaWithoutMagnitude) {
    Decimal n = MakeDecimal(15, -1);
    n.mantissa = kMin;
    EXPECT_THROW(UpdateText(n), std::overflow_error);
    EXPECT_EQ(n.text, "1,5");
    EXPECT_EQ(n.bracketText, "1,5");
}

// In "1,2,3" what follows the first comma is "2,3", and its second comma counts as a place, giving
// 3. In "0,123 4" the blank does not count, giving 4.
TEST(DecimalPlaces, CountsAfterTheFirstCommaWithoutBlanks) {
    const std::pair<const char*, int32_t> cases[] = {
        {"1,", 0}, {"12", 0}, {"", 0}, {"1,5", 1}, {"0,123 4", 4}, {"-0,025", 3}, {"1,2,3", 3},
    };
    for (const auto& [text, places] : cases) {
        EXPECT_EQ(DecimalPlaces(text), places) << text;
    }
}

struct CompareCase {
    Decimal a;
    Decimal b;
    int32_t expected;
};

// Numbers are brought to the smaller exponent before their mantissas are compared: 2 against 19
// with exponent -1 becomes 20 against 19, so the result is 1.
TEST(Compare, ComparesByValue) {
    const CompareCase cases[] = {
        {MakeDecimal(15, -1), MakeDecimal(150, -2), 0},
        {MakeDecimal(-15, -1), MakeDecimal(0, 0), -1},
        {MakeDecimal(0, 0), MakeDecimal(-1, -2), 1},
        {MakeDecimal(-15, -1), MakeDecimal(-2, 0), 1},
        {MakeDecimal(2, 0), MakeDecimal(19, -1), 1},
        {MakeDecimal(0, 3), MakeDecimal(0, -4), 0},
        {MakeDecimal(5, 2), MakeDecimal(500, 0), 0},
        {MakeDecimal(-1, 0), MakeDecimal(1, -20), -1}, // signs decide before any scaling
        {MakeDecimal(214748364, 1), MakeDecimal(kMax - 7, 0), 0},
        // A zero is never scaled out of range, however far apart the exponents are.
        {Pair(0, kMax), Pair(1, kMin), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // The swapped call must give the opposite sign, so each row tests scaling on either side.
        EXPECT_EQ(Compare(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

// 1 against 10^-10 would need the mantissa 10000000000, which is beyond 2147483647. Zero counts as
// being on the positive side, so 214748365 with exponent 1 is still scaled to 2147483650 and
// throws. In the last case the distance between the exponents does not fit 32 bits either.
TEST(Compare, ScalingBeyond32BitsThrows) {
    EXPECT_THROW(Compare(MakeDecimal(1, 0), MakeDecimal(1, -10)), std::overflow_error);
    EXPECT_THROW(Compare(MakeDecimal(214748365, 1), MakeDecimal(0, 0)), std::overflow_error);
    EXPECT_THROW(Compare(Pair(-1, kMax), Pair(-1, kMin)), std::overflow_error);
}

struct ReadCase {
    const char* text;
    int32_t mantissa;
    int32_t exponent;
    const char* shown;
};

// Zeros at the end of the decimals are dropped from the mantissa, unlike zeros of a whole number:
// "12,50" gives 125 with exponent -1, while "100" stays 100 with exponent 0.
TEST(ParseDecimal, ReadsNumberTexts) {
    const ReadCase cases[] = {
        {"12,50", 125, -1, "12,5"},
        {"3,0", 3, 0, "3"},
        {"007", 7, 0, "7"},
        {"-0,05", -5, -2, "-0,05"},
        {"10,0", 10, 0, "10"},
        {"100", 100, 0, "100"},
        {"0,0", 0, 0, "0"},
        {"-3", -3, 0, "-3"},
        {"-0", 0, 0, "0"},
        {"0-1,5", 0, -1, "0,0"}, // a "0" put before a minus sign
        {"2147483647", kMax, 0, "2147483647"},
        {"-2147483647", -kMax, 0, "-2147483647"},
    };
    for (const auto& c : cases) {
        Decimal r;
        r = ParseDecimal(c.text);
        EXPECT_EQ(r.mantissa, c.mantissa) << c.text;
        EXPECT_EQ(r.exponent, c.exponent) << c.text;
        EXPECT_EQ(r.text, c.shown) << c.text;
        ExpectCurrentTexts(r);
    }
    Decimal r;
    r = ParseDecimal("-3");
    EXPECT_EQ(r.bracketText, "(-3)");
}

// An overlong number keeps as many leading digits as fit, and the exponent makes up for lost whole
// digits. From "123456789012,5" the ten digits 1234567890 fit, and two of the twelve whole digits
// are left over, so the exponent is 2. "99999999999" keeps nine digits, since ten nines exceed the
// maximum.
TEST(ParseDecimal, TextsOutsideTheFormGiveAValueWithoutThrowing) {
    const ReadCase cases[] = {
        {"", 0, 0, "0"},
        {"-", 0, 0, "0"},
        {",", 0, 0, "0"},
        {"--5", 0, 0, "0"},
        {"abc", 0, 0, "0"},
        {"12abc", 12, 0, "12"},
        {"+5", 5, 0, "5"},
        {"1,2,3", 123, -3, "0,123"},
        {"-,5", -5, -1, "-0,5"},
        // Digits beyond 32 bits are cut off; the value keeps its leading digits.
        {"99999999999", 999999999, 2, "99999999900"},
        {"-2147483648", -214748364, 1, "-2147483640"},
        {"1,000000000001", 1000000000, -9, "1,0"},
        {"123456789012,5", 1234567890, 2, "123456789000"},
        {"0000000000000000000000042", 42, 0, "42"},
    };
    for (const auto& c : cases) {
        Decimal r;
        ASSERT_NO_THROW(r = ParseDecimal(c.text)) << c.text;
        EXPECT_EQ(r.mantissa, c.mantissa) << c.text;
        EXPECT_EQ(r.exponent, c.exponent) << c.text;
        EXPECT_EQ(r.text, c.shown) << c.text;
    }
    Decimal r;
    // Ten sevens exceed 2147483647, so nine are kept and the other 9991 digits move to the
    // exponent. The text writes them as zeros and is again 10000 characters long.
    r = ParseDecimal(std::string(10000, '7'));
    EXPECT_EQ(r.mantissa, 777777777);
    EXPECT_EQ(r.exponent, 10000 - 9);
    EXPECT_EQ(r.text.size(), 10000u);
}

// Two operands with the pair and both texts of the expected result. The pair is checked exactly,
// so an equal value with another exponent fails.
struct ArithmeticCase {
    Decimal a;
    Decimal b;
    int32_t mantissa;
    int32_t exponent;
    const char* text;
    const char* bracketText;
};

void ExpectResult(const Decimal& r, const ArithmeticCase& c) {
    EXPECT_EQ(r.mantissa, c.mantissa) << c.a << " , " << c.b;
    EXPECT_EQ(r.exponent, c.exponent) << c.a << " , " << c.b;
    EXPECT_EQ(r.text, c.text) << c.a << " , " << c.b;
    EXPECT_EQ(r.bracketText, c.bracketText) << c.a << " , " << c.b;
}

// Both operands are brought to the places of the longer text, at least one. 150 with exponent -2
// reads "1,5" and so has one place, the other operand has four: 15000 + 1234 = 16234 with exponent
// -4.
TEST(Add, SumsCarryAtLeastOneDecimalPlace) {
    const ArithmeticCase cases[] = {
        {MakeDecimal(5, 0), MakeDecimal(3, 0), 80, -1, "8,0", "8,0"},
        {MakeDecimal(15, -1), MakeDecimal(15, -1), 30, -1, "3,0", "3,0"},
        {MakeDecimal(5, 2), MakeDecimal(25, -1), 5025, -1, "502,5", "502,5"},
        {MakeDecimal(-15, -1), MakeDecimal(15, -1), 0, -1, "0,0", "0,0"},
        {MakeDecimal(150, -2), MakeDecimal(1234, -4), 16234, -4, "1,623 4",
         "1,623 4"}, // text decides the places
        {MakeDecimal(-7, 0), MakeDecimal(25, -3), -6975, -3, "-6,975", "(-6,975)"},
    };
    for (const auto& c : cases) {
        Decimal r;
        r = Add(c.a, c.b);
        ExpectResult(r, c);
    }
}

// Same alignment as for sums: 1,2 - 3,45 is 120 - 345 = -225 with exponent -2. A zero result keeps
// the exponent of the alignment, though its text shows a single place.
TEST(Subtract, DifferencesCarryAtLeastOneDecimalPlace) {
    const ArithmeticCase cases[] = {
        {MakeDecimal(15, -1), MakeDecimal(15, -1), 0, -1, "0,0", "0,0"},
        {MakeDecimal(12, -1), MakeDecimal(345, -2), -225, -2, "-2,25", "(-2,25)"},
        {MakeDecimal(5, 0), MakeDecimal(-3, 0), 80, -1, "8,0", "8,0"},
        // A number minus itself: exponent from the places of its text, -1 without any.
        {MakeDecimal(150, -2), MakeDecimal(150, -2), 0, -1, "0,0", "0,0"},
        {MakeDecimal(1234, -3), MakeDecimal(1234, -3), 0, -3, "0,0", "0,0"},
        {MakeDecimal(5, 2), MakeDecimal(5, 2), 0, -1, "0,0", "0,0"},
    };
    for (const auto& c : cases) {
        Decimal r;
        r = Subtract(c.a, c.b);
        ExpectResult(r, c);
    }
}

// Mantissas are multiplied and exponents added, with no zeros removed: 25 * 4 = 100 with exponent
// -3, shown as "0,1".
TEST(Multiply, ProductsKeepAllPlacesInTheExponent) {
    const ArithmeticCase cases[] = {
        {MakeDecimal(25, -2), MakeDecimal(4, -1), 100, -3, "0,1", "0,1"},
        {MakeDecimal(15, -1), MakeDecimal(4, 0), 60, -1, "6,0", "6,0"},
        {MakeDecimal(-3, -1), MakeDecimal(-2, 0), 6, -1, "0,6", "0,6"},
        {MakeDecimal(-3, -1), MakeDecimal(2, 0), -6, -1, "-0,6", "(-0,6)"},
        {MakeDecimal(0, -2), MakeDecimal(-5, 1), 0, -1, "0,0", "0,0"},
    };
    for (const auto& c : cases) {
        Decimal r;
        r = Multiply(c.a, c.b);
        ExpectResult(r, c);
    }
}

// The pair runs from 15 to 35 to 70 with exponent -1, then 70 * 70 = 4900 with exponent -2. The
// subtraction reads that as "49,0", one place, and gets 490 - 1 = 489.
TEST(DecimalArithmetic, ResultMayBeAnOperandAndItsTextsAreCurrent) {
    Decimal a = MakeDecimal(15, -1);
    a = Add(a, MakeDecimal(2, 0));
    EXPECT_EQ(a.text, "3,5");
    a = Add(a, a);
    EXPECT_EQ(a.text, "7,0");
    a = Multiply(a, a);
    EXPECT_EQ(a.text, "49,0");
    Decimal b = MakeDecimal(1, -1);
    b = Subtract(a, b);
    EXPECT_EQ(b.text, "48,9");

    // Add reads the texts; a product needs no extra UpdateText before it.
    Decimal p;
    // The product is 100 with exponent -3, but its text "0,1" has one place. Adding 0,02 therefore
    // works at two places: 10 + 2 = 12.
    p = Multiply(MakeDecimal(25, -2), MakeDecimal(4, -1));
    p = Add(p, MakeDecimal(2, -2));
    EXPECT_EQ(p.mantissa, 12);
    EXPECT_EQ(p.exponent, -2);
    EXPECT_EQ(p.text, "0,12");
}

TEST(DecimalArithmetic, LeavingTheRangeThrowsAndStoresNothing) {
    // Recognisable starting value: if an operation throws, the result variable must still hold
    // exactly this.
    const Decimal untouched = MakeDecimal(42, -1);
    Decimal negatedMin = MakeDecimal(1, 0);
    negatedMin.mantissa = kMin; // stale texts on purpose: the mantissa is what gets negated

    struct Case {
        const char* what;
        Decimal (*op)(const Decimal&, const Decimal&);
        Decimal a;
        Decimal b;
    };
    // Each row leaves the range at a different step. 65536 * 32768 is 2147483648, one too many.
    // Its negative would fit 32 bits as INT32_MIN, but is refused as well because that value has
    // no magnitude.
    const Case cases[] = {
        {"operand read with its extra place", Add, MakeDecimal(kMax, 0), MakeDecimal(1, -1)},
        {"sum", Add, MakeDecimal(kMax, -1), MakeDecimal(1, -1)},
        {"sum at INT32_MIN", Add, MakeDecimal(-kMax, -1), MakeDecimal(-1, -1)},
        {"padded operand", Add, MakeDecimal(3, 0), MakeDecimal(1, -10)},
        {"difference", Subtract, MakeDecimal(-kMax, -1), MakeDecimal(1, -1)},
        {"negating INT32_MIN", Subtract, MakeDecimal(1, 0), negatedMin},
        {"product", Multiply, MakeDecimal(65536, 0), MakeDecimal(32768, 0)},
        {"product at INT32_MIN", Multiply, MakeDecimal(-65536, 0), MakeDecimal(32768, 0)},
        {"exponent sum", Multiply, Pair(1, 2000000000), Pair(1, 2000000000)},
        {"negative exponent sum", Multiply, Pair(1, -2000000000), Pair(1, -2000000000)},
    };
    for (const auto& c : cases) {
        Decimal r = untouched;
        EXPECT_THROW(r = c.op(c.a, c.b), std::overflow_error) << c.what;
        EXPECT_EQ(r.mantissa, untouched.mantissa) << c.what;
        EXPECT_EQ(r.exponent, untouched.exponent) << c.what;
        EXPECT_EQ(r.text, untouched.text) << c.what;
    }
    // The largest values that still fit.
    Decimal r;
    r = Add(MakeDecimal(kMax - 1, -1), MakeDecimal(1, -1));
    EXPECT_EQ(r.mantissa, kMax);
    r = Multiply(MakeDecimal(-kMax, 0), MakeDecimal(1, 0));
    EXPECT_EQ(r.mantissa, -kMax);
}

// Failure messages in these tests stream numbers this way, so both the text and the pair behind it
// are visible.
TEST(DecimalPrinting, ShowsTextAndPair) {
    EXPECT_EQ(testing::PrintToString(MakeDecimal(15, -1)), "1,5 (15, -1)");
    EXPECT_EQ(testing::PrintToString(MakeDecimal(-25, -3)), "-0,025 (-25, -3)");
}

// Independent exact arithmetic for the oracle tests.

Int128 Pow10(int32_t k) {
    // Zero or a negative k gives 1. The largest power that fits is 10^38.
    Int128 p = 1;
    while (k-- > 0) {
        p *= 10;
    }
    return p;
}

Int128 Abs(Int128 v) {
    return v < 0 ? -v : v;
}

// The value of n as a whole count of 10^-scale (callers pick a scale at which it is whole).
Int128 Scaled(const Decimal& n, int32_t scale) {
    // 15 with exponent -1 at scale 8 has shift 7 and gives 150000000. A negative shift divides and
    // would silently cut digits, so it is exact just for trailing zeros: 150 with exponent -2 at
    // scale 1 gives 15.
    const int32_t shift = n.exponent + scale;
    return shift >= 0 ? n.mantissa * Pow10(shift) : n.mantissa / Pow10(-shift);
}

// The fewest decimal places that write n exactly.
int32_t ExactPlaces(const Decimal& n) {
    if (n.mantissa == 0 || n.exponent >= 0) {
        return 0;
    }
    int32_t places = -n.exponent;
    // 1500 with exponent -3 starts at 3 places and loses two zeros, leaving 1. The loop stops at 0
    // places, so zeros before the comma stay.
    for (int32_t m = n.mantissa; places > 0 && m % 10 == 0; m /= 10) {
        --places;
    }
    return places;
}

// Source of random operands for the oracle tests. GoogleTest builds a new fixture for each test,
// so the engine starts from the same seed whichever tests run before.
class DecimalOracle : public testing::Test {
protected:
    // Mantissas of every length up to 10 digits, both signs, some zeros.
    Decimal RandomNumber(int32_t minExponent, int32_t maxExponent) {
        const int32_t digits = std::uniform_int_distribution<int32_t>(0, 10)(engine_);
        // Drawing the length first makes short numbers as likely as long ones; a plain draw over
        // the whole range would give mostly nine and ten digits. Length 0 gives 0, length 3 gives
        // 0 to 999, and length 10 stops at the 32-bit maximum.
        const int64_t top = digits == 10 ? int64_t{kMax} : static_cast<int64_t>(Pow10(digits)) - 1;
        int64_t m = std::uniform_int_distribution<int64_t>(0, top)(engine_);
        if (engine_() % 2 == 0) {
            // The lowest value is -2147483647, so INT32_MIN never occurs and the cast below loses
            // nothing.
            m = -m;
        }
        const int32_t e = std::uniform_int_distribution<int32_t>(minExponent, maxExponent)(engine_);
        return MakeDecimal(static_cast<int32_t>(m), e);
    }

    std::mt19937_64 engine_{977};
    static constexpr int kRounds = 50000;
};

TEST_F(DecimalOracle, AddAndSubAgreeWithExactArithmetic) {
    int results = 0;
    int overflows = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Decimal a = RandomNumber(-6, 2);
        const Decimal b = RandomNumber(-6, 2);
        for (const bool subtract : {false, true}) {
            // Both operands are read at the places of the longer text, at least one.
            const int32_t places = std::max({ExactPlaces(a), ExactPlaces(b), 1});
            const Int128 sa = Scaled(a, places);
            const Int128 sb = subtract ? -Scaled(b, places) : Scaled(b, places);
            // Overflow is expected if an aligned operand leaves the range, even when the sum would
            // fit again. Using the magnitude also counts a result of INT32_MIN as overflow.
            const bool overflow = Abs(sa) > kMax || Abs(sb) > kMax || Abs(sa + sb) > kMax;
            Decimal r;
            try {
                subtract ? r = Subtract(a, b) : r = Add(a, b);
            } catch (const std::overflow_error&) {
                ASSERT_TRUE(overflow) << a << (subtract ? " - " : " + ") << b;
                ++overflows;
                continue;
            }
            ASSERT_FALSE(overflow) << a << (subtract ? " - " : " + ") << b << " gave " << r;
            ASSERT_EQ(r.exponent, -places) << a << (subtract ? " - " : " + ") << b << " gave " << r;
            // Exponents go down to -6, so scale 8 divides nothing away.
            ASSERT_TRUE(Scaled(r, 8) == Scaled(a, 8) + (subtract ? -Scaled(b, 8) : Scaled(b, 8)))
                << a << (subtract ? " - " : " + ") << b << " gave " << r;
            ExpectCurrentTexts(r);
            ++results;
        }
    }
    // Both outcomes must have been exercised for the oracle to mean something.
    EXPECT_GT(results, kRounds / 2);
    EXPECT_GT(overflows, 1000);
}

TEST_F(DecimalOracle, MulAgreesWithExactArithmetic) {
    int results = 0;
    int overflows = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Decimal a = RandomNumber(-6, 2);
        const Decimal b = RandomNumber(-6, 2);
        // One factor is widened first, otherwise the multiplication itself would overflow in 32
        // bits.
        const Int128 product = Int128{a.mantissa} * b.mantissa;
        Decimal r;
        try {
            r = Multiply(a, b);
        } catch (const std::overflow_error&) {
            ASSERT_GT(Abs(product), kMax) << a << " * " << b;
            ++overflows;
            continue;
        }
        ASSERT_LE(Abs(product), kMax) << a << " * " << b;
        // Both sides count units of 10^-24. They fit 128 bits because the mantissa product was
        // just shown to be at most 2147483647 and the exponents add up to at most 4, which gives
        // about 2 * 10^37.
        ASSERT_TRUE(Scaled(r, 12) * Pow10(12) == Scaled(a, 12) * Scaled(b, 12))
            << a << " * " << b << " gave " << r;
        ExpectCurrentTexts(r);
        ++results;
    }
    EXPECT_GT(results, kRounds / 4);
    EXPECT_GT(overflows, 1000);
}

TEST_F(DecimalOracle, CompareAgreesWithExactArithmetic) {
    int results = 0;
    int overflows = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Decimal a = RandomNumber(-6, 2);
        const Decimal b = RandomNumber(-6, 2);
        const Int128 difference = Scaled(a, 6) - Scaled(b, 6);
        const int32_t expected = difference < 0 ? -1 : (difference > 0 ? 1 : 0);
        // Only numbers of the same sign side are aligned; the one with the larger exponent is scaled.
        const bool aligned = (a.mantissa < 0) == (b.mantissa < 0);
        // With equal exponents the factor is 1 and the value is a plain mantissa, which is always
        // in range. A zero stays 0 under any factor.
        const Int128 scaled = a.exponent > b.exponent ? a.mantissa * Pow10(a.exponent - b.exponent)
                                                      : b.mantissa * Pow10(b.exponent - a.exponent);
        const bool overflow = aligned && Abs(scaled) > kMax;
        int32_t got = 0;
        try {
            got = Compare(a, b);
        } catch (const std::overflow_error&) {
            ASSERT_TRUE(overflow) << a << " vs " << b;
            ++overflows;
            continue;
        }
        ASSERT_FALSE(overflow) << a << " vs " << b;
        ASSERT_EQ(got, expected) << a << " vs " << b;
        ++results;
    }
    EXPECT_GT(results, kRounds / 2);
    EXPECT_GT(overflows, 1000);
}

TEST_F(DecimalOracle, TextReadsBackToTheSameValue) {
    for (int round = 0; round < kRounds; ++round) {
        const Decimal n = RandomNumber(-9, 12);
        Decimal r;
        // The grouping blanks are for display and have to go before the text is read. Values are
        // compared instead of pairs, since 150 with exponent -2 comes back as 15 with exponent -1.
        r = ParseDecimal(RemoveChars(n.text, " "));
        ASSERT_TRUE(Scaled(r, 9) == Scaled(n, 9)) << n << " read back as " << r;
        ExpectCurrentTexts(r);
    }
}

TEST_F(DecimalOracle, ParseDecimalTakesAnyText) {
    // Digits, commas and signs in any order, plus a blank and a letter, in texts of 0 to 23
    // characters, which is enough to exceed 32 bits.
    const std::string alphabet = "0123456789,-+ a";
    for (int round = 0; round < kRounds; ++round) {
        std::string text;
        for (auto i = engine_() % 24; i > 0; --i) {
            text.push_back(alphabet[engine_() % alphabet.size()]);
        }
        Decimal r;
        ASSERT_NO_THROW(r = ParseDecimal(text)) << text;
        // The reader must not produce INT32_MIN, because building the texts of such a number
        // throws.
        ASSERT_NE(r.mantissa, kMin) << text;
        ExpectCurrentTexts(r);
    }
}

} // namespace
} // namespace kommaflink
