// Reading the log under a shared lock: an append's lock held by another process is waited for a
// bounded time and then named; readers do not wait for each other; no log, a folder and a FIFO
// are told apart without blocking.

#include "core/resultlog/LogRead.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kommaflink;
namespace fs = std::filesystem;

namespace {

class LogReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kommaflink-read-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "kommaflink.log").string();
        std::ofstream(path_, std::ios::binary) << bytes_;
    }
    void TearDown() override {
        if (holder_ > 0) {
            ::kill(holder_, SIGKILL);
            ::waitpid(holder_, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    // Another process takes a lock of the type on the whole log and keeps it until killed.
    void HoldLockInAnotherProcess(short type) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        holder_ = ::fork();
        ASSERT_GE(holder_, 0);
        if (holder_ == 0) {
            const int fd = ::open(path_.c_str(), type == F_WRLCK ? O_RDWR : O_RDONLY);
            struct flock whole {};
            whole.l_type = type;
            whole.l_whence = SEEK_SET;
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &whole) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            for (;;) {
                ::pause();
            }
        }
        char ok = 0;
        ASSERT_EQ(::read(ready[0], &ok, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ASSERT_EQ(ok, '1');
    }

    fs::path dir_;
    std::string path_;
    std::string bytes_ = logtest::LogFile({"15.12.24 08:00:01 10 ok   0 falsch  100%  2,00 sec  x"});
    pid_t holder_ = 0;
};

TEST_F(LogReadTest, AWritersLockIsWaitedForThenNamed) {
    HoldLockInAnotherProcess(F_WRLCK);
    const FileReadResult locked = ReadLogShared(path_, 1 << 20, 100);
    EXPECT_EQ(locked.Status, FileReadStatus::Error);
    EXPECT_EQ(locked.Errno, EWOULDBLOCK);
    EXPECT_EQ(ReadFailureText(locked.Errno), "Die Datei ist von einem anderen Programm gesperrt");

    ::kill(holder_, SIGKILL); // the lock ends with its process
    ::waitpid(holder_, nullptr, 0);
    holder_ = 0;
    const FileReadResult read = ReadLogShared(path_, 1 << 20, 100);
    EXPECT_EQ(read.Status, FileReadStatus::Ok);
    EXPECT_EQ(read.Bytes, bytes_);
}

TEST_F(LogReadTest, ReadersShareTheLock) {
    HoldLockInAnotherProcess(F_RDLCK);
    const FileReadResult read = ReadLogShared(path_, 1 << 20, 0);
    EXPECT_EQ(read.Status, FileReadStatus::Ok);
    EXPECT_EQ(read.Bytes, bytes_);
}

TEST_F(LogReadTest, NoLogAFolderAndAFifo) {
    EXPECT_EQ(ReadLogShared((dir_ / "fehlt.log").string(), 1 << 20).Status, FileReadStatus::Missing);
    EXPECT_EQ(ReadLogShared(dir_.string(), 1 << 20).Status, FileReadStatus::Missing);
    const std::string fifo = (dir_ / "fifo.log").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const FileReadResult read = ReadLogShared(fifo, 1 << 20); // returns at once, no writer needed
    EXPECT_EQ(read.Status, FileReadStatus::Error);
    EXPECT_EQ(read.Errno, EINVAL);
}

} // namespace
