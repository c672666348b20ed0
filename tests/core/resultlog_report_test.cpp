// What the log viewer shows for a log file: groups, date order, grades, duplicates, odd files.

#include "core/number/Windows1252.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogReport.h"
#include "core/resultlog/LogReportLines.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kommaflink;
using namespace kommaflink::logtest;

namespace {

// The shown text as lines.
std::vector<std::string> Show(const std::string& raw, const TextRanker& rank = RankByFoldedBytes) {
    const std::string text = FormatLogView(raw, rank);
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

const std::string kProfi = "einfache Plus-Aufgaben - gestartet im Profi-Level";
const std::string kRounding = "Runden - gestartet im Experten-Level";

TEST(LogView, GroupsDatesGradesAndDuplicates) {
    const std::vector<std::string> log = {
        "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf,
        "02.03.25 11:00:00  5 ok   0 falsch  100%  3,10 sec  " + kRounding,
        "14.12.24 09:00:00  2 ok   5 falsch   28%  7,00 sec  " + kAnf,
        "03.01.25 08:15:00 30 ok  10 falsch   75%  4,50 sec  " + kProfi,
        "01.06.23 12:00:00 12 ok   2 falsch   85%  1,25 sec  " + kAnf,
        "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf, // the same run twice
        "31.12.99 23:59:59 10 ok  10 falsch   50%  9,99 sec  " + kAnf, // year 99 after year 25
        "03.01.25 08:15:00 30 ok  10 falsch   75%  4,50 sec  " + std::string("EINFACHE") + kProfi.substr(8),
    };
    const std::vector<std::string> expected = {
        "01.06.23  12 ok   2 falsch   85% Note: 2-  1,25 sec  " + kAnf,
        "14.12.24   2 ok   5 falsch   28% Note: 6  7,00 sec  " + kAnf,
        "14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  " + kAnf,
        "31.12.99  10 ok  10 falsch   50% Note: 4-  9,99 sec  " + kAnf,
        "",
        "03.01.25  30 ok  10 falsch   75% Note: 3   4,50 sec  " + kProfi,
        "",
        "02.03.25   5 ok   0 falsch  100% Note: 1+  3,10 sec  " + kRounding,
    };
    EXPECT_EQ(Show(LogFile(log)), expected);
}

TEST(LogView, SingleRunAndLastGroupOfOne) {
    const std::string a = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf;
    const std::string b = "15.12.24 10:05:33  1 ok   0 falsch  100%  1,00 sec  " + kRounding;
    EXPECT_EQ(Show(LogFile({a})),
              std::vector<std::string>{"14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  " + kAnf});
    EXPECT_EQ(Show(LogFile({b, a})).size(), 3u);
    EXPECT_EQ(Show(LogFile({b, a}))[1], "");
}

TEST(LogView, OddFiles) {
    // An unscrambled log (not written by this program) shows as garbage, but whole lines.
    const std::string plain = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  x\r\n";
    EXPECT_EQ(Show(plain).size(), 1u);
}

// The order comes from the ranker alone: groups and the lines within a group.
TEST(LogView, RankerDecidesGroupAndLineOrder) {
    const std::string fixed = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  ";
    const std::string raw = LogFile({fixed + "Zahlen", fixed + "Ärger", fixed + "Bruch"});
    // Folded bytes put Ä (two UTF-8 bytes from 0xC3) after Z.
    EXPECT_EQ(Show(raw)[4].substr(53), "Ärger");
    // A ranker that takes Ä as a, like a German collation, puts it first.
    const TextRanker german = [](const std::vector<std::string_view>& texts) {
        std::vector<std::string> folded;
        for (const std::string_view t : texts) {
            std::string f(t);
            for (size_t at = f.find("Ä"); at != std::string::npos; at = f.find("Ä")) {
                f.replace(at, 2, "a");
            }
            folded.push_back(f);
        }
        return RankByFoldedBytes(std::vector<std::string_view>(folded.begin(), folded.end()));
    };
    const std::vector<std::string> shown = Show(raw, german);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].substr(53), "Ärger");
    EXPECT_EQ(shown[2].substr(53), "Bruch");
    EXPECT_EQ(shown[4].substr(53), "Zahlen");

    // A ranker in reverse order turns the groups and the dates within them around.
    const TextRanker reverse = [](const std::vector<std::string_view>& texts) {
        std::vector<uint32_t> rank = RankByFoldedBytes(texts);
        const uint32_t top = *std::max_element(rank.begin(), rank.end());
        for (uint32_t& r : rank) {
            r = top - r;
        }
        return rank;
    };
    const std::vector<std::string> back =
        Show(LogFile({"01.01.24 10:00:00 50 ok   3 falsch   94% 12,34 sec  " + kAnf,
                      "02.01.24 10:00:00 50 ok   3 falsch   94% 12,34 sec  " + kAnf,
                      "01.01.24 10:00:00 50 ok   3 falsch   94% 12,34 sec  " + kRounding}),
             reverse);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].substr(53), kRounding);
    EXPECT_EQ(back[2].substr(0, 8), "02.01.24");
    EXPECT_EQ(back[3].substr(0, 8), "01.01.24");
}

// Short lines lose their date key like every line: a key shorter than seven characters takes
// the line's first characters with it, so lines of up to three characters and empty lines show
// as blank entries (equal ones once). They stand in the group of the empty exercise.
TEST(LogView, ShortAndEmptyLines) {
    const std::string full = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kRounding;
    const std::string shownFull = "14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  " + kRounding;
    const struct {
        std::string Line;
        std::string Shown; // the line alone in a log
    } cases[] = {
        {"", ""},
        {"a", ""},
        {"abc", ""},
        {"abcd", "d"},                 // key "dab ": four characters, three more go
        {"Hallo", "llo Note: 6"},      // key "loHa ": five characters, two more go
        {"Hallo!", "llo! Note: 6"},    // key "loHa " again
        {"1234567", "234567 Note: 6"}, // key "74512 ": six characters, one more goes
        {"12.34.56", "12.34.56 Note: 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const std::string raw = ScrambleText(Utf8ToWindows1252(c.Line)) + "\r\n";
        EXPECT_EQ(FormatLogView(raw, RankByFoldedBytes), c.Shown);
        // Beside a full line: in a group of their own before it, then a blank line.
        EXPECT_EQ(Show(LogFile({full, c.Line})), (std::vector<std::string>{c.Shown, "", shownFull}));
    }
    // Empty lines in the middle of a log: one blank entry at the top, then the separator.
    EXPECT_EQ(Show(LogFile({full, "", "", full})), (std::vector<std::string>{"", "", shownFull}));
    EXPECT_EQ(Show("\r\n\r\n\n"), std::vector<std::string>{});
    EXPECT_TRUE(Show("").empty());
}

// A line far longer than a log line is cut with a mark; the order still sees all of it.
TEST(LogView, OverlongLineIsCutWithMark) {
    const std::string head = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  ";
    const std::string a = head + std::string(5 * kMaxShownLineChars, 'x') + "a";
    const std::string b = head + std::string(5 * kMaxShownLineChars, 'x') + "b";
    const std::vector<std::string> shown = Show(LogFile({b, a, b}));
    ASSERT_EQ(shown.size(), 3u); // two lines that differ only far behind the cut, and a blank line
    for (const size_t i : {size_t{0}, size_t{2}}) {
        EXPECT_EQ(shown[i].substr(0, 53), "14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  ");
        ASSERT_GT(shown[i].size(), kCutMark.size());
        EXPECT_EQ(shown[i].substr(shown[i].size() - kCutMark.size()), kCutMark);
        EXPECT_LT(shown[i].size(), kMaxShownLineChars + 40);
    }
}

TEST(LogView, BinaryGarbageGivesPrintableLines) {
    std::string raw;
    for (int round = 0; round < 3; ++round) {
        for (int c = 0; c < 256; ++c) {
            raw += static_cast<char>((c * 37 + round) & 0xFF);
        }
    }
    const std::vector<std::string> shown = Show(raw);
    ASSERT_FALSE(shown.empty());
    for (const std::string& line : shown) {
        for (const char c : line) {
            EXPECT_FALSE(static_cast<unsigned char>(c) < 32 || c == 127)
                << "control character in a shown line";
        }
        EXPECT_EQ(Windows1252ToUtf8(Utf8ToWindows1252(line)), line); // well-formed UTF-8
    }
}

TEST(LogView, LargeFileIsReadFromItsEndWithNote) {
    EXPECT_EQ(LeftOutNote(1234567890, 1073741000),
              "Hinweis: Die Protokolldatei ist zu groß, um ganz gezeigt zu werden. Die ältesten 160.826.890 "
              "von 1.234.567.890 Bytes sind weggelassen, gezeigt sind die neuesten Läufe.");

    const std::string path =
        (std::filesystem::temp_directory_path() / ("kommaflink-view-test-" + std::to_string(::getpid())))
            .string();
    std::ofstream(path, std::ios::binary) << "first line\r\nsecond line\r\nthird line\r\n";
    FileReadResult r = ReadRegularFile(path, 20); // the cut falls inside "second line"
    EXPECT_EQ(r.Status, FileReadStatus::Ok);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Bytes, "third line\r\n");
    EXPECT_EQ(r.FileSize, 37u);
    r = ReadRegularFile(path, 1000);
    EXPECT_FALSE(r.Cut);
    EXPECT_EQ(r.Bytes.size(), 37u);
    std::filesystem::remove(path);
    EXPECT_EQ(ReadRegularFile(path, 1000).Status, FileReadStatus::Missing);
    EXPECT_EQ(ReadRegularFile("/dev/null", 1000).Status, FileReadStatus::Error); // not a regular file
}

} // namespace

// The window formats on another thread: it follows the progress and may stop the work.
TEST(LogView, ProgressRisesAndCancelStops) {
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i) {
        lines.push_back(std::to_string(10 + i % 18) + ".0" + std::to_string(1 + i % 9) + ".2" +
                        std::to_string(i % 5) + " 10:05:33 50 ok   3 falsch   94% 12,34 sec  Aufgabe " +
                        std::to_string(i % 7) + " " + std::to_string(i));
    }
    const std::string raw = LogFile(lines);

    std::vector<int> seen;
    std::atomic<bool> cancel{false};
    FormatControl control{[&seen](int percent) { seen.push_back(percent); }, &cancel};
    const std::optional<std::string> text = FormatLogView(raw, RankByFoldedBytes, control);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, FormatLogView(raw, RankByFoldedBytes));
    ASSERT_GT(seen.size(), 10u); // every step reports, several times for this many lines
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    EXPECT_LE(seen.back(), 100);
    EXPECT_GE(seen.back(), 85);

    // Set before the start, or part way through each step: no text.
    for (const int stopAt : {-1, 10, 30, 60, 90}) {
        std::atomic<bool> stop{stopAt < 0};
        int calls = 0;
        int after = 0; // reports after the flag was set
        FormatControl stopping{[&](int percent) {
                                   ++calls;
                                   if (stop) {
                                       ++after;
                                   }
                                   if (percent >= stopAt) {
                                       stop = true;
                                   }
                               },
                               &stop};
        EXPECT_FALSE(FormatLogView(raw, RankByFoldedBytes, stopping).has_value()) << stopAt;
        EXPECT_LE(after, 1) << stopAt; // it gives up at the next look at the flag
        EXPECT_GE(calls, 1) << stopAt;
    }
}

// A large log is formatted by two threads, each on half of the sorted lines. The fixture repeats
// few distinct runs, so equal lines and group changes fall on the halves' seam.
TEST(LogView, TwoThreadsShowTheSameTextAsOne) {
    std::mt19937 random(7);
    const std::vector<std::string> exercises = {kAnf, kProfi, kRounding,
                                                "Runden - gestartet im anfänger-Level"};
    std::vector<std::string> lines;
    for (int i = 0; i < 6000; ++i) {
        const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        lines.push_back(std::to_string(10 + pick(3)) + ".0" + std::to_string(1 + pick(2)) + ".2" +
                        std::to_string(pick(2)) + " 10:05:3" + std::to_string(pick(2)) + " " +
                        std::to_string(10 + pick(3)) + " ok   3 falsch   94% 12,34 sec  " +
                        exercises[pick(4)]);
    }
    for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{100}, lines.size()}) {
        const std::string raw = LogFile(std::vector<std::string>(lines.begin(), lines.begin() + count));
        FormatControl one;
        one.Threads = 1;
        FormatControl two;
        two.Threads = 2;
        const std::optional<std::string> byOne = FormatLogView(raw, RankByFoldedBytes, one);
        const std::optional<std::string> byTwo = FormatLogView(raw, RankByFoldedBytes, two);
        ASSERT_TRUE(byOne && byTwo) << count;
        EXPECT_EQ(*byTwo, *byOne) << count;
    }

    // The second half starts right after a line left out as equal to the one before it, but
    // spelled otherwise: the blank line before the next group still depends on the line shown.
    const std::string upper = "Runden - gestartet im Anfänger-Level";
    const std::string lower = "Runden - gestartet im anfänger-Level";
    const std::string middle = " 50 ok   3 falsch   94% 12,34 sec  ";
    const std::vector<std::string> seam = {
        "12.12.24 10:05:33" + middle + upper, "13.12.24 10:05:33" + middle + upper,
        "14.12.24 10:05:33" + middle + upper, "14.12.24 10:05:33" + middle + lower,
        "14.12.24 10:05:34" + middle + lower, "15.12.24 10:05:33" + middle + lower,
        "16.12.24 10:05:33" + middle + lower, "17.12.24 10:05:33" + middle + lower,
    };
    {
        FormatControl one;
        one.Threads = 1;
        FormatControl two;
        two.Threads = 2;
        EXPECT_EQ(FormatLogView(LogFile(seam), RankByFoldedBytes, two),
                  FormatLogView(LogFile(seam), RankByFoldedBytes, one));
    }

    // Cancelled part way through the steps the threads share.
    const std::string raw = LogFile(lines);
    for (const int stopAt : {35, 85}) { // the first look of each shared step
        std::atomic<bool> stop{false};
        FormatControl stopping{[&](int percent) {
                                   if (percent >= stopAt) {
                                       stop = true;
                                   }
                               },
                               &stop, 2};
        EXPECT_FALSE(FormatLogView(raw, RankByFoldedBytes, stopping).has_value()) << stopAt;
    }
}

// Ranks need not be dense: a ranker that leaves gaps orders the same as one that does not.
TEST(LogView, SparseRanksGiveTheSameOrder) {
    const std::vector<std::string> lines = {
        "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf,
        "02.03.25 11:00:00  5 ok   0 falsch  100%  3,10 sec  " + kRounding,
        "14.12.24 09:00:00  2 ok   5 falsch   28%  7,00 sec  " + kAnf,
        "03.01.25 08:15:00 30 ok  10 falsch   75%  4,50 sec  " + kProfi,
        "01.06.23 12:00:00 12 ok   2 falsch   85%  1,25 sec  " + kAnf,
        "01.06.23 12:00:00 12 ok   2 falsch   85%  1,25 sec  " + kAnf,
        "14.12.24 08:00:00  9 ok   1 falsch   90%  2,00 sec  " + kRounding,
    };
    const TextRanker spread = [](const std::vector<std::string_view>& texts) {
        std::vector<uint32_t> ranks = RankByFoldedBytes(texts);
        for (uint32_t& rank : ranks) {
            rank = rank * 1000003u + 17u;
        }
        return ranks;
    };
    const std::string raw = LogFile(lines);
    EXPECT_EQ(FormatLogView(raw, spread), FormatLogView(raw, RankByFoldedBytes));
}

// The window's list makes each line when it is shown: line by line it must give the text above,
// and its widest line, for logs with equal exercises spelled otherwise, umlauts, runs that differ
// only in digits and blanks, duplicates and bad lines (short, empty, garbage, overlong).
TEST(LogView, ViewerLinesAreTheTextLineByLine) {
    const std::string fixed = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  ";
    const std::string overlong = fixed + std::string(3 * kMaxShownLineChars, 'x');
    std::string garbage;
    for (int c = 0; c < 256; ++c) {
        garbage += static_cast<char>((c * 37) & 0xFF);
    }
    const std::vector<std::vector<std::string>> logs = {
        {},
        {"1"}, // one line that shows empty: an empty text, no lines
        {"", "ab", ""},
        {fixed + kAnf},
        {"", "abc", "Hallo!", "1234567", fixed + kAnf, fixed + kAnf,
         "14.12.24 10:05:33  5 ok   3 falsch   94% 12,34 sec  " + kAnf,
         "14.12.24 10:05:33 5  ok   3 falsch  100%  2,34 sec  " + kAnf,
         "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  EINFACHE" + kAnf.substr(8),
         fixed + "Übung ä ö ü ß", fixed + "übung Ä Ö Ü ß  ",
         "31.12.99 23:59:59 10 ok  10 falsch   29%  9,99 sec  " + kRounding, overlong, overlong, fixed},
    };
    for (const auto& lines : logs) {
        for (const bool withGarbage : {false, true}) {
            const std::string raw = LogFile(lines) + (withGarbage ? garbage : std::string());
            for (const int threads : {1, 2}) {
                SCOPED_TRACE(std::to_string(lines.size()) + " lines, garbage " + std::to_string(withGarbage) +
                             ", threads " + std::to_string(threads));
                FormatControl control;
                control.Threads = threads;
                const std::string text = *FormatLogView(raw, RankByFoldedBytes, control);
                std::optional<ViewerLines> list = MakeViewerLines(raw, RankByFoldedBytes, control);
                ASSERT_TRUE(list);
                const auto joined = [](const ViewerLines& shown) {
                    std::string all;
                    std::string scratch;
                    for (size_t i = 0; i < shown.Count(); ++i) {
                        all += (i > 0 ? "\n" : "") + std::string(shown.Line(i, scratch));
                    }
                    return all;
                };
                EXPECT_EQ(joined(*list), text);
                EXPECT_EQ(list->Count(), text.empty() ? 0 : std::count(text.begin(), text.end(), '\n') + 1);
                size_t longest = 0;
                std::string scratch;
                for (size_t i = 0; i < list->Count(); ++i) {
                    const std::string_view line = list->Line(i, scratch);
                    longest = std::max<size_t>(longest, std::count_if(line.begin(), line.end(), [](char c) {
                                                   return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                                               }));
                }
                EXPECT_EQ(list->LongestLineChars(), longest);
                // The note above a cut log stands where it stood before the text.
                list->PutNoteFirst("Hinweis: ältere Läufe fehlen");
                EXPECT_EQ(joined(*list), "Hinweis: ältere Läufe fehlen\n\n" + text);
            }
        }
    }
}
