#include "core/platform/InstanceLock.h"

#include "core/platform/Environment.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kommaflink {

std::string PrivateLockDirectory(const std::string& base) {
    // /tmp is shared by every user: a folder someone else made (or a symlink to one)
    // would let them hold our lock or plant a file there, so only a private folder of ours counts.
    const std::string dir = base + "/kommaflink-" + std::to_string(static_cast<unsigned long>(geteuid()));
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return {};
    }
    return dir;
}

std::string LockDirectory() {
    if (const std::string runtime = GetEnvValue("XDG_RUNTIME_DIR"); !runtime.empty() && runtime[0] == '/') {
        return runtime;
    }
    return PrivateLockDirectory("/tmp");
}

LockResult InstanceLock::Acquire(const std::string& lockFilePath) {
    Release();
    const int fd = open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return LockResult::Failed;
    }
    int rc = 0;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? LockResult::AlreadyRunning : LockResult::Failed;
    }
    fd_ = fd;
    return LockResult::Acquired;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        close(fd_); // closing the only descriptor drops the flock
        fd_ = -1;
    }
}

} // namespace kommaflink
