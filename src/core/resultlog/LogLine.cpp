#include "core/resultlog/LogLine.h"

#include "core/number/TextTools.h"
#include "core/resultlog/LogLayout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>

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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A column of the time stamp from its format: "dd", "mm", "yy", "hh", "nn" and "ss" take two digits
// each, ':' the time separator; other characters stand as they are.
std::string StampColumn(LogField field, const std::tm& t, std::string_view timeSeparator) {
    const std::string_view format = Column(field).Format;
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const std::string_view pair = format.substr(i, 2);
        const int value = pair == "dd"   ? t.tm_mday
                          : pair == "mm" ? t.tm_mon + 1
                          : pair == "yy" ? (t.tm_year % 100 + 100) % 100
                          : pair == "hh" ? t.tm_hour
                          : pair == "nn" ? t.tm_min
                          : pair == "ss" ? t.tm_sec
                                         : -1;
        if (value >= 0) {
            out += TwoDigits(value);
            ++i;
        } else if (format[i] == ':') {
            out += timeSeparator;
        } else {
            out += format[i];
        }
    }
    return out;
}

// A column from its printf-like format: each conversion ("%2d", "%5.2f", "%s") takes the next of
// the values, already written out, right-aligned to the conversion's width; a "%" before a blank
// is the percent sign itself.
std::string FilledColumn(LogField field, std::initializer_list<std::string_view> values) {
    const std::string_view format = Column(field).Format;
    const std::string_view* value = values.begin();
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size() || format[i + 1] == ' ') {
            out += format[i];
            continue;
        }
        size_t width = 0;
        size_t j = i + 1;
        for (; j < format.size() && IsDigit(format[j]); ++j) {
            width = width * 10 + static_cast<size_t>(format[j] - '0');
        }
        while (j < format.size() && (format[j] == '.' || IsDigit(format[j]))) {
            ++j; // the precision: the value comes written out
        }
        const std::string_view text = value != values.end() ? *value++ : std::string_view();
        out.append(width > text.size() ? width - text.size() : 0, ' ');
        out += text;
        i = j; // the conversion letter
    }
    return out;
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

    const long long answers = static_cast<long long>(run.CorrectCount) + run.WrongCount;
    const long long share = answers > 0 ? static_cast<long long>(run.CorrectCount) * 100 / answers : 0;

    // min() with the cap first also turns NaN and infinity into the cap.
    const double average = std::min(99.99, run.TotalThinkTime / std::max(run.CorrectCount, int32_t{1}));
    char num[64];
    const auto [end, ec] = std::to_chars(num, num + sizeof num, average, std::chars_format::fixed, 2);
    const std::string averageText = ec == std::errc() ? std::string(num, end) : std::string("0.00");
    // Aligned with the point, which the separator then replaces: a separator of several bytes
    // makes the column wider, as it always has.
    std::string thinkTime = FilledColumn(LogField::ThinkTime, {averageText});
    if (const size_t point = thinkTime.find('.'); point != std::string::npos) {
        thinkTime.replace(point, 1, ds);
    }

    // Every column from its row of kLogLayout, in line order.
    std::string line;
    line.reserve(128);
    line += StampColumn(LogField::Date, t, ts);
    line += StampColumn(LogField::Time, t, ts);
    line += FilledColumn(LogField::Right, {std::to_string(run.CorrectCount)});
    line += FilledColumn(LogField::Wrong, {std::to_string(run.WrongCount)});
    line += FilledColumn(LogField::Share, {std::to_string(share)});
    line += FilledColumn(LogField::Percent, {});
    line += thinkTime;
    line += FilledColumn(LogField::Gap, {});
    line += FilledColumn(LogField::Exercise, {RemoveChars(run.Caption, "\r")});
    return line;
}

bool ShouldLogRun(const LogConfig& config, int32_t correctCount, int32_t wrongCount) {
    const long long answers = static_cast<long long>(correctCount) + wrongCount;
    return answers > 0 && config.LogEnabled && answers >= config.MinimumLogCount;
}

} // namespace kommaflink
