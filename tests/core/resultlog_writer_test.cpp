// Appending to the result log: read-only between writes, moving an unscrambled log aside,
// failures reported and never leaving a torn line, two programs appending at once.

#include "core/number/Windows1252.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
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
        // The lines kept for later go to a store of the test's own.
        state_ = dir_.string() + "-state";
        fs::remove_all(state_);
        ::setenv("XDG_STATE_HOME", state_.c_str(), 1);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        fs::remove_all(state_);
    }

    // The files of the store of kept lines (the lock file does not count).
    std::vector<std::string> Kept() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(state_ + "/kommaflink", ec)) {
            if (entry.path().extension() != ".lock") {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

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
    std::string state_;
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

// An old log that exists already is kept: the next unscrambled log goes aside under a free name.
TEST_F(LogWriter, UnscrambledLogMovesAsideUnderAFreeName) {
    Write(OldPath(), "the older log\r\n", 0444);
    for (const char* name : {"Oldkommaflink-2.log", "Oldkommaflink-3.log"}) {
        const std::string plain = std::string("01.02.03 plain log for ") + name + "\r\n";
        fs::remove(LogPath());
        Write(LogPath(), plain, 0644);
        const AppendResult r = Append(kLine1);
        ASSERT_EQ(r.Status, AppendStatus::Ok) << r.ErrorText;
        EXPECT_EQ(Read(Dir() + name), plain);
        EXPECT_EQ(Lines(Read(LogPath())), std::vector<std::string>{kLine1});
    }
    EXPECT_EQ(Read(OldPath()), "the older log\r\n");
}

TEST_F(LogWriter, MissingDirectoryGivesMessageAndCreatesNothing) {
    const std::string missing = Dir() + "fehlt/";
    const AppendResult r = AppendLogLine(missing, "kommaflink.log", kLine1);
    EXPECT_EQ(r.Status, AppendStatus::OpenFailed);
    EXPECT_EQ(FailureMessage(r), "Fehler beim Schreiben der Logdatei!\nDas Ergebnis ist aufbewahrt und wird "
                                 "beim nächsten Eintrag in die Logdatei geschrieben.");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(dir_));
}

// Whatever keeps the line out of the log, it is kept and written, in order and once, in front
// of the next line that gets in.
TEST_F(LogWriter, FailedLineIsKeptAndWrittenFirstByTheNextAppend) {
    const struct {
        const char* Name;
        std::function<void(const std::string&)> Block;
    } cases[] = {
        {"folder missing", [](const std::string& dir) { fs::remove_all(dir); }},
        {"symbolic link",
         [](const std::string& dir) { fs::create_symlink(dir + "elsewhere", dir + "kommaflink.log"); }},
        {"FIFO", [](const std::string& dir) { ::mkfifo((dir + "kommaflink.log").c_str(), 0600); }},
        {"directory", [](const std::string& dir) { fs::create_directory(dir + "kommaflink.log"); }},
        {"second name",
         [](const std::string& dir) {
             std::ofstream(dir + "diary") << "";
             fs::create_hard_link(dir + "diary", dir + "kommaflink.log");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.Block(Dir());
        for (const std::string& line : {kLine1, kLine2}) {
            const AppendResult r = Append(line);
            EXPECT_NE(r.Status, AppendStatus::Ok);
            EXPECT_TRUE(r.Kept);
        }
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_EQ(Append(kLine1 + " danach").Status, AppendStatus::Ok);
        EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine1, kLine2, kLine1 + " danach"}));
        EXPECT_TRUE(Kept().empty());
        ASSERT_EQ(Append(kLine2).Status, AppendStatus::Ok);
        EXPECT_EQ(Lines(Read(LogPath())).size(), 4u) << "kept lines written twice";
    }
}

// A reader of another account holding a lock on the log: the run's end waits a few seconds at
// most, says so and keeps the line; it arrives with the next run once the lock is gone.
TEST_F(LogWriter, HeldLockDelaysTheLineButNeverBlocksForGood) {
    ASSERT_EQ(Append(kLine1).Status, AppendStatus::Ok);
    const int reader = ::open(LogPath().c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    // An open-file-description lock conflicts with this process's own record locks.
    ASSERT_EQ(::fcntl(reader, F_OFD_SETLK, &shared), 0);
    const AppendResult r = Append(kLine2);
    EXPECT_EQ(r.Status, AppendStatus::IoError);
    EXPECT_NE(r.ErrorText.find("gesperrt"), std::string::npos) << r.ErrorText;
    EXPECT_TRUE(r.Kept);
    EXPECT_EQ(Lines(Read(LogPath())), std::vector<std::string>{kLine1});
    ::close(reader);
    ASSERT_EQ(Append(kLine1).Status, AppendStatus::Ok);
    EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine1, kLine2, kLine1}));
}

// A hard link makes any file of the account look like the log (where protected_hardlinks is
// off): it is refused and neither its content nor its bits change.
TEST_F(LogWriter, LogWithASecondNameIsRefusedAndLeftAlone) {
    Write(Dir() + "tagebuch.txt", "geheim\n", 0600);
    fs::create_hard_link(Dir() + "tagebuch.txt", LogPath());
    EXPECT_EQ(Append(kLine1).Status, AppendStatus::OpenFailed);
    EXPECT_EQ(Read(Dir() + "tagebuch.txt"), "geheim\n");
    EXPECT_EQ(Mode(Dir() + "tagebuch.txt"), 0600u);
}

TEST_F(LogWriter, SymbolicLinkIsNotFollowed) {
    Write(Dir() + "victim", "keep\n", 0644);
    fs::create_symlink(Dir() + "victim", LogPath());
    EXPECT_EQ(Append(kLine1).Status, AppendStatus::OpenFailed);
    EXPECT_EQ(Read(Dir() + "victim"), "keep\n");
    EXPECT_EQ(Mode(Dir() + "victim"), 0644u);
}

// Whether a run is logged is the session's decision; AppendRun writes the run's line after the others.
TEST_F(LogWriter, RunAppendsItsLineToTheConfiguredLog) {
    ASSERT_EQ(Append(kLine1).Status, AppendStatus::Ok);
    const LogConfig config{"", Dir(), true, 10};
    LogRun run;
    run.CorrectCount = 6;
    run.WrongCount = 4;
    run.Caption = "Runden";
    EXPECT_EQ(AppendRun(config, run, ":", ",").Status, AppendStatus::Ok);
    const std::vector<std::string> lines = Lines(Read(LogPath()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], FormatLogLine(run, ":", ","));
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

// Root may change any file's bits, but a log of another account keeps the bits its owner gave it.
TEST_F(LogWriter, BitsOfAnotherAccountsLogAreLeftAlone) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to write another account's log";
    }
    Write(LogPath(), ScrambleText(Utf8ToWindows1252(kLine1)) + "\r\n", 0464);
    ASSERT_EQ(::chown(LogPath().c_str(), 65534, 65534), 0);
    ASSERT_EQ(Append(kLine2).Status, AppendStatus::Ok);
    EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine1, kLine2}));
    EXPECT_EQ(Mode(LogPath()), 0464u);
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
                        second.ErrorText.find("Die Datei ist zu groß") != std::string::npos && second.Kept;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "first append should pass, second fail in German and keep the line";
    EXPECT_EQ(Lines(Read(LogPath())), (std::vector<std::string>{kLine2, kLine2, kLine2, kLine1}));
    EXPECT_EQ(Mode(LogPath()) & 0222, 0u);
    // Room again: the kept line comes first.
    ASSERT_EQ(Append(kLine2).Status, AppendStatus::Ok);
    EXPECT_EQ(Lines(Read(LogPath())),
              (std::vector<std::string>{kLine2, kLine2, kLine2, kLine1, kLine1, kLine2}));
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
