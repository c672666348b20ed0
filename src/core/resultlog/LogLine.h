#pragma once
// One line of the result log: its fixed columns, the scrambling and the grade of a share.

#include "core/resultlog/Config.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kommaflink {

inline constexpr std::string_view kLogFileName = "kommaflink.log";

// Below 32, so every code from 32 up stays at 32 or above: a scrambled line never holds a
// CR, LF or NUL and the line structure of the file survives.
inline constexpr unsigned char kScrambleKey = 0x15;

// Every byte XOR kScrambleKey; its own inverse.
std::string ScrambleText(std::string_view text);

// The school grade for the share field of a log line (columns 37-39, "%3d"): "1+", "1 ", "2+",
// ... "5-", "6"; three blanks give two blanks. Longer fields are cut to three characters.
std::string GradeFor(std::string_view field);

// What one finished run writes.
struct LogRun {
    std::tm EndTime{}; // local time at the end of the run
    int32_t CorrectCount = 0;
    int32_t WrongCount = 0;
    double TotalThinkTime = 0; // seconds
    std::string Caption;       // exercise window caption, may hold carriage returns
};

// The unscrambled line (UTF-8): "dd.mm.yy hh:nn:ss", " %2d ok  ", "%2d falsch  ", "%3d", "% ",
// "%5.2f sec", two blanks, the caption without carriage returns. Only the first character of
// each separator is used, so the first 52 columns keep their widths.
std::string FormatLogLine(const LogRun& run, std::string_view timeSeparator,
                          std::string_view decimalSeparator);

// A run is logged when it has an answer, logging is on and it reaches the minimum length.
bool ShouldLogRun(const LogConfig& config, int32_t correctCount, int32_t wrongCount);

} // namespace kommaflink
