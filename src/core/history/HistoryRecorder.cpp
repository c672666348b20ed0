/*
 * Hands answers from the calling thread to one worker through a queue guarded by mutex_. Run
 * starts travel in the same queue as markers, so their order among the answers tells which run
 * each answer belongs to. The worker takes the whole queue at once and writes it with the mutex
 * released.
 */
#include "core/history/HistoryRecorder.h"

#include <utility>
#include <vector>

namespace kommaflink {

HistoryRecorder::HistoryRecorder(std::string path, std::chrono::milliseconds gap)
    : path_(std::move(path)), gap_(gap) {}

HistoryRecorder::~HistoryRecorder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker about to sleep cannot miss it. Work leaves its loop
        // only with an empty queue, so join waits for the last write.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HistoryRecorder::RunStarted() {
    if (path_.empty()) {
        return;
    }
    Enqueue({true, {}});
}

void HistoryRecorder::Answered(AnswerRecord answer) {
    if (path_.empty()) {
        return;
    }
    Enqueue({false, std::move(answer)});
}

void HistoryRecorder::Enqueue(Entry entry) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex_);
        // The worker starts with the first run: a start that records nothing makes no thread.
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { Work(); });
        }
        wasEmpty = queue_.empty();
        queue_.push_back(std::move(entry));
    }
    // A worker with answers waiting is already awake or waits for the gap to end.
    if (wasEmpty) {
        wake_.notify_one();
    }
}

void HistoryRecorder::Flush() {
    std::unique_lock lock(mutex_);
    ++flushing_;
    wake_.notify_all();
    // No thread means nothing was ever queued. busy_ covers a batch already taken from the queue
    // but not yet written.
    idle_.wait(lock, [this] { return worker_.get_id() == std::thread::id() || (queue_.empty() && !busy_); });
    --flushing_;
}

int64_t HistoryRecorder::Written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

int64_t HistoryRecorder::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void HistoryRecorder::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return; // stopping, and everything is written
        }
        // nextWrite_ starts at the clock's epoch, so the first batch is not held back. Answers
        // arriving during this wait join the batch.
        wake_.wait_until(lock, nextWrite_, [this] { return stopping_ || flushing_ > 0; });
        std::deque<Entry> batch;
        batch.swap(queue_);
        busy_ = true;
        // WriteBatch locks mutex_ itself at its end, so calling it with the lock held would
        // deadlock.
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        nextWrite_ = std::chrono::steady_clock::now() + gap_;
        busy_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

void HistoryRecorder::WriteBatch(std::deque<Entry>& batch) {
    // A file that could not be opened is tried again at the next run, not at every answer.
    int64_t written = 0;
    int64_t dropped = 0;
    std::vector<AnswerRecord> answers;
    const auto writeAnswers = [&] {
        if (answers.empty()) {
            return;
        }
        if (!history_ && !openFailed_) {
            history_ = AnswerHistory::Open(path_);
            openFailed_ = !history_;
        }
        const std::optional<int64_t> run = history_ ? history_->Append(run_, answers) : std::nullopt;
        if (run) {
            run_ = run;
            written += static_cast<int64_t>(answers.size());
        } else {
            dropped += static_cast<int64_t>(answers.size());
        }
        answers.clear();
    };
    for (Entry& entry : batch) {
        if (entry.NewRun) {
            // Answers before the marker belong to the old run and must go out before run_ is
            // cleared: start, A, B, start, C stores A and B under one number and C under the next.
            writeAnswers();
            run_.reset();
            openFailed_ = false;
        } else {
            answers.push_back(std::move(entry.Answer));
        }
    }
    writeAnswers();
    std::lock_guard lock(mutex_);
    written_ += written;
    dropped_ += dropped;
}

} // namespace kommaflink
