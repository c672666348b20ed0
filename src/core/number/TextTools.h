#pragma once
// Small text helpers shared by the whole program: padding, digit grouping, removing
// characters, and the canonical form in which answers and configuration texts are compared.
// All functions are pure; texts are byte strings.

#include <cstdint>
#include <string>
#include <string_view>

namespace kommaflink {

// n blanks; the empty text for n <= 0.
std::string Blanks(int32_t n);

// The digits of n with a blank before every complete group of three counted from the right
// ("1 234 567"). Meant for n >= 0; a negative n gets a "-" before its grouped magnitude.
std::string GroupDigits(int32_t n);

// s without any of the bytes in chars; the other bytes keep their order.
std::string RemoveChars(std::string_view s, std::string_view chars);

// True when s contains a ",".
bool HasComma(std::string_view s);

// The canonical form of a number text: "3", "3,0", "03" and "3,00" all give "3". Drops a
// leading "+", blanks and brackets, leading zeros (not after a minus), trailing zeros after a
// comma, a bare trailing comma, and a "+" directly before a "-". Points are left alone.
// One pass, linear in the length: the result of an odd text may change again when normalised
// once more ("5,," gives "5,", which gives "5").
std::string NormalizeAnswer(std::string_view s);

// A text cell of a CSV file: always quoted, so a ";" or a line break stays inside it; with an
// apostrophe in front when a spreadsheet would take it for a formula (=, +, -, @, tab, CR).
std::string SafeCsvText(std::string_view text);

} // namespace kommaflink
