#include "app/CommandLine.h"

#include <algorithm>
#include <string_view>

namespace kommaflink {

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The level of "-l<c>" when the rest after "-l" is one character: its code minus '0'. Any
// character beyond ASCII lies far above '4' and only counts as such (an undecodable byte
// as well). nullopt when the rest is not one character.
std::optional<int32_t> LevelDigit(std::string_view rest) {
    if (rest.empty()) {
        return std::nullopt;
    }
    if (rest.size() == 1) {
        const auto c = static_cast<unsigned char>(rest[0]);
        return c < 0x80 ? static_cast<int32_t>(c) - '0' : 4;
    }
    const auto lead = static_cast<unsigned char>(rest[0]);
    const size_t length = (lead & 0xE0U) == 0xC0U ? 2 : (lead & 0xF0U) == 0xE0U ? 3 : 0;
    const bool oneCharacter = length == rest.size() && std::all_of(rest.begin() + 1, rest.end(), [](char c) {
                                  return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
                              });
    return oneCharacter ? std::optional<int32_t>(4) : std::nullopt;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    line.Background = args.size() > 1 && args[1] == "-bkg";
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() >= 2 && EqualsIgnoringCase(arg.substr(0, 2), "-l")) {
            if (const std::optional<int32_t> level = LevelDigit(arg.substr(2))) {
                line.Level = *level;
            }
        }
        if (EqualsIgnoringCase(arg, "-mm")) {
            line.NegativeNumbers = true;
        }
        if (arg.size() >= 4 && EqualsIgnoringCase(arg.substr(0, 4), "cfg=")) {
            line.ConfigFile = std::string(arg.substr(4));
        }
    }
    line.Level = std::clamp(line.Level, 1, 4);
    return line;
}

} // namespace kommaflink
