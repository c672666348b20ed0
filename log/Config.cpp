/*
 * Finds the configuration file, reads its keys and turns them into the log settings. A file named
 * on the command line comes first; without one, the first existing default candidate is taken. The
 * directory value then decides whether logging is on, and the minimum count is read only in that
 * case. Key lookup ignores ASCII case and passes both keys and values through NormalizeAnswer.
 */
#include "log/Config.h"

#include "decimals/MyTools.h"
#include "log/TextFile.h"

#include <charconv>
#include <cstdlib>

namespace kommaflink {

namespace {

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

} // namespace

// Keeps the trailing slash because the candidate list appends a file name directly: "/opt/a/prog"
// gives "/opt/a/", a bare "prog" gives "./".
std::string ProgramDirectory(const std::string& programPath) {
    const size_t slash = programPath.rfind('/');
    if (slash == std::string::npos) {
        return "./";
    }
    return programPath.substr(0, slash + 1);
}

std::vector<std::string> DefaultConfigCandidates(const std::string& programDir) {
    std::vector<std::string> paths{programDir + "orbo.cfg"};
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // HOME counts only when XDG_CONFIG_HOME is unset or not absolute, so at most one per-user path
    // is added. The order of the list is the search priority.
    if (xdg != nullptr && xdg[0] == '/') {
        paths.push_back(std::string(xdg) + "/kommaflink/orbo.cfg");
    } else if (home != nullptr && home[0] != '\0') {
        paths.push_back(std::string(home) + "/.config/kommaflink/orbo.cfg");
    }
    paths.emplace_back("/etc/kommaflink/orbo.cfg");
    return paths;
}

std::string ConfigValueFromText(std::string_view text, std::string_view key) {
    const std::string wanted = AsciiUpper(key);
    std::string result;
    for (const std::string_view line : SplitLines(text)) {
        if (!line.empty() && line[0] != ';') {
            // The key stops before the first "=" from the second to the next-to-last place;
            // without one, it is the line minus its last character.
            std::string_view lineKey;
            std::string_view value;
            const size_t eq =
                line.size() > 2 ? line.substr(0, line.size() - 1).find('=', 1) : std::string_view::npos;
            if (eq != std::string_view::npos) {
                lineKey = line.substr(0, eq);
                value = line.substr(eq + 1);
            } else {
                lineKey = line.size() == 1 ? line : line.substr(0, line.size() - 1);
            }
            // There is no break on a match: the last line with the key wins, and a line such as
            // "MinimumLog=" replaces an earlier value with an empty one.
            if (AsciiUpper(NormalizeAnswer(lineKey)) == wanted) {
                result = std::string(value);
            }
        }
        // Runs after comment lines and other keys too, so a value found early is cleaned again
        // with each later line: "++5" becomes "+5", then "5" if another line follows.
        result = NormalizeAnswer(result);
    }
    return result;
}

int32_t WholeNumberOrZero(std::string_view text) {
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') {
            return 0; // from_chars would accept the sign; "+-5" is not a whole number
        }
    }
    if (text.empty()) {
        return 0;
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit 32 bits: "12a" and "2147483648" give 0, while
    // "-5" gives -5.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

LogConfig ReadLogConfig(const std::vector<std::string>& args) {
    LogConfig config;
    const std::string programDir = ProgramDirectory(args.empty() ? std::string() : args[0]);
    bool named = false;
    // A later "cfg=" argument overrides an earlier one, and naming a file skips the default
    // candidates even when that file does not exist.
    for (const std::string& arg : args) {
        if (arg.size() >= 4 && AsciiLower(std::string_view(arg).substr(0, 4)) == "cfg=") {
            // The path as given when it exists; else the lower-case form the original rule asks for.
            const std::string path = arg.substr(4);
            config.ConfigFileName = IsExistingFile(path) ? path : AsciiLower(path);
            named = true;
        }
    }
    if (!named) {
        const std::vector<std::string> candidates = DefaultConfigCandidates(programDir);
        // When no candidate exists, the name stays the path beside the program.
        config.ConfigFileName = candidates.front();
        for (const std::string& candidate : candidates) {
            if (IsExistingFile(candidate)) {
                config.ConfigFileName = candidate;
                break;
            }
        }
    }

    std::string dir = ReadConfigValue(config.ConfigFileName, "LogFilePath");
    if (!dir.empty()) {
        if (dir.front() == '%' && dir.back() == '%') {
            // A lone "%" passes both tests above, hence the size check before cutting; "%LOGS%"
            // gives the name LOGS. An empty lookup result leaves logging off.
            const std::string name = dir.size() >= 2 ? dir.substr(1, dir.size() - 2) : std::string();
            dir = GetEnvValue(name);
        }
        if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') {
            dir += '/';
        }
    }
    config.LogDirectory = dir;
    config.LogEnabled = !dir.empty();
    if (config.LogEnabled) {
        config.MinimumLogCount = WholeNumberOrZero(ReadConfigValue(config.ConfigFileName, "MinimumLog"));
    }
    return config;
}

} // namespace kommaflink
