#pragma once
// Appending a run's line to the result log. Safe against other programs, on this or another
// computer, appending to the same log at the same time: the whole append runs under an
// exclusive POSIX record lock on the file and the line goes out in one write call.

#include "core/resultlog/Config.h"
#include "core/resultlog/LogLine.h"

#include <string>
#include <string_view>

namespace kommaflink {

inline constexpr std::string_view kLogWriteFailedMessage = "Fehler beim Schreiben der Logdatei!";
// The second sentence below a failure's message when the line was kept for later.
inline constexpr std::string_view kLineKeptMessage =
    "Das Ergebnis ist aufbewahrt und wird beim nächsten Eintrag in die Logdatei geschrieben.";

enum class AppendStatus {
    Ok,
    OpenFailed, // the log could not be opened or created: show kLogWriteFailedMessage
    IoError,    // any later failure: show ErrorText in an error dialog
};

struct AppendResult {
    AppendStatus Status = AppendStatus::Ok;
    std::string ErrorText; // empty for Ok; German, whatever the system's language
    bool Kept = false;     // not Ok, but the line waits in this account's store (PendingLines)
};

// The text to show for a result that is not Ok: the failure, and below it whether the line was kept.
std::string FailureMessage(const AppendResult& result);

// Appends ScrambleText of line (UTF-8, written as Windows-1252) and CR LF to
// logDirectory + fileName, after the lines of this account that could not be written before
// (PendingLines); a line that cannot be written now is kept there. Another program's lock is
// waited for a few seconds at most. Between writes the file has no write permission bits; they are
// given back to the owner for the append only. In a group-writable (shared) folder the log gets
// the folder's group and keeps the group's read and write bits, so every account of the group
// appends; one that cannot change the bits but can write appends anyway, and the bits of a log
// that is not ours are left alone. A log whose first line is not scrambled is moved to
// logDirectory + "Old" + fileName first (when that exists, to "Old" + fileName with "-2", "-3" ...
// before its ending) and a new log starts with this line, with the old log's mode minus its write
// bits; the old log gets its owner's write bit back. A failed write leaves the file as it was;
// once the line is written, failing to take the write bits away is not reported. Symbolic links
// are not followed, a log with a second name (hard link) is refused.
AppendResult AppendLogLine(const std::string& logDirectory, const std::string& fileName,
                           std::string_view line);

// The log step at the end of a run that is logged (the session decided it with ShouldLogRun):
// composes the line and appends it to kLogFileName in the configured folder.
AppendResult AppendRun(const LogConfig& config, const LogRun& run, std::string_view timeSeparator,
                       std::string_view decimalSeparator);

} // namespace kommaflink
