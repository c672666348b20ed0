#include "core/resultlog/LogWriter.h"

#include "core/number/Windows1252.h"
#include "core/platform/Clock.h"
#include "core/platform/LogFile.h"
#include "core/resultlog/ErrorText.h"
#include "core/resultlog/PendingLines.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace kommaflink {

namespace {

// Another program can move the log aside between our open and our lock; then we start over.
constexpr int kAttempts = 50;

// How long the end of a run waits for another program's lock on the log, over all attempts.
constexpr int32_t kLockWaitMilliseconds = 3000;

// nullopt: the log changed under us (moved aside, created by another program); start over.
using Attempt = std::optional<AppendResult>;

AppendResult OpenFailed() {
    return {AppendStatus::OpenFailed, std::string(kLogWriteFailedMessage)};
}

AppendResult IoError(std::string_view what, const std::string& path, int err) {
    std::string text = "E/A-Fehler: ";
    text += what;
    text += " \"" + path + "\": ";
    text += GermanErrorText(err);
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
// log strictly read-only between writes. A folder nobody may write (made 0555 for a while)
// changes nothing: a shared log stays shared, or the class would be locked out afterwards.
struct Folder {
    bool Shared = false;
    bool ReadOnly = false;
    uint32_t Group = 0;
};

Folder FolderOf(const std::string& logDirectory) {
    FileStatus st;
    if (StatFolder(logDirectory, st) != 0 || !st.Directory) {
        return {};
    }
    return {(st.Permissions & kGroupWriteBit) != 0, (st.Permissions & kAllWriteBits) == 0, st.Group};
}

// Read-only between writes: no write bits, except that a log of the folder's group stays
// readable and writable for it in a shared folder. A shared log is not for others: any reader
// could hold a lock on it and stall every run's end.
uint32_t SealedPermissions(uint32_t permissions, const Folder& folder, const FileStatus& file) {
    const bool shared = file.Group == folder.Group &&
                        (folder.Shared || (folder.ReadOnly && (permissions & kGroupWriteBit) != 0));
    permissions &= ~kAllWriteBits;
    if (shared) {
        permissions = (permissions & ~kOthersBits) | kGroupReadWriteBits;
    }
    return permissions;
}

// One run's line on its way: where it goes and what goes with it.
struct Delivery {
    std::string Path;
    std::string Directory;
    std::string FileName;
    std::string Data; // the scrambled line with CR LF
    Folder Where;
    PendingLines* Pending = nullptr;
    int32_t Start = 0; // monotonic milliseconds at the start
};

// Locks the log for the whole append, waiting for others at most kLockWaitMilliseconds in all.
// A file system without locks (NFS without its lock manager) gets the line anyway: it goes out
// in one write call, which is the best it offers.
int Lock(LogFile& log, const Delivery& d) {
    const auto waited =
        static_cast<int32_t>(static_cast<uint32_t>(MonotonicMilliseconds()) - static_cast<uint32_t>(d.Start));
    const int err = log.LockExclusive(std::max<int32_t>(0, kLockWaitMilliseconds - waited));
    return err == ENOLCK ? 0 : err;
}

// Writes the kept lines and the run's line to a log we hold open for writing and locked, then
// leaves it read-only with permissions when we may change its bits (we created it or own it).
AppendResult WriteAndSeal(LogFile& out, const Delivery& d, const FileStatus& st,
                          std::optional<uint32_t> permissions) {
    const std::string kept = d.Pending->Take(out, st);
    if (const int err = out.AppendWhole(kept + d.Data); err != 0) {
        d.Pending->NotWritten();
        if (permissions) {
            out.SetPermissions(*permissions); // best effort: the log stays read-only
        }
        return IoError("Schreiben", d.Path, err);
    }
    d.Pending->Written();
    if (permissions) {
        out.SetPermissions(*permissions);
    }
    if (const int err = out.Close(); err != 0) {
        return IoError("Schließen", d.Path, err);
    }
    return {};
}

// Creates the log anew, with the given permissions or else those it was created with. In a
// shared folder it gets the folder's group (a set-group-ID folder gives it anyway).
Attempt CreateLog(const Delivery& d, std::optional<uint32_t> permissions) {
    LogFile log;
    if (const int err = log.CreateForAppending(d.Path); err != 0) {
        if (err == EEXIST) {
            return std::nullopt; // another program created it first: append to that
        }
        return err == EACCES || err == ENOENT || err == ENOTDIR ? OpenFailed()
                                                                : IoError("Anlegen", d.Path, err);
    }
    if (const int err = Lock(log, d); err != 0) {
        return IoError("Sperren", d.Path, err);
    }
    FileStatus st;
    if (const int err = log.Status(st); err != 0) {
        return IoError("Lesen der Attribute", d.Path, err);
    }
    if (d.Where.Shared && st.Group != d.Where.Group && log.SetGroup(d.Where.Group) == 0) {
        st.Group = d.Where.Group; // not a member of the folder's group: the file stays private
    }
    return WriteAndSeal(log, d, st, SealedPermissions(permissions.value_or(st.Permissions), d.Where, st));
}

// "Oldkommaflink.log", then "Oldkommaflink-2.log", "Oldkommaflink-3.log", ...
std::string OldLogName(const Delivery& d, int number) {
    std::string name = "Old" + d.FileName;
    if (number > 1) {
        const size_t dot = name.rfind('.');
        name.insert(dot == std::string::npos || dot < 3 ? name.size() : dot, "-" + std::to_string(number));
    }
    return d.Directory + name;
}

// The locked log holds unscrambled lines: it is moved aside under a free name and a new log starts.
Attempt StartNewLog(LogFile& log, const FileStatus& st, const Delivery& d) {
    int err = EEXIST;
    std::string oldPath;
    for (int number = 1; err == EEXIST && number <= 1000; ++number) {
        oldPath = OldLogName(d, number);
        err = MoveAsideNoReplace(d.Path, oldPath);
    }
    if (err != 0) {
        return IoError("Umbenennen von \"" + d.Path + "\" nach", oldPath, err);
    }
    // The old log is left without the read-only of a log, writable by its owner again.
    // Best effort: it is moved aside either way.
    if (st.Owner == CurrentUser()) {
        log.SetPermissions(st.Permissions | kOwnerWriteBit);
    }
    return CreateLog(d, st.Permissions);
}

// Opens the existing log for appending. Between writes it is read-only: its owner gives the
// write bit back first. Someone else (sharing the log through its group) cannot change the
// bits and needs not: the open decides. The status is read from a first descriptor that is
// closed again before the lock is taken, as closing it would end the lock. A file with a second
// name (a hard link) is refused: it may be anyone's file, made to look like the log.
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
        if (!st.Regular || st.Links != 1) {
            failure = OpenFailed();
            return Opened::Failed;
        }
        ownerMayWrite =
            st.Owner == CurrentUser() && ((st.Permissions & kOwnerWriteBit) != 0 ||
                                          probe.SetPermissions(st.Permissions | kOwnerWriteBit) == 0);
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
Attempt TryAppend(const Delivery& d) {
    LogFile log;
    AppendResult failure;
    switch (OpenLog(d.Path, log, failure)) {
    case Opened::Missing:
        return CreateLog(d, std::nullopt);
    case Opened::Again:
        return std::nullopt;
    case Opened::Failed:
        return failure;
    case Opened::Yes:
        break;
    }
    if (const int err = Lock(log, d); err != 0) {
        return IoError("Sperren", d.Path, err);
    }
    FileStatus st;
    if (const int err = log.Status(st); err != 0) {
        return IoError("Lesen der Attribute", d.Path, err);
    }
    if (!st.Regular || st.Links != 1) {
        return OpenFailed();
    }
    if (!StillAtPath(log, d.Path)) {
        return std::nullopt;
    }
    const int plain = FirstLineIsPlain(log);
    if (plain < 0) {
        return IoError("Lesen", d.Path, -plain);
    }
    if (plain == 1) {
        return StartNewLog(log, st, d);
    }
    if (st.Owner != CurrentUser()) {
        return WriteAndSeal(log, d, st, std::nullopt); // not ours: its bits are its owner's
    }
    // A log from before the folder was shared goes to the folder's group with its owner's run.
    if (d.Where.Shared && st.Group != d.Where.Group && log.SetGroup(d.Where.Group) == 0) {
        st.Group = d.Where.Group;
    }
    return WriteAndSeal(log, d, st, SealedPermissions(st.Permissions, d.Where, st));
}

AppendResult Deliver(const Delivery& d) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (Attempt done = TryAppend(d)) {
            return *done;
        }
    }
    return OpenFailed();
}

} // namespace

std::string FailureMessage(const AppendResult& result) {
    std::string text = result.ErrorText;
    if (result.Kept) {
        text += "\n";
        text += kLineKeptMessage;
    }
    return text;
}

AppendResult AppendLogLine(const std::string& logDirectory, const std::string& fileName,
                           std::string_view line) {
    // Record locks belong to the process: two appends of one program (a run's end still waiting
    // when the next ends) would share the lock and end it for each other. One at a time.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> guard(oneAtATime);
    Delivery d;
    d.Path = logDirectory + fileName;
    d.Directory = logDirectory;
    d.FileName = fileName;
    d.Data = ScrambleText(Utf8ToWindows1252(line)) + "\r\n";
    d.Where = FolderOf(logDirectory);
    d.Start = MonotonicMilliseconds();
    PendingLines pending(PendingBaseFor(d.Path));
    d.Pending = &pending;
    AppendResult result = Deliver(d);
    if (result.Status != AppendStatus::Ok) {
        result.Kept = pending.Keep(d.Data);
    }
    return result;
}

AppendResult AppendRun(const LogConfig& config, const LogRun& run, std::string_view timeSeparator,
                       std::string_view decimalSeparator) {
    return AppendLogLine(config.LogDirectory, std::string(kLogFileName),
                         FormatLogLine(run, timeSeparator, decimalSeparator));
}

} // namespace kommaflink
