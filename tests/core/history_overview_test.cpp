// The Fehlerbild: patterns counted week by week with their latest examples, and its CSV, in which no
// typed answer or task text can become a spreadsheet formula.

#include "core/history/MistakeOverview.h"
#include "core/number/TextTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace kommaflink {
namespace {

// Mistakes are grouped by pattern and week, then exported as CSV, with both results checked
// against fixed values. The current time is a constant handed to the summary, so the week borders
// do not move with the day the test runs. One answer may carry several patterns, and it then
// counts once for each, in the overview as in the CSV rows.
constexpr int64_t Now = 1'800'000'000;

AnswerRecord Wrong(int64_t time, std::string answer, std::vector<std::string> patterns) {
    return {time, 101, 2, "5,4 + 6,13 = __", std::move(answer), false, 1000, std::move(patterns)};
}

TEST(MistakeOverview, PatternsAreCountedPerWeekWithTheirNewestExamples) {
    // With four weeks, oldest first, an age of three weeks and ten seconds falls into slot 0, and
    // two weeks less ten seconds into slot 2. Five weeks is outside, and the right answer has no
    // pattern to count.
    std::vector<AnswerRecord> answers = {
        Wrong(Now - 5 * SecondsPerWeek, "too old", {"comma-separates"}),
        Wrong(Now - 3 * SecondsPerWeek - 10, "1", {"comma-separates", "places-misaligned"}),
        Wrong(Now - 2 * SecondsPerWeek + 10, "2", {"comma-separates"}),
        {Now - 100, 101, 2, "1 + 1 = __", "2", true, 900, {}},
    };
    for (int i = 0; i < 7; ++i) {
        answers.push_back(Wrong(Now - 600 + i, "late " + std::to_string(i), {"comma-separates"}));
    }
    // An answer later than Now must not count: the last week stays at 7 and the total at 1 + 0 + 1
    // + 7 = 9.
    answers.push_back(Wrong(Now + 5, "future", {"comma-separates"}));

    const MistakeOverview overview = SummariseMistakes(answers, Now, 4);
    EXPECT_EQ(overview.Weeks, 4);
    ASSERT_EQ(overview.Patterns.size(), 2U);
    const PatternOverview& first = overview.Patterns[0];
    EXPECT_EQ(first.Id, "comma-separates");
    EXPECT_EQ(first.PerWeek, (std::vector<int32_t>{1, 0, 1, 7}));
    EXPECT_EQ(first.Total, 9);
    ASSERT_EQ(first.Examples.size(), MaxExamples);
    // Examples run from newest to oldest, and "late 6" has the latest time that is not in the
    // future.
    EXPECT_EQ(first.Examples.front().Answer, "late 6");
    EXPECT_EQ(overview.Patterns[1].Id, "places-misaligned");
    EXPECT_EQ(overview.Patterns[1].PerWeek, (std::vector<int32_t>{1, 0, 0, 0}));
}

TEST(MistakeOverview, CsvCellsNeverBecomeFormulas) {
    // The CSV prints local time, so the zone is fixed to make time 0 come out as 01.01.1970
    // 00:00:00.
    setenv("TZ", "UTC", 1);
    tzset();
    // A leading =, +, -, @ or tab gets an apostrophe in front, inner quotes are doubled, and a
    // semicolon needs nothing more than the surrounding quotes.
    const struct {
        std::string text;
        std::string cell;
    } cases[] = {
        {"11,17", "\"11,17\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "\"'+1\""},
        {"-0,5", "\"'-0,5\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tx", "\"'\tx\""},
        {"a;b", "\"a;b\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeCsvText(c.text), c.cell) << c.text;
    }
    const std::string csv = MistakeCsv(
        {Wrong(0, "=1+1", {"comma-separates", "carry-dropped"}), {0, 101, 1, "t", "2", true, 1, {}}});
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, and "Da" of "Datum" would be read as two more.
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "Datum;Uhrzeit;Fehlerbild;Aufgabe;Antwort;Level\r\n"
                   "01.01.1970;00:00:00;\"comma-separates\";\"5,4 + 6,13 = __\";\"'=1+1\";2\r\n"
                   "01.01.1970;00:00:00;\"carry-dropped\";\"5,4 + 6,13 = __\";\"'=1+1\";2\r\n");
}

} // namespace
} // namespace kommaflink
