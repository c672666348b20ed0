/*
 * Wraps the POSIX calls around a log file: checks and moves by path, and a single descriptor that
 * is opened, locked, read and appended to. Failing system calls are reported as errno values, with
 * 0 for success. The descriptor methods work on fd_, so one of the opening methods must have
 * succeeded first. The locks belong to the process, so closing another descriptor of the same file
 * in this process drops them too.
 */
#include "core/platform/LogFile.h"

#include "core/platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace kommaflink {

namespace {

FileStatus FromStat(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev),
            static_cast<uint64_t>(st.st_ino),
            static_cast<uint32_t>(st.st_mode) & kPermissionBits,
            static_cast<uint32_t>(st.st_uid),
            static_cast<uint32_t>(st.st_gid),
            static_cast<uint64_t>(st.st_nlink),
            static_cast<uint64_t>(st.st_size),
            S_ISREG(st.st_mode),
            S_ISDIR(st.st_mode),
            S_ISFIFO(st.st_mode),
            S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)};
}

} // namespace

// Inode numbers are unique only within one device, so both must match.
bool SameFile(const FileStatus& a, const FileStatus& b) {
    return a.Device == b.Device && a.Inode == b.Inode;
}

int StatPath(const std::string& path, FileStatus& status) {
    struct stat st {};
    // lstat describes a symlink itself, so a link shows up as neither a regular file nor a folder.
    if (::lstat(path.c_str(), &st) != 0) {
        return errno;
    }
    status = FromStat(st);
    return 0;
}

int StatFolder(const std::string& path, FileStatus& status) {
    struct stat st {};
    // stat follows links, so a linked folder is described by its target; an empty path means the
    // current directory.
    if (::stat(path.empty() ? "." : path.c_str(), &st) != 0) {
        return errno;
    }
    status = FromStat(st);
    return 0;
}

uint32_t CurrentUser() {
    return static_cast<uint32_t>(::geteuid());
}

int MakePrivateFolders(const std::string& path) {
    // Makes each prefix in turn: "/a/b" gives "/a", then "/a/b". The search starts at 1 to pass a
    // leading slash, and at npos substr takes the whole path, so the last folder is made before
    // the loop ends.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST also comes from a plain file of that name, so the final path is checked to be a
    // folder.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno;
    }
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int ReplaceFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int MoveAsideNoReplace(const std::string& from, const std::string& to) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These errors can mean that the call or its flag is unsupported, so the link fallback gets a
    // try; others, such as EEXIST for a taken target, are final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return errno;
    }
#endif
    // A file system without RENAME_NOREPLACE: link fails on an existing target as well.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (::unlink(from.c_str()) != 0) {
        // Until the unlink both names lead to the same file. Saved first, because removing the new
        // name again may overwrite errno.
        const int err = errno;
        ::unlink(to.c_str());
        return err;
    }
    return 0;
}

LogFile::~LogFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int LogFile::Open(const std::string& path, int flags) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    // O_NOFOLLOW refuses a symlink only in the last path component. The mode, reduced by the
    // umask, counts only when O_CREAT makes the file.
    fd_ = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd_ < 0 ? errno : 0;
}

int LogFile::OpenForReading(const std::string& path) {
    // O_NONBLOCK: a FIFO planted under the log's name must not make us wait.
    return Open(path, O_RDONLY | O_NONBLOCK);
}

int LogFile::OpenForAppending(const std::string& path) {
    // Read and write access together allow both lock types: F_RDLCK needs a readable descriptor,
    // F_WRLCK a writable one.
    return Open(path, O_RDWR | O_APPEND | O_NONBLOCK);
}

int LogFile::CreateForAppending(const std::string& path) {
    // With O_EXCL an existing name fails with EEXIST, so success means this call made the file.
    return Open(path, O_RDWR | O_APPEND | O_CREAT | O_EXCL);
}

int LogFile::OpenPrivate(const std::string& path) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    // 0600 applies only to a file created here; an existing one keeps its mode.
    fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    return fd_ < 0 ? errno : 0;
}

// Never F_SETLKW: a lock holder that does not let go would hold us as long as it likes.
int LogFile::Lock(short type, int32_t waitMilliseconds) {
    const int32_t start = MonotonicMilliseconds();
    long pauseNs = 250 * 1000;
    for (;;) {
        struct flock whole {};
        whole.l_type = type;
        whole.l_whence = SEEK_SET; // l_start 0, l_len 0: the whole file, however long it grows
        if (::fcntl(fd_, F_SETLK, &whole) == 0) {
            return 0;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            return errno;
        }
        // Unsigned subtraction survives the wrap of the tick counter: from 2147483647 to
        // -2147483647 is 2 ms. The test follows the attempt, so a wait of 0 still tries once.
        if (static_cast<uint32_t>(MonotonicMilliseconds()) - static_cast<uint32_t>(start) >=
            static_cast<uint32_t>(waitMilliseconds)) {
            return EWOULDBLOCK;
        }
        // Short pauses first: a writer holds the lock for a moment only.
        const timespec pause{0, pauseNs};
        ::nanosleep(&pause, nullptr);
        // Doubles from 0.25 ms: 0.5, 1, 2, 4, 8, 16, then stays at 20.
        pauseNs = std::min(pauseNs * 2, 20L * 1000 * 1000);
    }
}

int LogFile::LockExclusive(int32_t waitMilliseconds) {
    return Lock(F_WRLCK, waitMilliseconds);
}

int LogFile::LockShared(int32_t waitMilliseconds) {
    return Lock(F_RDLCK, waitMilliseconds);
}

int LogFile::Status(FileStatus& status) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        return errno;
    }
    status = FromStat(st);
    return 0;
}

int LogFile::ReadAll(std::string& bytes) const {
    bytes.clear();
    char chunk[4096];
    for (;;) {
        size_t got = 0;
        if (const int err = ReadAt(bytes.size(), chunk, sizeof chunk, got); err != 0) {
            return err;
        }
        bytes.append(chunk, got);
        // ReadAt returns less than asked only at the end of the file. A file of exactly 4096 bytes
        // therefore takes a second round that gets 0.
        if (got < sizeof chunk) {
            return 0;
        }
    }
}

int LogFile::ReadAt(uint64_t offset, char* buffer, size_t size, size_t& got) const {
    got = 0;
    while (got < size) {
        // pread may deliver only part of the request, so the loop continues behind what has
        // arrived.
        const ssize_t n = ::pread(fd_, buffer + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    return 0;
}

int LogFile::AppendWhole(std::string_view data) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        return errno;
    }
    const off_t oldSize = st.st_size;
    size_t done = 0;
    int err = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            break;
        }
        if (n == 0) {
            // Without an error here, a write that makes no progress would loop forever.
            err = EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Cuts a partial write back to the old size. This relies on the caller holding the exclusive
    // lock, since bytes appended by another writer after the fstat would be cut off as well.
    if (err != 0 && done > 0) {
        while (::ftruncate(fd_, oldSize) != 0 && errno == EINTR) {
        }
    }
    return err;
}

int LogFile::SetPermissions(uint32_t permissions) {
    return ::fchmod(fd_, static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

int LogFile::SetGroup(uint32_t group) {
    // An owner of -1 leaves the user unchanged.
    return ::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(group)) == 0 ? 0 : errno;
}

int LogFile::Close() {
    const int rc = ::close(fd_);
    // Cleared even when close fails, so the destructor does not close a number that may since
    // belong to another file.
    fd_ = -1;
    return rc == 0 ? 0 : errno;
}

} // namespace kommaflink
