#pragma once
// The result log settings, read once at start-up from orbo.cfg.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

struct LogConfig {
    std::string ConfigFileName;  // full path of the configuration file
    std::string LogDirectory;    // ends in a separator when not empty; empty: nothing is logged
    bool LogEnabled = false;     // LogDirectory is not empty
    int32_t MinimumLogCount = 0; // a run is logged when right + wrong answers reach this
};

// Fills the settings from the configuration file: configFile (the path the command line named
// with cfg=) when given, else the first of DefaultConfigCandidates. Never fails and never
// reports: without a usable file nothing is logged.
LogConfig ReadLogConfig(const std::string& programPath, const std::optional<std::string>& configFile);

// Where orbo.cfg is looked for when no cfg= argument names one, in this order: next to the
// program file, $XDG_CONFIG_HOME/kommaflink (default ~/.config/kommaflink), /etc/kommaflink.
// programDir ends in "/". The first existing file wins; with none, the first path stands.
std::vector<std::string> DefaultConfigCandidates(const std::string& programDir);

// The directory of the program file, ending in "/" ("./" for a bare name).
std::string ProgramDirectory(const std::string& programPath);

// The value of key in the key=value file fileName ("" when absent or unreadable).
std::string ReadConfigValue(const std::string& fileName, const std::string& key);

// The value of key in the text of a key=value file ("" when absent). ReadConfigValue loads the
// file and hands its text to this.
std::string ConfigValueFromText(std::string_view text, std::string_view key);

// The configuration's own cleaning of keys and values, kept apart from the answer checking so
// that a change there cannot change how orbo.cfg is read. One round drops a leading "+" (not
// of a one-character text), every blank and bracket, leading zeros (not before a comma or a
// point), trailing zeros when a comma is left, one trailing comma, and a "+" directly before a
// "-". Rounds are repeated until nothing changes; computed in one sweep, linear in the length.
std::string CleanedConfigText(std::string_view s);

// True when the text holds a byte below 0x20 (NUL included) or DEL.
bool HasControlCharacter(std::string_view text);

// The largest configuration file that is read; a larger one counts as unreadable.
inline constexpr size_t kMaxConfigFileBytes = size_t{1} << 20;

// "-3" -> -3; "", "abc", "1x" and values outside the 32-bit range give 0.
int32_t WholeNumberOrZero(std::string_view text);

} // namespace kommaflink
