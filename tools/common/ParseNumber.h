#pragma once
// The command-line tools' whole numbers: digits only, the whole text, no sign for unsigned types.

#include <charconv>
#include <optional>
#include <string_view>

namespace kommaflink::tools {

template <typename T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace kommaflink::tools
