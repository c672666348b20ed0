#pragma once
// Progress at a glance: the logged runs read from their fixed columns, and one exercise's runs as
// chart points with a moving average and the grade bands. The exports (LogExport.h) write these
// runs. All of it starts from the viewer's lines (ForEachViewedLine), so the order and the dropped duplicates
// are the viewer's.

#include "core/resultlog/LogReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

// One logged run. Texts are UTF-8.
struct LoggedRun {
    int32_t Year = 0; // the log's two-digit year read as 2000 + yy, the order the viewer sorts in
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Right = 0;
    int32_t Wrong = 0;
    int32_t Share = 0;           // per cent right, as logged
    int32_t ThinkHundredths = 0; // average think time in 1/100 s, as logged
    std::string Grade;           // the viewer's grade without its padding: "1+", "1", "2-", … "6"
    std::string Column;          // the exercise column as logged: "Klammern - gestartet im Profi-Level"
    std::string Exercise;        // its exercise title, or the whole column when it has no level part
    std::string Level;           // the level ("Profi", "Experte"), empty when the column has no level part

    // Seconds since 1 January 1970 of the logged local time (no time zone: only differences count).
    int64_t Seconds() const;
};

// The run of an unscrambled line (Windows-1252 bytes); nothing when the line does not have the
// fixed columns the program writes (FixedColumnsProblem).
std::optional<LoggedRun> ReadLoggedRun(std::string_view line);

// The runs of the raw log file in the viewer's order, a line equal to the one before it once.
// Lines without the written layout are no runs and are left out (the viewer still shows them).
std::vector<LoggedRun> ViewedRuns(std::string_view raw, const TextRanker& rank);

// As above, followed and stoppable like the viewer's formatting; nothing when cancelled.
std::optional<std::vector<LoggedRun>> ViewedRuns(std::string_view raw, const TextRanker& rank,
                                                 const FormatControl& control);

// One exercise at one level, as the viewer groups it.
struct ProgressGroup {
    std::string Column;
    std::string Exercise;
    std::string Level;
    size_t Runs = 0;
};

// The groups present, in the viewer's order.
std::vector<ProgressGroup> ProgressGroups(const std::vector<LoggedRun>& runs);

// A range of shares that gets one grade: From to To per cent, both included.
struct GradeBand {
    std::string Grade; // "1+", "1", … "6"
    int32_t From = 0;
    int32_t To = 0;
};

// The grade table as bands, from 100 % ("1+") down to 0 % ("6"), read from GradeFor.
std::vector<GradeBand> GradeBands();

struct ProgressPoint {
    LoggedRun Run;
    double MovingAverage = 0; // mean share of this run and up to four runs before it
};

struct ProgressSummary {
    size_t Runs = 0;
    double AverageShare = 0;        // mean of the runs' shares
    std::string BestGrade;          // of the highest share
    std::string LatestGrade;        // of the last run
    double AverageThinkSeconds = 0; // mean of the runs' logged average think times
};

struct ProgressChartData {
    std::vector<ProgressPoint> Points; // in time order
    ProgressSummary Summary;
};

inline constexpr size_t kMovingAverageRuns = 5;

// The chart of one group (its Column), from the runs in the viewer's order.
ProgressChartData ChartFor(const std::vector<LoggedRun>& runs, std::string_view column);

// "Läufe: 12   Durchschnitt: 84,5 %   Beste Note: 1   Letzte Note: 2-   Bedenkzeit im Mittel: 7,31 sec"
std::string SummaryText(const ProgressSummary& summary);

// "14.12.2024", the run's day.
std::string DateText(const LoggedRun& run);

// "14.12.2024 10:05:33", "50 richtig, 3 falsch (94 %)", "Note: 1" on three lines.
std::string PointText(const LoggedRun& run);

} // namespace kommaflink
