// The viewer's order of a log's lines: by exercise and level, date and the whole line, each
// distinct text ranked once.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogReportParts.h"

namespace kommaflink::report {

namespace {

std::string Plain1252(std::string_view scrambled, size_t maxChars) {
    std::string out;
    PlainInto(out, scrambled, maxChars);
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

// The order of groups and days, once the date ids are ranks. Entries of one group and day are
// neither before nor after each other.
struct GroupAndDay {
    const std::vector<uint32_t>& GroupRank; // by SortEntry::Exact
    bool Before(const SortEntry& a, const SortEntry& b) const {
        const uint32_t x = GroupRank[a.Exact];
        const uint32_t y = GroupRank[b.Exact];
        return x != y ? x < y : a.Date < b.Date;
    }
    bool Same(const SortEntry& a, const SortEntry& b) const {
        return GroupRank[a.Exact] == GroupRank[b.Exact] && a.Date == b.Date;
    }
};

// Orders entries stably by key(entry), which is below buckets; scratch is the buffer it swaps with.
template <typename Key>
void CountingSort(std::vector<SortEntry>& entries, std::vector<SortEntry>& scratch, size_t buckets, Key key) {
    std::vector<size_t> start(buckets + 1, 0);
    for (const SortEntry& e : entries) {
        ++start[key(e) + 1];
    }
    for (size_t i = 1; i <= buckets; ++i) {
        start[i] += start[i - 1];
    }
    scratch.resize(entries.size());
    for (const SortEntry& e : entries) {
        scratch[start[key(e)]++] = e;
    }
    entries.swap(scratch);
}

// Ranks the distinct exercise columns and date keys once and sorts the entries by them, in file
// order within a group and day.
bool SortByGroupAndDay(LogEntries& log, const TextRanker& rank, const Steps& steps) {
    // Exercise columns compare as if padded with blanks to one width: without their trailing
    // blanks, a shorter one that starts the other comes first, as the blank sorts first.
    std::string exerciseTexts;
    std::vector<size_t> exerciseEnds;
    for (const std::string_view exercise : log.Exercises) {
        AppendWindows1252AsUtf8(exerciseTexts, Plain1252(exercise, kMaxShownLineChars));
        exerciseEnds.push_back(exerciseTexts.size());
    }
    log.GroupRank = rank(Views(exerciseTexts, exerciseEnds));
    const std::vector<uint32_t>& groupRank = log.GroupRank;
    if (steps.Cancelled()) {
        return false;
    }
    const std::vector<uint32_t> dateRank = rank(Views(log.DateTexts, log.DateEnds));
    for (SortEntry& e : log.Entries) {
        e.Date = dateRank[e.Date];
    }
    // The entries are in file order; two stable passes, by day and then by group, give the
    // order by group, day and file order in linear time. A ranker with sparse ranks gets a sort.
    const auto most = [](const std::vector<uint32_t>& ranks) {
        return ranks.empty() ? size_t{0} : size_t{*std::max_element(ranks.begin(), ranks.end())} + 1;
    };
    const size_t groups = most(groupRank);
    const size_t days = most(dateRank);
    if (groups <= 2 * log.Entries.size() + 16 && days <= 2 * log.Entries.size() + 16) {
        std::vector<SortEntry> scratch;
        CountingSort(log.Entries, scratch, days, [](const SortEntry& e) { return e.Date; });
        CountingSort(log.Entries, scratch, groups,
                     [&groupRank](const SortEntry& e) { return groupRank[e.Exact]; });
        return true;
    }
    const GroupAndDay order{groupRank};
    std::sort(log.Entries.begin(), log.Entries.end(), [&order](const SortEntry& a, const SortEntry& b) {
        if (!order.Same(a, b)) {
            return order.Before(a, b);
        }
        return a.Offset < b.Offset;
    });
    return true;
}

// Buffers kept from one group and day to the next: most of them hold a few lines only.
struct DayScratch {
    std::string Texts;
    std::vector<size_t> Ends;
    std::string Line;
    struct Ranked {
        uint32_t Rank; // of the line among the lines of its group and day
        SortEntry Entry;
    };
    std::vector<Ranked> Lines;
};

// Sorts the lines of one group and one day (entries[from, to)) by the whole line, one
// collation key each, and writes them to entries from `out` on (out <= from), a line equal to the
// one before it left out; returns where they end. Their exercise columns compare equal (that is
// what makes the group), so the fixed columns decide; only those are keyed.
size_t SortWithinDay(std::string_view raw, std::vector<SortEntry>& entries, size_t from, size_t to,
                     size_t out, const TextRanker& rank, DayScratch& scratch) {
    scratch.Texts.clear();
    scratch.Ends.clear();
    for (size_t i = from; i < to; ++i) {
        PlainInto(scratch.Line, entries[i].View(raw), kFixedColumns);
        AppendWindows1252AsUtf8(scratch.Texts, scratch.Line);
        scratch.Ends.push_back(scratch.Texts.size());
    }
    const std::vector<uint32_t> lineRank = rank(Views(scratch.Texts, scratch.Ends));
    scratch.Lines.clear();
    for (size_t i = from; i < to; ++i) {
        scratch.Lines.push_back({lineRank[i - from], entries[i]});
    }
    // The line's rank, then what lies beyond the ranked part; of equal entries the first in the
    // file is the one kept.
    std::sort(scratch.Lines.begin(), scratch.Lines.end(),
              [raw](const DayScratch::Ranked& a, const DayScratch::Ranked& b) {
                  if (a.Rank != b.Rank) {
                      return a.Rank < b.Rank;
                  }
                  const int d = CompareRest(a.Entry.View(raw), b.Entry.View(raw));
                  return d != 0 ? d < 0 : a.Entry.Offset < b.Entry.Offset;
              });
    for (size_t k = 0; k < scratch.Lines.size(); ++k) {
        const DayScratch::Ranked& line = scratch.Lines[k];
        const DayScratch::Ranked* before = k > 0 ? &scratch.Lines[k - 1] : nullptr;
        if (before == nullptr || before->Rank != line.Rank ||
            CompareRest(before->Entry.View(raw), line.Entry.View(raw)) != 0) {
            entries[out++] = line.Entry;
        }
    }
    return out;
}

// Ranks and sorts the lines of each group and day within entries[from, to), which starts and
// ends at a group and day boundary, and moves the kept lines to the front of the range; returns
// where they end, nothing when cancelled. Only a range with report set reports progress.
std::optional<size_t> SortDays(std::string_view raw, std::vector<SortEntry>& entries, size_t from, size_t to,
                               const GroupAndDay& order, const TextRanker& rank, const Steps& steps,
                               bool report) {
    DayScratch scratch;
    size_t out = from;
    for (size_t at = from, checked = from; at < to;) {
        if (at >= checked) {
            if (report ? !steps.At(35, 85, at - from, to - from) : steps.Cancelled()) {
                return std::nullopt;
            }
            checked = at + kCheckEvery;
        }
        size_t end = at + 1;
        while (end < to && order.Same(entries[at], entries[end])) {
            ++end;
        }
        if (end - at > 1) {
            out = SortWithinDay(raw, entries, at, end, out, rank, scratch);
        } else {
            entries[out++] = entries[at];
        }
        at = end;
    }
    return out;
}

} // namespace

// Collects the log's entries into log and puts them in the viewer's order; false when
// cancelled. An entry sorts by its exercise column, its date key and the whole line. The
// distinct exercise columns and the distinct date keys are ranked once; the lines themselves only
// where two of them share a group and a day, so the sort compares small numbers only.
bool ViewerOrder(std::string_view raw, const TextRanker& rank, const Steps& steps, bool twoThreads,
                 LogEntries& log) {
    if (!CollectEntries(raw, steps, twoThreads, log)) {
        return false;
    }
    if (steps.Cancelled() || !steps.At(25, 35, 0, 1)) {
        return false;
    }
    if (!SortByGroupAndDay(log, rank, steps)) {
        return false;
    }
    std::vector<SortEntry>& entries = log.Entries;
    const GroupAndDay order{log.GroupRank};
    if (!twoThreads) {
        const std::optional<size_t> kept =
            SortDays(raw, entries, 0, entries.size(), order, rank, steps, true);
        if (kept) {
            entries.resize(*kept);
        }
        return kept.has_value();
    }
    // The halves meet at a group and day boundary, so no day is split between the threads.
    size_t middle = entries.size() / 2;
    while (middle > 0 && middle < entries.size() && order.Same(entries[middle - 1], entries[middle])) {
        ++middle;
    }
    std::optional<size_t> firstKept;
    std::optional<size_t> secondKept;
    BothAtOnce(
        [&] { firstKept = SortDays(raw, entries, 0, middle, order, rank, steps, true); },
        [&] { secondKept = SortDays(raw, entries, middle, entries.size(), order, rank, steps, false); });
    if (!firstKept || !secondKept) {
        return false;
    }
    // The second half's kept lines follow the first half's.
    const auto second = entries.begin() + static_cast<ptrdiff_t>(middle);
    std::copy(second, entries.begin() + static_cast<ptrdiff_t>(*secondKept),
              entries.begin() + static_cast<ptrdiff_t>(*firstKept));
    entries.resize(*firstKept + (*secondKept - middle));
    return true;
}

} // namespace kommaflink::report
