// kommaflink-log: the result log for a school's admin, on a server without a window system:
// prints it unscrambled, as the log viewer's text, checks it line by line, or exports it as a
// spreadsheet file. Speaks German, like the program. Printing and checking read the file in
// pieces: memory stays bounded.
//
//   kommaflink-log [--report | --check | --export FILE] [--config FILE] [LOG]

#include "core/number/Windows1252.h"
#include "core/platform/LogFile.h"
#include "core/platform/TextFile.h"
#include "core/resultlog/Config.h"
#include "core/resultlog/ErrorText.h"
#include "core/resultlog/LogCheck.h"
#include "core/resultlog/LogExport.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogRead.h"
#include "core/resultlog/LogReport.h"
#ifdef KOMMAFLINK_LOG_COLLATION
#include "ui/CollationRanker.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kommaflink;

constexpr std::string_view Usage =
    "Aufruf: kommaflink-log [--report | --check | --export DATEI] [--config DATEI] [PROTOKOLL]";

constexpr std::string_view Help =
    "Zeigt das Ergebnisprotokoll von Kommaflink (kommaflink.log) entschlüsselt an oder prüft es.\n"
    "\n"
    "  (ohne Option)    jede Zeile entschlüsselt, in der Reihenfolge der Datei\n"
    "  --report         der Text der Protokollansicht: nach Übung und Level gruppiert, mit Noten\n"
    "  --check          prüft jede Zeile; nennt Nummer und Grund jeder fehlerhaften Zeile\n"
    "  --export DATEI   die Läufe in der Reihenfolge der Protokollansicht als Tabelle: DATEI.xlsx\n"
    "                   mit Datums- und Zahlenzellen, DATEI.csv als Text für andere Programme\n"
    "  --config DATEI   das Protokoll, das diese orbo.cfg nennt\n"
    "  PROTOKOLL        die Datei oder ihr Ordner; ohne Angabe das Protokoll der orbo.cfg\n"
    "\n"
    "Rückgabewert: 0 in Ordnung, 1 fehlerhafte Zeilen (--check), 2 Fehler.\n";

enum class Action { Print, Report, Check, Export };

struct Options {
    Action Mode = Action::Print;
    std::optional<std::string> ConfigFile;
    std::string ExportFile;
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
        if (arg == "--report" || arg == "--check" || arg == "--export") {
            if (haveMode) {
                throw Failure{"--report, --check und --export schließen einander aus"};
            }
            options.Mode = arg == "--report"  ? Action::Report
                           : arg == "--check" ? Action::Check
                                              : Action::Export;
            haveMode = true;
            if (options.Mode == Action::Export) {
                if (i + 1 == args.size()) {
                    throw Failure{"--export braucht eine Datei"};
                }
                options.ExportFile = std::string(args[++i]);
                if (!ExportFormatFor(options.ExportFile)) {
                    throw Failure{"--export: die Datei muss auf .xlsx oder .csv enden"};
                }
            }
        } else if (arg == "--config") {
            if (i + 1 == args.size()) {
                throw Failure{"--config braucht eine Datei"};
            }
            options.ConfigFile = std::string(args[++i]);
        } else if (arg.starts_with("-") && arg != "-") {
            throw Failure{"unbekannte Option \"" + std::string(arg) + "\""};
        } else if (options.Log) {
            throw Failure{"nur ein Protokoll kann genannt werden"};
        } else {
            options.Log = std::string(arg);
        }
    }
    if (options.Log && options.ConfigFile) {
        throw Failure{"entweder das Protokoll oder --config nennen, nicht beides"};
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
        throw Failure{"keine Protokolldatei " + path + " (auch nicht " + inFolder + ")"};
    }
    const LogConfig config = ReadLogConfig(programPath, options.ConfigFile);
    if (config.LogDirectory.empty()) {
        throw Failure{"kein LogFilePath in " + config.ConfigFileName +
                      "; bitte das Protokoll oder seinen Ordner nennen"};
    }
    return config.LogDirectory + std::string(kLogFileName);
}

std::string ReadLog(const std::string& path, size_t maxBytes, bool* cut, uint64_t* fileSize) {
    FileReadResult file = ReadLogShared(path, maxBytes); // held while the bytes are read
    if (file.Status == FileReadStatus::Missing) {
        throw Failure{"keine Protokolldatei " + path};
    }
    if (file.Status == FileReadStatus::Error) {
        throw Failure{path + ": " + ReadFailureText(file.Errno)};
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

// Opens the log for reading in pieces, under a shared lock; a FIFO or a device is named, not read.
void OpenLog(const std::string& path, LogFile& file) {
    FileStatus st;
    if (const int err = StatFolder(path, st); err != 0) {
        throw Failure{path + ": " + GermanErrorText(err)};
    }
    if (st.Fifo) {
        throw Failure{path + ": eine FIFO (benannte Pipe), keine Protokolldatei"};
    }
    if (st.DeviceFile) {
        throw Failure{path + ": ein Gerät, keine Protokolldatei"};
    }
    if (!st.Regular) {
        throw Failure{path + ": " + GermanErrorText(EINVAL)};
    }
    if (const int err = file.OpenForReading(path); err != 0) {
        throw Failure{path + ": " + GermanErrorText(err)};
    }
    // A shared lock: no append is half-way while we read (on SMB an unlocked read of a log that
    // an append holds fails with EACCES). A writer holds its lock for a moment only.
    if (const int err = file.LockShared(kReadLockWaitMilliseconds); err != 0) {
        throw Failure{path + ": " + ReadFailureText(err)};
    }
}

// Hands the file to use piece by piece, at most 1 MiB at a time.
template <typename Use> void ReadInPieces(const std::string& path, Use use) {
    LogFile file;
    OpenLog(path, file);
    std::string piece(size_t{1} << 20, '\0');
    for (uint64_t offset = 0;;) {
        size_t got = 0;
        if (const int err = file.ReadAt(offset, piece.data(), piece.size(), got); err != 0) {
            throw Failure{path + ": " + GermanErrorText(err)};
        }
        if (got == 0) {
            return;
        }
        use(std::string_view(piece.data(), got));
        offset += got;
    }
}

int Print(const std::string& path) {
    // Whole lines are unscrambled and written as they come; only an unfinished line is held.
    std::string held;
    uint64_t lineNumber = 1;
    std::string out;
    const auto printLines = [&](std::string_view lines) {
        for (const std::string& line : UnscrambleLogLines(lines)) {
            AppendWindows1252AsUtf8(out, line);
            out += '\n';
        }
        Write(out);
        out.clear();
    };
    ReadInPieces(path, [&](std::string_view piece) {
        const size_t lastFeed = piece.rfind('\n');
        if (lastFeed == std::string_view::npos) {
            held.append(piece);
        } else {
            held.append(piece.substr(0, lastFeed + 1));
            lineNumber += static_cast<uint64_t>(std::count(held.begin(), held.end(), '\n'));
            printLines(held);
            held.assign(piece.substr(lastFeed + 1));
        }
        if (held.size() > kMaxCheckedLineBytes) {
            throw Failure{path + ": Zeile " + std::to_string(lineNumber) + " ist länger als " +
                          std::to_string(kMaxCheckedLineBytes) + " Bytes, keine Zeile des Protokolls"};
        }
    });
    printLines(held);
    return 0;
}

// The viewer's order: its collation of the system's locale (LANG, LC_ALL); without Qt, the byte
// order with A-Z equal to a-z.
TextRanker ViewerRanker() {
#ifdef KOMMAFLINK_LOG_COLLATION
    return SystemCollationRanker();
#else
    return RankByFoldedBytes;
#endif
}

// The viewer's text.
int Report(const std::string& path) {
    bool cut = false;
    uint64_t fileSize = 0;
    {
        LogFile file;
        OpenLog(path, file); // a FIFO or a device is named, not read
    }
    const std::string raw = ReadLog(path, kMaxViewedLogBytes, &cut, &fileSize);
    if (cut) {
        Write(LeftOutNote(fileSize, raw.size()));
        Write("\n");
    }
    const std::string text = FormatLogView(raw, ViewerRanker());
    Write(text);
    if (!text.empty()) {
        Write("\n");
    }
    return 0;
}

// The viewer's runs, in its order, as the file the suffix names, written whole or not at all.
int Export(const std::string& path, const std::string& target) {
    {
        LogFile file;
        OpenLog(path, file); // a FIFO or a device is named, not read
    }
    bool cut = false;
    uint64_t fileSize = 0;
    const std::string raw = ReadLog(path, kMaxViewedLogBytes, &cut, &fileSize);
    if (cut) {
        std::cerr << "kommaflink-log: " << LeftOutNote(fileSize, raw.size()) << "\n";
    }
    const std::vector<LoggedRun> runs = ViewedRuns(raw, ViewerRanker());
    std::string bytes;
    int err = ExportBytes(runs, *ExportFormatFor(target), bytes);
    if (err == 0) {
        err = WriteFileWhole(target, bytes);
    }
    if (err != 0) {
        throw Failure{target + ": " + GermanErrorText(err)};
    }
    Write(std::to_string(runs.size()) + (runs.size() == 1 ? " Lauf" : " Läufe") + " nach " + target +
          " exportiert\n");
    return 0;
}

int Check(const std::string& path) {
    uint64_t bad = 0;
    LogChecker checker([&](const LogLineProblem& problem) {
        ++bad;
        Write(path + ":" + std::to_string(problem.LineNumber) + ": " + problem.Reason + "\n");
    });
    ReadInPieces(path, [&](std::string_view piece) {
        checker.Feed(piece);
        if (checker.LineTooLong()) {
            throw Failure{path + ": Zeile " + std::to_string(checker.LineNumber()) + " ist länger als " +
                          std::to_string(kMaxCheckedLineBytes) + " Bytes, keine Zeile des Protokolls; " +
                          "Prüfung abgebrochen"};
        }
    });
    const uint64_t lines = checker.Finish();
    Write(path + ": " + std::to_string(lines) + (lines == 1 ? " Zeile, " : " Zeilen, ") +
          std::to_string(bad) + " fehlerhaft\n");
    return bad == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage << "\n\n" << Help;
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
        case Action::Export:
            code = Export(path, options.ExportFile);
            break;
        }
    } catch (const Failure& failure) {
        std::cerr << "kommaflink-log: " << failure.Message << "\n";
        return failure.ExitCode;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "kommaflink-log: die Ausgabe kann nicht geschrieben werden\n";
        return 2;
    }
    return code;
}
