#pragma once
// What the log viewer shows: the result log unscrambled, grouped by exercise and level, in date
// order within a group, without the time of day and with a grade on every line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

inline constexpr std::string_view kNoLogFileMessage = "Keine Protokolldatei vorhanden!";

// A log this large is read from its end only: the newest runs, and no risk of running out of
// memory on a file that is not a log at all.
inline constexpr size_t kMaxViewedLogBytes = size_t{64} << 20;

// The text comparison that sorts the viewer's entries (case-insensitive, locale-aware in the
// program). Add() receives every entry once, in file order, as UTF-8 and may precompute a sort
// key; Compare() then orders two entries by the index of their Add() call: < 0, 0 or > 0.
// Entries that compare equal are shown once.
class EntryOrder {
public:
    virtual ~EntryOrder() = default;
    virtual void Clear() = 0;
    virtual void Add(std::string_view utf8Entry) = 0;
    virtual int Compare(size_t a, size_t b) const = 0;
};

// Code point order after folding A-Z and the Latin-1 capitals (À-Þ) to small letters.
// Deterministic and locale-free; the window layer uses the system's collation instead.
class CaseInsensitiveOrder final : public EntryOrder {
public:
    void Clear() override { keys_.clear(); }
    void Add(std::string_view utf8Entry) override;
    int Compare(size_t a, size_t b) const override;

private:
    std::vector<std::string> keys_;
};

// The log's lines, unscrambled, as Windows-1252 bytes, in file order. Empty lines are left out
// (no run writes one); control characters and the five bytes 1252 leaves undefined become "?",
// so garbage in the file cannot break the shown lines apart.
std::vector<std::string> UnscrambleLogLines(std::string_view raw);

// The lines the viewer shows (UTF-8), from the raw bytes of the log file. A blank line separates
// two groups. Lines shorter than the 52 fixed columns (never written by the program) have an
// empty exercise and form one group at the top; what they have of date and share is shown.
std::vector<std::string> FormatLogView(std::string_view raw, EntryOrder& order);

} // namespace kommaflink
