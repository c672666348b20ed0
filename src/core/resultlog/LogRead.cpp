#include "core/resultlog/LogRead.h"

#include "core/platform/LogFile.h"
#include "core/resultlog/ErrorText.h"

#include <cerrno>

namespace kommaflink {

namespace {

FileReadResult Failed(int err) {
    FileReadResult result;
    result.Status = FileReadStatus::Error;
    result.Errno = err;
    return result;
}

} // namespace

FileReadResult ReadLogShared(const std::string& path, size_t maxBytes, int32_t waitMilliseconds) {
    FileStatus status;
    const int statErr = StatFolder(path, status);
    if (statErr == ENOENT || statErr == ENOTDIR || (statErr == 0 && status.Directory)) {
        return ReadRegularFile(path, maxBytes); // no log: Missing, as without the lock
    }
    if (statErr != 0) {
        return Failed(statErr);
    }
    if (!status.Regular) {
        return Failed(EINVAL); // a FIFO or a device is named, never opened for the lock
    }
    LogFile file;
    if (const int err = file.OpenForReading(path); err != 0) {
        return err == ENOENT ? ReadRegularFile(path, maxBytes) : Failed(err);
    }
    if (const int err = file.LockShared(waitMilliseconds); err != 0) {
        return Failed(err);
    }
    // The read opens and closes a descriptor of its own, and that close ends our lock: after the
    // last byte, which is all the lock is for.
    return ReadRegularFile(path, maxBytes);
}

std::string ReadFailureText(int err) {
    std::string text = GermanErrorText(err);
    if (err == ENOLCK) {
        text += " (eingehängt ohne Sperren, etwa NFS mit nolock)";
    }
    return text;
}

} // namespace kommaflink
