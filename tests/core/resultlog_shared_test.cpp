// The result log in a folder shared by several accounts: who may append, the bits it keeps,
// many writers of different uids under load while the viewer reads, and a writer killed while
// it holds the lock. Runs as root (setresuid in forked children); skipped otherwise.

#include "core/number/Windows1252.h"
#include "core/platform/LogFile.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogReport.h"
#include "core/resultlog/LogWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <map>
#include <poll.h>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kommaflink;

namespace {

constexpr gid_t kClassGroup = 61000; // the group of the shared folder
constexpr gid_t kOtherGroup = 61001; // a group the folder does not have
constexpr uid_t kChildA = 61101;
constexpr uid_t kChildB = 61102;
constexpr uid_t kChildC = 61103;

const std::string kLine = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  "
                          "einfache Plus-Aufgaben - gestartet im Anfänger-Level";

// Runs body in a forked child as uid with primary group gid and the given supplementary
// groups, umask 002 as on a school's computers; returns the child's exit code (-signal when killed).
template <typename Body> int RunAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::umask(002);
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0) {
            ::_exit(90);
        }
        ::_exit(body());
    }
    return child;
}

int Wait(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return -1000;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class SharedLog : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root: the children switch to other uids with setresuid";
        }
        dir_ = fs::temp_directory_path() / ("kommaflink-shared-test-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        MakeFolder(kClassGroup, 02775);
    }
    void TearDown() override {
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    void MakeFolder(gid_t group, mode_t mode) {
        ASSERT_EQ(::chown(dir_.c_str(), 0, group), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), mode), 0);
    }
    std::string Dir() const { return dir_.string() + "/"; }
    std::string LogPath() const { return Dir() + std::string(kLogFileName); }
    struct stat Stat() const {
        struct stat st {};
        EXPECT_EQ(::stat(LogPath().c_str(), &st), 0);
        return st;
    }
    std::string Content() const {
        std::ifstream in(LogPath(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every line unscrambled; a missing final CR LF fails.
    std::vector<std::string> Lines() const {
        const std::string raw = Content();
        EXPECT_TRUE(raw.empty() || raw.ends_with("\r\n")) << "last line is torn";
        std::vector<std::string> lines;
        for (const std::string_view line : SplitLines(raw)) {
            lines.push_back(Windows1252ToUtf8(ScrambleText(line)));
        }
        return lines;
    }
    int Append(const std::string& line) const {
        return AppendLogLine(Dir(), std::string(kLogFileName), line).Status == AppendStatus::Ok ? 0 : 1;
    }

    fs::path dir_;
};

// A line the program writes: the fixed columns, then a caption; "N ok" etc. as composed.
bool IsValidLayout(const std::string& line) {
    if (line.size() < 53) {
        return false;
    }
    const std::string head = line.substr(0, 52);
    return head[2] == '.' && head[5] == '.' && head[8] == ' ' && head.substr(20, 5) == " ok  " &&
           head.substr(27, 9) == " falsch  " && head.substr(39, 2) == "% " && head.substr(46, 6) == " sec  ";
}

// True when process pid has path open.
bool HasOpen(pid_t pid, const std::string& path) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        if (fs::read_symlink(fd.path(), ec) == path) {
            return true;
        }
    }
    return false;
}

std::string RunLine(char writer, int n) {
    return kLine + " " + writer + std::to_string(n);
}

// Who may append to a log in a shared folder, and which bits it keeps between writes.
TEST_F(SharedLog, EveryAccountOfTheGroupAppendsAndTheLogStaysReadOnlyForItsOwner) {
    struct Case {
        uid_t uid;
        gid_t primary;
        std::vector<gid_t> groups;
        bool appends;
    } const cases[] = {
        {kChildA, kOtherGroup, {kClassGroup}, true}, // creates the log: it gets the folder's group
        {kChildB, kChildB, {kClassGroup}, true},     // cannot change the bits but can write
        {kChildA, kOtherGroup, {kClassGroup}, true}, // the owner gives itself the write bit back
        {kChildC, kChildC, {}, false},               // not in the group
    };
    size_t expected = 0;
    for (const Case& c : cases) {
        const int rc = Wait(RunAs(c.uid, c.primary, c.groups, [&] { return Append(kLine); }));
        EXPECT_EQ(rc, c.appends ? 0 : 1) << "uid " << c.uid;
        expected += c.appends ? 1 : 0;
        const struct stat st = Stat();
        EXPECT_EQ(st.st_uid, kChildA);
        EXPECT_EQ(st.st_gid, kClassGroup);
        EXPECT_EQ(st.st_mode & 07777, 0460u) << "owner read-only, group read and write, others nothing";
    }
    EXPECT_EQ(Lines(), std::vector<std::string>(expected, kLine));
}

// Without set-group-ID the file would get the writer's primary group: the writer hands it to
// the folder's group. A private folder keeps the log read-only for everyone.
TEST_F(SharedLog, FolderDecidesGroupAndWriteBits) {
    struct Case {
        mode_t folderMode;
        uid_t folderOwner;
        std::vector<gid_t> writerGroups;
        gid_t fileGroup;
        mode_t fileMode;
    } const cases[] = {
        {0775, 0, {kClassGroup}, kClassGroup, 0460},       // shared without set-group-ID
        {0777, 0, {}, kOtherGroup, 0444},                  // writer not in the folder's group: private file
        {0755, kChildA, {kClassGroup}, kOtherGroup, 0444}, // private folder: strict as before
    };
    for (const Case& c : cases) {
        fs::remove(LogPath());
        ASSERT_EQ(::chown(dir_.c_str(), c.folderOwner, kClassGroup), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), c.folderMode), 0);
        const int rc = Wait(RunAs(kChildA, kOtherGroup, c.writerGroups, [&] { return Append(kLine); }));
        ASSERT_EQ(rc, 0) << "folder mode " << std::oct << c.folderMode;
        const struct stat st = Stat();
        EXPECT_EQ(st.st_gid, c.fileGroup) << "folder mode " << std::oct << c.folderMode;
        EXPECT_EQ(st.st_mode & 07777, c.fileMode) << "folder mode " << std::oct << c.folderMode;
    }
}

// A log written while the folder was private (read-only, the owner's group): the owner's next
// run hands it to the folder's group, and from then on the others append too.
TEST_F(SharedLog, PrivateLogJoinsTheGroupWithItsOwnersNextRun) {
    const auto appendAs = [&](uid_t uid, const std::string& line) {
        return Wait(RunAs(uid, uid, {kClassGroup}, [&] { return Append(line); }));
    };
    ASSERT_EQ(::chmod(dir_.c_str(), 02755), 0);
    ASSERT_EQ(::chown(dir_.c_str(), kChildA, kClassGroup), 0);
    ASSERT_EQ(appendAs(kChildA, RunLine('A', 0)), 0);
    EXPECT_EQ(Stat().st_mode & 07777, 0444u);
    EXPECT_EQ(appendAs(kChildB, RunLine('B', 0)), 1) << "private log: only its owner appends";

    ASSERT_EQ(::chmod(dir_.c_str(), 02775), 0);
    ASSERT_EQ(::chown(LogPath().c_str(), kChildA, kChildA), 0);
    ASSERT_EQ(appendAs(kChildA, RunLine('A', 1)), 0);
    EXPECT_EQ(Stat().st_gid, kClassGroup);
    EXPECT_EQ(Stat().st_mode & 07777, 0460u);
    EXPECT_EQ(appendAs(kChildB, RunLine('B', 1)), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{RunLine('A', 0), RunLine('A', 1), RunLine('B', 1)}));

    // The folder read-only for a while (0555): the owner's run there leaves the log shared.
    ASSERT_EQ(::chmod(dir_.c_str(), 02555), 0);
    ASSERT_EQ(appendAs(kChildA, RunLine('A', 2)), 0);
    EXPECT_EQ(Stat().st_mode & 07777, 0460u);
    ASSERT_EQ(::chmod(dir_.c_str(), 02775), 0);
    EXPECT_EQ(appendAs(kChildB, RunLine('B', 2)), 0) << "the group is locked out after a read-only spell";
}

// Four writers of three uids append 250 runs each while a fifth process reads the log as the
// viewer does. Every run arrives exactly once, whole, and the viewer's text lists it.
TEST_F(SharedLog, FourWritersOfThreeAccountsUnderLoad) {
    constexpr int kPerWriter = 250;
    struct Writer {
        char tag;
        uid_t uid;
    } const writers[] = {{'A', kChildA}, {'B', kChildB}, {'C', kChildC}, {'D', kChildA}};

    int stopPipe[2];
    ASSERT_EQ(::pipe(stopPipe), 0);
    const pid_t reader = RunAs(61104, 61104, {kClassGroup}, [&] { // the teacher
        ::close(stopPipe[1]);
        int snapshots = 0;
        for (;;) {
            const FileReadResult read = ReadRegularFile(LogPath(), size_t{1} << 30);
            if (read.Status == FileReadStatus::Error) {
                return 3;
            }
            // A line being written may be seen in part; every whole line must be valid.
            std::string_view raw = read.Bytes;
            raw = raw.substr(0, raw.rfind("\r\n") == std::string_view::npos ? 0 : raw.rfind("\r\n") + 2);
            for (const std::string& line : UnscrambleLogLines(raw)) {
                if (!IsValidLayout(Windows1252ToUtf8(line))) {
                    return 4;
                }
            }
            FormatLogView(raw, RankByFoldedBytes);
            ++snapshots;
            pollfd done{stopPipe[0], POLLIN, 0};
            if (::poll(&done, 1, 0) == 1) {
                return snapshots > 0 ? 0 : 5;
            }
        }
    });
    ::close(stopPipe[0]);

    std::vector<pid_t> children;
    for (const Writer& w : writers) {
        children.push_back(RunAs(w.uid, w.uid, {kClassGroup}, [&] {
            int failures = 0;
            for (int i = 0; i < kPerWriter; ++i) {
                failures += Append(RunLine(w.tag, i));
            }
            return failures == 0 ? 0 : 1;
        }));
    }
    for (const pid_t child : children) {
        EXPECT_EQ(Wait(child), 0) << "a writer lost a line";
    }
    ::close(stopPipe[1]);
    EXPECT_EQ(Wait(reader), 0) << "the reader saw a line that is not whole";

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u * kPerWriter);
    std::map<char, int> next;
    for (const std::string& line : lines) {
        ASSERT_TRUE(IsValidLayout(line)) << line;
        ASSERT_EQ(line.rfind(kLine + " ", 0), 0u) << line;
        const std::string tag = line.substr(kLine.size() + 1);
        EXPECT_EQ(tag.substr(1), std::to_string(next[tag[0]])) << "a line lost, doubled or out of order";
        ++next[tag[0]];
    }
    // The viewer's text: every run once, recognised by the tag after its caption.
    std::multiset<std::string> shown;
    const std::string view = FormatLogView(Content(), RankByFoldedBytes);
    const std::string caption = "Anfänger-Level ";
    for (size_t at = view.find(caption); at != std::string::npos; at = view.find(caption, at + 1)) {
        const size_t end = view.find('\n', at);
        shown.insert(
            view.substr(at + caption.size(), end == std::string::npos ? end : end - at - caption.size()));
    }
    std::multiset<std::string> expected;
    for (const Writer& w : writers) {
        EXPECT_EQ(next[w.tag], kPerWriter);
        for (int i = 0; i < kPerWriter; ++i) {
            expected.insert(w.tag + std::to_string(i));
        }
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Stat().st_gid, kClassGroup);
}

// A writer that is killed after taking the lock (and giving itself the write bit back) loses
// only its own line: the lock dies with it, the waiting writer goes on, the file stays whole.
TEST_F(SharedLog, WriterKilledWhileHoldingTheLockLosesOnlyItsOwnLine) {
    ASSERT_EQ(Wait(RunAs(kChildA, kChildA, {kClassGroup}, [&] { return Append(RunLine('A', 0)); })), 0);

    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t victim = RunAs(kChildA, kChildA, {kClassGroup}, [&] {
        ::close(locked[0]);
        const FileStatus before = [&] {
            FileStatus st;
            StatPath(LogPath(), st);
            return st;
        }();
        LogFile probe;
        probe.OpenForReading(LogPath());
        probe.SetPermissions(before.Permissions | kOwnerWriteBit);
        probe.Close();
        LogFile log;
        if (log.OpenForAppending(LogPath()) != 0 || log.LockExclusive(0) != 0) {
            return 1;
        }
        const char ready = 'x';
        if (::write(locked[1], &ready, 1) != 1) {
            return 2;
        }
        ::pause(); // killed here, between the lock and the write
        return 3;
    });
    ::close(locked[1]);
    char ready = 0;
    ASSERT_EQ(::read(locked[0], &ready, 1), 1) << "the victim never held the lock";
    ::close(locked[0]);
    const pid_t next = RunAs(kChildB, kChildB, {kClassGroup}, [&] { return Append(RunLine('B', 0)); });
    // The next writer must have the log open (it is asking for the lock); only then is the victim killed.
    bool waits = false;
    for (int i = 0; i < 20000 && !waits; ++i) {
        waits = HasOpen(next, LogPath());
        ::usleep(100);
    }
    EXPECT_TRUE(waits) << "the next writer did not open the log";
    EXPECT_EQ(Lines(), std::vector<std::string>{RunLine('A', 0)}) << "written past the lock";
    ::kill(victim, SIGKILL);
    EXPECT_EQ(Wait(victim), -SIGKILL);
    EXPECT_EQ(Wait(next), 0);

    EXPECT_EQ(Lines(), (std::vector<std::string>{RunLine('A', 0), RunLine('B', 0)}));
    // The victim left its owner write bit on; its owner's next run seals the log again.
    ASSERT_EQ(Wait(RunAs(kChildA, kChildA, {kClassGroup}, [&] { return Append(RunLine('A', 1)); })), 0);
    EXPECT_EQ(Stat().st_mode & 07777, 0460u);
    EXPECT_EQ(Lines().size(), 3u);
}

} // namespace
