#pragma once
// The log lines of this account that could not be written yet (the log locked, the disk full,
// the folder missing): kept in a private file under $XDG_STATE_HOME/kommaflink/ (default
// ~/.local/state/kommaflink/), one per log, and written in front of the next line that gets in.
//
// Exactly once, also when the program is killed in between: before the kept lines go out, a
// record says where in which log they go; the next delivery finds the record and compares the
// log's bytes there with the kept lines, so lines already written are not written again.

#include "core/platform/LogFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kommaflink {

// The private file for the log at logPath, without its ending; "" when the account has no
// state folder (no HOME) or it cannot be made.
std::string PendingBaseFor(const std::string& logPath);

class PendingLines {
public:
    // base from PendingBaseFor; "" keeps nothing.
    explicit PendingLines(std::string base);
    PendingLines(const PendingLines&) = delete;
    PendingLines& operator=(const PendingLines&) = delete;

    // With the log open and locked for writing: the kept lines (scrambled, each with CR LF) that
    // are not in the log yet, oldest first; notes that they are about to go in at the log's end.
    // Holds this account's lock on the kept lines until Written or NotWritten.
    std::string Take(const LogFile& log, const FileStatus& logStatus);
    // What Take gave is in the log now.
    void Written();
    // What Take gave is not in the log.
    void NotWritten();
    // Keeps data (scrambled lines with CR LF) behind the lines kept so far; false when it cannot.
    bool Keep(std::string_view data);

private:
    bool LockStore();
    void Release();
    // How many leading bytes of kept are in the log already, by the record of an earlier delivery.
    uint64_t AlreadyWritten(const LogFile& log, const FileStatus& logStatus, std::string_view kept) const;

    std::string base_;
    LogFile lock_; // open and locked while a delivery runs
    bool taken_ = false;
};

} // namespace kommaflink
