// Spoken German: number words checked against a separately written reader of German number words
// over many numbers, decimals said digit by digit after the comma, and a table of whole tasks that
// asks without giving the answer away.

#include "core/number/Decimal.h"
#include "core/speech/SpokenNumber.h"
#include "core/speech/SpokenTask.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {
namespace {

// ---- A strict reader of German number words, the model the speaker is checked against --------
// It knows the grammar, not the speaker's code: "eins" only at the very end, "ein" before "und",
// "hundert" and "tausend", "eine Million" for one and "Millionen" for more.

std::optional<uint64_t> ReadUnit(std::string_view w, bool atEnd) {
    // The index is the value. The loop below starts at 2 because 1 has two forms, "ein" and
    // "eins", and which one is right depends on its position.
    static constexpr std::array<std::string_view, 10> Units = {"",     "eins",  "zwei",   "drei", "vier",
                                                               "fünf", "sechs", "sieben", "acht", "neun"};
    // "ein" needs something after it, as in "einundzwanzig" or "eintausend", so at the end of a
    // number it is refused and not read as 1.
    if (w == "ein") {
        return atEnd ? std::nullopt : std::optional<uint64_t>(1);
    }
    for (uint64_t i = 2; i < Units.size(); ++i) {
        if (w == Units[i]) {
            return i;
        }
    }
    // The counterpart of "ein": "eins" counts only at the end, so a form like "einsundzwanzig"
    // fails.
    if (w == "eins" && atEnd) {
        return 1;
    }
    return std::nullopt;
}

// 1 … 99; empty text is 0.
std::optional<uint64_t> ReadBelow100(std::string_view w) {
    // ReadBelow1000 passes on what is left after "hundert", and for a round hundred that is
    // nothing. Returning 0 here lets "hundert" come out as 100 + 0.
    if (w.empty()) {
        return 0;
    }
    static constexpr std::array<std::string_view, 10> Teens = {"zehn",     "elf",      "zwölf",    "dreizehn",
                                                               "vierzehn", "fünfzehn", "sechzehn", "siebzehn",
                                                               "achtzehn", "neunzehn"};
    static constexpr std::array<std::string_view, 8> Tens = {"zwanzig", "dreißig", "vierzig", "fünfzig",
                                                             "sechzig", "siebzig", "achtzig", "neunzig"};
    for (size_t i = 0; i < Teens.size(); ++i) {
        if (w == Teens[i]) {
            return 10 + i;
        }
    }
    std::string_view tens = w;
    uint64_t unit = 0;
    // German says the unit before the ten: "einundzwanzig" splits into "ein" and "zwanzig", giving
    // 20 + 0 + 1 = 21. "hundert" itself contains "und", so the caller must have cut the hundreds
    // off before this search.
    if (const size_t und = w.find("und"); und != std::string_view::npos && und > 0) {
        const auto u = ReadUnit(w.substr(0, und), false);
        if (!u) {
            return std::nullopt;
        }
        unit = *u;
        tens = w.substr(und + 3);
    }
    for (size_t i = 0; i < Tens.size(); ++i) {
        if (tens == Tens[i]) {
            return 20 + 10 * i + unit;
        }
    }
    // ReadUnit never yields 0, so a unit of 0 means that no "und" was split off and the word can
    // only be a single digit. With a unit set, the part after "und" was no ten, as in "einundelf",
    // and the word is refused.
    return unit == 0 ? ReadUnit(w, true) : std::nullopt;
}

// 1 … 999 (empty is 0); atEnd: the word ends the whole number.
std::optional<uint64_t> ReadBelow1000(std::string_view w, bool atEnd) {
    uint64_t hundreds = 0;
    // The caller has already split at "tausend", so the word holds at most the one "hundert" of
    // its own group. Nothing before it means 1, otherwise a single digit word from "zwei" to
    // "neun" must stand there.
    if (const size_t h = w.find("hundert"); h != std::string_view::npos) {
        if (h == 0) {
            hundreds = 1;
        } else {
            const auto u = ReadUnit(w.substr(0, h), false);
            if (!u || *u == 1) { // "einhundert" is not our form
                return std::nullopt;
            }
            hundreds = *u;
        }
        w = w.substr(h + 7);
    }
    // Before "tausend" a final one is said "ein": "hunderteintausend" arrives here as "hundertein"
    // and gives 100 + 1 = 101, while "hunderteinstausend" is refused. ReadBelow100 reads its word
    // as the end of a number, so this case has to be settled before the call.
    if (!atEnd && w == "eins") {
        return std::nullopt;
    }
    if (!atEnd && w == "ein") {
        return hundreds * 100 + 1;
    }
    const auto rest = ReadBelow100(w);
    return rest ? std::optional<uint64_t>(hundreds * 100 + *rest) : std::nullopt;
}

// Reads pairs of a count and a scale word, then at most one last word below a million, and adds
// them up. "eine Million eins" gives 1 · 1'000'000 from the pair and 1 from the last word,
// 1'000'001 in all. Anything outside the grammar gives nullopt, which equals no number, so the
// tests fail on a wrong form as well as on a wrong value.
std::optional<uint64_t> ReadGerman(const std::string& text) {
    if (text == "null") {
        return 0;
    }
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    struct Scale {
        std::string_view One, Many;
        uint64_t Value;
    };
    static constexpr std::array<Scale, 3> Scales = {
        {{"Milliarde", "Milliarden", 1'000'000'000}, {"Million", "Millionen", 1'000'000}, {"", "", 1}}};
    uint64_t total = 0;
    size_t i = 0;
    // Scales must fall strictly from left to right. Starting at the largest value lets the first
    // scale through whatever it is; after that a repeated or rising one, such as millions before
    // milliards, is refused.
    uint64_t lastScale = UINT64_MAX;
    while (i < words.size()) {
        // As long as two words are left they must be a count and its scale, because everything
        // below a million is written as one word. A round number such as "zwei Millionen" is used
        // up by its pairs and has no last word.
        if (i + 1 < words.size()) { // a count and its scale
            const Scale* scale = nullptr;
            for (const Scale& s : Scales) {
                if (!s.One.empty() && (words[i + 1] == s.One || words[i + 1] == s.Many)) {
                    scale = &s;
                }
            }
            if (!scale || scale->Value >= lastScale) {
                return std::nullopt;
            }
            const bool one = words[i + 1] == scale->One;
            // The singular scale goes only with "eine" and the plural only with a count above 1. A
            // plural count is a word of its own, so it is read as ending there: "hunderteins
            // Millionen" is accepted.
            const auto count = one ? (words[i] == "eine" ? std::optional<uint64_t>(1) : std::nullopt)
                                   : ReadBelow1000(words[i], true);
            if (!count || *count == 0 || (!one && *count == 1)) {
                return std::nullopt;
            }
            total += *count * scale->Value;
            lastScale = scale->Value;
            i += 2;
            continue;
        }
        // The last word: below a million, one word.
        std::string_view w = words[i];
        uint64_t thousands = 0;
        // Splitting at "tausend" first keeps the two groups apart, since both may contain
        // "hundert". In "vierhundertdreiundachtzigtausendsechshundertsiebenundvierzig" the left
        // part gives 483 and the right part 647.
        if (const size_t t = w.find("tausend"); t != std::string_view::npos) {
            // A bare "tausend" stands for 1000. A written count of 1, "eintausend", is refused
            // below, just as "einhundert" is.
            const auto th = t == 0 ? std::optional<uint64_t>(1) : ReadBelow1000(w.substr(0, t), false);
            if (!th || *th == 0 || (t > 0 && *th == 1)) {
                return std::nullopt;
            }
            thousands = *th;
            w = w.substr(t + 7);
        }
        const auto rest = ReadBelow1000(w, true);
        // An empty rest is fine after "tausend". Without thousands, a last word worth 0 adds
        // nothing and is an error.
        if (!rest || (thousands == 0 && *rest == 0)) {
            return std::nullopt;
        }
        total += thousands * 1000 + *rest;
        ++i;
    }
    return total;
}

TEST(SpokenNumber, WholeNumbersReadBackByTheModel) {
    // Up to a million no number is skipped, so each one-word form is checked in full. Above that
    // the loop takes samples, whose uneven step changes the millions, thousands and units
    // together.
    for (uint64_t n = 0; n <= 1'000'000; ++n) {
        const std::string words = SpokenInteger(n);
        ASSERT_EQ(ReadGerman(words), n) << words;
    }
    for (uint64_t n = 1'000'001; n < 4'000'000'000; n += 7'654'321) {
        const std::string words = SpokenInteger(n);
        ASSERT_EQ(ReadGerman(words), n) << words;
    }
    for (const uint64_t n :
         {1'000'000ULL, 2'000'001ULL, 1'000'000'000ULL, 2'147'483'647ULL, 101'001'000ULL}) {
        EXPECT_EQ(ReadGerman(SpokenInteger(n)), n) << SpokenInteger(n);
    }
}

// The spellings the reader accepts only as one of several forms, fixed here.
TEST(SpokenNumber, Spellings) {
    const std::vector<std::pair<uint64_t, std::string>> cases = {
        {0, "null"},
        {1, "eins"},
        {16, "sechzehn"},
        {17, "siebzehn"},
        {21, "einundzwanzig"},
        {30, "dreißig"},
        {100, "hundert"},
        {101, "hunderteins"},
        {1000, "tausend"},
        {21'000, "einundzwanzigtausend"},
        {101'000, "hunderteintausend"},
        {1'000'001, "eine Million eins"},
        {2'000'000, "zwei Millionen"},
        {2'147'483'647, "zwei Milliarden hundertsiebenundvierzig Millionen "
                        "vierhundertdreiundachtzigtausendsechshundertsiebenundvierzig"},
    };
    for (const auto& [n, words] : cases) {
        EXPECT_EQ(SpokenInteger(n), words);
    }
    // The ending follows the last part of the word: "te" up to 19, "ste" from 20 on, with 1, 3, 7
    // and 8 irregular. 103 shows that the irregular form survives behind a hundred.
    const std::vector<std::pair<uint64_t, std::string>> ordinals = {
        {1, "erste"},        {2, "zweite"},         {3, "dritte"},
        {7, "siebte"},       {8, "achte"},          {12, "zwölfte"},
        {19, "neunzehnte"},  {20, "zwanzigste"},    {37, "siebenunddreißigste"},
        {100, "hundertste"}, {103, "hundertdritte"}};
    for (const auto& [n, words] : ordinals) {
        EXPECT_EQ(SpokenOrdinal(n), words);
    }
}

// Reads a spoken decimal back: sign, whole part by the model, then one digit word per place.
std::optional<Decimal> ReadDecimal(std::string text) {
    // Unlike the units above, digits after the comma stand alone, so zero is said as "null" and
    // one is "eins" at every place.
    static constexpr std::array<std::string_view, 10> Digits = {"null", "eins",  "zwei",   "drei", "vier",
                                                                "fünf", "sechs", "sieben", "acht", "neun"};
    // The sign is kept aside until the end, because in "minus null Komma null null fünf" the whole
    // part is 0 and could not carry it.
    const bool negative = text.rfind("minus ", 0) == 0;
    if (negative) {
        text.erase(0, 6);
    }
    const size_t comma = text.find(" Komma");
    // Without a comma the position is npos, so substr takes the whole text and the exponent stays
    // 0.
    const auto whole = ReadGerman(text.substr(0, comma));
    if (!whole) {
        return std::nullopt;
    }
    int64_t mantissa = static_cast<int64_t>(*whole);
    int32_t exponent = 0;
    if (comma != std::string::npos) {
        std::istringstream in(text.substr(comma + 6));
        for (std::string w; in >> w;) {
            size_t d = 0;
            while (d < Digits.size() && Digits[d] != w) {
                ++d;
            }
            if (d == Digits.size()) {
                return std::nullopt;
            }
            // Each digit word shifts the mantissa by one place: "drei Komma vier fünf" goes 3, 34,
            // 345 while the exponent falls to -2. Trailing zeros are counted too, so "fünf null"
            // after the comma gives two places.
            mantissa = mantissa * 10 + static_cast<int64_t>(d);
            --exponent;
        }
        if (exponent == 0) {
            return std::nullopt; // "Komma" with no digit after it
        }
    }
    return Decimal{static_cast<int32_t>(negative ? -mantissa : mantissa), exponent, {}, {}};
}

// Every place the child sees is said, trailing zeros too; a whole number keeps its zeros.
TEST(SpokenNumber, DecimalsReadBackPlaceByPlace) {
    for (int32_t exponent = -5; exponent <= 0; ++exponent) {
        // The step of 7 varies the last digit, so mantissas ending in zero come up as well. It
        // never lands on 0, as 30'000 is not a multiple of 7.
        for (int32_t m = -30'000; m <= 30'000; m += 7) {
            const Decimal n = MakeDecimal(m, exponent);
            const std::string words = SpokenNumber(n);
            const auto back = ReadDecimal(words);
            ASSERT_TRUE(back.has_value()) << words;
            // Mantissa and exponent are compared separately. A comparison by value would let "null
            // Komma fünf" pass for 0,50 and miss a dropped zero.
            ASSERT_EQ(back->mantissa, m) << words;
            ASSERT_EQ(back->exponent, exponent) << words;
        }
    }
    EXPECT_EQ(SpokenNumber(MakeDecimal(345, -2)), "drei Komma vier fünf");
    EXPECT_EQ(SpokenNumber(MakeDecimal(1234567, -5)),
              "zwölf Komma drei vier fünf sechs sieben"); // "12,345 67"
    EXPECT_EQ(SpokenNumber(MakeDecimal(-5, -3)), "minus null Komma null null fünf");
    EXPECT_EQ(SpokenNumber(MakeDecimal(50, -2)), "null Komma fünf null");
    // ReadDecimal never returns an exponent above 0, so a number with a positive one, here 7 ·
    // 100, is checked by its text.
    EXPECT_EQ(SpokenNumber(MakeDecimal(7, 2)), "siebenhundert");
}

TEST(SpokenNumber, Fractions) {
    // The columns are whole part, numerator, denominator and words. A whole part of 0 is not said,
    // and 1 takes the singular "ein Ganzes". A numerator of 1 is "ein" before the noun but "eins"
    // before "geteilt durch", the wording expected for a denominator as large as three million.
    const std::vector<std::tuple<int32_t, int32_t, int32_t, std::string>> cases = {
        {0, 3, 4, "drei Viertel"},
        {0, 1, 10, "ein Zehntel"},
        {0, 37, 1000, "siebenunddreißig Tausendstel"},
        {0, 100, 10000, "hundert Zehntausendstel"},
        {0, 1, 2, "ein Halb"},
        {0, 5, 7, "fünf Siebtel"},
        {0, 3, 20, "drei Zwanzigstel"},
        {3, 45, 1000, "drei Ganze und fünfundvierzig Tausendstel"},
        {1, 9, 100, "ein Ganzes und neun Hundertstel"},
        {0, 1, 3'000'000, "eins geteilt durch drei Millionen"},
    };
    for (const auto& [whole, num, den, words] : cases) {
        EXPECT_EQ(SpokenFraction(whole, num, den), words);
    }
}

// ---- Whole tasks ----------------------------------------------------------------------------

Task MakeTask(ExerciseKind kind, TaskContent content, int32_t gap = 0) {
    Task task;
    task.DrawnKind = kind;
    // The gap counts the numbers of an equation from the left: 1 and 2 are the operands, 3 the
    // result. Layouts without a gap leave it at 0.
    task.GapPosition = gap;
    task.Content = std::move(content);
    return task;
}

ExpressionToken Num(int32_t m, int32_t e) {
    return {ExpressionToken::Type::Number, MakeDecimal(m, e), 0};
}
ExpressionToken Op(char op) {
    return {ExpressionToken::Type::Operator, {}, op};
}

TEST(SpokenTask, EveryLayoutAsksAndSolves) {
    // The result is stored as 50 tenths, not as 5, so the solution has to say "fünf Komma null".
    const Decimal a = MakeDecimal(34, -1), b = MakeDecimal(16, -1), c = MakeDecimal(50, -1);
    // The second value is the power of ten between labels, and the marks are ten times finer. The
    // third is the target's mark counted from zero: mark 7 in tenths is 0,7, mark 37 in hundredths
    // is 0,37.
    NumberLinePicture tenths{0, 0, 7, 6};       // labels 0; 1; … 10, target 0,7
    NumberLinePicture hundredths{0, -1, 37, 4}; // labels 0,0; 0,1; … 1,0, target 0,37
    struct Case {
        std::string Name;
        Task T;
        std::string Question, Solution;
    };
    // For equations and brackets the solution is the question with "wie viel" replaced by the
    // number. A negative operand is said without brackets, hence "minus minus zwei". 0,99999
    // rounded to tenths carries over the comma and keeps its place as 1,0. 1,2345 rounded to
    // hundredths is 1,23, since the 4 in the thousandths decides; rounding in two steps through
    // 1,235 would wrongly give 1,24. In 0,12345 the third place holds the digit 3.
    const std::vector<Case> cases = {
        {"plus, result asked", MakeTask(ExerciseKind::PlusSimple, EquationData{a, b, c, Operation::Plus}, 3),
         "drei Komma vier plus eins Komma sechs gleich wie viel?",
         "drei Komma vier plus eins Komma sechs gleich fünf Komma null"},
        {"minus, gap in front",
         MakeTask(ExerciseKind::MinusWithGap,
                  EquationData{c, MakeDecimal(-2, 0), MakeDecimal(7, 0), Operation::Minus}, 1),
         "wie viel minus minus zwei gleich sieben?", "fünf Komma null minus minus zwei gleich sieben"},
        {"times, middle gap",
         MakeTask(ExerciseKind::TimesWithGap,
                  EquationData{MakeDecimal(3, 0), MakeDecimal(4, -1), MakeDecimal(12, -1), Operation::Times},
                  2),
         "drei mal wie viel gleich eins Komma zwei?", "drei mal null Komma vier gleich eins Komma zwei"},
        {"divide",
         MakeTask(ExerciseKind::DivideSimple,
                  EquationData{MakeDecimal(12, -1), MakeDecimal(4, 0), MakeDecimal(3, -1), Operation::Divide},
                  3),
         "eins Komma zwei geteilt durch vier gleich wie viel?",
         "eins Komma zwei geteilt durch vier gleich null Komma drei"},
        {"brackets",
         MakeTask(ExerciseKind::Brackets, ExpressionData{{Num(2, 0),
                                                          Op('x'),
                                                          {ExpressionToken::Type::Open, {}, 0},
                                                          Num(15, -1),
                                                          Op('+'),
                                                          Num(5, -1),
                                                          {ExpressionToken::Type::Close, {}, 0}},
                                                         MakeDecimal(40, -1)}),
         "zwei mal Klammer auf eins Komma fünf plus null Komma fünf Klammer zu gleich wie viel?",
         "zwei mal Klammer auf eins Komma fünf plus null Komma fünf Klammer zu gleich vier Komma null"},
        {"comparison",
         MakeTask(ExerciseKind::Comparison, ComparisonData{MakeDecimal(774, -2), MakeDecimal(7074, -2)}),
         "Vergleiche sieben Komma sieben vier und siebzig Komma sieben vier: kleiner, gleich oder größer?",
         "sieben Komma sieben vier ist kleiner als siebzig Komma sieben vier"},
        {"number line read",
         MakeTask(ExerciseKind::NumberLineRead, NumberLineData{MakeDecimal(37, -2), hundredths, 0}),
         "Auf welche Zahl zeigt der Pfeil? Zahlenstrahl von null Komma null bis eins Komma null in "
         "Hundertstelschritten, der Pfeil zeigt auf die siebenunddreißigste Markierung nach der Null.",
         "Der Pfeil zeigt auf null Komma drei sieben"},
        {"number line show",
         MakeTask(ExerciseKind::NumberLineShow, NumberLineData{MakeDecimal(7, -1), tenths, 2}),
         "Zeige am Zahlenstrahl die Zahl null Komma sieben. Zahlenstrahl von null bis zehn in "
         "Zehntelschritten.",
         "Zähle die Markierungen! Die Zahl null Komma sieben ist die siebte Markierung nach der Null."},
        {"rounding up across the comma",
         MakeTask(ExerciseKind::RoundTenths, RoundingData{MakeDecimal(99999, -5), 1}),
         "Runde null Komma neun neun neun neun neun auf Zehntel.",
         "null Komma neun neun neun neun neun gerundet auf Zehntel ist eins Komma null"},
        {"rounding a five", MakeTask(ExerciseKind::RoundHundredths, RoundingData{MakeDecimal(12345, -4), 2}),
         "Runde eins Komma zwei drei vier fünf auf Hundertstel.",
         "eins Komma zwei drei vier fünf gerundet auf Hundertstel ist eins Komma zwei drei"},
        {"place value", MakeTask(ExerciseKind::PlaceValue, PlaceValueData{MakeDecimal(12345, -5), 3}),
         "Welche Ziffer steht in null Komma eins zwei drei vier fünf an der Tausendstelstelle?",
         "An der Tausendstelstelle von null Komma eins zwei drei vier fünf steht die Ziffer drei"},
        {"fraction with a whole part",
         MakeTask(ExerciseKind::FractionToDecimal, FractionData{FractionPicture{3, 45, 1000}}),
         "Schreibe den Bruch als Dezimalzahl: drei Ganze und fünfundvierzig Tausendstel.",
         "drei Ganze und fünfundvierzig Tausendstel ist drei Komma null vier fünf"},
    };
    // EXPECT lets the loop go on after a mismatch, and the name tells which layout failed.
    for (const Case& c : cases) {
        EXPECT_EQ(SpokenTask(c.T), c.Question) << c.Name;
        EXPECT_EQ(SpokenSolution(c.T), c.Solution) << c.Name;
    }
    EXPECT_EQ(SpokenCorrection(cases[0].T), "So wird die Aufgabe richtig gelöst: " + cases[0].Solution);
}

TEST(SpokenTask, PicturesDescribeWithoutTheAnswer) {
    // When reading the line, the arrow's mark has to be said, or the task could not be solved by
    // ear. The number 0,7 itself must not be spoken.
    const Task read =
        MakeTask(ExerciseKind::NumberLineRead, NumberLineData{MakeDecimal(7, -1), {0, 0, 7, 6}, 0});
    EXPECT_EQ(
        SpokenPicture(read),
        "Zahlenstrahl von null bis zehn in Zehntelschritten, der Pfeil zeigt auf die siebte Markierung nach "
        "der Null");
    // The same picture, but here finding the mark is the task. The description therefore stops
    // after the range and the steps and does not mention the seventh mark.
    const Task show =
        MakeTask(ExerciseKind::NumberLineShow, NumberLineData{MakeDecimal(7, -1), {0, 0, 7, 6}, 0});
    EXPECT_EQ(SpokenPicture(show), "Zahlenstrahl von null bis zehn in Zehntelschritten");
    // The fraction is given in words only; its decimal form, 0,0037, is what the child has to
    // find.
    const Task fraction =
        MakeTask(ExerciseKind::FractionToDecimal, FractionData{FractionPicture{0, 37, 10000}});
    EXPECT_EQ(SpokenPicture(fraction), "Bruch: siebenunddreißig Zehntausendstel");
    EXPECT_EQ(SpokenPicture(MakeTask(ExerciseKind::PlusSimple, EquationData{})), "");
}

TEST(SpokenTask, BalanceCountsInSingularAndPlural) {
    // The arguments are the right answers, the wrong answers and the mean time in seconds. Zero
    // takes the plural, and the time keeps both decimal places, so 4,00 is said with two zeros.
    EXPECT_EQ(SpokenBalance(1, 0, MakeDecimal(400, -2)),
              "So hast du gerechnet: eine richtig gelöste Aufgabe, null falsch gelöste Aufgaben, "
              "durchschnittliche Bedenkzeit vier Komma null null Sekunden.");
    // 21 ends in a one but still takes the plural: the singular belongs to the count 1 alone, not
    // to a last digit of 1.
    EXPECT_EQ(SpokenBalance(21, 1, MakeDecimal(1234, -2)),
              "So hast du gerechnet: einundzwanzig richtig gelöste Aufgaben, eine falsch gelöste Aufgabe, "
              "durchschnittliche Bedenkzeit zwölf Komma drei vier Sekunden.");
}

} // namespace
} // namespace kommaflink
