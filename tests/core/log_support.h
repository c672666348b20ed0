#pragma once
// Result log files as the program writes them, for the tests of the log's readers.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogLine.h"

#include <string>
#include <vector>

namespace kommaflink::logtest {

// The file's bytes: every line scrambled Windows-1252 text followed by CR LF.
inline std::string LogFile(const std::vector<std::string>& lines) {
    std::string raw;
    for (const std::string& line : lines) {
        raw += ScrambleText(Utf8ToWindows1252(line)) + "\r\n";
    }
    return raw;
}

// The exercise of most fixture lines.
inline const std::string kAnf = "einfache Plus-Aufgaben - gestartet im Anfänger-Level";

} // namespace kommaflink::logtest
