#pragma once
// Pure helpers of the basic kinds (rounding, place value, fractions) that the exercise window and
// the drawing helpers need besides the generators (declared with the kind table); the number
// line's are in core/exercise/NumberLine.h. No Qt here: the window turns these numbers and texts
// into pixels.

#include "core/exercise/NumberLine.h"
#include "core/exercise/Task.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kommaflink {

// ---- Rounding -----------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 3> RoundingUnits = {"Zehntel", "Hundertstel", "Tausendstel"};

// Adds one to the digit at position p (from 1) of text, carrying to the left and over the
// comma. A carry out of the first position puts a new leading "1" in front.
void RoundUpDigit(std::string& text, int32_t p);

// The expected answer of a rounding task: the number text (blanks allowed) rounded half up to k
// decimal places, trailing zeros kept (0,999 99 to tenths gives 1,0).
std::string RoundedText(std::string_view numberText, int32_t k);

// Text of the number label of a rounding task: the number followed by "  ≈  ".
std::string RoundingNumberLabel(std::string_view numberText);

// ---- Place value --------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 4> PlaceNames = {"Zehntel", "Hundertstel", "Tausendstel",
                                                               "Zehntausendstel"};

// ---- Fractions ----------------------------------------------------------------------------

inline constexpr std::string_view FractionQuestion = "Schreibe den Bruch als Dezimalzahl!";

// The decimal number whole + numerator / 10^decimalPlaces as the child types it (no blanks):
// 3 and 45/1000 give 3,045; 0 and 37/10000 give 0,0037.
std::string FractionAnswer(int32_t whole, int32_t numerator, int32_t decimalPlaces);

} // namespace kommaflink
