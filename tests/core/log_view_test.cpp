// What the log viewer shows for a log file: groups, date order, grades, duplicates, odd files.

#include "log/Cp1252.h"
#include "log/LogLine.h"
#include "log/LogView.h"
#include "log/TextFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kommaflink;

namespace {

// The file as the program writes it: every line scrambled 1252 text followed by CR LF.
std::string LogFile(const std::vector<std::string>& lines) {
    std::string raw;
    for (const std::string& line : lines) {
        raw += ScrambleText(Utf8ToWindows1252(line)) + "\r\n";
    }
    return raw;
}

// The shown text as lines.
std::vector<std::string> Show(const std::string& raw, const CollationTable& order = CaseInsensitiveTable()) {
    const std::string text = FormatLogView(raw, order);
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

const std::string kAnf = "einfache Plus-Aufgaben - gestartet im Anfänger-Level";
const std::string kProfi = "einfache Plus-Aufgaben - gestartet im Profi-Level";
const std::string kRunden = "Runden - gestartet im Experten-Level";

TEST(LogView, GroupsDatesGradesAndDuplicates) {
    const std::vector<std::string> log = {
        "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf,
        "02.03.25 11:00:00  5 ok   0 falsch  100%  3,10 sec  " + kRunden,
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
        "02.03.25   5 ok   0 falsch  100% Note: 1+  3,10 sec  " + kRunden,
    };
    EXPECT_EQ(Show(LogFile(log)), expected);
}

TEST(LogView, SingleRunAndLastGroupOfOne) {
    const std::string a = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf;
    const std::string b = "15.12.24 10:05:33  1 ok   0 falsch  100%  1,00 sec  " + kRunden;
    EXPECT_EQ(Show(LogFile({a})),
              std::vector<std::string>{"14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  " + kAnf});
    EXPECT_EQ(Show(LogFile({b, a})).size(), 3u);
    EXPECT_EQ(Show(LogFile({b, a}))[1], "");
}

TEST(LogView, CharacterOrderDecidesGroupOrder) {
    const std::string line = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  ";
    const std::string raw = LogFile({line + "Zahlen", line + "Ärger", line + "Bruch"});
    // The shown line has 53 fixed characters before the exercise. Byte order puts Ä (0xC4) after Z.
    EXPECT_EQ(Show(raw)[4].substr(53), "Ärger");
    // An order that takes Ä as a, like a German collation, puts it first.
    const CollationTable german = TableFromCharacterOrder([](unsigned char a, unsigned char b) {
        const auto key = [](unsigned char c) {
            return c == 0xC4 || c == 0xE4 ? 'a' * 2 + 1 : std::tolower(c) * 2;
        };
        return key(a) - key(b);
    });
    const std::vector<std::string> shown = Show(raw, german);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].substr(53), "Ärger");
    EXPECT_EQ(shown[2].substr(53), "Bruch");
    EXPECT_EQ(shown[4].substr(53), "Zahlen");
}

TEST(LogView, EmptyAndOddFiles) {
    EXPECT_TRUE(Show("").empty());
    EXPECT_TRUE(Show("\r\n\r\n\n").empty()); // empty lines carry no run

    // Lines shorter than the fixed columns (never written by the program) are shown in one
    // group before the others, without what is there of the time, with a grade appended.
    const std::string full = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kRunden;
    EXPECT_EQ(Show(LogFile({full, "Hallo"})),
              (std::vector<std::string>{"Hallo Note: 6", "",
                                        "14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  " + kRunden}));
    EXPECT_EQ(Show(LogFile({"Hallo", "ab"})), (std::vector<std::string>{"ab", "Hallo Note: 6"}));

    // An unscrambled log (not written by this program) shows as garbage, but whole lines.
    const std::string plain = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  x\r\n";
    EXPECT_EQ(Show(plain).size(), 1u);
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

TEST(LogView, LargeFileIsReadFromItsEnd) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kommaflink-view-test-" + std::to_string(::getpid())))
            .string();
    std::ofstream(path, std::ios::binary) << "first line\r\nsecond line\r\nthird line\r\n";
    FileReadResult r = ReadRegularFile(path, 20); // the cut falls inside "second line"
    EXPECT_EQ(r.Status, FileReadStatus::Ok);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Bytes, "third line\r\n");
    r = ReadRegularFile(path, 1000);
    EXPECT_FALSE(r.Cut);
    EXPECT_EQ(r.Bytes.size(), 37u);
    std::filesystem::remove(path);
    EXPECT_EQ(ReadRegularFile(path, 1000).Status, FileReadStatus::Missing);
    EXPECT_EQ(ReadRegularFile("/dev/null", 1000).Status, FileReadStatus::Error); // not a regular file
}

} // namespace
