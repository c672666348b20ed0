#pragma once
// The viewer's list of a log kept small: the log's bytes as read and, for every shown line, where
// its log line stands in them. A line's text is made when it is shown, so the list costs the file
// and 8 bytes a line instead of the file and the whole text beside it.

#include "core/resultlog/LogReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

// Lines of text that are made when asked (UTF-8, without line breaks).
class ShownLines {
public:
    virtual ~ShownLines() = default;
    virtual size_t Count() const = 0;
    // The text of line index (below Count()): a view into the lines' own memory or into scratch,
    // valid until scratch or the lines change.
    virtual std::string_view Line(size_t index, std::string& scratch) const = 0;
    // The length of the longest line in characters.
    virtual size_t LongestLineChars() const = 0;
};

// The viewer's lines of a log, the same as the lines of FormatLogView's text.
class ViewerLines : public ShownLines {
public:
    size_t Count() const override { return head_.size() + rows_.size(); }
    std::string_view Line(size_t index, std::string& scratch) const override;
    size_t LongestLineChars() const override { return longest_; }

    // Puts a note and a blank line above the list, as when note + "\n\n" stood before the text.
    void PutNoteFirst(std::string note);

    // Makes the list from the log file's bytes, which it keeps; nothing when control.Cancel was
    // set before it was complete.
    friend std::optional<ViewerLines> MakeViewerLines(std::string bytes, const TextRanker& rank,
                                                      const FormatControl& control);

private:
    struct Row {
        uint32_t Offset =
            0; // the log line at bytes_[base_ + Offset]; a blank line between groups has Length 0
        uint32_t Length = 0;
    };
    std::string bytes_;
    size_t base_ = 0; // where the listed part of bytes_ starts
    std::vector<std::string> head_;
    std::vector<Row> rows_;
    size_t longest_ = 0;
};

std::optional<ViewerLines> MakeViewerLines(std::string bytes, const TextRanker& rank,
                                           const FormatControl& control);

} // namespace kommaflink
