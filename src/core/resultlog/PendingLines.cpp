#include "core/resultlog/PendingLines.h"

#include "core/platform/Environment.h"
#include "core/platform/TextFile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

namespace kommaflink {

namespace {

// Only this account's programs share the store; on a home folder shared between computers
// one of them may be delivering, which takes no longer than this.
constexpr int32_t kStoreLockMilliseconds = 3000;

std::string StateFolder() {
    // A relative XDG_STATE_HOME is invalid and ignored, as the base directory rules say.
    const std::string xdg = GetEnvValue("XDG_STATE_HOME");
    if (!xdg.empty() && xdg[0] == '/') {
        return xdg + "/kommaflink";
    }
    const std::string home = GetEnvValue("HOME");
    return home.empty() ? std::string() : home + "/.local/state/kommaflink";
}

// FNV-1a: the same log path always gives the same store.
uint64_t PathHash(std::string_view path) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : path) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

// The record of a delivery: the first Skip kept bytes were in the log before it; the next
// Length bytes go to Offset of the log with Device and Inode.
struct Record {
    uint64_t Device = 0, Inode = 0, Offset = 0, Skip = 0, Length = 0;
};

bool ReadRecord(const std::string& path, Record& r) {
    const FileReadResult file = ReadRegularFile(path, 256);
    return file.Status == FileReadStatus::Ok &&
           std::sscanf(file.Bytes.c_str(), "%" SCNu64 " %" SCNu64 " %" SCNu64 " %" SCNu64 " %" SCNu64,
                       &r.Device, &r.Inode, &r.Offset, &r.Skip, &r.Length) == 5;
}

// Written whole under another name first, so a record is either there or not.
bool WriteRecord(const std::string& path, const Record& r) {
    char text[160];
    const int n =
        std::snprintf(text, sizeof text, "%" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 "\n",
                      r.Device, r.Inode, r.Offset, r.Skip, r.Length);
    const std::string temporary = path + ".neu";
    RemoveFile(temporary);
    LogFile file;
    if (file.OpenPrivate(temporary) != 0 || file.AppendWhole(std::string_view(text, n)) != 0 ||
        file.Close() != 0) {
        RemoveFile(temporary);
        return false;
    }
    return ReplaceFile(temporary, path) == 0;
}

} // namespace

std::string PendingBaseFor(const std::string& logPath) {
    const std::string folder = StateFolder();
    if (folder.empty() || MakePrivateFolders(folder) != 0) {
        return {};
    }
    char name[40];
    std::snprintf(name, sizeof name, "/pending-%016" PRIx64, PathHash(logPath));
    return folder + name;
}

PendingLines::PendingLines(std::string base) : base_(std::move(base)) {}

bool PendingLines::LockStore() {
    if (lock_.IsOpen()) {
        return true;
    }
    if (base_.empty() || lock_.OpenPrivate(base_ + ".lock") != 0) {
        return false;
    }
    const int err = lock_.LockExclusive(kStoreLockMilliseconds);
    if (err != 0 && err != ENOLCK) {
        lock_.Close();
        return false;
    }
    return true;
}

void PendingLines::Release() {
    if (lock_.IsOpen()) {
        lock_.Close();
    }
    taken_ = false;
}

uint64_t PendingLines::AlreadyWritten(const LogFile& log, const FileStatus& logStatus,
                                      std::string_view kept) const {
    Record r;
    if (!ReadRecord(base_ + ".sent", r) || r.Skip > kept.size()) {
        return 0;
    }
    if (r.Device != logStatus.Device || r.Inode != logStatus.Inode || r.Length > kept.size() - r.Skip ||
        r.Offset + r.Length > logStatus.Size) {
        return r.Skip;
    }
    std::string there(r.Length, '\0');
    size_t got = 0;
    if (log.ReadAt(r.Offset, there.data(), there.size(), got) != 0 || got != there.size()) {
        return r.Skip;
    }
    return there == kept.substr(r.Skip, r.Length) ? r.Skip + r.Length : r.Skip;
}

std::string PendingLines::Take(const LogFile& log, const FileStatus& logStatus) {
    if (!LockStore()) {
        return {};
    }
    taken_ = true;
    LogFile file;
    std::string kept;
    if (file.OpenForReading(base_ + ".log") != 0 || file.ReadAll(kept) != 0 || kept.empty()) {
        // Nothing kept: an old record belongs to lines that are gone.
        RemoveFile(base_ + ".sent");
        return {};
    }
    const uint64_t skip = AlreadyWritten(log, logStatus, kept);
    if (skip == kept.size()) {
        // Killed after writing them, before clearing the store.
        RemoveFile(base_ + ".log");
        RemoveFile(base_ + ".sent");
        return {};
    }
    const Record next{logStatus.Device, logStatus.Inode, logStatus.Size, skip, kept.size() - skip};
    if (!WriteRecord(base_ + ".sent", next)) {
        // Without a record they would be written twice if we died half-way: keep them for later.
        Release();
        return {};
    }
    return kept.substr(skip);
}

void PendingLines::Written() {
    if (taken_) {
        RemoveFile(base_ + ".log");
        RemoveFile(base_ + ".sent");
    }
    Release();
}

void PendingLines::NotWritten() {
    if (taken_) {
        RemoveFile(base_ + ".sent");
    }
    Release();
}

bool PendingLines::Keep(std::string_view data) {
    if (!LockStore()) {
        return false;
    }
    LogFile file;
    const std::string path = base_ + ".log";
    FileStatus st;
    if (StatPath(path, st) == ENOENT) {
        RemoveFile(base_ + ".sent"); // a record of lines delivered before
    }
    const bool kept = file.OpenPrivate(path) == 0 && file.Status(st) == 0 && st.Regular &&
                      st.Owner == CurrentUser() && file.AppendWhole(data) == 0 && file.Close() == 0;
    Release();
    return kept;
}

} // namespace kommaflink
