// The kept lines of an account go into the log exactly once, also when the program is killed
// after it noted where they go but before writing them, or after writing them but before
// clearing its store. This program stands in its own rename and unlink for the C library's,
// so that a forked writer can die at exactly those two steps.

#include "core/resultlog/LogReport.h"
#include "core/resultlog/LogWriter.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

enum class DieAt { Never, AfterNotingWhere, AfterWriting };
DieAt dieAt = DieAt::Never;

bool IsStoreFile(std::string_view path, std::string_view ending) {
    return path.find("/kommaflink/pending-") != std::string_view::npos && path.ends_with(ending);
}

} // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    const int rc = real(from, to);
    if (dieAt == DieAt::AfterNotingWhere && IsStoreFile(to, ".sent")) {
        ::_exit(9);
    }
    return rc;
}

extern "C" int unlink(const char* path) {
    static const auto real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "unlink"));
    if (dieAt == DieAt::AfterWriting && IsStoreFile(path, ".log")) {
        ::_exit(9);
    }
    return real(path);
}

namespace fs = std::filesystem;
using namespace kommaflink;

namespace {

const std::string kLine = "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + logtest::kAnf;

std::vector<std::string> LogLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::vector<std::string> lines;
    for (const std::string& line : UnscrambleLogLines(s.str())) {
        lines.push_back(Windows1252ToUtf8(line));
    }
    return lines;
}

TEST(KeptLines, WrittenExactlyOnceWhenTheWriterIsKilledOnTheWay) {
    const struct {
        DieAt At;
        std::vector<std::string> Expected;
    } cases[] = {
        {DieAt::AfterNotingWhere, {kLine + " A", kLine + " kept", kLine + " next"}},
        {DieAt::AfterWriting, {kLine + " A", kLine + " kept", kLine + " killed", kLine + " next"}},
    };
    const fs::path dir = fs::temp_directory_path() / ("kommaflink-pending-" + std::to_string(::getpid()));
    const std::string state = dir.string() + "-state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    const std::string log = dir.string() + "/kommaflink.log";
    const auto append = [&](const std::string& tag) {
        return AppendLogLine(dir.string() + "/", "kommaflink.log", kLine + " " + tag);
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::remove_all(state);
        fs::create_directories(dir);
        ASSERT_EQ(append("A").Status, AppendStatus::Ok);
        // A directory where the log was: the next line is kept.
        fs::rename(log, log + ".away");
        fs::create_directory(log);
        ASSERT_TRUE(append("kept").Kept);
        fs::remove(log);
        fs::rename(log + ".away", log);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dieAt = c.At;
            append("killed");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 9) << "the writer was not killed where the test wants it";

        ASSERT_EQ(append("next").Status, AppendStatus::Ok);
        EXPECT_EQ(LogLines(log), c.Expected);
    }
    fs::remove_all(dir);
    fs::remove_all(state);
}

} // namespace
