/*
 * Turns lines of the result log into run records and shapes these into exercise groups, chart data
 * and short German texts. ViewedRuns takes the lines in the viewer's order from ForEachViewedLine
 * and hands them to ReadLoggedRun, which checks the layout, cuts out the columns and splits the
 * caption into exercise and level. ProgressGroups and ChartFor work on the resulting vector and
 * match runs by their full Column text, so a group's Column is the key for its chart. Grades of
 * runs and of bands both come from GradeFor, so the two agree.
 */
#include "core/resultlog/LogProgress.h"

#include "core/number/Windows1252.h"
#include "core/resultlog/LogCheck.h"
#include "core/resultlog/LogLayout.h"
#include "core/resultlog/LogLine.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace kommaflink {

namespace {

constexpr std::string_view kLevelStart = " - gestartet im ";
constexpr std::string_view kLevelEnd = "-Level";

// The caption says "gestartet im Experten-Level"; lists and the exports name the level itself.
std::string LevelNameOfCaption(std::string_view inflected) {
    if (inflected == "Fortgeschrittenen") {
        return "Fortgeschrittener";
    }
    if (inflected == "Experten") {
        return "Experte";
    }
    // A level that reads the same in both forms, such as "Profi", passes through unchanged.
    return std::string(inflected);
}

// Digits of a field that FixedColumnsProblem has accepted, blanks and other characters skipped.
int32_t Number(std::string_view field) {
    // A field without digits gives 0, and "12,34" gives 1234. The sum has no overflow check, so a
    // field may hold nine digits at most.
    int32_t value = 0;
    for (const char c : field) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
    return value;
}

// GradeFor pads to two characters, so "1 " becomes "1", while the two blanks it gives for a blank
// share become an empty grade.
std::string WithoutPadding(std::string grade) {
    while (!grade.empty() && grade.back() == ' ') {
        grade.pop_back();
    }
    return grade;
}

// A number with the given decimals and a decimal comma, independent of the C locale.
std::string DecimalComma(double value, int decimals) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // A value too long for the buffer makes to_chars report an error and shows as "0". With one
    // decimal, 84.46 becomes "84,5".
    std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Keeps the last two decimal digits of a number that must not be negative: 5 gives "05".
std::string TwoDigits(int32_t n) {
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

std::string TimeText(const LoggedRun& run) {
    return TwoDigits(run.Hour) + ':' + TwoDigits(run.Minute) + ':' + TwoDigits(run.Second);
}

} // namespace

std::string DateText(const LoggedRun& run) {
    return TwoDigits(run.Day) + '.' + TwoDigits(run.Month) + '.' + std::to_string(run.Year);
}

int64_t LoggedRun::Seconds() const {
    using namespace std::chrono;
    // A day past the end of its month runs on into the next one, so 30.02.2024 counts as
    // 01.03.2024. The month must be 1 to 12 for a defined result.
    const sys_days day{year_month_day{year{Year}, month{static_cast<unsigned>(Month)},
                                      std::chrono::day{static_cast<unsigned>(Day)}}};
    return int64_t{day.time_since_epoch().count()} * 86400 + Hour * 3600 + Minute * 60 + Second;
}

std::optional<LoggedRun> ReadLoggedRun(std::string_view line) {
    // This check has to come first: the fixed substr positions below throw std::out_of_range on a
    // date or time that is too short.
    if (!FixedColumnsProblem(line).empty()) {
        return std::nullopt;
    }
    LoggedRun run;
    const std::string_view date = ValueOf(line, LogField::Date); // dd.mm.yy
    const std::string_view time = ValueOf(line, LogField::Time); // hh:nn:ss
    run.Day = Number(date.substr(0, 2));
    run.Month = Number(date.substr(3, 2));
    run.Year = 2000 + Number(date.substr(6, 2));
    run.Hour = Number(time.substr(0, 2));
    run.Minute = Number(time.substr(3, 2));
    run.Second = Number(time.substr(6, 2));
    run.Right = Number(ValueOf(line, LogField::Right));
    run.Wrong = Number(ValueOf(line, LogField::Wrong));
    run.Share = Number(ValueOf(line, LogField::Share));
    run.ThinkHundredths = Number(ValueOf(line, LogField::ThinkTime)); // "12,34": the separator is skipped
    run.Grade = WithoutPadding(GradeFor(ValueOf(line, LogField::Share)));
    run.Column = Windows1252ToUtf8(FieldOf(line, LogField::Exercise));
    run.Exercise = run.Column;
    // The last occurrence counts, so a title that itself contains the phrase stays whole.
    const size_t start = run.Column.rfind(kLevelStart);
    // The strict size comparison demands at least one character of level name and keeps start and
    // end from overlapping. "Klammern - gestartet im Profi-Level" has 35 characters and its phrase
    // starts at 8: 35 > 8 + 16 + 6, from is 24, and the 5 characters there are "Profi". A caption
    // that fails the test keeps an empty Level and the whole column as Exercise.
    if (start != std::string::npos && run.Column.size() > start + kLevelStart.size() + kLevelEnd.size() &&
        std::string_view(run.Column).ends_with(kLevelEnd)) {
        const size_t from = start + kLevelStart.size();
        run.Level = LevelNameOfCaption(
            std::string_view(run.Column).substr(from, run.Column.size() - kLevelEnd.size() - from));
        run.Exercise = run.Column.substr(0, start);
    }
    return run;
}

std::vector<LoggedRun> ViewedRuns(std::string_view raw, const TextRanker& rank) {
    // The dereference relies on the default control having no Cancel flag, since an empty optional
    // stands for a cancelled pass.
    return *ViewedRuns(raw, rank, FormatControl{});
}

std::optional<std::vector<LoggedRun>> ViewedRuns(std::string_view raw, const TextRanker& rank,
                                                 const FormatControl& control) {
    std::vector<LoggedRun> runs;
    const bool done = ForEachViewedLine(raw, rank, control, [&runs](std::string_view line) {
        if (std::optional<LoggedRun> run = ReadLoggedRun(line)) {
            runs.push_back(std::move(*run));
        }
    });
    if (!done) {
        // Runs gathered before the stop are dropped, so a caller can't take a partial list for the
        // whole log.
        return std::nullopt;
    }
    return runs;
}

std::vector<ProgressGroup> ProgressGroups(const std::vector<LoggedRun>& runs) {
    std::vector<ProgressGroup> groups;
    for (const LoggedRun& run : runs) {
        // The viewer keeps a group together, so a new column starts a new group; a column met
        // again (only where collation calls two spellings equal) joins its earlier group.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&run](const ProgressGroup& g) { return g.Column == run.Column; });
        if (it == groups.end()) {
            groups.push_back({run.Column, run.Exercise, run.Level, 0});
            // push_back may move the elements, which invalidates the old iterator. The new group
            // starts at 0 runs and is counted by the shared increment below.
            it = groups.end() - 1;
        }
        ++it->Runs;
    }
    return groups;
}

std::vector<GradeBand> GradeBands() {
    std::vector<GradeBand> bands;
    for (int32_t share = 100; share >= 0; --share) {
        // GradeFor expects the log's "%3d" layout, so 7 becomes "  7" and 42 becomes " 42".
        const std::string field = std::string(share < 10    ? 2
                                              : share < 100 ? 1
                                                            : 0,
                                              ' ') +
                                  std::to_string(share);
        const std::string grade = WithoutPadding(GradeFor(field));
        if (bands.empty() || bands.back().Grade != grade) {
            bands.push_back({grade, share, share});
        } else {
            // Shares fall by one each time, so an equal grade only lowers From: a band opened at
            // 100 becomes 99 to 100 if 99 has the same grade. The bands therefore cover 0 to 100
            // without gaps.
            bands.back().From = share;
        }
    }
    return bands;
}

ProgressChartData ChartFor(const std::vector<LoggedRun>& runs, std::string_view column) {
    ProgressChartData chart;
    for (const LoggedRun& run : runs) {
        if (run.Column == column) {
            chart.Points.push_back({run, 0});
        }
    }
    // The viewer's order within a group is by two-digit year, day and time; the same as time order
    // for years read as 2000 + yy. Stable, so runs of the same second keep the viewer's order.
    std::stable_sort(
        chart.Points.begin(), chart.Points.end(),
        [](const ProgressPoint& a, const ProgressPoint& b) { return a.Run.Seconds() < b.Run.Seconds(); });
    ProgressSummary& s = chart.Summary;
    s.Runs = chart.Points.size();
    // Without runs the averages would divide by zero and Points.back() would be undefined, so an
    // unknown column returns the default summary.
    if (s.Runs == 0) {
        return chart;
    }
    int64_t shareSum = 0;
    int64_t thinkSum = 0;
    // Starts below the lowest share, so that a first run with 0 % still sets BestGrade.
    int32_t best = -1;
    for (size_t i = 0; i < chart.Points.size(); ++i) {
        const LoggedRun& run = chart.Points[i].Run;
        shareSum += run.Share;
        thinkSum += run.ThinkHundredths;
        if (run.Share > best) {
            best = run.Share;
            s.BestGrade = run.Grade;
        }
        // The window ends at run i and is shorter for the first four: shares 80, 90, 100 average
        // to 80, 85, 90. At i = 6 it starts at 2 and spans five runs. The comparison keeps the
        // unsigned subtraction from wrapping.
        const size_t first = i + 1 >= kMovingAverageRuns ? i + 1 - kMovingAverageRuns : 0;
        int64_t windowSum = 0;
        for (size_t j = first; j <= i; ++j) {
            windowSum += chart.Points[j].Run.Share;
        }
        chart.Points[i].MovingAverage = static_cast<double>(windowSum) / static_cast<double>(i + 1 - first);
    }
    s.AverageShare = static_cast<double>(shareSum) / static_cast<double>(s.Runs);
    // Hundredths become seconds here: 734 and 728 sum to 1462, which gives 7.31 for two runs.
    s.AverageThinkSeconds = static_cast<double>(thinkSum) / 100.0 / static_cast<double>(s.Runs);
    // Depends on the sort above, which puts the newest run last.
    s.LatestGrade = chart.Points.back().Run.Grade;
    return chart;
}

std::string SummaryText(const ProgressSummary& s) {
    if (s.Runs == 0) {
        return "Läufe: 0";
    }
    return "Läufe: " + std::to_string(s.Runs) + "   Durchschnitt: " + DecimalComma(s.AverageShare, 1) +
           " %   Beste Note: " + s.BestGrade + "   Letzte Note: " + s.LatestGrade +
           "   Bedenkzeit im Mittel: " + DecimalComma(s.AverageThinkSeconds, 2) + " sec";
}

std::string PointText(const LoggedRun& run) {
    return DateText(run) + ' ' + TimeText(run) + '\n' + std::to_string(run.Right) + " richtig, " +
           std::to_string(run.Wrong) + " falsch (" + std::to_string(run.Share) + " %)\nNote: " + run.Grade;
}

} // namespace kommaflink
