#include "core/resultlog/Config.h"

#include "core/number/TextTools.h"
#include "core/platform/Environment.h"
#include "core/platform/TextFile.h"

#include <algorithm>
#include <charconv>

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
    const std::string xdg = GetEnvValue("XDG_CONFIG_HOME");
    const std::string home = GetEnvValue("HOME");
    if (!xdg.empty() && xdg[0] == '/') {
        paths.push_back(xdg + "/kommaflink/orbo.cfg");
    } else if (!home.empty()) {
        paths.push_back(home + "/.config/kommaflink/orbo.cfg");
    }
    paths.emplace_back("/etc/kommaflink/orbo.cfg");
    return paths;
}

std::string CleanedConfigText(std::string_view s) {
    // The answer cleaning, repeated until it changes nothing more, in one linear sweep: a
    // text such as "5,,,,..." loses one character per cleaning, so repeating the cleaning
    // itself would take its length squared.
    if (s.size() > 1 && s.front() == '+') {
        s.remove_prefix(1);
    }
    const std::string spaced = RemoveChars(s, " ()");
    // Every "+" of a run that ends at a "-" goes in the end, one per cleaning: drop them all now.
    // A "-" is never removed, so no other character can come to stand before one later.
    std::string t(spaced.size(), '\0');
    size_t lo = t.size();
    bool beforeMinus = false;
    for (size_t i = spaced.size(); i-- > 0;) {
        const char c = spaced[i];
        if (c == '+' && beforeMinus) {
            continue;
        }
        t[--lo] = c;
        beforeMinus = c == '-';
    }
    size_t hi = t.size();
    size_t commas =
        static_cast<size_t>(std::count(t.begin() + static_cast<std::ptrdiff_t>(lo), t.end(), ','));
    // What is left only shrinks at its ends. The first round continues the first cleaning, which
    // has already dropped its leading "+"; every later round is one whole cleaning.
    for (bool first = true;; first = false) {
        const size_t lo0 = lo;
        const size_t hi0 = hi;
        if (!first && hi - lo > 1 && t[lo] == '+') {
            ++lo;
        }
        if (hi > lo) {
            while (hi - lo >= 2 && t[lo] == '0' && t[lo + 1] != ',' && t[lo + 1] != '.') {
                ++lo;
            }
            if (commas > 0) {
                while (hi > lo && t[hi - 1] == '0') {
                    --hi;
                }
            }
            if (hi > lo && t[hi - 1] == ',') {
                --hi;
                --commas;
            }
        }
        if (!first && lo == lo0 && hi == hi0) {
            break;
        }
    }
    return t.substr(lo, hi - lo);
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
            if (AsciiUpper(CleanedConfigText(lineKey)) == wanted) {
                result = CleanedConfigText(value);
            }
        }
        // Cleaning the value again after every further line would change nothing: it is
        // already cleaned until it stays the same.
    }
    return result;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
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
    if (ec != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

LogConfig ReadLogConfig(const std::string& programPath, const std::optional<std::string>& configFile) {
    LogConfig config;
    if (configFile) {
        // The path as given when it exists; else its lower-case form, which the rule of cfg= asks for.
        config.ConfigFileName = IsExistingFile(*configFile) ? *configFile : AsciiLower(*configFile);
    } else {
        const std::vector<std::string> candidates = DefaultConfigCandidates(ProgramDirectory(programPath));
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
            const std::string name = dir.size() >= 2 ? dir.substr(1, dir.size() - 2) : std::string();
            dir = GetEnvValue(name);
        }
        if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') {
            dir += '/';
        }
    }
    // A NUL would cut the path short and write somewhere else; no real folder name holds a
    // control character either.
    if (HasControlCharacter(dir)) {
        dir.clear();
    }
    config.LogDirectory = dir;
    config.LogEnabled = !dir.empty();
    if (config.LogEnabled) {
        config.MinimumLogCount = WholeNumberOrZero(ReadConfigValue(config.ConfigFileName, "MinimumLog"));
    }
    return config;
}

} // namespace kommaflink
