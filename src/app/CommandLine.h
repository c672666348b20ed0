#pragma once
// The program's command line: what the title window, the background and the configuration get.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kommaflink {

struct CommandLine {
    bool Background = false;               // -bkg, as the first argument only
    int32_t Level = 1;                     // -l1 … -l4, the last one; clamped to 1 … 4
    bool NegativeNumbers = false;          // -mm, in any letter case
    std::optional<std::string> ConfigFile; // the path of the last cfg= (prefix in any letter case)
};

// Parses the arguments as bytes; args[0] is the program path and is not looked at.
// Unknown arguments are ignored.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

} // namespace kommaflink
