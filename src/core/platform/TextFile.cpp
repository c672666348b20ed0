#include "core/platform/TextFile.h"

#include <cerrno>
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

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes) {
    FileReadResult result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.Errno = errno;
        result.Status =
            (errno == ENOENT || errno == ENOTDIR) ? FileReadStatus::Missing : FileReadStatus::Error;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.Errno = errno;
        result.Status = FileReadStatus::Error;
        ::close(fd);
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.Status = FileReadStatus::Missing;
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.Errno = EINVAL;
        result.Status = FileReadStatus::Error;
        ::close(fd);
        return result;
    }
    off_t offset = 0;
    result.FileSize = static_cast<uint64_t>(st.st_size);
    const auto size = static_cast<size_t>(st.st_size);
    if (size > maxBytes) {
        // One byte more than kept: it tells whether the kept part starts with a whole line.
        offset = static_cast<off_t>(size - maxBytes - 1);
        result.Cut = true;
    }
    std::string& bytes = result.Bytes;
    bytes.resize(size - static_cast<size_t>(offset));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.Errno = errno;
            result.Status = FileReadStatus::Error;
            result.Bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) {
            break; // the file shrank while we read it
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    if (result.Cut) {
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
    return result;
}

} // namespace kommaflink
