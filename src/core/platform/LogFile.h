#pragma once
// The file operations of the result log writer. Every call that can fail returns 0 or an errno
// value (of <cerrno>); symbolic links are never followed and a FIFO never makes a call wait.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kommaflink {

// Permission bits as the log writer handles them.
inline constexpr uint32_t kPermissionBits = 07777;
inline constexpr uint32_t kOwnerWriteBit = 0200;
inline constexpr uint32_t kGroupWriteBit = 0020;
inline constexpr uint32_t kGroupReadWriteBits = 0060;
inline constexpr uint32_t kAllWriteBits = 0222;
inline constexpr uint32_t kOthersBits = 0007;

struct FileStatus {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    uint32_t Permissions = 0; // the kPermissionBits part of the mode
    uint32_t Owner = 0;
    uint32_t Group = 0;
    uint64_t Links = 0;
    uint64_t Size = 0;
    bool Regular = false;
    bool Directory = false;
    bool Fifo = false;
    bool DeviceFile = false; // a character or block device such as /dev/zero
};

// The effective user of this process, to compare with FileStatus::Owner.
uint32_t CurrentUser();

// Creates the folder and its missing parents, each new one private to the user (0700).
int MakePrivateFolders(const std::string& path);

// Removes a file; ENOENT when there is none.
int RemoveFile(const std::string& path);

// Renames from to to, replacing to.
int ReplaceFile(const std::string& from, const std::string& to);

// True when both name the same file.
bool SameFile(const FileStatus& a, const FileStatus& b);

// The status of the path itself (a symbolic link is not followed).
int StatPath(const std::string& path, FileStatus& status);

// The status of a folder; a symbolic link to it is followed. An empty path is the current folder.
int StatFolder(const std::string& path, FileStatus& status);

// Moves from to to, failing with EEXIST when to exists (never replaces an older file).
int MoveAsideNoReplace(const std::string& from, const std::string& to);

// An open file of the log; closed when it goes out of scope.
class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    // Opens an existing file for reading.
    int OpenForReading(const std::string& path);
    // Opens an existing file for reading and appending (a record lock needs a writable file).
    int OpenForAppending(const std::string& path);
    // Creates the file for reading and appending; EEXIST when it exists already.
    int CreateForAppending(const std::string& path);
    // Opens the user's own file for reading and appending, creating it private (0600).
    int OpenPrivate(const std::string& path);

    bool IsOpen() const { return fd_ >= 0; }
    // Takes an exclusive (shared) POSIX record lock (fcntl) on the whole file, asking again until
    // waitMilliseconds have passed: EWOULDBLOCK when another program still holds a lock then, so
    // a lock holder that never lets go (stopped, or a reader of another account) delays us only
    // that long. File systems that share files between computers pass the lock on (NFS to its
    // lock manager, SMB as a byte-range lock); ENOLCK when the file system offers none. The lock
    // ends when this process closes ANY descriptor of the file, so nothing else may open and
    // close the file while it is held.
    int LockExclusive(int32_t waitMilliseconds);
    int LockShared(int32_t waitMilliseconds);
    int Status(FileStatus& status) const;
    // Reads up to size bytes from the start into buffer; got tells how many.
    int ReadStart(char* buffer, size_t size, size_t& got) const { return ReadAt(0, buffer, size, got); }
    // Reads up to size bytes from offset on; got tells how many (fewer at the end of the file).
    int ReadAt(uint64_t offset, char* buffer, size_t size, size_t& got) const;
    // The whole file (for the small private files of the writer).
    int ReadAll(std::string& bytes) const;
    // Appends data, continuing a short write. On failure the file is cut back to its old size,
    // so no torn line stays behind.
    int AppendWhole(std::string_view data);
    int SetPermissions(uint32_t permissions);
    // Gives the file to the group; allowed to its owner when a member of that group.
    int SetGroup(uint32_t group);
    // Closes the file and reports the result, which matters after writing.
    int Close();

private:
    int Open(const std::string& path, int flags);
    int Lock(short type, int32_t waitMilliseconds);
    int fd_ = -1;
};

} // namespace kommaflink
