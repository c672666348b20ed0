// Appending to the result log: read-only between writes, moving an unscrambled log aside,
// failures reported and never leaving a torn line, two programs appending at once.

#include "core/number/Windows1252.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kommaflink;

namespace {

const std::string kLine1 = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  "
                           "einfache Plus-Aufgaben - gestartet im Anfänger-Level";
const std::string kLine2 =
    "15.12.24 08:00:01 10 ok   0 falsch  100%  2,00 sec  Runden - gestartet im Profi-Level";

class LogWriter : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kommaflink-writer-test-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Dir() const { return dir_.string() + "/"; }
    std::string LogPath() const { return Dir() + "kommaflink.log"; }
    std::string OldPath() const { return Dir() + "Oldkommaflink.log"; }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const std::string& content, mode_t mode) {
        std::ofstream(path, std::ios::binary) << content;
        fs::permissions(path, static_cast<fs::perms>(mode));
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    // The file's lines, unscrambled and back in UTF-8; every line must end in CR LF.
    static std::vector<std::string> Lines(const std::string& content) {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < content.size()) {
            const size_t end = content.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "last line has no CR LF";
            if (end == std::string::npos) {
                break;
            }
            lines.push_back(Windows1252ToUtf8(ScrambleText(content.substr(start, end - start))));
            start = end + 2;
        }
        return lines;
    }

    AppendResult Append(const std::string& line) { return AppendLogLine(Dir(), "kommaflink.log", line); }

    fs::path dir_;
};

TEST_F(LogWriter, FirstRunCreatesReadOnlyFileAndNextRunAppends) {
    AppendResult r = Append(kLine1);
    ASSERT_EQ(r.Status, AppendStatus::Ok) << r.ErrorText;
    EXPECT_EQ(Read(LogPath()), ScrambleText(Utf8ToWindows1252(kLine1)) + "\r\n");
    EXPECT_EQ(Mode(LogPath()) & 0222, 0u);

    r = Append(kLine2);
    ASSERT_EQ(r.Status, AppendStatus::Ok) << r.ErrorText;
    EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine1, kLine2}));
    EXPECT_EQ(Mode(LogPath()) & 0222, 0u);
    EXPECT_NE(Mode(LogPath()) & S_IRUSR, 0u);
    EXPECT_FALSE(fs::exists(OldPath()));
}

TEST_F(LogWriter, EmptyExistingLogCountsAsScrambled) {
    Write(LogPath(), "", 0444);
    ASSERT_EQ(Append(kLine1).Status, AppendStatus::Ok);
    EXPECT_EQ(Lines(Read(LogPath())), std::vector<std::string>{kLine1});
    EXPECT_FALSE(fs::exists(OldPath()));
}

// The old log is left writable by its owner, also when it was read-only; the new log takes the
// old mode without write bits.
TEST_F(LogWriter, UnscrambledLogMovesAsideAndNewLogTakesItsModeReadOnly) {
    const std::string plain = "01.02.03 plain text someone typed\r\nsecond line\r\n";
    const struct {
        mode_t Before, Old, New;
    } cases[] = {{0660, 0660, 0440}, {0440, 0640, 0440}, {0444, 0644, 0444}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before);
        fs::remove(OldPath());
        fs::remove(LogPath());
        Write(LogPath(), plain, c.Before);
        const AppendResult r = Append(kLine1);
        ASSERT_EQ(r.Status, AppendStatus::Ok) << r.ErrorText;
        EXPECT_EQ(Read(OldPath()), plain);
        EXPECT_EQ(Mode(OldPath()), c.Old);
        EXPECT_EQ(Lines(Read(LogPath())), std::vector<std::string>{kLine1});
        EXPECT_EQ(Mode(LogPath()), c.New);
    }
}

TEST_F(LogWriter, ExistingOldLogIsNeverOverwritten) {
    const std::string plain = "01.02.03 new plain log\r\n";
    Write(LogPath(), plain, 0644);
    Write(OldPath(), "the older log\r\n", 0444);
    const AppendResult r = Append(kLine1);
    EXPECT_EQ(r.Status, AppendStatus::IoError);
    EXPECT_NE(r.ErrorText.find("Oldkommaflink.log"), std::string::npos) << r.ErrorText;
    EXPECT_EQ(Read(OldPath()), "the older log\r\n");
    EXPECT_EQ(Read(LogPath()), plain);
}

TEST_F(LogWriter, MissingDirectoryGivesMessageAndCreatesNothing) {
    const std::string missing = Dir() + "fehlt/";
    const AppendResult r = AppendLogLine(missing, "kommaflink.log", kLine1);
    EXPECT_EQ(r.Status, AppendStatus::OpenFailed);
    EXPECT_EQ(r.ErrorText, "Fehler beim Schreiben der Logdatei!");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(LogWriter, SymbolicLinkIsNotFollowed) {
    Write(Dir() + "victim", "keep\n", 0644);
    fs::create_symlink(Dir() + "victim", LogPath());
    EXPECT_EQ(Append(kLine1).Status, AppendStatus::OpenFailed);
    EXPECT_EQ(Read(Dir() + "victim"), "keep\n");
    EXPECT_EQ(Mode(Dir() + "victim"), 0644u);
}

TEST_F(LogWriter, RunBelowMinimumLeavesFileUntouched) {
    ASSERT_EQ(Append(kLine1).Status, AppendStatus::Ok);
    const std::string before = Read(LogPath());
    const LogConfig config{"", Dir(), true, 10};
    LogRun run;
    run.CorrectCount = 6;
    run.WrongCount = 3;
    run.Caption = "Runden";
    EXPECT_FALSE(AppendRunIfDue(config, run, ":", ",").has_value());
    EXPECT_EQ(Read(LogPath()), before);

    run.WrongCount = 4;
    const auto r = AppendRunIfDue(config, run, ":", ",");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Status, AppendStatus::Ok);
    EXPECT_EQ(Lines(Read(LogPath())).size(), 2u);
}

// Root ignores permission bits; an ordinary user needs the write bit back for every append.
TEST_F(LogWriter, OrdinaryUserAppendsToOwnReadOnlyLogButNotToAnothers) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "already an ordinary user: the other tests cover this";
    }
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    Write(Dir() + "fremd.log", "", 0444); // belongs to root
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(2);
        }
        const bool own =
            Append(kLine1).Status == AppendStatus::Ok && Append(kLine2).Status == AppendStatus::Ok;
        const bool foreign = AppendLogLine(Dir(), "fremd.log", kLine1).Status == AppendStatus::OpenFailed;
        ::_exit(own && foreign ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine1, kLine2}));
    EXPECT_EQ(Mode(LogPath()) & 0222, 0u);
    EXPECT_EQ(Read(Dir() + "fremd.log"), "");
}

// A log shared through its mode (another user's, writable for all): the line goes in, but the
// write bits cannot be taken away by someone who does not own it. That is no failure.
TEST_F(LogWriter, WrittenLineIsNotReportedWhenReadOnlyCannotBeSet) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the append as another user";
    }
    constexpr uid_t kNobody = 65534;
    Write(LogPath(), ScrambleText(Utf8ToWindows1252(kLine1)) + "\r\n", 0666); // belongs to root
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(2);
        }
        ::_exit(Append(kLine2).Status == AppendStatus::Ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine1, kLine2}));
    EXPECT_EQ(Mode(LogPath()), 0666u);
}

// A full disk, made by a file size limit in a child process: the failing append is reported,
// cut back, and every earlier line stays whole.
TEST_F(LogWriter, FullDiskIsReportedAndLeavesNoTornLine) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Append(kLine2).Status, AppendStatus::Ok);
    }
    const auto sizeBefore = fs::file_size(LogPath());
    const size_t lineBytes = Utf8ToWindows1252(kLine1).size() + 2;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Room for one more line and half of the next.
        const rlimit limit{sizeBefore + lineBytes + lineBytes / 2, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const AppendResult first = Append(kLine1);
        const AppendResult second = Append(kLine1);
        const bool ok = first.Status == AppendStatus::Ok && second.Status == AppendStatus::IoError &&
                        !second.ErrorText.empty();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "first append should pass, second fail with an error text";
    EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine2, kLine2, kLine2, kLine1}));
    EXPECT_EQ(Mode(LogPath()) & 0222, 0u);
}

TEST_F(LogWriter, TwoProgramsAppendingAtOnceKeepEveryLineWhole) {
    constexpr int kPerProcess = 1000;
    std::vector<pid_t> children;
    for (const char* who : {"A", "B"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int i = 0; i < kPerProcess; ++i) {
                const std::string line = kLine1 + " " + who + std::to_string(i);
                failures += Append(line).Status == AppendStatus::Ok ? 0 : 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<std::string> lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 2u * kPerProcess);
    int next[2] = {0, 0};
    for (const std::string& line : lines) {
        ASSERT_EQ(line.rfind(kLine1 + " ", 0), 0u) << line;
        const std::string tag = line.substr(kLine1.size() + 1);
        const int who = tag[0] == 'A' ? 0 : 1;
        EXPECT_EQ(tag.substr(1), std::to_string(next[who])) << "lines of one program out of order";
        ++next[who];
    }
    EXPECT_EQ(next[0], kPerProcess);
    EXPECT_EQ(next[1], kPerProcess);
    EXPECT_EQ(Mode(LogPath()) & 0222, 0u);
}

} // namespace
