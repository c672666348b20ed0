#pragma once
// Checks the result log line by line, for the admin's command-line tool: which lines do not have
// the layout the program writes (a torn or foreign line, an edited file).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

struct LogLineProblem {
    uint64_t LineNumber = 0; // counted from 1, as `sed -n Np` and `wc -l` count them
    std::string Reason;      // English, for the admin
};

struct LogCheckResult {
    uint64_t LineCount = 0; // lines of the file, a last one without line end included
    std::vector<LogLineProblem> Problems;
};

// Why the unscrambled line (Windows-1252 bytes, without CR LF) does not have the written layout;
// empty when it has it: the date and time "dd.mm.yy hh?nn?ss" of a real date, " %2d ok  ",
// "%2d falsch  ", the share "%3d" as computed from both counts, "% ", "%5.2f sec" with any one
// decimal separator, two blanks and a non-empty exercise text without control characters.
std::string LogLineLayoutProblem(std::string_view line);

// Every line of the raw file: it must end in CR LF and unscramble to the written layout.
LogCheckResult CheckLogFile(std::string_view raw);

} // namespace kommaflink
