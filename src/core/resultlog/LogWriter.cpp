#include "core/resultlog/LogWriter.h"

#include "core/number/Windows1252.h"
#include "core/platform/LogFile.h"

#include <cerrno>
#include <cstring>

namespace kommaflink {

namespace {

// Another program can move the log aside between our open and our lock; then we start over.
constexpr int kAttempts = 50;

// nullopt: the log changed under us (moved aside, created by another program); start over.
using Attempt = std::optional<AppendResult>;

AppendResult OpenFailed() {
    return {AppendStatus::OpenFailed, std::string(kLogWriteFailedMessage)};
}

AppendResult IoError(std::string_view what, const std::string& path, int err) {
    std::string text = "E/A-Fehler: ";
    text += what;
    text += " \"" + path + "\": ";
    text += std::strerror(err);
    return {AppendStatus::IoError, text};
}

// True when path still names the file open as log (it was not moved aside meanwhile).
bool StillAtPath(const LogFile& log, const std::string& path) {
    FileStatus opened;
    FileStatus named;
    return log.Status(opened) == 0 && StatPath(path, named) == 0 && SameFile(opened, named);
}

// An unscrambled line has the full stop of its date in column 3. A first line shorter than
// three characters (an empty file) counts as scrambled: there is nothing to keep apart.
// Returns 0 or 1, or an errno value as its negative when the file cannot be read.
int FirstLineIsPlain(const LogFile& log) {
    char head[3];
    size_t got = 0;
    if (const int err = log.ReadStart(head, sizeof head, got); err != 0) {
        return -err;
    }
    for (size_t i = 0; i < got; ++i) {
        if (head[i] == '\r' || head[i] == '\n') {
            return 0;
        }
    }
    return got == 3 && head[2] == '.' ? 1 : 0;
}

// Writes to a log we hold open for writing and locked, then leaves it read-only with permissions.
AppendResult WriteAndSeal(LogFile& out, std::string_view data, uint32_t permissions, const std::string& path) {
    if (const int err = out.AppendWhole(data); err != 0) {
        out.SetPermissions(permissions & ~kAllWriteBits); // best effort: the log stays read-only
        return IoError("Schreiben", path, err);
    }
    // The line is in the file now. A log that stays writable (another user's, shared through its
    // group) is no failure of the run: nothing to report.
    out.SetPermissions(permissions & ~kAllWriteBits);
    if (const int err = out.Close(); err != 0) {
        return IoError("Schließen", path, err);
    }
    return {};
}

// Creates the log anew, with the given permissions or else those it was created with.
Attempt CreateLog(const std::string& path, std::string_view data, std::optional<uint32_t> permissions) {
    LogFile log;
    if (const int err = log.CreateForAppending(path); err != 0) {
        if (err == EEXIST) {
            return std::nullopt; // another program created it first: append to that
        }
        return OpenFailed();
    }
    if (const int err = log.LockExclusive(); err != 0) {
        return IoError("Sperren", path, err);
    }
    FileStatus st;
    if (const int err = log.Status(st); err != 0) {
        return IoError("Lesen der Attribute", path, err);
    }
    return WriteAndSeal(log, data, permissions.value_or(st.Permissions), path);
}

// The locked log holds unscrambled lines: it is moved to oldPath and a new log starts.
Attempt StartNewLog(LogFile& log, const FileStatus& st, const std::string& path, const std::string& oldPath,
                    std::string_view data) {
    if (const int err = MoveAsideNoReplace(path, oldPath); err != 0) {
        return IoError("Umbenennen nach \"" + oldPath + "\"", path, err);
    }
    // The old log is left without the read-only of a log, writable by its owner again.
    // Best effort: it is moved aside either way.
    log.SetPermissions(st.Permissions | kOwnerWriteBit);
    return CreateLog(path, data, st.Permissions);
}

// Appends to the locked, scrambled log. It is read-only between writes: the owner gets write
// permission back for the append.
AppendResult AppendToLog(LogFile& log, const FileStatus& st, const std::string& path, std::string_view data) {
    const bool cleared = (st.Permissions & kAllWriteBits) == 0;
    if (cleared) {
        if (const int err = log.SetPermissions(st.Permissions | kOwnerWriteBit); err != 0) {
            // Someone else's log or a read-only file system: no write permission, like a failed open.
            if (err == EPERM || err == EACCES || err == EROFS) {
                return OpenFailed();
            }
            return IoError("Schreibschutz aufheben", path, err);
        }
    }
    LogFile out;
    FileStatus outSt;
    if (out.OpenForAppending(path) != 0 || out.Status(outSt) != 0 || !SameFile(st, outSt)) {
        if (cleared) {
            log.SetPermissions(st.Permissions);
        }
        return OpenFailed();
    }
    return WriteAndSeal(out, data, st.Permissions, path);
}

// One attempt: open and lock the log, then start a new one or append to it.
Attempt TryAppend(const std::string& path, const std::string& oldPath, std::string_view data) {
    LogFile log;
    if (const int err = log.OpenForReading(path); err != 0) {
        if (err != ENOENT) {
            return err == ELOOP || err == ENOTDIR ? OpenFailed() : IoError("Öffnen", path, err);
        }
        return CreateLog(path, data, std::nullopt);
    }
    if (const int err = log.LockExclusive(); err != 0) {
        return IoError("Sperren", path, err);
    }
    FileStatus st;
    if (const int err = log.Status(st); err != 0) {
        return IoError("Lesen der Attribute", path, err);
    }
    if (!st.Regular) {
        return OpenFailed();
    }
    if (!StillAtPath(log, path)) {
        return std::nullopt;
    }
    const int plain = FirstLineIsPlain(log);
    if (plain < 0) {
        return IoError("Lesen", path, -plain);
    }
    if (plain == 1) {
        return StartNewLog(log, st, path, oldPath, data);
    }
    return AppendToLog(log, st, path, data);
}

} // namespace

AppendResult AppendLogLine(const std::string& logDirectory, const std::string& fileName,
                           std::string_view line) {
    const std::string path = logDirectory + fileName;
    const std::string oldPath = logDirectory + "Old" + fileName;
    std::string data = ScrambleText(Utf8ToWindows1252(line));
    data += "\r\n";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (Attempt done = TryAppend(path, oldPath, data)) {
            return *done;
        }
    }
    return OpenFailed();
}

std::optional<AppendResult> AppendRunIfDue(const LogConfig& config, const LogRun& run,
                                           std::string_view timeSeparator,
                                           std::string_view decimalSeparator) {
    if (!ShouldLogRun(config, run.CorrectCount, run.WrongCount)) {
        return std::nullopt;
    }
    return AppendLogLine(config.LogDirectory, std::string(kLogFileName),
                         FormatLogLine(run, timeSeparator, decimalSeparator));
}

} // namespace kommaflink
