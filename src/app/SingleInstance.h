#pragma once
// Single-instance guard: a per-user lock file named after the program file.
// The kernel drops a flock when its process dies, so a crash never blocks the next start.

#include <string>

class QWidget;

namespace kommaflink {

enum class LockResult {
    Acquired,       // this process holds the lock until Release or destruction
    AlreadyRunning, // another holder exists (another instance of the same program file)
    Failed,         // the lock could not be made; the program runs without the guard
};

// "kommaflink-<hex SHA-256 of the path>.lock"
std::string LockFileName(const std::string& canonicalProgramPath);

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

// The guard of the program: locks the file for this program path in LockDirectory().
LockResult GuardSingleInstance(InstanceLock& lock, const std::string& canonicalProgramPath);

// The guard's message box; returns when the user has confirmed it.
void ShowAlreadyRunning(QWidget* parent = nullptr);

inline constexpr const char* AlreadyRunningText = "Das Programm läuft bereits!";

} // namespace kommaflink
