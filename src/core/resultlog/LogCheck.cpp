/*
 * Cuts a byte stream into lines at LF and finds, for each line, the first reason why it cannot be
 * one the program wrote. LogChecker gathers pieces in line_, counts the true length in lineBytes_,
 * and hands a finished line to CheckLine, which tests length and ending, unscrambles it and passes
 * it to the layout checks. These work by fixed offsets from kLogLayout, so the length test has to
 * come before them. An empty string means no problem throughout. Finish must follow the last Feed,
 * or an unterminated last line goes unreported.
 */
#include "core/resultlog/LogCheck.h"

#include "core/resultlog/LogLayout.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/RunCaption.h"

#include <cstddef>
#include <cstdio>

namespace kommaflink {

namespace {

constexpr int kMostRight = 50; // a run ends at 50 right answers
constexpr int kMostWrong = 25; // or at 25 wrong ones

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two digits at pos of s; -1 when not.
int TwoDigits(std::string_view s, size_t pos) {
    if (pos + 1 >= s.size() || !IsDigit(s[pos]) || !IsDigit(s[pos + 1])) {
        return -1;
    }
    return (s[pos] - '0') * 10 + (s[pos + 1] - '0');
}

// A number right-aligned in its field (leading blanks, at least one digit); -1 when not.
int RightAligned(std::string_view field) {
    // "  7" gives 7, but "7  " gives -1, because after the leading blanks only digits may follow.
    // The callers pass fields of two or three characters, so value cannot overflow.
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

// The field for a message: printable ASCII as it is, every other byte as \xNN, so nothing of
// the file reaches the terminal raw.
std::string Quoted(std::string_view field) {
    std::string out = "\"";
    for (const char c : field) {
        // Where char is signed, a byte such as 0xFC is negative; as unsigned char it compares and
        // prints as FC.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out + "\"";
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A date of the calendar: the two-digit year is 2000 + yy, as the chart reads it.
bool IsRealDate(int day, int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    // The month is already known to be 1 to 12, so the index is in range. 29.02.24 passes because
    // 2024 is a leap year, 29.02.23 does not.
    return day <= kDays[month - 1] + (month == 2 && IsLeapYear(2000 + year) ? 1 : 0);
}

// Indexes the line directly and so needs more than kFixedColumns characters, which
// FixedColumnsProblem has checked. The time separator may be any single byte that is neither digit
// nor blank, but both must be the same: "10.05.33" passes, "10:05.33" does not.
std::string StampProblem(std::string_view line) {
    const auto at = [&](std::string_view part) { return TwoDigits(line, StampPartAt(part)); };
    const size_t timeAt = Column(LogField::Time).First + Column(LogField::Time).ValueFirst;
    const char timeSep = line[StampPartAt("hh") + 2];
    const bool shape = line[StampPartAt("dd") + 2] == '.' && line[StampPartAt("mm") + 2] == '.' &&
                       line[timeAt - 1] == ' ' && at("hh") >= 0 && at("nn") >= 0 && at("ss") >= 0 &&
                       line[StampPartAt("nn") + 2] == timeSep && !IsDigit(timeSep) && timeSep != ' ';
    const bool date =
        at("dd") >= 0 && at("mm") >= 0 && at("yy") >= 0 && IsRealDate(at("dd"), at("mm"), at("yy"));
    // Only the upper limits are left to test: shape already holds that all three parts of the time
    // are two digits, and so not negative.
    if (!shape || !date || at("hh") > 23 || at("nn") > 59 || at("ss") > 59) {
        return "Datum und Uhrzeit " + Quoted(line.substr(0, Column(LogField::Right).First)) +
               " sind kein Zeitpunkt der Form \"tt.mm.jj hh:mm:ss\"";
    }
    return {};
}

// Fills right and wrong for ShareAndTimeProblem as well as checking them. The values are usable
// only when the result is empty; on an early return wrong may not have been read at all.
std::string CountsProblem(std::string_view line, int& right, int& wrong) {
    right =
        FieldOf(line, LogField::Right).starts_with(' ') ? RightAligned(ValueOf(line, LogField::Right)) : -1;
    if (right < 0 || FieldOf(line, LogField::Right).substr(3) != " ok  ") {
        return "richtige Antworten " + Quoted(FieldOf(line, LogField::Right)) +
               " nicht in der Form \" %2d ok  \"";
    }
    if (right > kMostRight) {
        return std::to_string(right) + " richtige Antworten, ein Lauf endet bei " +
               std::to_string(kMostRight);
    }
    wrong = RightAligned(ValueOf(line, LogField::Wrong));
    if (wrong < 0 || FieldOf(line, LogField::Wrong).substr(2) != " falsch  ") {
        return "falsche Antworten " + Quoted(FieldOf(line, LogField::Wrong)) +
               " nicht in der Form \"%2d falsch  \"";
    }
    if (wrong > kMostWrong) {
        return std::to_string(wrong) + " falsche Antworten, ein Lauf endet bei " + std::to_string(kMostWrong);
    }
    // This also keeps the division by right + wrong in ShareAndTimeProblem from dividing by zero.
    if (right + wrong == 0) {
        return "ein Lauf ohne Antworten wird nie eingetragen";
    }
    return {};
}

std::string ShareAndTimeProblem(std::string_view line, int right, int wrong) {
    // Whole-number division cuts off, as in FormatLogLine: 2 right and 1 wrong give 200 / 3 = 66,
    // not 67.
    const int expected = right * 100 / (right + wrong);
    const int share = RightAligned(FieldOf(line, LogField::Share));
    if (share != expected || FieldOf(line, LogField::Percent) != "% ") {
        return "Anteil " + Quoted(line.substr(Column(LogField::Share).First, 5)) + " ist nicht " +
               std::to_string(expected) + "% bei " + std::to_string(right) + " richtigen und " +
               std::to_string(wrong) + " falschen Antworten";
    }
    const std::string_view time = FieldOf(line, LogField::ThinkTime);
    // For " 3,42 sec" the blank is the missing tens digit, index 2 the separator and indexes 3 and
    // 4 the hundredths. The separator has to be a single byte, otherwise all that follows it is
    // shifted.
    const bool timeOk = (time[0] == ' ' || IsDigit(time[0])) && IsDigit(time[1]) && !IsDigit(time[2]) &&
                        time[2] != ' ' && IsDigit(time[3]) && IsDigit(time[4]) && time.substr(5) == " sec";
    if (!timeOk) {
        return "Bedenkzeit " + Quoted(time) + " nicht in der Form \"%5.2f sec\"";
    }
    if (FieldOf(line, LogField::Gap) != "  ") {
        return "vor der Übung stehen nicht zwei Leerzeichen";
    }
    return {};
}

std::string ExerciseProblem(std::string_view line) {
    const std::string_view exercise = FieldOf(line, LogField::Exercise);
    const auto parts = SplitRunCaption(exercise);
    // A caption with nothing in front of its level is refused too.
    if (!parts || parts->Exercise.empty()) {
        return "die Übung endet nicht mit ihrem Level (\"… - gestartet im …-Level\")";
    }
    return {};
}

} // namespace

std::string FixedColumnsProblem(std::string_view line) {
    // A line of exactly 52 characters fails as well, since its exercise would be empty. Every
    // fixed offset used after this test lies inside the line.
    if (line.size() <= kFixedColumns) {
        return "nur " + std::to_string(line.size()) + " Zeichen, die festen Spalten allein brauchen " +
               std::to_string(kFixedColumns);
    }
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        // Covers the exercise text too, not just the fixed columns. Bytes from 0x80 up pass, as
        // they are letters and signs in Windows-1252.
        if (b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", b);
            return std::string("enthält ein Steuerzeichen (Byte ") + hex + ")";
        }
    }
    int right = 0;
    int wrong = 0;
    // Both checks run, from left to right, before the loop looks at a result. When the loop ends
    // without a return, right and wrong are therefore filled and their sum is above zero.
    for (std::string problem : {StampProblem(line), CountsProblem(line, right, wrong)}) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return ShareAndTimeProblem(line, right, wrong);
}

std::string LogLineLayoutProblem(std::string_view line) {
    std::string problem = FixedColumnsProblem(line);
    return problem.empty() ? ExerciseProblem(line) : problem;
}

// The callback runs inside Feed and Finish, on the caller's stack, at most once per line.
LogChecker::LogChecker(std::function<void(const LogLineProblem&)> onProblem)
    : onProblem_(std::move(onProblem)) {}

void LogChecker::CheckLine(std::string_view raw, bool ended) {
    ++lineCount_;
    std::string reason;
    // Has to be the first test: line_ holds only the start of an overlong line, so its last byte
    // says nothing about the real ending.
    if (lineBytes_ > kMaxCheckedLineBytes) {
        reason = "länger als " + std::to_string(kMaxCheckedLineBytes) + " Bytes (" +
                 std::to_string(lineBytes_) + "), keine Zeile des Protokolls";
    } else if (!ended) {
        reason = "kein Zeilenende (die Datei endet in der Zeile)";
    } else if (raw.empty() || raw.back() != '\r') {
        reason = "endet in LF ohne CR";
    } else {
        // CR LF is stored unscrambled, so the CR must go before ScrambleText. That function is an
        // XOR with a fixed key, so applying it a second time gives the plain text back.
        raw.remove_suffix(1);
        // The writer's own test: the date's full stop in column 3 of the stored bytes.
        reason =
            raw.size() > 2 && raw[2] == '.' ? "nicht verschlüsselt" : LogLineLayoutProblem(ScrambleText(raw));
    }
    if (!reason.empty()) {
        onProblem_({lineCount_, reason});
    }
}

void LogChecker::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        lineBytes_ += piece.size();
        // One byte more than the limit is kept, and the condition keeps the subtraction from
        // wrapping. With 65000 bytes stored, a piece of 1000 adds 537; lineBytes_ still grows by
        // the full 1000.
        if (line_.size() <= kMaxCheckedLineBytes) {
            line_.append(piece.substr(0, kMaxCheckedLineBytes + 1 - line_.size()));
        }
        // The unfinished line stays in line_ and lineBytes_ for the next call, so a piece may end
        // anywhere, even between CR and LF.
        if (end == std::string_view::npos) {
            return;
        }
        CheckLine(line_, true);
        line_.clear();
        lineBytes_ = 0;
        bytes.remove_prefix(end + 1);
    }
}

uint64_t LogChecker::Finish() {
    // After a final LF nothing is pending and no extra line is counted; an empty file has 0 lines.
    // Clearing the state lets a second call return the same number.
    if (lineBytes_ > 0) {
        CheckLine(line_, false);
        line_.clear();
        lineBytes_ = 0;
    }
    return lineCount_;
}

LogCheckResult CheckLogFile(std::string_view raw) {
    LogCheckResult result;
    LogChecker checker([&result](const LogLineProblem& p) { result.Problems.push_back(p); });
    checker.Feed(raw);
    result.LineCount = checker.Finish();
    return result;
}

} // namespace kommaflink
