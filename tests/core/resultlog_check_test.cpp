// The admin tool's check of the result log: which lines do not have the written layout, and why.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogCheck.h"
#include "core/resultlog/LogLayout.h"
#include "core/resultlog/LogLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Offset in the line: the column's first character and offset characters further.
size_t At(LogField field, size_t offset = 0) {
    return Column(field).First + offset;
}

std::string Scrambled(const std::string& line) {
    return ScrambleText(line) + "\r\n";
}

TEST(LogCheck, WrittenLinesPass) {
    EXPECT_EQ(LogLineLayoutProblem(kGood), "");
    // One-digit counts, share 0 and 100, a think time below 10, other separators, a leap day.
    for (const std::string& line : {
             std::string("01.01.00 00:00:00  0 ok   1 falsch    0%  0,00 sec  x - gestartet im Profi-Level"),
             std::string(
                 "31.12.99 23:59:59  7 ok   0 falsch  100%  9.50 sec  Runden - gestartet im Profi-Level"),
             std::string("29.02.24 07.30.01 12 ok  25 falsch   32% 99,99 sec  ") + std::string(300, 'a') +
                 " - gestartet im Experten-Level",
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
        {kGood.substr(0, kFixedColumns), "nur 52 Zeichen"},
        {"", "nur 0 Zeichen"},
        {Replaced(At(LogField::Exercise, 8), "\x18"), "Steuerzeichen (Byte 0x18)"},
        {Replaced(StampPartAt("dd"), "32"), "Datum und Uhrzeit"},
        {Replaced(At(LogField::Date), "29.02.25"), "Datum und Uhrzeit \"29.02.25 10:05:33\""}, // no leap year
        {Replaced(At(LogField::Date), "31.04"), "Datum und Uhrzeit"},
        {Replaced(StampPartAt("mm"), "13"), "Datum und Uhrzeit"},
        {Replaced(StampPartAt("dd") + 2, "/"), "Datum und Uhrzeit"},
        {Replaced(StampPartAt("hh"), "24"), "Datum und Uhrzeit"},
        {Replaced(StampPartAt("nn"), "60"), "Datum und Uhrzeit"},
        {Replaced(StampPartAt("nn") + 2, "."), "Datum und Uhrzeit"}, // two different time separators
        {Replaced(StampPartAt("dd") + 1, "\x9B"),
         "\"1\\x9B.12.24"}, // a byte of the file is never printed raw
        {Replaced(At(LogField::Right, 1), "5x"), "richtige Antworten"},
        {Replaced(At(LogField::Right, 1), "  "), "richtige Antworten"},
        {Replaced(At(LogField::Right, 3), " OK"), "richtige Antworten"},
        {Replaced(At(LogField::Right, 1), "99"), "99 richtige Antworten, ein Lauf endet bei 50"},
        {Replaced(At(LogField::Wrong), "-3"), "falsche Antworten"},
        {Replaced(At(LogField::Wrong, 2), " wrong "), "falsche Antworten"},
        {Replaced(At(LogField::Wrong), "30"), "30 falsche Antworten, ein Lauf endet bei 25"},
        {Replaced(At(LogField::Right, 1), " 0"), "Anteil"}, // 0 right, 3 wrong: 0 %, not 94
        {Replaced(At(LogField::Share), " 95"), "Anteil \" 95% \" ist nicht 94%"},
        {Replaced(At(LogField::Percent), "%%"), "Anteil"},
        {Replaced(At(LogField::ThinkTime), "12345"), "Bedenkzeit"},
        {Replaced(At(LogField::ThinkTime), "12 34"), "Bedenkzeit"},
        {Replaced(At(LogField::ThinkTime, 5), " s  "), "Bedenkzeit"},
        {Replaced(At(LogField::Gap), " e"), "zwei Leerzeichen"},
        {"14.12.24 10:05:33  0 ok   0 falsch    0%  0,00 sec  x", "ohne Antworten"},
        {kGood.substr(0, kGood.size() - 6), "endet nicht mit ihrem Level"},
        {kGood.substr(0, kFixedColumns) + "x", "endet nicht mit ihrem Level"},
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
    EXPECT_EQ(result.Problems[0].Reason, "nicht verschlüsselt");
    EXPECT_EQ(result.Problems[1].LineNumber, 4u);
    EXPECT_NE(result.Problems[1].Reason.find("ohne CR"), std::string::npos);
    EXPECT_EQ(result.Problems[2].LineNumber, 5u);
    EXPECT_EQ(result.Problems[3].LineNumber, 7u);
    EXPECT_NE(result.Problems[3].Reason.find("kein Zeilenende"), std::string::npos);
}

// Pieces of any size give the same result; a line without end is held only up to a bound.
TEST(LogCheck, FedInPiecesWithBoundedMemory) {
    const std::string raw =
        Scrambled(kGood) + kGood + "\r\n" + Scrambled(kGood) + ScrambleText(kGood.substr(0, 40));
    const LogCheckResult whole = CheckLogFile(raw);
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{100}}) {
        std::vector<uint64_t> bad;
        LogChecker checker([&bad](const LogLineProblem& p) { bad.push_back(p.LineNumber); });
        for (size_t at = 0; at < raw.size(); at += piece) {
            checker.Feed(std::string_view(raw).substr(at, piece));
        }
        EXPECT_EQ(checker.Finish(), whole.LineCount);
        EXPECT_EQ(bad, (std::vector<uint64_t>{2, 4}));
    }
    // A file of zero bytes without any line end (truncate -s): one line, too long.
    std::vector<LogLineProblem> problems;
    LogChecker checker([&problems](const LogLineProblem& p) { problems.push_back(p); });
    const std::string zeros(1 << 20, '\0');
    for (int i = 0; i < 64; ++i) {
        checker.Feed(zeros);
    }
    EXPECT_EQ(checker.Finish(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].Reason.find("länger als"), std::string::npos) << problems[0].Reason;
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
