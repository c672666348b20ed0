// The viewer's entries of a log's lines: one per line, with the distinct exercise columns and
// date keys they refer to, collected by two threads on a large log.

#include "core/number/Windows1252.h"
#include "core/platform/Memory.h"
#include "core/resultlog/LogReportParts.h"

#include <unordered_map>

namespace kommaflink::report {

namespace {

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

// The date key of a line, unscrambled (Windows-1252).
std::string DateKeyText(std::string_view scrambled) {
    std::string key;
    for (const size_t from : {StampPartAt("yy"), StampPartAt("mm"), StampPartAt("dd")}) {
        for (size_t i = from; i < from + 2 && i < scrambled.size(); ++i) {
            key += static_cast<char>(Plain(scrambled[i]));
        }
    }
    key += ' ';
    return key;
}

// Collects the entries of a log's lines with the distinct exercise columns and date keys they
// refer to. Several collectors can take parts of one log and be joined in file order.
class EntryCollector {
public:
    // One entry per line of part, which starts at a line's start and at offset `base` of the
    // file's bytes; line breaks CR LF, LF or CR. Only a collector with report set reports
    // progress; false when cancelled.
    bool Collect(std::string_view part, size_t base, size_t reserve, const Steps& steps, bool report) {
        log_.Entries.reserve(reserve);
        AdviseLargePages(log_.Entries.data(), log_.Entries.capacity() * sizeof(SortEntry));
        size_t nextLf = part.find('\n');
        size_t nextCr = part.find('\r');
        for (size_t pos = 0; pos < part.size();) {
            if (log_.Entries.size() % kCheckEvery == 0 &&
                (report ? !steps.At(0, 25, pos, part.size()) : steps.Cancelled())) {
                return false;
            }
            if (nextLf < pos) {
                nextLf = part.find('\n', pos);
            }
            if (nextCr < pos) {
                nextCr = part.find('\r', pos);
            }
            const size_t end = std::min({nextLf, nextCr, part.size()});
            const std::string_view line = part.substr(pos, end - pos);
            pos = end + ((end + 1 < part.size() && part[end] == '\r' && part[end + 1] == '\n') ? 2 : 1);
            SortEntry e;
            e.Exact = ExerciseIdOf(line);
            e.Date = DateIdOf(line);
            e.Offset = static_cast<uint32_t>(base + (line.data() - part.data()));
            e.Length = static_cast<uint32_t>(line.size());
            log_.Entries.push_back(e);
        }
        return true;
    }

    // Appends the entries of a collector that took the part of the log after this one's.
    void Join(const EntryCollector& next) {
        std::vector<uint32_t> exercise;
        exercise.reserve(next.log_.Exercises.size());
        for (const std::string_view text : next.log_.Exercises) {
            exercise.push_back(ExerciseId(text));
        }
        std::vector<uint32_t> date;
        date.reserve(next.dateKeys_.size());
        for (const std::string& key : next.dateKeys_) {
            date.push_back(DateId(key));
        }
        for (SortEntry e : next.log_.Entries) {
            e.Exact = exercise[e.Exact];
            e.Date = date[e.Date];
            log_.Entries.push_back(e);
        }
    }

    LogEntries& Log() { return log_; }

private:
    // Most lines repeat the bytes of an earlier line's exercise column and date key exactly; those
    // are looked up by their bytes, and only new bytes are compared as shown.
    uint32_t ExerciseIdOf(std::string_view line) {
        const std::string_view exercise = WithoutTrailingBlanks(ExerciseOf(line));
        const auto [it, added] = rawExerciseIds_.try_emplace(exercise, 0);
        if (added) {
            it->second = ExerciseId(exercise);
        }
        return it->second;
    }

    uint32_t DateIdOf(std::string_view line) {
        // The key's six bytes as they stand, and how many of them the line has.
        uint64_t bytes = std::min<size_t>(line.size(), 8);
        for (const size_t i : {6, 7, 3, 4, 0, 1}) {
            bytes = bytes << 8 | (i < line.size() ? static_cast<unsigned char>(line[i]) : 0u);
        }
        const auto [it, added] = rawDateIds_.try_emplace(bytes, 0);
        if (added) {
            it->second = DateId(DateKeyText(line));
        }
        return it->second;
    }

    uint32_t ExerciseId(std::string_view exercise) {
        const auto [it, added] =
            exactIds_.try_emplace(exercise, static_cast<uint32_t>(log_.Exercises.size()));
        if (added) {
            log_.Exercises.push_back(exercise);
        }
        return it->second;
    }

    uint32_t DateId(std::string_view key) {
        const auto [it, added] =
            dateIds_.try_emplace(std::string(key), static_cast<uint32_t>(log_.DateEnds.size()));
        if (added) {
            AppendWindows1252AsUtf8(log_.DateTexts, it->first);
            log_.DateEnds.push_back(log_.DateTexts.size());
            dateKeys_.push_back(it->first);
        }
        return it->second;
    }

    LogEntries log_;
    std::unordered_map<std::string_view, uint32_t, ShownHash, ShownEqual> exactIds_;
    std::unordered_map<std::string, uint32_t> dateIds_;
    std::vector<std::string> dateKeys_; // by id, for joining
    std::unordered_map<std::string_view, uint32_t> rawExerciseIds_;
    std::unordered_map<uint64_t, uint32_t> rawDateIds_;
};

} // namespace

bool CollectEntries(std::string_view raw, const Steps& steps, bool twoThreads, LogEntries& log) {
    EntryCollector collector;
    // The second thread takes the lines after the first line break past the middle.
    const size_t split = twoThreads ? raw.find('\n', raw.size() / 2) : std::string_view::npos;
    if (split == std::string_view::npos) {
        if (!collector.Collect(raw, 0, raw.size() / 100 + 1, steps, true)) {
            return false;
        }
    } else {
        EntryCollector second;
        bool firstDone = false;
        bool secondDone = false;
        BothAtOnce(
            [&] {
                firstDone = collector.Collect(raw.substr(0, split + 1), 0, raw.size() / 100 + 1, steps, true);
            },
            [&] {
                secondDone =
                    second.Collect(raw.substr(split + 1), split + 1, raw.size() / 200 + 1, steps, false);
            });
        if (!firstDone || !secondDone) {
            return false;
        }
        collector.Join(second);
    }
    log = std::move(collector.Log());
    return true;
}

std::string_view WithinOffsets(std::string_view raw) {
    constexpr size_t kMost = UINT32_MAX;
    if (raw.size() <= kMost) {
        return raw;
    }
    raw.remove_prefix(raw.size() - kMost);
    size_t lineBreak = raw.find_first_of("\r\n");
    if (lineBreak == std::string_view::npos) {
        return {};
    }
    if (raw[lineBreak] == '\r' && lineBreak + 1 < raw.size() && raw[lineBreak + 1] == '\n') {
        ++lineBreak;
    }
    return raw.substr(lineBreak + 1);
}

} // namespace kommaflink::report
