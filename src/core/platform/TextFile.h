#pragma once
// Small file helpers shared by the configuration reader, the result log and the viewer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

// The lines of a text, split at CR LF, LF or CR. A final line break adds no empty line.
// The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when path names an existing file that is not a directory (symbolic links followed).
bool IsExistingFile(const std::string& path);

enum class FileReadStatus { Ok, Missing, Error };

struct FileReadResult {
    FileReadStatus Status = FileReadStatus::Ok;
    std::string Bytes;
    int Errno = 0;    // set for Error
    bool Cut = false; // true when only the last maxBytes were read
    uint64_t FileSize = 0;
};

// Reads a regular file. Only its last maxBytes bytes are kept when it is larger; then the
// partial first line is dropped as well. A missing file or a directory gives Missing; a
// path that is neither (a FIFO, a device) gives Error with EINVAL, so nothing blocks or runs on.
FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes);

// Writes bytes to path whole or not at all: into a new file beside it, which then replaces path.
// Returns 0 or an errno value; on failure path is unchanged and no new file is left.
int WriteFileWhole(const std::string& path, std::string_view bytes);

// Creates an empty file of this user only (0600) in the folder for temporary files ($TMPDIR,
// else /tmp) and sets path to it, for a library that writes only to a named file. 0 or an errno value.
int MakePrivateTemporaryFile(const std::string& namePrefix, std::string& path);

} // namespace kommaflink
