#pragma once
// The one description of a result log line's columns, unscrambled. The writer, the checker, the
// viewer's report, the progress chart, the exports, the tests and the fixture generator
// (tests/e2e/year_log.py reads this file) take every column from here.

#include <array>
#include <cstddef>
#include <string_view>

namespace kommaflink {

struct LogColumn {
    std::string_view Name;   // for people: the export's heading and the checker's reasons
    size_t First;            // 0-based offset of the field in the line
    size_t Width;            // characters; kToLineEnd for the last field
    std::string_view Format; // how the writer fills it (printf-like; "dd.mm.yy" etc. for the time stamp)
    size_t ValueFirst;       // offset of the value inside the field (the number without its words)
    size_t ValueWidth;
};

inline constexpr size_t kToLineEnd = static_cast<size_t>(-1);

// The rows of kLogLayout, in line order.
enum class LogField : size_t { Date, Time, Right, Wrong, Share, Percent, ThinkTime, Gap, Exercise, Count };

// LOG-LAYOUT-BEGIN (read by tests/e2e/year_log.py: one row per line, in this form)
inline constexpr std::array<LogColumn, static_cast<size_t>(LogField::Count)> kLogLayout = {{
    {"Datum", 0, 8, "dd.mm.yy", 0, 8},
    {"Uhrzeit", 8, 9, " hh:nn:ss", 1, 8},
    {"Richtig", 17, 8, " %2d ok  ", 1, 2},
    {"Falsch", 25, 11, "%2d falsch  ", 0, 2},
    {"Anteil", 36, 3, "%3d", 0, 3},
    {"Prozentzeichen", 39, 2, "% ", 0, 2},
    {"Bedenkzeit", 41, 9, "%5.2f sec", 0, 5},
    {"Abstand", 50, 2, "  ", 0, 2},
    {"Übung", 52, kToLineEnd, "%s", 0, kToLineEnd},
}};
// LOG-LAYOUT-END

constexpr const LogColumn& Column(LogField field) {
    return kLogLayout[static_cast<size_t>(field)];
}

// Every column but the last has a fixed width: the exercise starts after them.
inline constexpr size_t kFixedColumns = Column(LogField::Exercise).First;

// The field of a line (shorter or empty when the line ends inside it).
constexpr std::string_view FieldOf(std::string_view line, LogField field) {
    const LogColumn& c = Column(field);
    return c.First < line.size() ? line.substr(c.First, c.Width) : std::string_view();
}

// The value part of a field: the number of " %2d ok  ", the think time of "%5.2f sec".
constexpr std::string_view ValueOf(std::string_view line, LogField field) {
    const LogColumn& c = Column(field);
    const size_t at = c.First + c.ValueFirst;
    return at < line.size() ? line.substr(at, c.ValueWidth) : std::string_view();
}

// Where a part of the time stamp stands in the line ("dd", "mm", "yy" of the date; "hh", "nn",
// "ss" of the time), found in the fields' formats.
constexpr size_t StampPartAt(std::string_view part) {
    const LogColumn& date = Column(LogField::Date);
    const LogColumn& time = Column(LogField::Time);
    const size_t inDate = date.Format.find(part);
    return inDate != std::string_view::npos ? date.First + inDate : time.First + time.Format.find(part);
}

namespace detail {
constexpr bool Contiguous() {
    for (size_t i = 1; i < kLogLayout.size(); ++i) {
        if (kLogLayout[i].First != kLogLayout[i - 1].First + kLogLayout[i - 1].Width) {
            return false;
        }
    }
    return true;
}
} // namespace detail
// The columns follow each other without gaps.
static_assert(detail::Contiguous());
static_assert(kFixedColumns == 52);
static_assert(StampPartAt("yy") == 6 && StampPartAt("ss") == 15);

} // namespace kommaflink
