#pragma once
// The lock behind the single-instance guard: a per-user lock file held with flock.
// The kernel drops a flock when its process dies, so a crash never blocks the next start.

#include <string>

namespace kommaflink {

enum class LockResult {
    Acquired,       // this process holds the lock until Release or destruction
    AlreadyRunning, // another holder exists (another instance of the same program file)
    Failed,         // the lock could not be made; the program runs without the guard
};

// <base>/kommaflink-<uid>, created 0700 when missing. Empty when it cannot be made, or when what
// stands there is not a private folder of this user (a symlink, another owner, group or world access).
std::string PrivateLockDirectory(const std::string& base);

// $XDG_RUNTIME_DIR when set to an absolute path, else PrivateLockDirectory("/tmp").
std::string LockDirectory();

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    LockResult Acquire(const std::string& lockFilePath);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace kommaflink
