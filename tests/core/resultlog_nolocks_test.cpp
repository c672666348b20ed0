// A file system without record locks (NFS mounted with nolock and no lock manager) answers every
// lock with ENOLCK. The log still gets each line, whole, in one write. This program stands in its
// own fcntl for the C library's: locks fail with ENOLCK, everything else goes through.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::atomic<int> refusedLocks{0};

int PassOn(const char* name, int fd, int cmd, void* arg) {
    using Fcntl = int (*)(int, int, ...);
    static const auto real = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, name));
    return real(fd, cmd, arg);
}

int Refusing(const char* name, int fd, int cmd, va_list args) {
    void* arg = va_arg(args, void*);
    if (cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW) {
        ++refusedLocks;
        errno = ENOLCK;
        return -1;
    }
    return PassOn(name, fd, cmd, arg);
}

} // namespace

extern "C" int fcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    const int rc = Refusing("fcntl", fd, cmd, args);
    va_end(args);
    return rc;
}

extern "C" int fcntl64(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    const int rc = Refusing("fcntl64", fd, cmd, args);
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
        "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  einfache Plus-Aufgaben - gestartet im Anfänger-Level",
        "15.12.24 08:00:01 10 ok   0 falsch  100%  2,00 sec  Runden - gestartet im Profi-Level",
    };
    std::string expected;
    for (const std::string& line : lines) {
        const int refusedBefore = refusedLocks;
        const AppendResult r = AppendLogLine(dir.string() + "/", "kommaflink.log", line);
        EXPECT_EQ(r.Status, AppendStatus::Ok) << r.ErrorText;
        EXPECT_GT(refusedLocks, refusedBefore); // the lock was asked for and refused
        expected += ScrambleText(Utf8ToWindows1252(line)) + "\r\n";
    }
    std::ifstream in(dir / "kommaflink.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
    fs::remove_all(dir);
}
