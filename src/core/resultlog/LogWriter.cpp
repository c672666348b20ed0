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

// Where the log lives: a folder that several accounts may write (group-writable, as a school's
// shared folder is set up) keeps the log writable for that group; a private folder keeps the
// log strictly read-only between writes.
struct Folder {
    bool Shared = false;
    uint32_t Group = 0;
};

Folder FolderOf(const std::string& logDirectory) {
    FileStatus st;
    if (StatFolder(logDirectory, st) != 0 || !st.Directory) {
        return {};
    }
    return {(st.Permissions & kGroupWriteBit) != 0, st.Group};
}

// Read-only between writes: no write bits, except that a log in a shared folder that belongs to
// the folder's group stays readable and writable for it.
uint32_t SealedPermissions(uint32_t permissions, const Folder& folder, const FileStatus& file) {
    permissions &= ~kAllWriteBits;
    if (folder.Shared && file.Group == folder.Group) {
        permissions |= kGroupReadWriteBits;
    }
    return permissions;
}

// Locks the log for the whole append. A file system without locks (NFS without its lock
// manager) gets the line anyway: it goes out in one write call, which is the best it offers.
int Lock(LogFile& log) {
    const int err = log.LockExclusive();
    return err == ENOLCK ? 0 : err;
}

// Writes to a log we hold open for writing and locked, then leaves it read-only with permissions.
// Taking the write bits away fails for a log that is not ours: nothing to report then.
AppendResult WriteAndSeal(LogFile& out, std::string_view data, uint32_t permissions,
                          const std::string& path) {
    if (const int err = out.AppendWhole(data); err != 0) {
        out.SetPermissions(permissions); // best effort: the log stays read-only
        return IoError("Schreiben", path, err);
    }
    out.SetPermissions(permissions);
    if (const int err = out.Close(); err != 0) {
        return IoError("Schließen", path, err);
    }
    return {};
}

// Creates the log anew, with the given permissions or else those it was created with. In a
// shared folder it gets the folder's group (a set-group-ID folder gives it anyway).
Attempt CreateLog(const std::string& path, std::string_view data, std::optional<uint32_t> permissions,
                  const Folder& folder) {
    LogFile log;
    if (const int err = log.CreateForAppending(path); err != 0) {
        if (err == EEXIST) {
            return std::nullopt; // another program created it first: append to that
        }
        return OpenFailed();
    }
    if (const int err = Lock(log); err != 0) {
        return IoError("Sperren", path, err);
    }
    FileStatus st;
    if (const int err = log.Status(st); err != 0) {
        return IoError("Lesen der Attribute", path, err);
    }
    if (folder.Shared && st.Group != folder.Group && log.SetGroup(folder.Group) == 0) {
        st.Group = folder.Group; // not a member of the folder's group: the file stays private
    }
    return WriteAndSeal(log, data, SealedPermissions(permissions.value_or(st.Permissions), folder, st), path);
}

// The locked log holds unscrambled lines: it is moved to oldPath and a new log starts.
Attempt StartNewLog(LogFile& log, const FileStatus& st, const std::string& path, const std::string& oldPath,
                    std::string_view data, const Folder& folder) {
    if (const int err = MoveAsideNoReplace(path, oldPath); err != 0) {
        return IoError("Umbenennen nach \"" + oldPath + "\"", path, err);
    }
    // The old log is left without the read-only of a log, writable by its owner again.
    // Best effort: it is moved aside either way.
    log.SetPermissions(st.Permissions | kOwnerWriteBit);
    return CreateLog(path, data, st.Permissions, folder);
}

// Opens the existing log for appending. Between writes it is read-only: its owner gives the
// write bit back first. Someone else (sharing the log through its group) cannot change the
// bits and needs not: the open decides. The status is read from a first descriptor that is
// closed again before the lock is taken, as closing it would end the lock.
// Failed: failure tells why. Again: the log changed under us; start over.
enum class Opened { Yes, Missing, Again, Failed };

Opened OpenLog(const std::string& path, LogFile& log, AppendResult& failure) {
    bool ownerMayWrite = false;
    {
        LogFile probe;
        if (const int err = probe.OpenForReading(path); err != 0) {
            if (err == ENOENT) {
                return Opened::Missing;
            }
            failure =
                err == ELOOP || err == ENOTDIR || err == EACCES ? OpenFailed() : IoError("Öffnen", path, err);
            return Opened::Failed;
        }
        FileStatus st;
        if (const int err = probe.Status(st); err != 0) {
            failure = IoError("Lesen der Attribute", path, err);
            return Opened::Failed;
        }
        if (!st.Regular) {
            failure = OpenFailed();
            return Opened::Failed;
        }
        ownerMayWrite = (st.Permissions & kOwnerWriteBit) != 0 ||
                        probe.SetPermissions(st.Permissions | kOwnerWriteBit) == 0;
    }
    if (const int err = log.OpenForAppending(path); err != 0) {
        if (err == ENOENT || (err == EACCES && ownerMayWrite)) {
            // Moved aside, or made read-only again meanwhile by another program of the owner.
            return Opened::Again;
        }
        const bool denied = err == EACCES || err == EPERM || err == EROFS || err == ELOOP || err == ENOTDIR;
        failure = denied ? OpenFailed() : IoError("Öffnen", path, err);
        return Opened::Failed;
    }
    return Opened::Yes;
}

// One attempt: open and lock the log, then start a new one or append to it.
Attempt TryAppend(const std::string& path, const std::string& oldPath, std::string_view data,
                  const Folder& folder) {
    LogFile log;
    AppendResult failure;
    switch (OpenLog(path, log, failure)) {
    case Opened::Missing:
        return CreateLog(path, data, std::nullopt, folder);
    case Opened::Again:
        return std::nullopt;
    case Opened::Failed:
        return failure;
    case Opened::Yes:
        break;
    }
    if (const int err = Lock(log); err != 0) {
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
        return StartNewLog(log, st, path, oldPath, data, folder);
    }
    // A log from before the folder was shared goes to the folder's group with its owner's run.
    if (folder.Shared && st.Group != folder.Group && log.SetGroup(folder.Group) == 0) {
        st.Group = folder.Group;
    }
    return WriteAndSeal(log, data, SealedPermissions(st.Permissions, folder, st), path);
}

} // namespace

AppendResult AppendLogLine(const std::string& logDirectory, const std::string& fileName,
                           std::string_view line) {
    const std::string path = logDirectory + fileName;
    const std::string oldPath = logDirectory + "Old" + fileName;
    std::string data = ScrambleText(Utf8ToWindows1252(line));
    data += "\r\n";
    const Folder folder = FolderOf(logDirectory);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (Attempt done = TryAppend(path, oldPath, data, folder)) {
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
