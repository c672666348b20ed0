#pragma once
// What the files of the log report share: the unscrambling table, the sort entry of a line, the
// steps' progress and cancel, and the two threads of a large log.

#include "core/resultlog/LogLayout.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogReport.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kommaflink::report {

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

// out becomes the first maxChars bytes of scrambled, unscrambled; its buffer is reused.
inline void PlainInto(std::string& out, std::string_view scrambled,
                      size_t maxChars = std::string_view::npos) {
    out.resize(std::min(scrambled.size(), maxChars));
    std::transform(scrambled.begin(), scrambled.begin() + static_cast<ptrdiff_t>(out.size()), out.begin(),
                   [](char c) { return static_cast<char>(Plain(c)); });
}

// How often the loops look at the cancel flag and report progress, in lines.
constexpr size_t kCheckEvery = 4096;

// Progress and cancel as the steps see them: each step covers a share of the whole.
class Steps {
public:
    explicit Steps(const FormatControl* control) : control_(control) {}
    bool Cancelled() const {
        return control_ != nullptr && control_->Cancel != nullptr &&
               control_->Cancel->load(std::memory_order_relaxed);
    }
    // done of total within the step that runs from percent `from` to `to`; false when cancelled.
    bool At(int from, int to, size_t done, size_t total) const {
        if (control_ != nullptr && control_->Progress) {
            const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
            control_->Progress(from + static_cast<int>((to - from) * share));
        }
        return !Cancelled();
    }

private:
    const FormatControl* control_;
};

// A line of the log in the sort: where it stands in the file's bytes and what it sorts by. Small,
// as there is one for every line: a million lines take 16 MB.
struct SortEntry {
    uint32_t Offset = 0; // the scrambled line's start in the file's bytes, so also its file order
    uint32_t Length = 0;
    uint32_t Exact = 0; // the exercise column's own text: a new one starts a new shown group
    uint32_t Date = 0;  // the date key's id while collecting, then its rank
    std::string_view View(std::string_view raw) const { return {raw.data() + Offset, Length}; }
};

// The lines of the log as sort entries, pointing into the file's bytes, with the distinct
// exercise columns and date keys they refer to.
struct LogEntries {
    std::vector<SortEntry> Entries;
    std::vector<std::string_view> Exercises; // indexed by SortEntry::Exact
    std::vector<uint32_t> GroupRank;         // the rank of each exercise column: the group
    std::string DateTexts;                   // UTF-8, indexed by SortEntry::Date through DateEnds
    std::vector<size_t> DateEnds;
    bool TwoThreads = false; // the work is shared by two threads (ViewerOrderOf)
};

// The entries' offsets are 32 bits: of a longer text, the lines after the first line break in
// its last 4 GiB. The viewer and kommaflink-log read at most kMaxViewedLogBytes.
std::string_view WithinOffsets(std::string_view raw);

// A large log is formatted by two threads, each on one half of the sorted entries; GNU sort
// does the same on a machine with two cores.
constexpr size_t kLinesForTwoThreads = 50000;

inline bool UseTwoThreads(size_t lines, int threads) {
    if (threads != 0) {
        return threads >= 2;
    }
    return lines >= kLinesForTwoThreads && std::thread::hardware_concurrency() >= 2;
}

// Runs first(…) on a second thread and second(…) on this one, and waits for both.
template <typename First, typename Second> void BothAtOnce(First first, Second second) {
    std::thread helper(first);
    second();
    helper.join();
}

// One entry per line of raw, in file order, with the distinct exercise columns and date keys
// (LogReportCollect.cpp); false when cancelled.
bool CollectEntries(std::string_view raw, const Steps& steps, bool twoThreads, LogEntries& log);

// Puts the log's lines in the viewer's order (LogReportOrder.cpp) and leaves out a line equal to
// the one before it, which the viewer shows once; false when cancelled.
bool ViewerOrder(std::string_view raw, const TextRanker& rank, const Steps& steps, bool twoThreads,
                 LogEntries& log);

// The same with the threads chosen once for raw's size and threads (0: by the machine); the choice
// stays in log.TwoThreads for the work that follows.
inline bool ViewerOrderOf(std::string_view raw, const TextRanker& rank, const Steps& steps, int threads,
                          LogEntries& log) {
    log.TwoThreads = UseTwoThreads(raw.size() / 100, threads);
    return ViewerOrder(raw, rank, steps, log.TwoThreads, log);
}

// The shown form of the scrambled line, appended to out as UTF-8; work is a buffer reused from
// line to line (LogReportShown.cpp).
void AppendShown(std::string& out, std::string_view scrambled, std::string& work);

// How many characters AppendShown gives for the line, without making it.
size_t ShownChars(std::string_view scrambled, std::string& work);

// The shown text of entries[from, to), a blank line between two groups; nothing when cancelled.
std::optional<std::string> ShownText(std::string_view raw, const std::vector<SortEntry>& entries, size_t from,
                                     size_t to, size_t reserve, const Steps& steps, bool report);

} // namespace kommaflink::report
