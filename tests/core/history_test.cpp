// The answer history: what a run writes comes back, the file is the account's only, and neither a
// crash inside a run nor a full disk leaves a broken file or half a run.

#include "core/history/AnswerHistory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kommaflink {
namespace {

namespace fs = std::filesystem;

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/kommaflink-history-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        path_ = folder_ + "/data/kommaflink/history.sqlite";
    }
    void TearDown() override { fs::remove_all(folder_); }

    static AnswerRecord Record(int64_t time, const std::string& answer, std::vector<std::string> patterns) {
        return {time, 101, 2, "5,4 + 6,13 = ", answer, patterns.empty(), 1500, std::move(patterns)};
    }

    // SQLite's own check of the file: "ok" for an intact one.
    std::string IntegrityCheck() const {
        sqlite3* db = nullptr;
        std::string result = "cannot open";
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
            if (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
                result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return result;
    }

    std::string folder_;
    std::string path_;
};

TEST_F(HistoryTest, RunsComeBackAndTheFileIsPrivate) {
    auto history = AnswerHistory::Open(path_);
    ASSERT_TRUE(history);
    ASSERT_TRUE(history->AppendRun({Record(100, "11,17", {"comma-separates"}), Record(110, "11,53", {})}));
    ASSERT_TRUE(history->AppendRun({Record(200, "1,59", {"places-misaligned"}),
                                    Record(210, "0,6", {"comma-separates", "comma-misplaced"}),
                                    Record(220, "12,17", {"comma-separates"})}));

    const auto all = history->AnswersSince(0);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].Answer, "11,17");
    EXPECT_EQ(all[0].Task, "5,4 + 6,13 = ");
    EXPECT_EQ(all[0].ThinkMs, 1500);
    EXPECT_FALSE(all[0].Right);
    EXPECT_TRUE(all[1].Right);
    EXPECT_EQ(all[3].Patterns, (std::vector<std::string>{"comma-separates", "comma-misplaced"}));
    EXPECT_EQ(history->AnswersSince(200).size(), 3u);

    const auto counts = history->PatternCountsSince(150);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].Id, "comma-separates");
    EXPECT_EQ(counts[0].Count, 2);

    struct stat file {};
    struct stat dir {};
    ASSERT_EQ(stat(path_.c_str(), &file), 0);
    ASSERT_EQ(stat(fs::path(path_).parent_path().c_str(), &dir), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.st_mode & 0777, 0700u);

    // Opened again, the same answers are there.
    history.reset();
    EXPECT_EQ(AnswerHistory::Open(path_)->AnswersSince(0).size(), 5u);
}

TEST_F(HistoryTest, NoFileWhereNoneCanBe) {
    EXPECT_FALSE(AnswerHistory::Open(""));
    EXPECT_FALSE(AnswerHistory::Open("/proc/kommaflink/history.sqlite"));
    // A file that is no SQLite database is not taken for a history.
    fs::create_directories(fs::path(path_).parent_path());
    FILE* f = fopen(path_.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("no database, just text that is long enough to be read as a header by SQLite .....\n", f);
    fclose(f);
    EXPECT_FALSE(AnswerHistory::Open(path_));
}

// A process that dies inside a run's transaction, after SQLite has already written pages of it into
// the file: the next opening rolls the run back from the journal.
TEST_F(HistoryTest, CrashInsideARunLeavesTheRunsBefore) {
    ASSERT_TRUE(AnswerHistory::Open(path_)->AppendRun({Record(100, "11,17", {"comma-separates"})}));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < 2000; ++i) {
            sqlite3_exec(
                db,
                "INSERT INTO answers(run, time, kind, level, task, answer, right, think_ms, patterns)"
                " VALUES(2, 300, 101, 1, 'a long task text to fill pages', '1', 0, 1, 'carry-dropped')",
                nullptr, nullptr, nullptr);
        }
        _exit(0); // no COMMIT: the crash
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::exists(path_ + "-journal")); // the crash left a hot journal behind

    auto history = AnswerHistory::Open(path_);
    ASSERT_TRUE(history);
    const auto answers = history->AnswersSince(0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Answer, "11,17");
    EXPECT_EQ(IntegrityCheck(), "ok");
    EXPECT_TRUE(history->AppendRun({Record(400, "2,1", {"carry-dropped"})}));
}

// A disk that fills up in the middle of a run (the file may not grow): the run is refused as a
// whole, the file stays intact, and later runs are written again.
TEST_F(HistoryTest, FullDiskRefusesTheWholeRun) {
    ASSERT_TRUE(AnswerHistory::Open(path_)->AppendRun({Record(100, "11,17", {"comma-separates"})}));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN); // writes beyond the limit fail with EFBIG instead
        auto history = AnswerHistory::Open(path_);
        const rlimit limit{static_cast<rlim_t>(fs::file_size(path_) + 4096),
                           static_cast<rlim_t>(fs::file_size(path_) + 4096)};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<AnswerRecord> run;
        for (int i = 0; i < 3000; ++i) {
            run.push_back(Record(300 + i, "a long answer " + std::to_string(i), {"comma-misplaced"}));
        }
        _exit(history && !history->AppendRun(run) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run was not refused";

    auto history = AnswerHistory::Open(path_);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->AnswersSince(0).size(), 1u);
    EXPECT_EQ(IntegrityCheck(), "ok");
    EXPECT_TRUE(history->AppendRun({Record(400, "2,1", {"carry-dropped"})}));
    EXPECT_EQ(history->AnswersSince(0).size(), 2u);
}

TEST(HistoryPathTest, InTheUsersDataFolder) {
    const char* data = getenv("XDG_DATA_HOME");
    const std::string saved = data != nullptr ? data : "";
    const char* home = getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("XDG_DATA_HOME", "/home/kind/.daten", 1);
    EXPECT_EQ(DefaultHistoryPath(), "/home/kind/.daten/kommaflink/history.sqlite");
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/kind", 1);
    EXPECT_EQ(DefaultHistoryPath(), "/home/kind/.local/share/kommaflink/history.sqlite");
    setenv("HOME", savedHome.c_str(), 1);
    if (data != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
} // namespace kommaflink
