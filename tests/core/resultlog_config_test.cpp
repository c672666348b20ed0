// Reading orbo.cfg: the key=value rules, the log directory and the minimum run length.

#include "core/platform/Environment.h"
#include "core/resultlog/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using namespace kommaflink;

namespace {

// A fresh folder with an all-lower-case path, so that the cfg= lower-casing finds it.
class TempDir {
public:
    // The process id keeps parallel test runs apart, and the static counter keeps several folders
    // of one process apart. The folder is removed first because an earlier process with the same
    // id may have left files in it.
    TempDir() {
        static int counter = 0;
        path_ = "/tmp/kommaflink-config-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string File(const std::string& name, const std::string& content) const {
        const std::string p = path_ + "/" + name;
        // Binary mode writes CR, LF and NUL bytes just as the case gives them. The temporary
        // stream closes at the end of this statement, so the content is on disk before the path is
        // returned. An existing file of that name is replaced.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because the pointer from getenv may no longer
        // be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again rather than set to an empty text, so
    // later tests see the same environment as earlier ones.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The folder is deleted on return, after the result has been built, so the configuration must hold
// everything the caller checks. The file is named explicitly, and the program path leads to no
// real folder.
LogConfig ConfigFromFile(std::string_view content) {
    TempDir dir;
    const std::string cfg = dir.File("orbo.cfg", std::string(content));
    return ReadLogConfig("/nowhere/kommaflink", cfg);
}

struct ConfigCase {
    const char* Name;
    // A view with its own length, since one case has a NUL inside its value; a plain C string
    // would end there and the rest of the file would never be written.
    std::string_view Content;
    const char* Directory;
    int32_t Minimum;
};

class ConfigFileCases : public testing::TestWithParam<ConfigCase> {};

// Each case runs with the same four variables: a plain folder, one with a final slash, one with a
// line feed inside, and one that is certainly unset. They must be in place before the file is
// read, as references are resolved during the read.
TEST_P(ConfigFileCases, GiveDirectoryAndMinimum) {
    const ScopedEnv set("KOMMAFLINK_TEST_DIR", std::string("/var/kf"));
    const ScopedEnv setWithSlash("KOMMAFLINK_TEST_DIR_SLASH", std::string("/var/kf/"));
    const ScopedEnv setWithControl("KOMMAFLINK_TEST_DIR_CONTROL", std::string("/var/k\nf"));
    const ScopedEnv unset("KOMMAFLINK_NO_SUCH_VARIABLE", std::nullopt);
    const ConfigCase& c = GetParam();
    const LogConfig config = ConfigFromFile(c.Content);
    EXPECT_EQ(config.LogDirectory, c.Directory);
    // The log is on exactly when a directory came out. The conversion to std::string makes this a
    // comparison of text and not of pointers.
    EXPECT_EQ(config.LogEnabled, std::string(c.Directory) != "");
    EXPECT_EQ(config.MinimumLogCount, c.Minimum);
}

// The Name of a case becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores. Without a usable directory the minimum stays 0 even if the file sets it:
// UnsetVariable has MinimumLog=5 and NulInValue has MinimumLog=3, yet both expect 0. In
// MinimumCleaned, " +0012 " loses its blanks, the plus and the leading zeros and gives 12.
INSTANTIATE_TEST_SUITE_P(
    Log, ConfigFileCases,
    testing::Values(
        ConfigCase{"CaseAndBlanksAroundEquals", "logfilepath = /srv/Protokolle\n", "/srv/Protokolle/", 0},
        ConfigCase{"BlankInsidePathRemoved", "LogFilePath=/home/Eigene Dateien/Log\n",
                   "/home/EigeneDateien/Log/", 0},
        ConfigCase{"BracketsRemoved", "LogFilePath=/srv/(alt)/log\n", "/srv/alt/log/", 0},
        ConfigCase{"EndsInSlash", "LogFilePath=/srv/log/\n", "/srv/log/", 0},
        ConfigCase{"EndsInBackslash", "LogFilePath=C:\\Protokolle\\\n", "C:\\Protokolle\\", 0},
        ConfigCase{"EnvironmentVariable", "LogFilePath=%KOMMAFLINK_TEST_DIR%\n", "/var/kf/", 0},
        ConfigCase{"EnvironmentValueWithSlash", "LogFilePath=%KOMMAFLINK_TEST_DIR_SLASH%", "/var/kf/", 0},
        ConfigCase{"UnsetVariable", "LogFilePath=%KOMMAFLINK_NO_SUCH_VARIABLE%\nMinimumLog=5\n", "", 0},
        ConfigCase{"TextAfterReferenceIsLiteral", "LogFilePath=%KOMMAFLINK_TEST_DIR%x\n",
                   "%KOMMAFLINK_TEST_DIR%x/", 0},
        ConfigCase{"LastLineWins", "LogFilePath=/a\nLogFilePath=/b\n", "/b/", 0},
        ConfigCase{"LaterEmptyValueWins", "LogFilePath=/a\nLogFilePath=\n", "", 0},
        ConfigCase{"Comment", ";LogFilePath=/a\n", "", 0},
        ConfigCase{"MinimumNotANumber", "LogFilePath=/a\nMinimumLog=abc\n", "/a/", 0},
        ConfigCase{"MinimumNegative", "LogFilePath=/a\nMinimumLog=-3\n", "/a/", -3},
        ConfigCase{"MinimumCleaned", "LogFilePath=/a\r\nMinimumLog = +0012 \r\n", "/a/", 12},
        ConfigCase{"MinimumOutOfRange", "LogFilePath=/a\nMinimumLog=99999999999\n", "/a/", 0},
        ConfigCase{"MinimumWithoutDirectoryNotRead", "MinimumLog=10\n", "", 0},
        ConfigCase{"ExampleFile", "; Protokoll\r\nLogFilePath=%KOMMAFLINK_TEST_DIR%\r\nMinimumLog=10\r\n",
                   "/var/kf/", 10},
        ConfigCase{"CarriageReturnLines", "LogFilePath=/a\rMinimumLog=7\r", "/a/", 7},
        ConfigCase{"EmptyFile", "", "", 0},
        // A control character cannot be part of a usable folder name; a NUL would cut the path.
        ConfigCase{"NulInValue", "LogFilePath=/x/a\0b\nMinimumLog=3\n"sv, "", 0},
        ConfigCase{"TabInValue", "LogFilePath=/x/a\tb\n", "", 0},
        ConfigCase{"DelInValue", "LogFilePath=/x/a\x7f\n", "", 0},
        ConfigCase{"ControlInVariable", "LogFilePath=%KOMMAFLINK_TEST_DIR_CONTROL%\n", "", 0},
        ConfigCase{"Windows1252LetterKept", "LogFilePath=/x/\xe4\x80\n", "/x/\xe4\x80/", 0},
        // Values are cleaned until they stay the same, as before.
        ConfigCase{"CleanedUntilStable", "LogFilePath=/a\nMinimumLog=(+12,,)\n", "/a/", 12}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return info.param.Name; });

// The program's folder is the same empty folder, so neither the named file nor one next to the
// program can supply a setting.
TEST(LogConfig, NoConfigurationFileLogsNothing) {
    TempDir dir;
    const LogConfig config = ReadLogConfig(dir.Path() + "/kommaflink", dir.Path() + "/fehlt.cfg");
    EXPECT_FALSE(config.LogEnabled);
    EXPECT_EQ(config.LogDirectory, "");
    EXPECT_EQ(config.MinimumLogCount, 0);
}

TEST(LogConfig, NamedFileIsLowerCasedOnlyWhenThePathAsGivenIsMissing) {
    TempDir dir;
    dir.File("orbo.cfg", "LogFilePath=/lower\n");
    // Only the lower-case file exists: the upper-case argument finds it.
    LogConfig config = ReadLogConfig("/x/kommaflink", dir.Path() + "/ORBO.CFG");
    // The configuration reports the path that was really opened, not the argument. The folder part
    // has to be lower case already, because a capital there could be changed too and the file
    // would be missed.
    EXPECT_EQ(config.ConfigFileName, dir.Path() + "/orbo.cfg");
    EXPECT_EQ(config.LogDirectory, "/lower/");

    // A file with capitals in its name is used as given.
    dir.File("Schule.CFG", "LogFilePath=/mixed\n");
    // Lower-casing would lead to schule.cfg, which does not exist on a file system that respects
    // case, so this result shows that the given spelling was tried first.
    config = ReadLogConfig("/x/kommaflink", dir.Path() + "/Schule.CFG");
    EXPECT_EQ(config.ConfigFileName, dir.Path() + "/Schule.CFG");
    EXPECT_EQ(config.LogDirectory, "/mixed/");
}

// The files are added from the lower to the higher priority and stay in place, so each read proves
// that the new file wins over the one before it. XDG_CONFIG_HOME points into the test folder to
// keep the user's own configuration out of the result.
TEST(LogConfig, DefaultSearchOrder) {
    TempDir dir;
    const ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path() + "/xdg");
    fs::create_directories(dir.Path() + "/xdg/kommaflink");
    fs::create_directories(dir.Path() + "/bin");
    const std::string program = dir.Path() + "/bin/kommaflink";

    // Nothing exists (assuming no /etc/kommaflink on the test machine): the file next to the program stands.
    if (!fs::exists("/etc/kommaflink/orbo.cfg")) {
        EXPECT_EQ(ReadLogConfig(program, std::nullopt).ConfigFileName, dir.Path() + "/bin/orbo.cfg");
    }
    dir.File("xdg/kommaflink/orbo.cfg", "LogFilePath=/from-xdg\n");
    EXPECT_EQ(ReadLogConfig(program, std::nullopt).LogDirectory, "/from-xdg/");
    dir.File("bin/orbo.cfg", "LogFilePath=/next-to-program\n");
    EXPECT_EQ(ReadLogConfig(program, std::nullopt).LogDirectory, "/next-to-program/");
}

TEST(LogConfig, CandidatePaths) {
    {
        // The inner block ends the override before the next one begins, so each block restores the
        // variable it found.
        const ScopedEnv xdg("XDG_CONFIG_HOME", std::string("/cfg"));
        EXPECT_EQ(DefaultConfigCandidates("/opt/kf/"),
                  (std::vector<std::string>{"/opt/kf/orbo.cfg", "/cfg/kommaflink/orbo.cfg",
                                            "/etc/kommaflink/orbo.cfg"}));
    }
    {
        // Unset or relative XDG_CONFIG_HOME: ~/.config.
        const ScopedEnv home("HOME", std::string("/home/kind"));
        // The XDG base directory rules demand an absolute path, so a relative value is treated
        // like an unset one.
        for (const std::optional<std::string>& value :
             {std::optional<std::string>(), std::optional<std::string>("rel")}) {
            const ScopedEnv xdg("XDG_CONFIG_HOME", value);
            EXPECT_EQ(DefaultConfigCandidates("/opt/kf/").at(1), "/home/kind/.config/kommaflink/orbo.cfg");
        }
    }
    // The directory keeps its final slash because file names are appended to it directly. A
    // program name without any slash gives the current directory.
    EXPECT_EQ(ProgramDirectory("/usr/bin/kommaflink"), "/usr/bin/");
    EXPECT_EQ(ProgramDirectory("kommaflink"), "./");
}

TEST(ReadConfigValue, KeyAndValueRules) {
    struct Case {
        const char* Content;
        const char* Value;
    };
    const Case cases[] = {
        {"LogFilePath=/x=y\n", "/x=y"},           // the first "=" splits
        {"LOGFILEPATH=/x\n", "/x"},               // key case does not matter
        {"Log File Path = /x \n", "/x"},          // blanks in key and value removed
        {"LogFilePath=/a\nOther=1\n", "/a"},      // other keys ignored
        {"LogFilePath=007\n", "7"},               // the value is cleaned like an answer
        {"LogFilePath=\n", ""},                   // "=" as last character: empty value
        {"=LogFilePath=/a\n", ""},                // an "=" in the first place belongs to the key
        {"LogFilePath=/a\n\n;c\r\n", "/a"},       // empty and comment lines
        {"LogFilePath=/a\nLogFilePath=/b", "/b"}, // last line without line break
    };
    TempDir dir;
    // The same file is rewritten for each case, which works because opening it for writing cuts
    // off the previous content.
    for (const Case& c : cases) {
        const std::string file = dir.File("t.cfg", c.Content);
        EXPECT_EQ(ReadConfigValue(file, "LogFilePath"), c.Value) << c.Content;
    }
    EXPECT_EQ(ReadConfigValue(dir.Path() + "/missing.cfg", "LogFilePath"), "");
    EXPECT_EQ(ReadConfigValue(dir.Path(), "LogFilePath"), ""); // a directory is no file
}

// One round of the configuration's cleaning, written plainly as the rule states it.
std::string CleanOnce(std::string_view s) {
    // Only one plus is taken per round, and a lone "+" stays. The test comes before the blanks are
    // removed, so " +5" needs two rounds: first "+5", then "5".
    if (s.size() > 1 && s.front() == '+') {
        s.remove_prefix(1);
    }
    std::string t;
    for (const char c : s) {
        if (c != ' ' && c != '(' && c != ')') {
            t += c;
        }
    }
    // A zero before a comma or full stop belongs to a decimal number and stays, as in "0,5". At
    // least one character is left, so "000" becomes "0" and "007" becomes "7".
    while (t.size() >= 2 && t[0] == '0' && t[1] != ',' && t[1] != '.') {
        t.erase(0, 1);
    }
    // Zeros at the end are dropped only if there is a comma: "1,50" becomes "1,5", while "100"
    // stays. In "5,00" this leaves "5,", and the next step takes the comma.
    if (t.find(',') != std::string::npos) {
        while (!t.empty() && t.back() == '0') {
            t.pop_back();
        }
    }
    if (!t.empty() && t.back() == ',') {
        t.pop_back();
    }
    // A plus directly before a minus is dropped. The look ahead reads the old text and not the new
    // one, so "1++-2" loses one plus per round: "1+-2", then "1-2".
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!(t[i] == '+' && i + 1 < t.size() && t[i + 1] == '-')) {
            out += t[i];
        }
    }
    return out;
}

// The rounds repeated until the text no longer changes.
std::string CleanedByRepeating(const std::string& s) {
    // The loop must end, because a round only removes characters and a text that did not get
    // shorter is unchanged.
    std::string current = CleanOnce(s);
    for (std::string next = CleanOnce(current); next != current; next = CleanOnce(current)) {
        current = next;
    }
    return current;
}

// The alphabet has 8 characters, so lengths 0 to 6 give 299593 texts. CleanedConfigText must match
// the plain repeated rounds for each of them.
TEST(CleanedConfigText, EqualsRepeatedCleaningForEveryShortText) {
    // Every text of up to six characters from the characters the cleaning treats specially.
    const std::string alphabet = "+-0,.( 5";
    std::string s;
    std::vector<size_t> digits;
    for (size_t length = 0; length <= 6; ++length) {
        digits.assign(length, 0);
        for (;;) {
            s.clear();
            for (size_t d : digits) {
                s.push_back(alphabet[d]);
            }
            // An assertion that stops at the first difference, since one wrong rule could
            // otherwise print thousands of failures.
            ASSERT_EQ(CleanedConfigText(s), CleanedByRepeating(s)) << '"' << s << '"';
            size_t i = 0;
            // Counts up like an odometer with the first position fastest: for length 2, the
            // indexes 7,0 become 0,1. When every position has wrapped, i reaches length and this
            // length is done. Length 0 gets there at once, after the empty text was checked.
            while (i < length && ++digits[i] == alphabet.size()) {
                digits[i++] = 0;
            }
            if (i == length) {
                break;
            }
        }
    }
}

// Most of these texts lose very little per round: the first one a single comma, the second one a
// single plus, the third one a single "+0" pair. They need thousands of rounds by the plain rule,
// which the short texts above never do.
TEST(CleanedConfigText, LongTextsThatShrinkSlowly) {
    const struct {
        std::string In;
        std::string Out;
    } cases[] = {
        {"5" + std::string(5000, ','), "5"},
        {"1" + std::string(3000, '+') + "-2", "1-2"},
        {[] {
             std::string front;
             for (int i = 0; i < 2000; ++i) {
                 front += "+0";
             }
             return front + "+5";
         }(),
         "5"},
        {"/srv/log" + std::string(4000, ' ') + "/x(1)", "/srv/log/x1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanedConfigText(c.In), c.Out);
        // The plain rounds are compared as well, so the expected texts written by hand and the
        // reference confirm each other.
        EXPECT_EQ(CleanedConfigText(c.In), CleanedByRepeating(c.In));
    }
}

TEST(ReadConfigValue, FileOverTheSizeLimitCountsAsUnreadable) {
    TempDir dir;
    const std::string line = "LogFilePath=/a\n";
    // Exactly at the limit: read. One byte more: unreadable, like a file that cannot be loaded.
    const std::string atLimit = line + std::string(kMaxConfigFileBytes - line.size(), ';');
    EXPECT_EQ(ReadConfigValue(dir.File("limit.cfg", atLimit), "LogFilePath"), "/a");
    EXPECT_EQ(ReadConfigValue(dir.File("over.cfg", atLimit + ";"), "LogFilePath"), "");

    // A sparse file of one terabyte whose end holds a valid setting: no allocation, no log.
    const std::string huge = dir.File("huge.cfg", "");
    const int fd = ::open(huge.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // The shift is done in off_t, because an int is too narrow for 2 to the power of 40.
    const off_t terabyte = off_t{1} << 40;
    // Writing far behind the end leaves a hole that takes no disk space on file systems with
    // sparse files. The size becomes one terabyte plus the 15 bytes of the line, so a reader that
    // loaded the whole file would fail here.
    ASSERT_EQ(::pwrite(fd, line.data(), line.size(), terabyte), static_cast<ssize_t>(line.size()));
    ::close(fd);
    EXPECT_EQ(ReadConfigValue(huge, "LogFilePath"), "");
    const LogConfig config = ReadLogConfig("/x/kommaflink", huge);
    EXPECT_FALSE(config.LogEnabled);
}

// The long value would be cut by a small fixed buffer. An unset variable gives an empty text, so
// callers cannot tell it from one that is set but empty.
TEST(GetEnvValue, SetUnsetAndLong) {
    const std::string longValue(5000, 'v');
    const ScopedEnv set("KOMMAFLINK_LONG", longValue);
    const ScopedEnv unset("KOMMAFLINK_NO_SUCH_VARIABLE", std::nullopt);
    EXPECT_EQ(GetEnvValue("KOMMAFLINK_LONG"), longValue);
    EXPECT_EQ(GetEnvValue("KOMMAFLINK_NO_SUCH_VARIABLE"), "");
}

} // namespace
