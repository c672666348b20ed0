#pragma once
// Writes the answers of the runs into the answer history on a thread of its own, so an answer never
// waits for the disk: the window's thread only puts a record into a queue. The file is opened on
// that thread when the first answer comes; when it cannot be opened or written, the answers are
// dropped and the run goes on as if there were no history. Each batch of waiting answers is one
// transaction, so a crash loses at most the answers still in the queue. A transaction syncs the disk
// several times, so after one the next waits a moment: answers given quicker than that (a benchmark,
// a child clicking through) share one, while an answer after a pause is written at once.

#include "core/history/AnswerHistory.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace kommaflink {

// Where a run reports its answers; the session knows nothing of files.
class AnswerSink {
public:
    virtual ~AnswerSink() = default;
    virtual void RunStarted() = 0;
    virtual void Answered(AnswerRecord answer) = 0;
};

class HistoryRecorder : public AnswerSink {
public:
    // path "" records nothing. gap: the least time from one transaction to the next.
    explicit HistoryRecorder(std::string path, std::chrono::milliseconds gap = std::chrono::seconds(1));
    // Writes what is still queued, then ends the thread.
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    void RunStarted() override;
    void Answered(AnswerRecord answer) override;

    // Writes every answer given so far (without waiting for the gap) and waits until it has been
    // written or dropped, so a reader of the file sees them.
    void Flush();

    const std::string& Path() const { return path_; }
    // Answers written and answers dropped so far.
    int64_t Written() const;
    int64_t Dropped() const;

private:
    struct Entry {
        bool NewRun = false;
        AnswerRecord Answer;
    };
    void Enqueue(Entry entry);
    void Work();
    void WriteBatch(std::deque<Entry>& batch);

    const std::string path_;
    const std::chrono::milliseconds gap_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Entry> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    int flushing_ = 0; // callers of Flush waiting
    std::chrono::steady_clock::time_point nextWrite_;
    int64_t written_ = 0;
    int64_t dropped_ = 0;
    // Worker thread only.
    std::optional<AnswerHistory> history_;
    bool openFailed_ = false;
    std::optional<int64_t> run_;
    std::thread worker_;
};

} // namespace kommaflink
