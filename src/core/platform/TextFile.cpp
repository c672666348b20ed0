#include "core/platform/TextFile.h"

#include "core/platform/Memory.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kommaflink {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

bool IsExistingFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {

// Closes the descriptor when the read is over, whichever way it ends.
struct ClosingDescriptor {
    int fd;
    ~ClosingDescriptor() { ::close(fd); }
};

FileReadResult Failed(FileReadStatus status, int err) {
    FileReadResult result;
    result.Status = status;
    result.Errno = err;
    return result;
}

// Reads size bytes from offset on into bytes; stops early when the file shrinks meanwhile.
// Returns 0 or an errno value.
int ReadFrom(int fd, off_t offset, size_t size, std::string& bytes) {
    bytes.reserve(size);
    AdviseLargePages(bytes.data(), size);
    bytes.resize(size);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            bytes.clear();
            return errno;
        }
        if (n == 0) {
            break; // the file shrank while we read it
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return 0;
}

// Drops everything up to and including the first line break.
void DropFirstLine(std::string& bytes) {
    size_t end = bytes.find_first_of("\r\n");
    if (end == std::string::npos) {
        end = bytes.size();
    } else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
        end += 2;
    } else {
        end += 1;
    }
    bytes.erase(0, end);
}

} // namespace

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        return Failed((err == ENOENT || err == ENOTDIR) ? FileReadStatus::Missing : FileReadStatus::Error,
                      err);
    }
    const ClosingDescriptor closing{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return Failed(FileReadStatus::Error, errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return Failed(FileReadStatus::Missing, 0);
    }
    if (!S_ISREG(st.st_mode)) {
        return Failed(FileReadStatus::Error, EINVAL);
    }
    FileReadResult result;
    result.FileSize = static_cast<uint64_t>(st.st_size);
    const auto size = static_cast<size_t>(st.st_size);
    off_t offset = 0;
    if (size > maxBytes) {
        // One byte more than kept: it tells whether the kept part starts with a whole line.
        offset = static_cast<off_t>(size - maxBytes - 1);
        result.Cut = true;
    }
    if (const int err = ReadFrom(fd, offset, size - static_cast<size_t>(offset), result.Bytes); err != 0) {
        return Failed(FileReadStatus::Error, err);
    }
    if (result.Cut) {
        DropFirstLine(result.Bytes);
    }
    return result;
}

namespace {

// Writes all of bytes; 0 or an errno value.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

} // namespace

int WriteFileWhole(const std::string& path, std::string_view bytes) {
    // A fresh name beside the target (same file system, so the rename replaces it in one step);
    // the mode is the usual one for a new file, after the user's umask.
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) {
            return errno;
        }
    }
    if (fd < 0) {
        return EEXIST;
    }
    int err = WriteAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(temporary.c_str());
    }
    return err;
}

int MakePrivateTemporaryFile(const std::string& namePrefix, std::string& path) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    pattern += "/" + namePrefix + "XXXXXX";
    const int fd = ::mkstemp(pattern.data()); // 0600, created new
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    path = pattern;
    return 0;
}

} // namespace kommaflink
