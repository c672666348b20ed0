#pragma once
// Checks the result log line by line, for the admin's command-line tool: which lines do not have
// the layout the program writes (a torn or foreign line, an edited file), and why, in German.
// The file is read in pieces of any size; memory stays bounded however long the file or a line.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

struct LogLineProblem {
    uint64_t LineNumber = 0; // counted from 1, as `sed -n Np` and `wc -l` count them
    std::string Reason;      // German; never a raw byte of the file (others are shown as \xNN)
};

struct LogCheckResult {
    uint64_t LineCount = 0; // lines of the file, a last one without line end included
    std::vector<LogLineProblem> Problems;
};

// The longest line that is checked; a longer one is a problem of its own.
inline constexpr size_t kMaxCheckedLineBytes = 64 * 1024;

// Why the unscrambled line (Windows-1252 bytes, without CR LF) does not have the written layout;
// empty when it has it: a real date and a time "dd.mm.yy hh?nn?ss", " %2d ok  " with at most 50
// right answers, "%2d falsch  " with at most 25 wrong ones, the share "%3d" as computed from both
// counts, "% ", "%5.2f sec" with any one decimal separator, two blanks and an exercise text
// without control characters that ends in its level (" - gestartet im …-Level").
std::string LogLineLayoutProblem(std::string_view line);

// The same for the fixed columns only (the chart reads any exercise text).
std::string FixedColumnsProblem(std::string_view line);

// Checks a log fed in pieces; every problem goes to the callback as soon as its line is complete.
class LogChecker {
public:
    explicit LogChecker(std::function<void(const LogLineProblem&)> onProblem);
    void Feed(std::string_view bytes);
    // The end of the file; returns the number of lines.
    uint64_t Finish();
    // The line being fed is longer than any log line (a reader may stop: no log at all).
    bool LineTooLong() const { return lineBytes_ > kMaxCheckedLineBytes; }
    uint64_t LineNumber() const { return lineCount_ + 1; }

private:
    void CheckLine(std::string_view raw, bool ended);

    std::function<void(const LogLineProblem&)> onProblem_;
    std::string line_;       // the line so far, at most kMaxCheckedLineBytes + 1 bytes
    uint64_t lineBytes_ = 0; // its real length
    uint64_t lineCount_ = 0;
};

// Every line of the raw file: it must end in CR LF and unscramble to the written layout.
LogCheckResult CheckLogFile(std::string_view raw);

} // namespace kommaflink
