// kommaflink-log: the result log for a school's admin, on a server without a window system:
// prints it unscrambled, as the log viewer's text, or checks it line by line.
//
//   kommaflink-log [--report | --check] [--config FILE] [LOG]

#include "core/number/Windows1252.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/Config.h"
#include "core/resultlog/LogCheck.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogReport.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kommaflink;

constexpr std::string_view Usage = "usage: kommaflink-log [--report | --check] [--config FILE] [LOG]";

enum class Action { Print, Report, Check };

struct Options {
    Action Mode = Action::Print;
    std::optional<std::string> ConfigFile;
    std::optional<std::string> Log; // the log file, or the folder that holds kommaflink.log
};

struct Failure {
    std::string Message;
    int ExitCode = 2;
};

Options ParseOptions(const std::vector<std::string_view>& args) {
    Options options;
    bool haveMode = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--report" || arg == "--check") {
            if (haveMode) {
                throw Failure{"--report and --check exclude each other"};
            }
            options.Mode = arg == "--report" ? Action::Report : Action::Check;
            haveMode = true;
        } else if (arg == "--config") {
            if (i + 1 == args.size()) {
                throw Failure{"--config needs a file"};
            }
            options.ConfigFile = std::string(args[++i]);
        } else if (arg.starts_with("-") && arg != "-") {
            throw Failure{"unknown option \"" + std::string(arg) + "\""};
        } else if (options.Log) {
            throw Failure{"only one log can be named"};
        } else {
            options.Log = std::string(arg);
        }
    }
    if (options.Log && options.ConfigFile) {
        throw Failure{"name either the log or --config, not both"};
    }
    return options;
}

// The named log (a folder stands for its kommaflink.log), else the one the configuration names,
// found as the program finds it.
std::string LogPath(const Options& options, const char* programPath) {
    if (options.Log) {
        const std::string& path = *options.Log;
        if (IsExistingFile(path)) {
            return path;
        }
        const std::string inFolder = path + (path.ends_with('/') ? "" : "/") + std::string(kLogFileName);
        if (IsExistingFile(inFolder)) {
            return inFolder;
        }
        throw Failure{"no log file " + path + " (nor " + inFolder + ")"};
    }
    const LogConfig config = ReadLogConfig(programPath, options.ConfigFile);
    if (config.LogDirectory.empty()) {
        throw Failure{"no LogFilePath in " + config.ConfigFileName + "; name the log or its folder"};
    }
    return config.LogDirectory + std::string(kLogFileName);
}

std::string ReadLog(const std::string& path, size_t maxBytes, bool* cut, uint64_t* fileSize) {
    FileReadResult file = ReadRegularFile(path, maxBytes);
    if (file.Status == FileReadStatus::Missing) {
        throw Failure{"no log file " + path};
    }
    if (file.Status == FileReadStatus::Error) {
        throw Failure{path + ": " + std::strerror(file.Errno)};
    }
    if (cut != nullptr) {
        *cut = file.Cut;
    }
    if (fileSize != nullptr) {
        *fileSize = file.FileSize;
    }
    return std::move(file.Bytes);
}

void Write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int Print(const std::string& path) {
    const std::string raw = ReadLog(path, std::numeric_limits<size_t>::max(), nullptr, nullptr);
    // In pieces that end at a line feed, so the unscrambled lines of only one piece are held at a time.
    constexpr size_t kPiece = size_t{1} << 20;
    const std::string_view all = raw;
    std::string out;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.size();
        if (all.size() - start > kPiece) {
            const size_t feed = all.find('\n', start + kPiece);
            end = feed == std::string_view::npos ? all.size() : feed + 1;
        }
        for (const std::string& line : UnscrambleLogLines(all.substr(start, end - start))) {
            AppendWindows1252AsUtf8(out, line);
            out += '\n';
        }
        Write(out);
        out.clear();
        start = end;
    }
    return 0;
}

// The viewer's text; its order is the byte order with A-Z equal to a-z, as the window's is
// without a German locale.
int Report(const std::string& path) {
    bool cut = false;
    uint64_t fileSize = 0;
    const std::string raw = ReadLog(path, kMaxViewedLogBytes, &cut, &fileSize);
    if (cut) {
        Write(LeftOutNote(fileSize, raw.size()));
        Write("\n");
    }
    const std::string text = FormatLogView(raw, RankByFoldedBytes);
    Write(text);
    if (!text.empty()) {
        Write("\n");
    }
    return 0;
}

int Check(const std::string& path) {
    const std::string raw = ReadLog(path, std::numeric_limits<size_t>::max(), nullptr, nullptr);
    const LogCheckResult result = CheckLogFile(raw);
    std::string out;
    for (const LogLineProblem& problem : result.Problems) {
        out += path + ":" + std::to_string(problem.LineNumber) + ": " + problem.Reason + "\n";
    }
    out += path + ": " + std::to_string(result.LineCount) + " lines, " +
           std::to_string(result.Problems.size()) + (result.Problems.size() == 1 ? " does" : " do") +
           " not parse\n";
    Write(out);
    return result.Problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage << '\n';
        return 0;
    }
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const Failure& failure) {
        std::cerr << "kommaflink-log: " << failure.Message << " (" << Usage << ")\n";
        return failure.ExitCode;
    }
    int code = 0;
    try {
        const std::string path = LogPath(options, argv[0]);
        switch (options.Mode) {
        case Action::Print:
            code = Print(path);
            break;
        case Action::Report:
            code = Report(path);
            break;
        case Action::Check:
            code = Check(path);
            break;
        }
    } catch (const Failure& failure) {
        std::cerr << "kommaflink-log: " << failure.Message << "\n";
        return failure.ExitCode;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "kommaflink-log: cannot write the output\n";
        return 2;
    }
    return code;
}
