// The log report's entry points: the viewer's text and its lines one by one.

#include "core/resultlog/LogReport.h"

#include "core/resultlog/LogReportParts.h"

namespace kommaflink {

using namespace report;

std::string FormatLogView(std::string_view raw, const TextRanker& rank) {
    return *FormatLogView(raw, rank, FormatControl{});
}

std::optional<std::string> FormatLogView(std::string_view allBytes, const TextRanker& rank,
                                         const FormatControl& control) {
    // Entries hold 32-bit offsets, so of a larger input only the end is kept, from a line start
    // on. Those offsets count from raw, so the code below must not use allBytes.
    const std::string_view raw = WithinOffsets(allBytes);
    const Steps steps(&control);
    LogEntries log;
    if (!ViewerOrderOf(raw, rank, steps, control.Threads, log)) {
        return std::nullopt;
    }
    const std::vector<SortEntry>& entries = log.Entries;
    const size_t reserve = raw.size() + raw.size() / 8 + 64;
    if (!log.TwoThreads) {
        return ShownText(raw, entries, 0, entries.size(), reserve, steps, true);
    }
    // The text is cut in the middle of the entries; the second half's text follows the first's.
    const size_t middle = entries.size() / 2;
    std::optional<std::string> first;
    std::optional<std::string> second;
    // Each lambda fills a string of its own and only reads the shared entries and bytes, so no
    // lock is needed. With 7 entries the first takes 0 to 2 and the second 3 to 6.
    BothAtOnce(
        [&] { first = ShownText(raw, entries, 0, middle, reserve, steps, true); },
        [&] { second = ShownText(raw, entries, middle, entries.size(), reserve / 2 + 64, steps, false); });
    // One cancelled half voids the other, so a text with a gap is never returned.
    if (!first || !second) {
        return std::nullopt;
    }
    *first += *second;
    return first;
}

bool ForEachViewedLine(std::string_view allBytes, const TextRanker& rank, const FormatControl& control,
                       const std::function<void(std::string_view line)>& visit) {
    const std::string_view raw = WithinOffsets(allBytes);
    const Steps steps(&control);
    LogEntries log;
    if (!ViewerOrderOf(raw, rank, steps, control.Threads, log)) {
        return false;
    }
    const std::vector<SortEntry>& entries = log.Entries;
    std::string line;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SortEntry& e = entries[i];
        // A stop here can come after visit has already received lines, so on false the caller has
        // to discard what it collected.
        if (i % kCheckEvery == 0 && !steps.At(85, 100, i, entries.size())) {
            return false;
        }
        // An empty line of the file has an entry of length 0 and isn't visited.
        if (e.Length > 0) {
            // The buffer is reused for the next entry, so visit must copy a line it wants to keep,
            // as ViewedLogLines does.
            PlainInto(line, e.View(raw));
            visit(line);
        }
    }
    return true;
}

std::vector<std::string> ViewedLogLines(std::string_view raw, const TextRanker& rank) {
    std::vector<std::string> lines;
    ForEachViewedLine(raw, rank, FormatControl{},
                      [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

} // namespace kommaflink
