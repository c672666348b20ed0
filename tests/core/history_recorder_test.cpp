// The recorder writes answers on its own thread: every answer arrives, runs stay apart, and a file
// that cannot be opened costs the run nothing.

#include "core/history/HistoryRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace kommaflink {
namespace {

namespace fs = std::filesystem;

// Answers are handed to a recorder that stores them from its own thread, and the tests then read
// the SQLite file back to see what arrived. Each test works in a fresh temporary folder that is
// removed afterwards. The counters are compared only after Flush, and the file is reopened only
// after the recorder's scope has closed, because until then answers may still be queued. Run
// numbers are read with plain SQL, next to the records that AnswerHistory returns.
class HistoryRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/kommaflink-recorder-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    static AnswerRecord Answer(int64_t time, std::string answer) {
        return {time, 101, 1, "5,4 + 6,13 = __", std::move(answer), false, 900, {"comma-separates"}};
    }

    // The run number of every row, in order.
    std::vector<int64_t> Runs(const std::string& path) const {
        std::vector<int64_t> runs;
        sqlite3* db = nullptr;
        // Opening read-only never creates a file. If the open or the query fails, the statement
        // stays null, the loop is skipped and the empty result fails the caller's size check.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT run FROM answers ORDER BY id", -1, &s, nullptr);
        while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
            runs.push_back(sqlite3_column_int64(s, 0));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return runs;
    }

    std::string folder_;
};

TEST_F(HistoryRecorderTest, EveryAnswerArrivesInItsRun) {
    // The folders data/kommaflink do not exist yet, so this also shows that they get created on
    // the way.
    const std::string path = folder_ + "/data/kommaflink/history.sqlite";
    {
        HistoryRecorder recorder(path);
        recorder.RunStarted();
        for (int i = 0; i < 30; ++i) {
            recorder.Answered(Answer(100 + i, std::to_string(i)));
        }
        // Waits until the queue has been worked off; without it the count on the next line would
        // race with the writing thread.
        recorder.Flush();
        EXPECT_EQ(recorder.Written(), 30);
        recorder.RunStarted();
        recorder.Answered(Answer(200, "a"));
        recorder.RunStarted(); // a run without answers leaves no trace
        recorder.RunStarted();
        recorder.Answered(Answer(300, "b"));
        recorder.Answered(Answer(301, "c"));
    } // the destructor writes what is still queued

    auto history = AnswerHistory::Open(path);
    ASSERT_TRUE(history);
    const std::vector<AnswerRecord> answers = history->AnswersSince(0);
    // 30 answers from the first run, 1 from the second and 2 from the last make 33. The check is
    // fatal because the indexes below rely on it.
    ASSERT_EQ(answers.size(), 33U);
    EXPECT_EQ(answers[0].Answer, "0");
    EXPECT_EQ(answers[29].Answer, "29");
    EXPECT_EQ(answers[32].Patterns, std::vector<std::string>{"comma-separates"});
    const std::vector<int64_t> runs = Runs(path);
    ASSERT_EQ(runs.size(), 33U);
    // A set drops duplicates, so size 1 means that the first 30 rows share one run number.
    EXPECT_EQ(std::set<int64_t>(runs.begin(), runs.begin() + 30).size(), 1U);
    // Rows 29, 30 and 31 are the last of the first run, the only one of the second and the first
    // of the third, so the number has to rise twice.
    EXPECT_LT(runs[29], runs[30]);
    EXPECT_LT(runs[30], runs[31]);
    EXPECT_EQ(runs[31], runs[32]);
}

TEST_F(HistoryRecorderTest, FlushAndTheEndDoNotWaitForTheGapBetweenTransactions) {
    const std::string path = folder_ + "/history.sqlite";
    {
        // With a gap of an hour, a Flush or destructor that waited for it would visibly hang the
        // test.
        HistoryRecorder recorder(path, std::chrono::hours(1));
        recorder.RunStarted();
        recorder.Answered(Answer(100, "1"));
        recorder.Flush();
        recorder.Answered(Answer(101, "2")); // within the hour after the first transaction
        recorder.Answered(Answer(102, "3"));
        recorder.Flush();
        EXPECT_EQ(recorder.Written(), 3);
        recorder.Answered(Answer(103, "4"));
    }
    auto history = AnswerHistory::Open(path);
    ASSERT_TRUE(history);
    // Three answers were flushed, and the fourth was left for the destructor to write.
    EXPECT_EQ(history->AnswersSince(0).size(), 4U);
}

TEST_F(HistoryRecorderTest, AFileThatCannotBeOpenedDropsTheAnswersAndNothingElse) {
    // A plain file where the folder should be.
    std::ofstream(folder_ + "/kommaflink") << "no folder";
    HistoryRecorder recorder(folder_ + "/kommaflink/history.sqlite");
    recorder.RunStarted();
    recorder.Answered(Answer(100, "1"));
    recorder.Answered(Answer(101, "2"));
    // Flush has to return here too, although nothing can be written; both answers then count as
    // dropped.
    recorder.Flush();
    EXPECT_EQ(recorder.Written(), 0);
    EXPECT_EQ(recorder.Dropped(), 2);
    EXPECT_FALSE(fs::exists(folder_ + "/kommaflink/history.sqlite"));
}

TEST_F(HistoryRecorderTest, NoPathRecordsNothing) {
    HistoryRecorder recorder("");
    recorder.RunStarted();
    recorder.Answered(Answer(100, "1"));
    recorder.Flush(); // returns at once: there is no thread to wait for
    // Without a path the answer counts as neither written nor dropped, unlike with a file that
    // fails to open.
    EXPECT_EQ(recorder.Written() + recorder.Dropped(), 0);
}

} // namespace
} // namespace kommaflink
