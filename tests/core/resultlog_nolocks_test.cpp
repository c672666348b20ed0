// A file system without record locks (NFS mounted with nolock and no lock manager) answers every
// lock with ENOLCK. The log still gets each line, whole, in one write. This program stands in its
// own fcntl for the C library's: locks fail with ENOLCK, everything else goes through.

#include "core/resultlog/LogRead.h"
#include "core/resultlog/LogWriter.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::atomic<int> refusedLocks{0};

using Fcntl = int (*)(int, int, ...);

Fcntl Next(const char* name) {
    return reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, name));
}

// Each wrapper passes on to the C library's function of its own name.
int Refusing(Fcntl real, int fd, int cmd, va_list args) {
    void* arg = va_arg(args, void*);
    if (cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW) {
        ++refusedLocks;
        errno = ENOLCK;
        return -1;
    }
    return real(fd, cmd, arg);
}

} // namespace

extern "C" int fcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    static const Fcntl real = Next("fcntl");
    const int rc = Refusing(real, fd, cmd, args);
    va_end(args);
    return rc;
}

extern "C" int fcntl64(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    static const Fcntl real = Next("fcntl64");
    const int rc = Refusing(real, fd, cmd, args);
    va_end(args);
    return rc;
}

namespace fs = std::filesystem;
using namespace kommaflink;

TEST(LogWithoutLocks, LinesAreAppendedWhole) {
    const fs::path dir = fs::temp_directory_path() / ("kommaflink-nolocks-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string lines[] = {
        "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  einfache Plus-Aufgaben - gestartet im "
        "Anfänger-Level",
        "15.12.24 08:00:01 10 ok   0 falsch  100%  2,00 sec  Runden - gestartet im Profi-Level",
    };
    for (const std::string& line : lines) {
        const int refusedBefore = refusedLocks;
        const AppendResult r = AppendLogLine(dir.string() + "/", "kommaflink.log", line);
        EXPECT_EQ(r.Status, AppendStatus::Ok) << r.ErrorText;
        EXPECT_GT(refusedLocks, refusedBefore); // the lock was asked for and refused
    }
    std::ifstream in(dir / "kommaflink.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), logtest::LogFile({std::begin(lines), std::end(lines)}));
    fs::remove_all(dir);
}

TEST(LogWithoutLocks, ReadersSayTheFileSystemHasNoLocks) {
    // Not "locked by another program": nobody holds it, the mount cannot lock at all.
    const fs::path dir =
        fs::temp_directory_path() / ("kommaflink-nolocks-read-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "kommaflink.log").string();
    std::ofstream(path, std::ios::binary)
        << logtest::LogFile({"15.12.24 08:00:01 10 ok   0 falsch  100%  2,00 sec  x"});
    const FileReadResult read = ReadLogShared(path, 1 << 20);
    EXPECT_EQ(read.Status, FileReadStatus::Error);
    EXPECT_EQ(read.Errno, ENOLCK);
    EXPECT_TRUE(read.Bytes.empty());
    EXPECT_EQ(ReadFailureText(read.Errno),
              "Der Datenträger kann keine Dateien sperren (eingehängt ohne Sperren, etwa NFS mit nolock)");
    fs::remove_all(dir);
}
