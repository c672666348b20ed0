#pragma once
// What the log viewer shows: the result log unscrambled, grouped by exercise and level, in date
// order within a group, without the time of day and with a grade on every line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

inline constexpr std::string_view kNoLogFileMessage = "Keine Protokolldatei vorhanden!";

// A log this large is read from its end only: the newest runs, and no risk of running out of
// memory on a file that is not a log at all.
inline constexpr size_t kMaxViewedLogBytes = size_t{64} << 20;

// The sort order of the viewer: the weight of every Windows-1252 character. Texts are compared
// character by character by weight; characters of equal weight (a letter and its capital)
// compare equal, and entries that compare equal are shown once.
using CollationTable = std::array<uint8_t, 256>;

// Builds the table from a comparison of two single characters (< 0, 0, > 0); the window layer
// passes the system's case-insensitive, locale-aware collation.
CollationTable TableFromCharacterOrder(const std::function<int(unsigned char, unsigned char)>& compare);

// Byte order with A-Z and the Latin-1 capitals (À-Þ, not ×) equal to their small letters.
CollationTable CaseInsensitiveTable();

// The log's lines, unscrambled, as Windows-1252 bytes, in file order. Empty lines are left out
// (no run writes one); control characters and the five bytes 1252 leaves undefined become "?",
// so garbage in the file cannot break the shown lines apart.
std::vector<std::string> UnscrambleLogLines(std::string_view raw);

// The text the viewer shows (UTF-8, lines separated by "\n", none after the last), from the raw
// bytes of the log file. A blank line separates two groups. Lines shorter than the 52 fixed
// columns (never written by the program) have an empty exercise and form one group at the top;
// what they have of date and share is shown.
std::string FormatLogView(std::string_view raw, const CollationTable& order);

} // namespace kommaflink
