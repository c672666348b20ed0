// The result log line: columns, separators, caps, scrambling, grades and the 1252 boundary.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/RunCaption.h"

#include <gtest/gtest.h>

#include <string>

using namespace kommaflink;

namespace {

std::tm Time(int day, int month, int year, int hour, int minute, int second) {
    std::tm t{};
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

const std::string kCaption = "einfache Plus-Aufgaben\r - gestartet im Anfänger-Level";

TEST(LogLine, ExampleRun) {
    const LogRun run{Time(14, 12, 2024, 10, 5, 33), 50, 3, 617.0, kCaption};
    const std::string line = FormatLogLine(run, ":", ",");
    EXPECT_EQ(line, "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  "
                    "einfache Plus-Aufgaben - gestartet im Anfänger-Level");
    EXPECT_EQ(Utf8ToWindows1252(line).size(), 104u); // one byte per character in the file
}

TEST(LogLine, FixedColumns) {
    struct Case {
        int32_t Right, Wrong;
        double Total;
        const char* Sep;
        const char* Columns18To52;
    };
    const Case cases[] = {
        {0, 1, 4.0, ",", "  0 ok   1 falsch    0%  4,00 sec  "},   // share 0; time divided by 1
        {7, 0, 21.0, ",", "  7 ok   0 falsch  100%  3,00 sec  "},  // only right answers
        {1, 0, 250.0, ",", "  1 ok   0 falsch  100% 99,99 sec  "}, // capped average
        {2, 1, 1e300, ",", "  2 ok   1 falsch   66% 99,99 sec  "}, // share rounded down, cap
        {3, 1, 10.0, ".", "  3 ok   1 falsch   75%  3.33 sec  "},  // English separator
        {25, 25, 0.0, "٫",
         " 25 ok  25 falsch   50%  0٫00 sec  "}, // a separator outside 1252 stays one character
    };
    for (const Case& c : cases) {
        const LogRun run{Time(1, 2, 2003, 4, 5, 6), c.Right, c.Wrong, c.Total, "X"};
        const std::string line = FormatLogLine(run, ":", c.Sep);
        EXPECT_EQ(line, std::string("01.02.03 04:05:06") + c.Columns18To52 + "X")
            << c.Right << "/" << c.Wrong;
    }
}

TEST(LogLine, SeparatorsAndDate) {
    const LogRun run{Time(9, 1, 2000, 23, 59, 0), 1, 0, 1.5, "T\rU"};
    // Only the first character of a separator is used, so the columns keep their widths; an
    // empty one falls back to the German form.
    EXPECT_EQ(FormatLogLine(run, ".", "."), "09.01.00 23.59.00  1 ok   0 falsch  100%  1.50 sec  TU");
    EXPECT_EQ(FormatLogLine(run, "::", ",,"), "09.01.00 23:59:00  1 ok   0 falsch  100%  1,50 sec  TU");
    EXPECT_EQ(FormatLogLine(run, "", ""), "09.01.00 23:59:00  1 ok   0 falsch  100%  1,50 sec  TU");
}

// The caption the window shows is the column the log stores without its CR; the log's readers get
// the title and the level back from it.
TEST(RunCaption, ComposedAndTakenApart) {
    const std::string caption = RunCaption("Runden", "Fortgeschrittenen");
    EXPECT_EQ(caption, "Runden\r - gestartet im Fortgeschrittenen-Level");
    const std::string column = "Runden - gestartet im Fortgeschrittenen-Level";
    const auto parts = SplitRunCaption(column);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->Exercise, "Runden");
    EXPECT_EQ(parts->LevelWord, "Fortgeschrittenen");
    EXPECT_EQ(LevelOfCaptionWord(parts->LevelWord), "Fortgeschrittener");
    EXPECT_EQ(LevelOfCaptionWord("Experten"), "Experte");
    EXPECT_EQ(LevelOfCaptionWord("Profi"), "Profi");
    // The last level part counts; a column without one, or with an empty level word, has no parts.
    EXPECT_EQ(SplitRunCaption("A - gestartet im X-Level - gestartet im Profi-Level")->Exercise,
              "A - gestartet im X-Level");
    EXPECT_EQ(SplitRunCaption(" - gestartet im Profi-Level")->Exercise, "");
    for (const std::string_view bad : {"Runden", "Runden - gestartet im -Level",
                                       "Runden - gestartet im Profi", "Runden - gestartet im Profi-Level "}) {
        EXPECT_FALSE(SplitRunCaption(bad).has_value()) << bad;
    }
}

TEST(ScrambleText, RoundTripAndNoControlCharacters) {
    EXPECT_NE(kScrambleKey, 0);
    EXPECT_EQ(ScrambleText(""), "");
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    const std::string scrambled = ScrambleText(all);
    ASSERT_EQ(scrambled.size(), all.size());
    EXPECT_EQ(ScrambleText(scrambled), all);
    for (int c = 32; c < 256; ++c) {
        EXPECT_GE(static_cast<unsigned char>(scrambled[c]), 32) << "code " << c;
        EXPECT_NE(scrambled[c], static_cast<char>(c)) << "code " << c;
    }
    // An unscrambled line has its date's full stop in column 3; a scrambled one never does.
    EXPECT_NE(ScrambleText(".")[0], '.');
}

TEST(GradeFor, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"100", "1+"},   {" 99", "1 "},  {" 94", "1 "}, {" 93", "2+"}, {" 90", "2+"}, {" 89", "2 "},
        {" 87", "2 "},   {" 86", "2-"},  {" 84", "2-"}, {" 83", "3+"}, {" 79", "3+"}, {" 78", "3 "},
        {" 75", "3 "},   {" 74", "3-"},  {" 68", "3-"}, {" 67", "4+"}, {" 64", "4+"}, {" 63", "4 "},
        {" 58", "4 "},   {" 57", "4-"},  {" 50", "4-"}, {" 49", "5+"}, {" 44", "5+"}, {" 43", "5 "},
        {" 40", "5 "},   {" 39", "5-"},  {" 30", "5-"}, {" 29", "6"},  {"  0", "6"},  {"   ", "  "},
        {"100% ", "1+"}, {" 94%", "1 "}, {"", "6"},
    };
    for (const auto& [field, grade] : cases) {
        EXPECT_EQ(GradeFor(field), grade) << "'" << field << "'";
    }
}

TEST(ShouldLogRun, ConditionTable) {
    const LogConfig on{"", "/log/", true, 10};
    const LogConfig off{"", "", false, 0};
    const LogConfig negative{"", "/log/", true, -3};
    EXPECT_FALSE(ShouldLogRun(off, 30, 5));
    EXPECT_FALSE(ShouldLogRun(on, 6, 3));
    EXPECT_TRUE(ShouldLogRun(on, 7, 3));
    EXPECT_TRUE(ShouldLogRun(negative, 0, 1));
    EXPECT_FALSE(ShouldLogRun(negative, 0, 0)); // a run without answers is never logged
}

TEST(Windows1252, Conversions) {
    EXPECT_EQ(Utf8ToWindows1252("Anfänger ß € „x“"), "Anf\xE4nger \xDF \x80 \x84x\x93");
    EXPECT_EQ(Utf8ToWindows1252("→ 😀"), "? ?");                    // no 1252 form: one "?" per character
    EXPECT_EQ(Utf8ToWindows1252("a\xFF\xC3"), "a??");              // malformed bytes
    EXPECT_EQ(Utf8ToWindows1252("\xC0\xAF\xED\xA0\x80"), "?????"); // overlong form, surrogate
    EXPECT_EQ(Windows1252ToUtf8("Anf\xE4nger \x80\x9F"), "Anfänger €Ÿ");
    std::string text = "Tag: "; // appending keeps what is there; an undefined byte becomes its C1 code point
    AppendWindows1252AsUtf8(text, "\x8D\xFC");
    EXPECT_EQ(text, "Tag: \u008Dü");
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

} // namespace
