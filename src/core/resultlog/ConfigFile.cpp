// Loading orbo.cfg for the key=value reader.

#include "core/platform/TextFile.h"
#include "core/resultlog/Config.h"

#include <cerrno>
#include <new>

namespace kommaflink {

namespace {

// Another program may hold the file for a moment (an editor saving it); loading is simply
// tried again, without a pause, before the file counts as empty.
constexpr int kLoadAttempts = 20000;

} // namespace

std::string ReadConfigValue(const std::string& fileName, const std::string& key) {
    if (!IsExistingFile(fileName)) {
        return {};
    }
    for (int attempt = 0; attempt < kLoadAttempts; ++attempt) {
        try {
            FileReadResult file = ReadRegularFile(fileName, kMaxConfigFileBytes);
            if (file.Status == FileReadStatus::Ok) {
                // A file that cannot be loaded whole counts as unreadable, like one that cannot be opened.
                return file.Cut ? std::string() : ConfigValueFromText(file.Bytes, key);
            }
            if (file.Status == FileReadStatus::Missing || file.Errno == EINVAL) {
                break; // gone, or not a file that can be read at all: retrying cannot help
            }
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    return {};
}

} // namespace kommaflink
