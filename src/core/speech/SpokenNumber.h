#pragma once
// Numbers as German words for speech: whole numbers as one number word, decimals digit by digit
// after the comma, fractions with their German denominator nouns.

#include "core/number/Decimal.h"

#include <cstdint>
#include <string>

namespace kommaflink {

// "null", "eins", "einundzwanzig", "hunderteins", "zweitausend", "eine Million drei".
std::string SpokenInteger(uint64_t n);

// The ordinal as it follows "die": "erste", "dritte", "siebte", "zwanzigste".
std::string SpokenOrdinal(uint64_t n);

// "minus drei Komma vier fünf": the whole part as a number word, "Komma", then each digit after
// the comma on its own, trailing zeros included (the child sees them).
std::string SpokenNumber(const Decimal& n);

// The noun of a denominator: "Halbe", "Drittel", "Viertel", "Siebtel", "Zwanzigstel", "Tausendstel".
std::string DenominatorWord(uint64_t denominator);

// "drei Viertel", "ein Zehntel", "zwei Ganze und siebenunddreißig Tausendstel"; a whole part of 0
// is left out.
std::string SpokenFraction(int32_t whole, int32_t numerator, int32_t denominator);

} // namespace kommaflink
