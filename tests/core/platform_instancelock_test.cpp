// The lock behind the single-instance guard: who holds it, across processes, and where its file may
// lie. The guard around it (file name, message box) is tested with the program in tests/ui.

#include "core/platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kommaflink;

namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kommaflink-lock-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string Path(const std::string& name = "") const { return name.empty() ? path_ : path_ + "/" + name; }

private:
    std::string path_;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(InstanceLock, SecondLockOnTheSamePathReportsRunningUntilReleased) {
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());

    InstanceLock first;
    EXPECT_EQ(first.Acquire(dir.Path("a.lock")), LockResult::Acquired);
    EXPECT_TRUE(first.Held());
    {
        InstanceLock second;
        EXPECT_EQ(second.Acquire(dir.Path("a.lock")), LockResult::AlreadyRunning);
        EXPECT_FALSE(second.Held());
        InstanceLock other;
        EXPECT_EQ(other.Acquire(dir.Path("b.lock")), LockResult::Acquired);
    }
    first.Release();
    EXPECT_FALSE(first.Held());
    InstanceLock again;
    EXPECT_EQ(again.Acquire(dir.Path("a.lock")), LockResult::Acquired);
}

TEST(InstanceLock, LockOfAnotherProcessReportsRunning) {
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    InstanceLock lock;
    ASSERT_EQ(lock.Acquire(dir.Path("p.lock")), LockResult::Acquired);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock inChild;
        ::_exit(inChild.Acquire(dir.Path("p.lock")) == LockResult::AlreadyRunning ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InstanceLock, DoesNotFollowASymlink) {
    // A lock path planted as a symlink must not create or lock the file it points to.
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    ASSERT_EQ(::symlink(dir.Path("target").c_str(), dir.Path("link.lock").c_str()), 0);
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(dir.Path("link.lock")), LockResult::Failed);
    EXPECT_FALSE(fs::exists(dir.Path("target")));
}

TEST(InstanceLock, PrivateLockDirectoryIsMadeAndTrustedOnlyWhenPrivate) {
    TempDir base;
    ASSERT_FALSE(base.Path().empty());
    const std::string expected =
        base.Path("kommaflink-" + std::to_string(static_cast<unsigned long>(::geteuid())));

    // Made when missing, private, and found again on the next start.
    EXPECT_EQ(PrivateLockDirectory(base.Path()), expected);
    struct stat st {};
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(PrivateLockDirectory(base.Path()), expected);

    // A folder that others can enter is not trusted.
    ASSERT_EQ(::chmod(expected.c_str(), 0755), 0);
    EXPECT_EQ(PrivateLockDirectory(base.Path()), "");
    ASSERT_EQ(::rmdir(expected.c_str()), 0);

    // Nor is a symlink to a folder, even a private one.
    ASSERT_EQ(::mkdir(base.Path("elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(base.Path("elsewhere").c_str(), expected.c_str()), 0);
    EXPECT_EQ(PrivateLockDirectory(base.Path()), "");

    // A missing base gives no folder, so the program runs without the guard.
    EXPECT_EQ(PrivateLockDirectory(base.Path("missing")), "");
}

TEST(InstanceLock, LockDirectoryIsTheRuntimeDirectoryWhenAbsolute) {
    TempDir runtime;
    ASSERT_FALSE(runtime.Path().empty());
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
        EXPECT_EQ(LockDirectory(), runtime.Path());
    }
    {
        ScopedEnv env("XDG_RUNTIME_DIR", "relative/dir");
        EXPECT_NE(LockDirectory(), "relative/dir");
    }
}
