#include "core/resultlog/LogWriter.h"

#include "core/number/Windows1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kommaflink {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// Another program can move the log aside between our open and our lock; then we start over.
constexpr int kAttempts = 50;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes and reports the result, which matters after writing.
    int CloseChecked() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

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

int LockExclusive(int fd) {
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when path still names the file open at fd (it was not moved aside meanwhile).
bool StillAtPath(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// An unscrambled line has the full stop of its date in column 3. A first line shorter than
// three characters (an empty file) counts as scrambled: there is nothing to keep apart.
// Returns -1 with errno set when the file cannot be read.
int FirstLineIsPlain(int fd) {
    char head[3];
    size_t got = 0;
    while (got < sizeof head) {
        const ssize_t n = ::pread(fd, head + got, sizeof head - got, static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    for (size_t i = 0; i < got; ++i) {
        if (head[i] == '\r' || head[i] == '\n') {
            return 0;
        }
    }
    return got == 3 && head[2] == '.' ? 1 : 0;
}

// Moves the log aside without ever replacing an existing old log; 0 or an errno value.
int MoveAsideNoReplace(const std::string& from, const std::string& to) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return errno;
    }
#endif
    // A file system without RENAME_NOREPLACE: link fails on an existing target as well.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (::unlink(from.c_str()) != 0) {
        const int err = errno;
        ::unlink(to.c_str());
        return err;
    }
    return 0;
}

// Writes the whole line at the end of the file. The data normally goes out in one write();
// a short write is continued. On failure the file is cut back to its old size so that no
// torn line stays behind; returns 0 or an errno value.
int AppendWhole(int fd, std::string_view data) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return errno;
    }
    const off_t oldSize = st.st_size;
    size_t done = 0;
    int err = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            break;
        }
        if (n == 0) {
            err = EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (err != 0 && done > 0) {
        while (::ftruncate(fd, oldSize) != 0 && errno == EINTR) {
        }
    }
    return err;
}

// Writes to a file we hold open for writing and locked, then leaves it read-only with mode.
AppendResult WriteAndSeal(FileDescriptor& fd, std::string_view data, mode_t mode, const std::string& path) {
    if (const int err = AppendWhole(fd.get(), data); err != 0) {
        ::fchmod(fd.get(), mode & ~kWriteBits); // best effort: the log stays read-only
        return IoError("Schreiben", path, err);
    }
    // The line is in the file now. A log that stays writable (another user's, shared through its
    // group) is no failure of the run: nothing to report.
    ::fchmod(fd.get(), mode & ~kWriteBits);
    if (fd.CloseChecked() != 0) {
        return IoError("Schließen", path, errno);
    }
    return {};
}

// Creates the log anew; nullopt when another program created it first (then append to that).
std::optional<AppendResult> CreateLog(const std::string& path, std::string_view data,
                                      std::optional<mode_t> mode) {
    FileDescriptor fd(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (errno == EEXIST) {
            return std::nullopt;
        }
        return OpenFailed();
    }
    if (LockExclusive(fd.get()) != 0) {
        return IoError("Sperren", path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return IoError("Lesen der Attribute", path, errno);
    }
    return WriteAndSeal(fd, data, mode.value_or(st.st_mode & 07777), path);
}

} // namespace

AppendResult AppendLogLine(const std::string& logDirectory, const std::string& fileName,
                           std::string_view line) {
    const std::string path = logDirectory + fileName;
    const std::string oldPath = logDirectory + "Old" + fileName;
    std::string data = ScrambleText(Utf8ToWindows1252(line));
    data += "\r\n";

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // O_NONBLOCK: a FIFO planted under the log's name must not make us wait.
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0) {
            if (errno != ENOENT) {
                return errno == ELOOP || errno == ENOTDIR ? OpenFailed() : IoError("Öffnen", path, errno);
            }
            if (auto created = CreateLog(path, data, std::nullopt)) {
                return *created;
            }
            continue;
        }
        if (LockExclusive(fd.get()) != 0) {
            return IoError("Sperren", path, errno);
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) {
            return IoError("Lesen der Attribute", path, errno);
        }
        if (!S_ISREG(st.st_mode)) {
            return OpenFailed();
        }
        if (!StillAtPath(fd.get(), path)) {
            continue;
        }
        const mode_t saved = st.st_mode & 07777;

        const int plain = FirstLineIsPlain(fd.get());
        if (plain < 0) {
            return IoError("Lesen", path, errno);
        }
        if (plain == 1) {
            if (const int err = MoveAsideNoReplace(path, oldPath); err != 0) {
                return IoError("Umbenennen nach \"" + oldPath + "\"", path, err);
            }
            // The old log is left without the read-only of a log, writable by its owner again.
            // Best effort: it is moved aside either way.
            ::fchmod(fd.get(), saved | S_IWUSR);
            if (auto created = CreateLog(path, data, saved)) {
                return *created;
            }
            continue;
        }

        // The file is read-only between writes: the owner gets write permission back for the append.
        const bool cleared = (saved & kWriteBits) == 0;
        if (cleared && ::fchmod(fd.get(), saved | S_IWUSR) != 0) {
            // Someone else's log or a read-only file system: no write permission, like a failed open.
            if (errno == EPERM || errno == EACCES || errno == EROFS) {
                return OpenFailed();
            }
            return IoError("Schreibschutz aufheben", path, errno);
        }
        FileDescriptor out(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat outSt {};
        if (out.get() < 0 || ::fstat(out.get(), &outSt) != 0 || !SameFile(st, outSt)) {
            if (cleared) {
                ::fchmod(fd.get(), saved);
            }
            return OpenFailed();
        }
        return WriteAndSeal(out, data, saved, path);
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
