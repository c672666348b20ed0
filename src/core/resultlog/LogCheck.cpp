#include "core/resultlog/LogCheck.h"

#include "core/resultlog/LogLine.h"

#include <cstddef>

namespace kommaflink {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two digits at pos, within [low, high]; -1 when not.
int TwoDigits(std::string_view s, size_t pos, int low, int high) {
    if (!IsDigit(s[pos]) || !IsDigit(s[pos + 1])) {
        return -1;
    }
    const int value = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
    return value >= low && value <= high ? value : -1;
}

// A number right-aligned in width places (leading blanks, at least one digit); -1 when not.
int RightAligned(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') {
        ++i;
    }
    if (i == field.size()) {
        return -1;
    }
    int value = 0;
    for (; i < field.size(); ++i) {
        if (!IsDigit(field[i])) {
            return -1;
        }
        value = value * 10 + (field[i] - '0');
    }
    return value;
}

std::string Quoted(std::string_view field) {
    return "\"" + std::string(field) + "\"";
}

} // namespace

std::string LogLineLayoutProblem(std::string_view line) {
    constexpr size_t kFixedColumns = 52;
    if (line.size() <= kFixedColumns) {
        return "only " + std::to_string(line.size()) + " characters, the fixed columns alone take 52";
    }
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            return "holds a control character (not scrambled, or garbage)";
        }
    }
    const std::string_view stamp = line.substr(0, 17);
    const bool dateOk = TwoDigits(line, 0, 1, 31) >= 0 && line[2] == '.' && TwoDigits(line, 3, 1, 12) >= 0 &&
                        line[5] == '.' && TwoDigits(line, 6, 0, 99) >= 0 && line[8] == ' ';
    const char timeSep = line[11];
    const bool timeOk = TwoDigits(line, 9, 0, 23) >= 0 && TwoDigits(line, 12, 0, 59) >= 0 &&
                        TwoDigits(line, 15, 0, 59) >= 0 && line[14] == timeSep && !IsDigit(timeSep) &&
                        timeSep != ' ';
    if (!dateOk || !timeOk) {
        return "date and time " + Quoted(stamp) + " is not \"dd.mm.yy hh:nn:ss\"";
    }
    const int right = line[17] == ' ' ? RightAligned(line.substr(18, 2)) : -1;
    if (right < 0 || line.substr(20, 5) != " ok  ") {
        return "right answers " + Quoted(line.substr(17, 8)) + " are not \" %2d ok  \"";
    }
    const int wrong = RightAligned(line.substr(25, 2));
    if (wrong < 0 || line.substr(27, 9) != " falsch  ") {
        return "wrong answers " + Quoted(line.substr(25, 11)) + " are not \"%2d falsch  \"";
    }
    if (right + wrong == 0) {
        return "a run without answers is never logged";
    }
    const int share = RightAligned(line.substr(36, 3));
    if (share != right * 100 / (right + wrong) || line.substr(39, 2) != "% ") {
        return "share " + Quoted(line.substr(36, 5)) + " is not " +
               std::to_string(right * 100 / (right + wrong)) + "% for " + std::to_string(right) +
               " right and " + std::to_string(wrong) + " wrong";
    }
    const std::string_view time = line.substr(41, 9);
    const bool timeFieldOk = (time[0] == ' ' || IsDigit(time[0])) && IsDigit(time[1]) && !IsDigit(time[2]) &&
                             time[2] != ' ' && IsDigit(time[3]) && IsDigit(time[4]) &&
                             time.substr(5) == " sec";
    if (!timeFieldOk) {
        return "think time " + Quoted(time) + " is not \"%5.2f sec\"";
    }
    if (line.substr(50, 2) != "  ") {
        return "no two blanks before the exercise in columns 51-52";
    }
    return {};
}

LogCheckResult CheckLogFile(std::string_view raw) {
    LogCheckResult result;
    size_t start = 0;
    while (start < raw.size()) {
        const size_t end = raw.find('\n', start);
        ++result.LineCount;
        const bool ended = end != std::string_view::npos;
        std::string_view line = raw.substr(start, ended ? end - start : std::string_view::npos);
        start = ended ? end + 1 : raw.size();
        std::string reason;
        if (!ended) {
            reason = "no line end (the file ends inside the line)";
        } else if (line.empty() || line.back() != '\r') {
            reason = "ends in LF without CR";
        } else {
            line.remove_suffix(1);
            reason = LogLineLayoutProblem(ScrambleText(line));
        }
        if (!reason.empty()) {
            result.Problems.push_back({result.LineCount, reason});
        }
    }
    return result;
}

} // namespace kommaflink
