#include "core/resultlog/LogReport.h"

#include "core/number/Windows1252.h"
#include "core/resultlog/LogLine.h"
#include "core/platform/TextFile.h"

#include <algorithm>
#include <unordered_map>

namespace kommaflink {

namespace {

// Columns 1-52 of a log line are fixed; the exercise and level follow.
constexpr size_t kFixedColumns = 52;

constexpr bool IsUnshowable(unsigned char b) {
    return b < 32 || b == 127 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// What a byte of the file shows as: unscrambled, an unshowable character as "?". The viewer
// works on the file's bytes through this table and never makes an unscrambled copy of the log.
constexpr std::array<unsigned char, 256> kPlainOf = [] {
    std::array<unsigned char, 256> of{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b ^ kScrambleKey);
        of[b] = IsUnshowable(c) ? '?' : c;
    }
    return of;
}();

constexpr unsigned char Plain(char c) {
    return kPlainOf[static_cast<unsigned char>(c)];
}

std::string_view ExerciseOf(std::string_view line) {
    return line.size() > kFixedColumns ? line.substr(kFixedColumns) : std::string_view();
}

// Two exercise columns padded to the same width are equal exactly when they are equal without
// their trailing blanks.
std::string_view WithoutTrailingBlanks(std::string_view scrambled) {
    size_t end = scrambled.size();
    while (end > 0 && Plain(scrambled[end - 1]) == ' ') {
        --end;
    }
    return scrambled.substr(0, end);
}

// Equality of the shown texts of two scrambled views (unshowable bytes all show as "?").
struct ShownHash {
    size_t operator()(std::string_view s) const {
        uint64_t h = 14695981039346656037ull;
        for (const char c : s) {
            h = (h ^ Plain(c)) * 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};
struct ShownEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Plain(x) == Plain(y); });
    }
};

// Characters of the date key: columns 7-8, 4-5 and 1-2, as far as the line has them, then a blank.
// Seven for every line of eight characters or more.
size_t DateKeyLength(size_t lineLength) {
    const auto part = [lineLength](size_t from) { return std::min<size_t>(2, lineLength > from ? lineLength - from : 0); };
    return part(6) + part(3) + part(0) + 1;
}

// The date key of a line, unscrambled (Windows-1252).
std::string DateKeyText(std::string_view scrambled) {
    std::string key;
    for (const size_t from : {size_t{6}, size_t{3}, size_t{0}}) {
        for (size_t i = from; i < from + 2 && i < scrambled.size(); ++i) {
            key += static_cast<char>(Plain(scrambled[i]));
        }
    }
    key += ' ';
    return key;
}

std::string Plain1252(std::string_view scrambled, size_t maxChars) {
    std::string out(std::min(scrambled.size(), maxChars), '\0');
    std::transform(scrambled.begin(), scrambled.begin() + static_cast<ptrdiff_t>(out.size()), out.begin(),
                   [](char c) { return static_cast<char>(Plain(c)); });
    return out;
}

// What lies beyond the sorted part of a line longer than any real log line, compared as shown.
int CompareRest(std::string_view a, std::string_view b) {
    a = a.size() > kMaxShownLineChars ? a.substr(kMaxShownLineChars) : std::string_view();
    b = b.size() > kMaxShownLineChars ? b.substr(kMaxShownLineChars) : std::string_view();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (Plain(a[i]) != Plain(b[i])) {
            return Plain(a[i]) < Plain(b[i]) ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

struct SortEntry {
    uint32_t Group = 0; // rank of the exercise column among all of the log
    uint32_t Exact = 0; // the exercise column's own text: a new one starts a new shown group
    uint32_t Date = 0;  // rank of the date key
    uint32_t Rank = 0;  // rank of the line among the lines of its group and day
    const char* Text = nullptr; // the scrambled line, in the file's bytes
    uint32_t Length = 0;
    uint32_t Line = 0; // index in file order
    std::string_view View() const { return {Text, Length}; }
};

// The shown form of a log line: without its date key (a line shorter than eight characters
// loses as many of its first characters as its key is short of seven), without the time of day
// (columns 10-17), with " Note: " and the grade inserted after the per-cent sign, cut with a
// mark when it is far longer than any real log line.
void AppendShown(std::string& out, std::string_view scrambled, std::string& work) {
    const size_t lost = 7 - std::min<size_t>(7, DateKeyLength(scrambled.size()));
    scrambled.remove_prefix(std::min(lost, scrambled.size()));
    const bool cut = scrambled.size() > kMaxShownLineChars;
    work = Plain1252(scrambled, kMaxShownLineChars);
    if (work.size() >= 10) {
        work.erase(9, 8);
    }
    if (work.size() > 2) {
        const std::string_view field =
            work.size() > 28 ? std::string_view(work).substr(28, 3) : std::string_view();
        work.insert(std::min<size_t>(32, work.size()), " Note: " + GradeFor(field));
    }
    AppendWindows1252AsUtf8(out, work);
    if (cut) {
        out += kCutMark;
    }
}

// Texts kept in one buffer, as views once the buffer is complete.
std::vector<std::string_view> Views(const std::string& buffer, const std::vector<size_t>& ends) {
    std::vector<std::string_view> views;
    views.reserve(ends.size());
    size_t start = 0;
    for (const size_t end : ends) {
        views.emplace_back(buffer.data() + start, end - start);
        start = end;
    }
    return views;
}

} // namespace

std::string LeftOutNote(uint64_t fileBytes, uint64_t shownBytes) {
    const auto grouped = [](uint64_t n) {
        std::string digits = std::to_string(n);
        for (size_t i = digits.size(); i > 3; i -= 3) {
            digits.insert(i - 3, ".");
        }
        return digits;
    };
    const uint64_t leftOut = fileBytes > shownBytes ? fileBytes - shownBytes : 0;
    return "Hinweis: Die Protokolldatei ist zu groß, um ganz gezeigt zu werden. Die ältesten " +
           grouped(leftOut) + " von " + grouped(fileBytes) + " Bytes sind weggelassen, gezeigt sind die neuesten Läufe.";
}

std::vector<std::string> UnscrambleLogLines(std::string_view raw) {
    std::vector<std::string> lines;
    for (const std::string_view scrambled : SplitLines(raw)) {
        if (scrambled.empty()) {
            continue;
        }
        std::string line(scrambled.size(), '\0');
        std::transform(scrambled.begin(), scrambled.end(), line.begin(),
                       [](char c) { return static_cast<char>(Plain(c)); });
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// The lines of the log as sort entries, pointing into the file's bytes, with the distinct
// exercise columns and date keys they refer to.
struct LogEntries {
    std::vector<SortEntry> Entries;
    std::vector<std::string_view> Exercises; // indexed by SortEntry::Exact
    std::string DateTexts;                   // UTF-8, indexed by SortEntry::Date through DateEnds
    std::vector<size_t> DateEnds;
};

// One entry per line; line breaks CR LF, LF or CR.
LogEntries CollectEntries(std::string_view raw) {
    LogEntries log;
    log.Entries.reserve(raw.size() / 100 + 1);
    std::unordered_map<std::string_view, uint32_t, ShownHash, ShownEqual> exactIds;
    std::unordered_map<std::string, uint32_t> dateIds;
    size_t nextLf = raw.find('\n');
    size_t nextCr = raw.find('\r');
    for (size_t pos = 0; pos < raw.size();) {
        if (nextLf < pos) {
            nextLf = raw.find('\n', pos);
        }
        if (nextCr < pos) {
            nextCr = raw.find('\r', pos);
        }
        const size_t end = std::min({nextLf, nextCr, raw.size()});
        const std::string_view line = raw.substr(pos, end - pos);
        pos = end + ((end + 1 < raw.size() && raw[end] == '\r' && raw[end + 1] == '\n') ? 2 : 1);
        const std::string_view exercise = WithoutTrailingBlanks(ExerciseOf(line));
        const auto [it, added] = exactIds.try_emplace(exercise, static_cast<uint32_t>(log.Exercises.size()));
        if (added) {
            log.Exercises.push_back(exercise);
        }
        const auto [date, newDate] =
            dateIds.try_emplace(DateKeyText(line), static_cast<uint32_t>(log.DateEnds.size()));
        if (newDate) {
            AppendWindows1252AsUtf8(log.DateTexts, date->first);
            log.DateEnds.push_back(log.DateTexts.size());
        }
        SortEntry e;
        e.Exact = it->second;
        e.Date = date->second;
        e.Text = line.data();
        e.Length = static_cast<uint32_t>(line.size());
        e.Line = static_cast<uint32_t>(log.Entries.size());
        log.Entries.push_back(e);
    }
    return log;
}

bool ByGroupAndDay(const SortEntry& a, const SortEntry& b) {
    return a.Group != b.Group ? a.Group < b.Group : a.Date < b.Date;
}

// Ranks the distinct exercise columns and date keys once and sorts the entries by them, in file
// order within a group and day.
void SortByGroupAndDay(LogEntries& log, const TextRanker& rank) {
    // Exercise columns compare as if padded with blanks to one width: without their trailing
    // blanks, a shorter one that starts the other comes first, as the blank sorts first.
    std::string exerciseTexts;
    std::vector<size_t> exerciseEnds;
    for (const std::string_view exercise : log.Exercises) {
        AppendWindows1252AsUtf8(exerciseTexts, Plain1252(exercise, kMaxShownLineChars));
        exerciseEnds.push_back(exerciseTexts.size());
    }
    const std::vector<uint32_t> groupRank = rank(Views(exerciseTexts, exerciseEnds));
    const std::vector<uint32_t> dateRank = rank(Views(log.DateTexts, log.DateEnds));
    for (SortEntry& e : log.Entries) {
        e.Group = groupRank[e.Exact];
        e.Date = dateRank[e.Date];
    }
    std::sort(log.Entries.begin(), log.Entries.end(), [](const SortEntry& a, const SortEntry& b) {
        if (ByGroupAndDay(a, b) || ByGroupAndDay(b, a)) {
            return ByGroupAndDay(a, b);
        }
        return a.Line < b.Line;
    });
}

// Sorts the lines of one group and one day (entries[from, to)) by the whole line, one
// collation key each. Their exercise columns compare equal (that is what makes the group), so
// the fixed columns decide; only those are keyed.
void SortWithinDay(std::vector<SortEntry>& entries, size_t from, size_t to, const TextRanker& rank) {
    std::string lineTexts;
    std::vector<size_t> lineEnds;
    for (size_t i = from; i < to; ++i) {
        AppendWindows1252AsUtf8(lineTexts, Plain1252(entries[i].View(), kFixedColumns));
        lineEnds.push_back(lineTexts.size());
    }
    const std::vector<uint32_t> lineRank = rank(Views(lineTexts, lineEnds));
    for (size_t i = from; i < to; ++i) {
        entries[i].Rank = lineRank[i - from];
    }
    // The line's rank, then what lies beyond the ranked part; of equal entries the first in the
    // file is the one kept.
    std::sort(entries.begin() + static_cast<ptrdiff_t>(from), entries.begin() + static_cast<ptrdiff_t>(to),
              [](const SortEntry& a, const SortEntry& b) {
                  if (a.Rank != b.Rank) {
                      return a.Rank < b.Rank;
                  }
                  const int d = CompareRest(a.View(), b.View());
                  return d != 0 ? d < 0 : a.Line < b.Line;
              });
}

// True when the entry equals the one before it in the viewer's order: the viewer shows it once.
bool RepeatsPrevious(const SortEntry* previous, const SortEntry& e) {
    return previous != nullptr && previous->Group == e.Group && previous->Date == e.Date &&
           previous->Rank == e.Rank && CompareRest(previous->View(), e.View()) == 0;
}

// The shown lines in their order, equal entries once, a blank line between two groups.
std::string ShownText(const std::vector<SortEntry>& entries, size_t rawSize) {
    std::string text;
    text.reserve(rawSize + rawSize / 8 + 64);
    std::string work;
    const SortEntry* previous = nullptr;
    for (const SortEntry& e : entries) {
        if (RepeatsPrevious(previous, e)) {
            continue; // equal to an entry already shown
        }
        if (previous != nullptr) {
            text += '\n';
            if (previous->Exact != e.Exact) {
                text += '\n'; // the blank line between two groups
            }
        }
        AppendShown(text, e.View(), work);
        previous = &e;
    }
    return text;
}

// The entries in the viewer's order. An entry sorts by its exercise column, its date key and
// the whole line. The distinct exercise columns and the distinct date keys are ranked once; the
// lines themselves only where two of them share a group and a day, so the sort compares small
// numbers only.
LogEntries ViewerOrder(std::string_view raw, const TextRanker& rank) {
    LogEntries log = CollectEntries(raw);
    SortByGroupAndDay(log, rank);
    std::vector<SortEntry>& entries = log.Entries;
    for (size_t from = 0; from < entries.size();) {
        size_t to = from + 1;
        while (to < entries.size() && !ByGroupAndDay(entries[from], entries[to])) {
            ++to;
        }
        if (to - from > 1) {
            SortWithinDay(entries, from, to, rank);
        }
        from = to;
    }
    return log;
}

} // namespace

std::string FormatLogView(std::string_view raw, const TextRanker& rank) {
    const LogEntries log = ViewerOrder(raw, rank);
    return ShownText(log.Entries, raw.size());
}

std::vector<std::string> ViewedLogLines(std::string_view raw, const TextRanker& rank) {
    const LogEntries log = ViewerOrder(raw, rank);
    std::vector<std::string> lines;
    lines.reserve(log.Entries.size());
    const SortEntry* previous = nullptr;
    for (const SortEntry& e : log.Entries) {
        if (!RepeatsPrevious(previous, e) && e.Length > 0) {
            lines.push_back(Plain1252(e.View(), e.Length));
        }
        previous = &e;
    }
    return lines;
}

} // namespace kommaflink
