// The admin tool's check of the result log: which lines do not have the written layout, and why.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogCheck.h"
#include "core/resultlog/LogLine.h"

#include <gtest/gtest.h>

#include <string>

using namespace kommaflink;

namespace {

// A line as the program writes it, in Windows-1252.
const std::string kGood = Utf8ToWindows1252("14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  "
                                            "einfache Plus-Aufgaben - gestartet im Anfänger-Level");

std::string Replaced(size_t pos, std::string_view with) {
    std::string line = kGood;
    line.replace(pos, with.size(), with);
    return line;
}

std::string Scrambled(const std::string& line) {
    return ScrambleText(line) + "\r\n";
}

TEST(LogCheck, WrittenLinesPass) {
    EXPECT_EQ(LogLineLayoutProblem(kGood), "");
    // One-digit counts, share 0 and 100, a think time below 10, other separators, a long caption.
    for (const std::string& line : {
             std::string("01.01.00 00:00:00  0 ok   1 falsch    0%  0,00 sec  x"),
             std::string(
                 "31.12.99 23:59:59  7 ok   0 falsch  100%  9.50 sec  Runden - gestartet im Profi-Level"),
             std::string("28.02.26 07.30.01 12 ok  25 falsch   32% 99,99 sec  ") + std::string(300, 'a'),
         }) {
        EXPECT_EQ(LogLineLayoutProblem(line), "") << line;
    }
}

TEST(LogCheck, EachBrokenFieldIsNamed) {
    struct Case {
        std::string Line;
        const char* Expected; // a part of the reason
    };
    const Case cases[] = {
        {kGood.substr(0, 52), "only 52 characters"},
        {"", "only 0 characters"},
        {Replaced(60, "\x18"), "control character"},
        {Replaced(0, "32"), "date and time"},
        {Replaced(3, "13"), "date and time"},
        {Replaced(2, "/"), "date and time"},
        {Replaced(9, "24"), "date and time"},
        {Replaced(12, "60"), "date and time"},
        {Replaced(14, "."), "date and time"}, // two different time separators
        {Replaced(18, "5x"), "right answers"},
        {Replaced(18, "  "), "right answers"},
        {Replaced(20, " OK"), "right answers"},
        {Replaced(25, "-3"), "wrong answers"},
        {Replaced(27, " wrong "), "wrong answers"},
        {Replaced(18, " 0"), "share"}, // 0 right, 3 wrong: 0 %, not 94
        {Replaced(36, " 95"), "share \" 95% \" is not 94%"},
        {Replaced(39, "%%"), "share"},
        {Replaced(41, "12345"), "think time"},
        {Replaced(41, "12 34"), "think time"},
        {Replaced(46, " s  "), "think time"},
        {Replaced(50, " e"), "two blanks"},
        {"14.12.24 10:05:33  0 ok   0 falsch    0%  0,00 sec  x", "without answers"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(LogLineLayoutProblem(c.Line).find(c.Expected), std::string::npos)
            << "line \"" << c.Line << "\" gave \"" << LogLineLayoutProblem(c.Line) << "\"";
    }
}

TEST(LogCheck, FileCountsLinesAndNumbersTheBadOnes) {
    const std::string raw = Scrambled(kGood)                     // 1
                            + kGood + "\r\n"                     // 2: not scrambled
                            + Scrambled(kGood)                   // 3
                            + ScrambleText(kGood) + "\n"         // 4: LF only
                            + "\r\n"                             // 5: empty
                            + Scrambled(kGood)                   // 6
                            + ScrambleText(kGood.substr(0, 40)); // 7: torn, no line end
    const LogCheckResult result = CheckLogFile(raw);
    EXPECT_EQ(result.LineCount, 7u);
    ASSERT_EQ(result.Problems.size(), 4u);
    EXPECT_EQ(result.Problems[0].LineNumber, 2u);
    EXPECT_EQ(result.Problems[1].LineNumber, 4u);
    EXPECT_NE(result.Problems[1].Reason.find("without CR"), std::string::npos);
    EXPECT_EQ(result.Problems[2].LineNumber, 5u);
    EXPECT_EQ(result.Problems[3].LineNumber, 7u);
    EXPECT_NE(result.Problems[3].Reason.find("no line end"), std::string::npos);
}

TEST(LogCheck, TornLineGluedToTheNextIsFound) {
    // A writer that died after part of its line leaves the next line appended to that part.
    const std::string raw = ScrambleText(kGood.substr(0, 30)) + Scrambled(kGood) + Scrambled(kGood);
    const LogCheckResult result = CheckLogFile(raw);
    EXPECT_EQ(result.LineCount, 2u);
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].LineNumber, 1u);
}

TEST(LogCheck, EmptyFileHasNoLines) {
    const LogCheckResult result = CheckLogFile("");
    EXPECT_EQ(result.LineCount, 0u);
    EXPECT_TRUE(result.Problems.empty());
}

} // namespace
