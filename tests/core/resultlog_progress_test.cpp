// The progress chart's data, from a small log in the viewer's order.

#include "core/resultlog/LogLayout.h"
#include "core/resultlog/LogProgress.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kommaflink;
using namespace kommaflink::logtest;

namespace {

// Folded, this column begins with z and kAnf with e, so its group comes second although its run
// stands third in the file.
const std::string kRounding = "Zahlen vergleichen - gestartet im Experten-Level";

// Six runs of one exercise in shuffled file order, one of them twice, a run of a second
// exercise and a line that is no run.
const std::vector<std::string> kFixture = {
    "15.09.25 16:00:00 30 ok   0 falsch  100%  2,25 sec  " + kAnf,
    "08.09.25 17:30:00 45 ok   5 falsch   90%  3,50 sec  " + kAnf,
    "02.10.25 11:00:00  5 ok   0 falsch  100%  3,10 sec  " + kRounding,
    "01.09.25 08:00:00 10 ok  10 falsch   50%  5,00 sec  " + kAnf,
    "08.09.25 08:00:00 20 ok   5 falsch   80%  4,00 sec  " + kAnf,
    "kaputte Zeile",
    "22.09.25 09:15:00  3 ok   7 falsch   30%  6,10 sec  " + kAnf,
    "08.09.25 08:00:00 20 ok   5 falsch   80%  4,00 sec  " + kAnf, // the same run again
    "29.09.25 10:45:30 47 ok   3 falsch   94%  1,99 sec  " + kAnf,
};

// The nine lines give seven runs: the repeated line and the broken one drop out, leaving six under
// kAnf and one under kRounding.
std::vector<LoggedRun> FixtureRuns() {
    return ViewedRuns(LogFile(kFixture), RankByFoldedBytes);
}

TEST(LogProgress, GroupsInTheViewersOrderWithTheirLevels) {
    const std::vector<ProgressGroup> groups = ProgressGroups(FixtureRuns());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Column, kAnf);
    EXPECT_EQ(groups[0].Exercise, "einfache Plus-Aufgaben");
    EXPECT_EQ(groups[0].Level, "Anfänger");
    EXPECT_EQ(groups[0].Runs, 6u); // the repeated line counts once, the broken line not at all
    EXPECT_EQ(groups[1].Exercise, "Zahlen vergleichen");
    EXPECT_EQ(groups[1].Level, "Experte"); // the level's name, not the caption's form
    EXPECT_EQ(groups[1].Runs, 1u);
}

TEST(LogProgress, PointsWithMovingAverageOverFiveRuns) {
    // The chart is picked by the whole exercise column, level part included, which is the same
    // text a group carries in Column.
    const ProgressChartData chart = ChartFor(FixtureRuns(), kAnf);
    struct Row {
        const char* Date; // as the tooltip shows it
        int32_t Right, Wrong, Share;
        const char* Grade;
        int32_t ThinkHundredths;
        double MovingAverage;
    };
    // The average takes the shares of the run itself and up to four runs before it, divided by the
    // runs there are. The third point is (50 + 80 + 90) / 3, the fifth (50 + 80 + 90 + 100 + 30) /
    // 5 = 70, the sixth (80 + 90 + 100 + 30 + 94) / 5 = 78.8.
    const std::vector<Row> expected = {
        {"01.09.2025 08:00:00", 10, 10, 50, "4-", 500, 50.0},
        {"08.09.2025 08:00:00", 20, 5, 80, "3+", 400, 65.0},
        {"08.09.2025 17:30:00", 45, 5, 90, "2+", 350, 220.0 / 3},
        {"15.09.2025 16:00:00", 30, 0, 100, "1+", 225, 80.0},
        {"22.09.2025 09:15:00", 3, 7, 30, "5-", 610, 70.0},
        {"29.09.2025 10:45:30", 47, 3, 94, "1", 199, 78.8}, // the first run has left the window
    };
    // The loop indexes Points by the expected rows, so a different count has to end the test here.
    ASSERT_EQ(chart.Points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].Date);
        const LoggedRun& run = chart.Points[i].Run;
        // The first 19 characters are the date with a four-digit year and the time; the lines
        // after them are checked in SummaryAndTexts.
        EXPECT_EQ(PointText(run).substr(0, 19), expected[i].Date);
        EXPECT_EQ(run.Right, expected[i].Right);
        EXPECT_EQ(run.Wrong, expected[i].Wrong);
        EXPECT_EQ(run.Share, expected[i].Share);
        EXPECT_EQ(run.Grade, expected[i].Grade);
        EXPECT_EQ(run.ThinkHundredths, expected[i].ThinkHundredths);
        EXPECT_NEAR(chart.Points[i].MovingAverage, expected[i].MovingAverage, 1e-9);
    }
    EXPECT_LT(chart.Points[0].Run.Seconds(), chart.Points[1].Run.Seconds());
    // Only differences are checked, so the zero point of Seconds() stays open. From 08:00 to 17:30
    // on one day is nine and a half hours, 34200 seconds.
    EXPECT_EQ(chart.Points[2].Run.Seconds() - chart.Points[1].Run.Seconds(), 9 * 3600 + 30 * 60);
    EXPECT_EQ(chart.Points[3].Run.Seconds() - chart.Points[1].Run.Seconds(), 7 * 86400 + 8 * 3600);
}

TEST(LogProgress, SummaryAndTexts) {
    const ProgressChartData chart = ChartFor(FixtureRuns(), kAnf);
    EXPECT_EQ(chart.Summary.Runs, 6u);
    // This is the plain mean of the six shares, 444 / 6 = 74, so a short run weighs as much as a
    // long one. Pooling the answers would give 155 right of 185, about 84.
    EXPECT_DOUBLE_EQ(chart.Summary.AverageShare, 74.0);
    EXPECT_EQ(chart.Summary.BestGrade, "1+");
    EXPECT_EQ(chart.Summary.LatestGrade, "1");
    // The six times add up to 22.84 seconds; the mean of about 3.807 appears in the text below
    // rounded to 3,81 with a decimal comma.
    EXPECT_NEAR(chart.Summary.AverageThinkSeconds, 22.84 / 6, 1e-9);
    EXPECT_EQ(
        SummaryText(chart.Summary),
        "Läufe: 6   Durchschnitt: 74,0 %   Beste Note: 1+   Letzte Note: 1   Bedenkzeit im Mittel: 3,81 sec");
    EXPECT_EQ(PointText(chart.Points[0].Run), "01.09.2025 08:00:00\n10 richtig, 10 falsch (50 %)\nNote: 4-");

    // A column that no run has gives an empty chart rather than an error, and its summary text
    // stops after the count because there is no grade or mean to show.
    const ProgressChartData none = ChartFor(FixtureRuns(), "Klammern - gestartet im Profi-Level");
    EXPECT_TRUE(none.Points.empty());
    EXPECT_EQ(SummaryText(none.Summary), "Läufe: 0");
}

TEST(LogProgress, GradeBandsFollowTheGradeTable) {
    struct Band {
        const char* Grade;
        int32_t From, To;
    };
    // Both ends of a band belong to it, and the bands run from best to worst without gap or
    // overlap from 100 down to 0. The order counts, as the bands are compared by index. A share of
    // 94 is still a 1, while 93 is a 2+.
    const std::vector<Band> expected = {
        {"1+", 100, 100}, {"1", 94, 99},  {"2+", 90, 93}, {"2", 87, 89},  {"2-", 84, 86},
        {"3+", 79, 83},   {"3", 75, 78},  {"3-", 68, 74}, {"4+", 64, 67}, {"4", 58, 63},
        {"4-", 50, 57},   {"5+", 44, 49}, {"5", 40, 43},  {"5-", 30, 39}, {"6", 0, 29},
    };
    const std::vector<GradeBand> bands = GradeBands();
    ASSERT_EQ(bands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bands[i].Grade, expected[i].Grade);
        EXPECT_EQ(bands[i].From, expected[i].From) << expected[i].Grade;
        EXPECT_EQ(bands[i].To, expected[i].To) << expected[i].Grade;
    }
}

TEST(LogProgress, ReadsTheFixedColumns) {
    // The fields after IsRun are compared only for lines that are runs; in the other rows they are
    // mere fillers.
    struct Case {
        std::string Line;
        bool IsRun;
        std::string Exercise, Level;
        int32_t Year, ThinkHundredths;
    };
    // The level is split off only if a name stands before "-Level"; with none, the whole column
    // stays the exercise. The share must fit the counts: 1 right and 1 wrong make 50 %, so the row
    // with 51 is no run.
    const std::vector<Case> cases = {
        {"14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf, true, "einfache Plus-Aufgaben",
         "Anfänger", 2024, 1234},
        // Another system's separators; the log's two-digit year 99 is read as 2099.
        {"31.12.99 23.59.59  1 ok   0 falsch  100% 99.99 sec  Klammern - gestartet im Profi-Level", true,
         "Klammern", "Profi", 2099, 9999},
        // An exercise column without the level part is the exercise, without a level.
        {"01.02.26 07:00:00  1 ok   1 falsch   50%  0,50 sec  Zahlenstrahl", true, "Zahlenstrahl", "", 2026,
         50},
        {"01.02.26 07:00:00  1 ok   1 falsch   50%  0,50 sec  x - gestartet im -Level", true,
         "x - gestartet im -Level", "", 2026, 50},
        {"01.02.26 07:00:00  1 ok   1 falsch   51%  0,50 sec  Zahlenstrahl", false, "", "", 0,
         0}, // share is wrong
        {"31.02.26 07:00:00", false, "", "", 0, 0},
        {"", false, "", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // The reader takes a line in the log's Windows-1252 bytes, while the exercise and level it
        // returns are compared as UTF-8.
        const std::optional<LoggedRun> run = ReadLoggedRun(Utf8ToWindows1252(c.Line));
        ASSERT_EQ(run.has_value(), c.IsRun);
        if (run) {
            EXPECT_EQ(run->Exercise, c.Exercise);
            EXPECT_EQ(run->Level, c.Level);
            EXPECT_EQ(run->Year, c.Year);
            EXPECT_EQ(run->ThinkHundredths, c.ThinkHundredths);
        }
    }
}

TEST(LogReport, ViewedLinesAreTheShownLinesInOrder) {
    // The lines the chart and the export read are the viewer's: same order, repeats once.
    const std::string raw = LogFile(kFixture);
    // Unlike ViewedRuns, this keeps the line that is no run, and each line still has its time of
    // day.
    const std::vector<std::string> lines = ViewedLogLines(raw, RankByFoldedBytes);
    const std::string shown = FormatLogView(raw, RankByFoldedBytes);
    ASSERT_EQ(lines.size(), 8u); // nine lines, one repeated
    // Each search starts where the last matched line ended, which is what proves the order. It
    // also keeps the two runs of 08.09.25 from both matching the first of them.
    size_t from = 0;
    for (const std::string& line : lines) {
        std::string utf8 = Windows1252ToUtf8(line);
        // The shown form: without the time of day and with the grade; compare the date and the exercise.
        const size_t at = shown.find(utf8.substr(0, 8), from);
        ASSERT_NE(at, std::string::npos) << utf8;
        // The last shown line has no newline after it: end is then npos, substr takes the rest of
        // the text, and from moves to the text's end.
        const size_t end = shown.find('\n', at);
        // "kaputte Zeile" is too short to have an exercise column, so finding its first eight
        // characters in the right place is all that is checked for it.
        if (utf8.size() > kFixedColumns) {
            EXPECT_EQ(shown.substr(at, end - at).ends_with(utf8.substr(kFixedColumns)), true) << utf8;
        }
        from = end == std::string::npos ? shown.size() : end;
    }
}

} // namespace
