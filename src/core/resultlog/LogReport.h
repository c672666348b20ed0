#pragma once
// What the log viewer shows: the result log unscrambled, grouped by exercise and level, in date
// order within a group, without the time of day and with a grade on every line.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

inline constexpr std::string_view kNoLogFileMessage = "Keine Protokolldatei vorhanden!";

// The viewer reads a log up to this size whole. A larger file is read from its end (the newest
// runs) and the viewer says what it left out; no run-written log comes near this.
inline constexpr size_t kMaxViewedLogBytes = size_t{1} << 30;

// A shown line is cut after this many characters and ends in kCutMark. Real log lines have
// about 110; the cut keeps a garbage file of one huge line from freezing the view.
inline constexpr size_t kMaxShownLineChars = 2000;
inline constexpr std::string_view kCutMark = " … (Zeile gekürzt)";

// The sort order of the viewer. Given texts (UTF-8), returns the rank of each: texts that
// compare equal get the same rank, a text that sorts before another a lower one. The window
// layer passes the system's case-insensitive, locale-aware collation, computing one collation
// key per text. A large log is formatted by two threads, which may call the ranker at once.
using TextRanker = std::function<std::vector<uint32_t>(const std::vector<std::string_view>& utf8Texts)>;

// A stand-in without locale: byte order of the UTF-8 text with A-Z equal to a-z. For the
// core's tests and benchmarks, which run without the window layer.
std::vector<uint32_t> RankByFoldedBytes(const std::vector<std::string_view>& utf8Texts);

// The note shown above the list when only the end of a larger log was read.
std::string LeftOutNote(uint64_t fileBytes, uint64_t shownBytes);

// The log's non-empty lines, unscrambled, as Windows-1252 bytes, in file order. Control characters and the
// five bytes 1252 leaves undefined become "?", so garbage in the file cannot break the shown lines apart.
std::vector<std::string> UnscrambleLogLines(std::string_view raw);

// The text the viewer shows (UTF-8, lines separated by "\n", none after the last), from the raw
// bytes of the log file. A blank line separates two groups. Lines shorter than the 52 fixed
// columns (never written by the program) have an empty exercise and form one group at the top.
// As for every line, the seven characters of the date key are taken off in front of them; a
// line shorter than eight characters has a shorter key, so it loses its start as well and one
// of up to three characters, like an empty line, shows as a blank line.
std::string FormatLogView(std::string_view raw, const TextRanker& rank);

// Lets the window follow and stop a formatting that runs on another thread.
struct FormatControl {
    // Called on the formatting thread with a rising share of the work done, 0 to 100.
    std::function<void(int percent)> Progress;
    // Checked between steps of a few thousand lines; once true, FormatLogView gives up.
    const std::atomic<bool>* Cancel = nullptr;
    // How many threads share the work: 1 or 2; 0 lets a large log use two where the machine has
    // two cores or more.
    int Threads = 0;
};

// As above; nothing when control.Cancel was set before the text was complete.
std::optional<std::string> FormatLogView(std::string_view raw, const TextRanker& rank,
                                         const FormatControl& control);

// The log's lines as the viewer lists them: in its order, a line equal to the one before it left
// out, without the blank lines between groups. Unscrambled Windows-1252 bytes, whole (not cut),
// unshowable bytes as "?". The progress chart and the spreadsheet export read these.
std::vector<std::string> ViewedLogLines(std::string_view raw, const TextRanker& rank);

// The same lines one by one, without keeping them, followed and stoppable like the formatting;
// false when control.Cancel stopped it.
bool ForEachViewedLine(std::string_view raw, const TextRanker& rank, const FormatControl& control,
                       const std::function<void(std::string_view line)>& visit);

} // namespace kommaflink
