#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kommaflink {

// The task texts are limited to 80 characters. They hold UTF-8, so count characters, not bytes,
// and never split one.
inline std::string CutText(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0U) != 0x80U) {
            if (chars == maxChars) {
                return std::string(text.substr(0, i));
            }
            ++chars;
        }
    }
    return std::string(text);
}

} // namespace kommaflink
