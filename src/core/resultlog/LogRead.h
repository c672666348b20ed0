#pragma once
// Reading the result log as the viewer and kommaflink-log do: under a shared record lock, so no
// append is half-way while the bytes are read (on an SMB share an unlocked read of a log that an
// append holds even fails with EACCES).

#include "core/platform/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kommaflink {

// How long a reader asks again for the lock; a writer holds it for a moment only.
inline constexpr int32_t kReadLockWaitMilliseconds = 2000;

// As ReadRegularFile, read while holding a shared lock on the file. A lock that does not come
// within waitMilliseconds (a writer stopped while holding it) gives Error with EWOULDBLOCK; a file
// system without locks (NFS mounted with nolock) gives Error with ENOLCK, never a read without it.
FileReadResult ReadLogShared(const std::string& path, size_t maxBytes,
                             int32_t waitMilliseconds = kReadLockWaitMilliseconds);

// Why the log could not be read, in German: GermanErrorText, and for ENOLCK what that means.
std::string ReadFailureText(int err);

} // namespace kommaflink
