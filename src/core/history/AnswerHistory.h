#pragma once
// The answers of every run on this computer, per account, in an SQLite file of the user's data
// folder ($XDG_DATA_HOME/kommaflink/, the file readable by the account only). No names are
// stored. A run is written in one transaction, so a crash or a full disk leaves the file as it
// was before the run; the shared result log knows nothing of it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace kommaflink {

struct AnswerRecord {
    int64_t Time = 0; // seconds since 1970 (UTC)
    int32_t Kind = 0; // the drawn kind's code
    int32_t Level = 0;
    std::string Task;   // the task as shown
    std::string Answer; // as typed
    bool Right = false;
    int32_t ThinkMs = 0;
    std::vector<std::string> Patterns; // mistake pattern ids
};

struct PatternCount {
    std::string Id;
    int32_t Count = 0;
};

class AnswerHistory {
public:
    // Opens or creates the file (and its folder, mode 0700); the file gets mode 0600. Nothing when
    // it cannot be opened or is no history.
    static std::optional<AnswerHistory> Open(const std::string& path);

    AnswerHistory(AnswerHistory&&) noexcept = default;
    AnswerHistory& operator=(AnswerHistory&&) noexcept = default;
    ~AnswerHistory();

    // Appends the answers of one run in one transaction; false (and nothing written) on failure.
    bool AppendRun(const std::vector<AnswerRecord>& answers);

    // Appends answers to a run already written (run), or to a new run (none), in one transaction;
    // the run's number, or nothing (and nothing written) on failure. For a run written answer by answer.
    std::optional<int64_t> Append(std::optional<int64_t> run, const std::vector<AnswerRecord>& answers);

    // Every answer from the time on, oldest first.
    std::vector<AnswerRecord> AnswersSince(int64_t time) const;

    // How often each pattern was seen in wrong answers from the time on, most frequent first
    // (ties by id).
    std::vector<PatternCount> PatternCountsSince(int64_t time) const;

private:
    explicit AnswerHistory(sqlite3* db);
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

// $XDG_DATA_HOME/kommaflink/history.sqlite, with ~/.local/share when XDG_DATA_HOME is not set; ""
// when neither is known.
std::string DefaultHistoryPath();

} // namespace kommaflink
