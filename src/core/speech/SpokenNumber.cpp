/*
 * Spells integers, ordinals, decimals and fractions as German words. SpokenInteger is the core: it
 * splits off the scales from a million upwards, leaves the remainder to BelowMillion, and both use
 * Below1000 for groups of three digits. The other functions settle the sign, the ending or the
 * digits after the comma and take the rest from it. Integers are handled unsigned, so a minus is
 * spoken before the magnitude is converted.
 */
#include "core/speech/SpokenNumber.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace kommaflink {

namespace {

// The index is the number itself, and single digits after the comma are looked up here too.
constexpr std::array<std::string_view, 20> Small = {
    "null",     "eins",     "zwei",     "drei",     "vier",     "fünf",    "sechs",
    "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",   "dreizehn",
    "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
// Indexed by the tens digit; 0 and 1 stay blank because numbers below 20 come from Small.
constexpr std::array<std::string_view, 10> Tens = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                                   "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};

// Scales above a thousand, each written as its own word: singular (with "eine") and plural.
struct Scale {
    uint64_t Value;
    std::string_view One;
    std::string_view Many;
};
// Must run from largest to smallest, each 1000 times the next: SpokenInteger reduces n as it goes,
// which keeps each count below 1000 as Below1000 needs. The largest uint64_t holds 18 Trillionen.
constexpr std::array<Scale, 5> Scales = {{{1'000'000'000'000'000'000ULL, "Trillion", "Trillionen"},
                                          {1'000'000'000'000'000ULL, "Billiarde", "Billiarden"},
                                          {1'000'000'000'000ULL, "Billion", "Billionen"},
                                          {1'000'000'000ULL, "Milliarde", "Milliarden"},
                                          {1'000'000ULL, "Million", "Millionen"}}};

// 1 … 999 as one word. A final 1 is "eins" only at the very end of the number: "hunderteins", but
// "einundzwanzig" and "hunderteintausend".
std::string Below1000(uint64_t n, bool atEnd) {
    // German puts the unit before the ten: 342 gives "dreihundert", then "zwei", "und", "vierzig",
    // together "dreihundertzweiundvierzig".
    std::string s;
    if (const uint64_t hundreds = n / 100; hundreds > 0) {
        // A single hundred is plain "hundert", without "ein" in front.
        s += hundreds == 1 ? "" : Small[hundreds];
        s += "hundert";
    }
    const uint64_t rest = n % 100;
    if (rest == 1) {
        s += atEnd ? "eins" : "ein";
    } else if (rest > 1 && rest < 20) {
        s += Small[rest];
    } else if (rest >= 20) {
        if (const uint64_t unit = rest % 10; unit > 0) {
            s += unit == 1 ? std::string_view("ein") : Small[unit];
            s += "und";
        }
        s += Tens[rest / 10];
    }
    return s;
}

// 1 … 999 999 as one word.
std::string BelowMillion(uint64_t n) {
    std::string s;
    if (const uint64_t thousands = n / 1000; thousands > 0) {
        // 1000 is plain "tausend"; 21 000 passes 21 to Below1000 and gives "einundzwanzigtausend".
        s += thousands == 1 ? "" : Below1000(thousands, false);
        s += "tausend";
    }
    if (const uint64_t rest = n % 1000; rest > 0) {
        s += Below1000(rest, true);
    }
    return s;
}

std::string Capitalised(std::string s) {
    // Only a leading ASCII letter is changed, which is enough since no number word here begins
    // with an umlaut.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') {
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
    return s;
}

} // namespace

std::string SpokenInteger(uint64_t n) {
    if (n == 0) {
        return "null";
    }
    std::string s;
    for (const Scale& scale : Scales) {
        const uint64_t count = n / scale.Value;
        if (count == 0) {
            continue;
        }
        s += s.empty() ? "" : " ";
        // 1 200 021 becomes "eine Million", and the remaining 200 021 is added after a blank as
        // "zweihunderttausendeinundzwanzig".
        s += count == 1 ? "eine " + std::string(scale.One)
                        : Below1000(count, true) + " " + std::string(scale.Many);
        n %= scale.Value;
    }
    if (n > 0) {
        s += s.empty() ? "" : " ";
        s += BelowMillion(n);
    }
    return s;
}

std::string SpokenOrdinal(uint64_t n) {
    // The last two digits decide the ending: 1 to 19 take "te" or an irregular form, the others
    // "ste". 21 gives "einundzwanzigste"; 103 is split into 100 and 3 and gives "hundertdritte".
    const uint64_t rest = n % 100;
    if (rest == 0 || rest >= 20) {
        return SpokenInteger(n) + "ste";
    }
    std::string s = n >= 100 ? SpokenInteger(n - rest) : "";
    switch (rest) {
    case 1:
        return s + "erste";
    case 3:
        return s + "dritte";
    case 7:
        return s + "siebte";
    case 8:
        return s + "achte";
    default:
        return s + std::string(Small[rest]) + "te";
    }
}

std::string SpokenNumber(const Decimal& n) {
    std::string s = n.mantissa < 0 ? "minus " : "";
    std::string digits = std::to_string(std::llabs(static_cast<long long>(n.mantissa)));
    if (n.exponent >= 0) {
        // A positive exponent appends zeros: mantissa 5 with exponent 3 becomes "5000", spoken
        // "fünftausend".
        digits.append(static_cast<size_t>(n.exponent), '0');
        if (digits.size() > 19) { // beyond uint64: never drawn by a task, said digit by digit
            for (const char d : digits) {
                s += std::string(Small[static_cast<size_t>(d - '0')]) + " ";
            }
            // Removes the blank left after the last digit.
            s.pop_back();
            return s;
        }
        // At most 19 digits arrive here, and even 19 nines fit into uint64_t, so stoull cannot run
        // out of range.
        return s + SpokenInteger(std::stoull(digits));
    }
    const auto places = static_cast<size_t>(-static_cast<int64_t>(n.exponent));
    if (digits.size() < places + 1) {
        // Pads so that at least one digit stands before the comma: mantissa 5 with exponent -2
        // becomes "005" and is spoken "null Komma null fünf".
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    const size_t comma = digits.size() - places;
    s += SpokenInteger(std::stoull(digits.substr(0, comma))) + " Komma";
    for (size_t i = comma; i < digits.size(); ++i) {
        s += " ";
        s += Small[static_cast<size_t>(digits[i] - '0')];
    }
    return s;
}

std::string DenominatorWord(uint64_t denominator) {
    switch (denominator) {
    case 1:
        return "Ganze";
    case 2:
        return "Halbe";
    case 3:
        return "Drittel";
    case 7:
        return "Siebtel";
    case 8:
        return "Achtel";
    case 1'000'000:
        // Needs its own case because SpokenInteger would give two words, "eine Million".
        return "Millionstel";
    default:
        // Below 20 the ending is "tel", from 20 on "stel": 4 gives "Viertel", 20 gives
        // "Zwanzigstel".
        return Capitalised(SpokenInteger(denominator)) + (denominator < 20 ? "tel" : "stel");
    }
}

std::string SpokenFraction(int32_t whole, int32_t numerator, int32_t denominator) {
    // The sign comes from the whole part, and from the numerator only when the whole part is 0.
    std::string s = whole < 0 || (whole == 0 && numerator < 0) ? "minus " : "";
    const auto w = static_cast<uint64_t>(std::llabs(static_cast<long long>(whole)));
    const auto num = static_cast<uint64_t>(std::llabs(static_cast<long long>(numerator)));
    if (w != 0) {
        s += w == 1 ? "ein Ganzes" : SpokenInteger(w) + " Ganze";
        // 2 with numerator 0 ends as "zwei Ganze"; 2 and 3/4 go on to "zwei Ganze und drei
        // Viertel".
        if (num == 0) {
            return s;
        }
        s += " und ";
    }
    if (denominator <= 0 || denominator > 1'000'000) { // no German noun in use: say the division
        return s + SpokenInteger(num) + " geteilt durch " +
               SpokenInteger(static_cast<uint64_t>(std::abs(denominator)));
    }
    if (denominator == 2) {
        // Halves differ in number, 1/2 being "ein Halb" and 3/2 "drei Halbe", while the nouns from
        // DenominatorWord serve both.
        return s + (num == 1 ? "ein Halb" : SpokenInteger(num) + " Halbe");
    }
    return s + (num == 1 ? "ein" : SpokenInteger(num)) + " " +
           DenominatorWord(static_cast<uint64_t>(denominator));
}

} // namespace kommaflink
