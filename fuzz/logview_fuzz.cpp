// Any bytes as a result log: the viewer's text is made without a crash, every shown line is
// printable UTF-8, no line is shown that the file does not hold, and the window's list made line by
// line gives the same lines, the longest as long as it says.
#include "core/number/Windows1252.h"
#include "core/resultlog/LogReport.h"
#include "core/resultlog/LogReportLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string text = kommaflink::FormatLogView(raw, kommaflink::RankByFoldedBytes);
    std::vector<std::string> shown;
    for (size_t start = 0; !text.empty();) {
        const size_t nl = text.find('\n', start);
        shown.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) {
            break;
        }
        start = nl + 1;
    }
    // Lines of up to three characters lose all of them with the date key and show as blank entries.
    const std::vector<std::string> plain = kommaflink::UnscrambleLogLines(raw);
    const size_t lines = plain.size();
    const bool anyShowable =
        std::any_of(plain.begin(), plain.end(), [](const std::string& l) { return l.size() > 3; });
    size_t logLines = 0;
    for (const std::string& line : shown) {
        for (const char c : line) {
            if (static_cast<unsigned char>(c) < 32 || c == 127) {
                std::abort();
            }
        }
        if (kommaflink::Windows1252ToUtf8(kommaflink::Utf8ToWindows1252(line)) != line) {
            std::abort(); // not well-formed UTF-8, or a character outside Windows-1252
        }
        logLines += line.empty() ? 0 : 1;
    }
    if (logLines > lines || (anyShowable && shown.empty())) {
        std::abort();
    }
    const std::optional<kommaflink::ViewerLines> list =
        kommaflink::MakeViewerLines(std::string(raw), kommaflink::RankByFoldedBytes, {});
    if (!list || list->Count() != shown.size()) {
        std::abort();
    }
    std::string scratch;
    size_t longest = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string_view line = list->Line(i, scratch);
        if (line != shown[i]) {
            std::abort();
        }
        longest =
            std::max<size_t>(longest, static_cast<size_t>(std::count_if(line.begin(), line.end(), [](char c) {
                                 return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                             })));
    }
    if (list->LongestLineChars() != longest) {
        std::abort();
    }
    return 0;
}
