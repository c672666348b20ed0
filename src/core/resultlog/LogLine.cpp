#include "core/resultlog/LogLine.h"

#include "core/number/TextTools.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace kommaflink {

namespace {

struct GradeStep {
    std::string_view Threshold;
    std::string_view Grade;
};

constexpr std::array<GradeStep, 13> kGradeSteps = {{
    {" 94", "1 "},
    {" 90", "2+"},
    {" 87", "2 "},
    {" 84", "2-"},
    {" 79", "3+"},
    {" 75", "3 "},
    {" 68", "3-"},
    {" 64", "4+"},
    {" 58", "4 "},
    {" 50", "4-"},
    {" 44", "5+"},
    {" 40", "5 "},
    {" 30", "5-"},
}};

// The first character of a separator, with its UTF-8 continuation bytes.
std::string_view FirstCharacter(std::string_view s, std::string_view fallback) {
    if (s.empty()) {
        return fallback;
    }
    size_t len = 1;
    while (len < s.size() && (static_cast<unsigned char>(s[len]) & 0xC0) == 0x80) {
        ++len;
    }
    return s.substr(0, len);
}

std::string TwoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

std::string RightAligned(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, value);
    return buf;
}

} // namespace

std::string ScrambleText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
    }
    return out;
}

std::string GradeFor(std::string_view field) {
    field = field.substr(0, 3);
    if (field == "   ") {
        return "  ";
    }
    if (field == "100") {
        return "1+";
    }
    for (const GradeStep& step : kGradeSteps) {
        if (field >= step.Threshold) {
            return std::string(step.Grade);
        }
    }
    return "6";
}

std::string FormatLogLine(const LogRun& run, std::string_view timeSeparator,
                          std::string_view decimalSeparator) {
    const std::string_view ts = FirstCharacter(timeSeparator, ":");
    const std::string_view ds = FirstCharacter(decimalSeparator, ",");
    const std::tm& t = run.EndTime;

    std::string line;
    line.reserve(128);
    line +=
        TwoDigits(t.tm_mday) + '.' + TwoDigits(t.tm_mon + 1) + '.' + TwoDigits((t.tm_year % 100 + 100) % 100);
    line += ' ';
    line += TwoDigits(t.tm_hour);
    line += ts;
    line += TwoDigits(t.tm_min);
    line += ts;
    line += TwoDigits(t.tm_sec);

    line += ' ' + RightAligned(run.CorrectCount, 2) + " ok  ";
    line += RightAligned(run.WrongCount, 2) + " falsch  ";

    const long long answers = static_cast<long long>(run.CorrectCount) + run.WrongCount;
    const long long share = answers > 0 ? static_cast<long long>(run.CorrectCount) * 100 / answers : 0;
    line += RightAligned(share, 3) + "% ";

    // min() with the cap first also turns NaN and infinity into the cap.
    const double average = std::min(99.99, run.TotalThinkTime / std::max(run.CorrectCount, int32_t{1}));
    char num[64];
    const auto [end, ec] = std::to_chars(num, num + sizeof num, average, std::chars_format::fixed, 2);
    std::string avg = ec == std::errc() ? std::string(num, end) : std::string("0.00");
    if (avg.size() < 5) {
        avg.insert(0, 5 - avg.size(), ' ');
    }
    const size_t point = avg.find('.');
    if (point != std::string::npos) {
        avg.replace(point, 1, ds);
    }
    line += avg + " sec  ";

    line += RemoveChars(run.Caption, "\r");
    return line;
}

bool ShouldLogRun(const LogConfig& config, int32_t correctCount, int32_t wrongCount) {
    const long long answers = static_cast<long long>(correctCount) + wrongCount;
    return answers > 0 && config.LogEnabled && answers >= config.MinimumLogCount;
}

} // namespace kommaflink
