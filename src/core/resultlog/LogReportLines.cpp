// The viewer's lines made when shown, from the log's bytes and the sorted entries' places.

#include "core/resultlog/LogReportLines.h"

#include "core/resultlog/LogReportParts.h"

namespace kommaflink {

using namespace report;

namespace {

size_t Utf8Chars(std::string_view text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The longest shown line of entries[from, to), in characters.
size_t LongestShown(std::string_view raw, const std::vector<SortEntry>& entries, size_t from, size_t to) {
    std::string work;
    size_t longest = 0;
    for (size_t i = from; i < to; ++i) {
        longest = std::max(longest, ShownChars(entries[i].View(raw), work));
    }
    return longest;
}

} // namespace

std::string_view ViewerLines::Line(size_t index, std::string& scratch) const {
    if (index < head_.size()) {
        return head_[index];
    }
    const Row& row = rows_[index - head_.size()];
    scratch.clear();
    std::string work;
    AppendShown(scratch, std::string_view(bytes_).substr(base_ + row.Offset, row.Length), work);
    return scratch;
}

void ViewerLines::PutNoteFirst(std::string note) {
    longest_ = std::max(longest_, Utf8Chars(note));
    head_ = {std::move(note), std::string()};
    if (rows_.empty()) {
        rows_.push_back(Row{}); // note + "\n\n" alone ends in an empty line
    }
}

std::optional<ViewerLines> MakeViewerLines(std::string bytes, const TextRanker& rank,
                                           const FormatControl& control) {
    ViewerLines lines;
    lines.bytes_ = std::move(bytes);
    const std::string_view raw = WithinOffsets(lines.bytes_);
    lines.base_ = static_cast<size_t>(raw.data() - lines.bytes_.data());
    const Steps steps(&control);
    LogEntries log;
    if (!ViewerOrderOf(raw, rank, steps, control.Threads, log)) {
        return std::nullopt;
    }
    const std::vector<SortEntry>& entries = log.Entries;
    if (!steps.At(85, 95, 0, 1)) {
        return std::nullopt;
    }
    // The widest line decides the view's width: each half of the entries measured by a thread.
    const size_t middle = log.TwoThreads ? entries.size() / 2 : entries.size();
    size_t firstLongest = 0;
    size_t secondLongest = 0;
    const auto measureFirst = [&] { firstLongest = LongestShown(raw, entries, 0, middle); };
    if (log.TwoThreads) {
        BothAtOnce(measureFirst, [&] { secondLongest = LongestShown(raw, entries, middle, entries.size()); });
    } else {
        measureFirst();
    }
    lines.longest_ = std::max(firstLongest, secondLongest);
    if (!steps.At(95, 100, 0, 1)) {
        return std::nullopt;
    }
    size_t groupChanges = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        groupChanges += entries[i - 1].Exact != entries[i].Exact ? 1 : 0;
    }
    lines.rows_.reserve(entries.size() + groupChanges);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i - 1].Exact != entries[i].Exact) {
            lines.rows_.push_back(ViewerLines::Row{}); // the blank line between two groups
        }
        lines.rows_.push_back(ViewerLines::Row{entries[i].Offset, entries[i].Length});
    }
    // A text of one empty line is an empty text: no lines, as the view shows it.
    if (lines.rows_.size() == 1) {
        std::string work;
        if (ShownChars(entries.front().View(raw), work) == 0) {
            lines.rows_.clear();
        }
    }
    return lines;
}

} // namespace kommaflink
