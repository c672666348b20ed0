#include "core/number/TextTools.h"

#include <array>

namespace kommaflink {

std::string Blanks(int32_t n) {
    return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string();
}

std::string GroupDigits(int32_t n) {
    // 64 bits so that the magnitude of INT32_MIN exists.
    int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
    std::string digits = std::to_string(magnitude);
    const size_t len = digits.size();
    std::string out(len + (len - 1) / 3, ' ');
    size_t pos = out.size();
    for (size_t i = 0; i < len; ++i) {
        if (i > 0 && i % 3 == 0) {
            --pos; // leave a blank between groups
        }
        out[--pos] = digits[len - 1 - i];
    }
    return n < 0 ? "-" + out : out;
}

std::string RemoveChars(std::string_view s, std::string_view chars) {
    std::array<bool, 256> drop{};
    for (char c : chars) {
        drop[static_cast<unsigned char>(c)] = true;
    }
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (!drop[static_cast<unsigned char>(c)]) {
            out.push_back(c);
        }
    }
    return out;
}

bool HasComma(std::string_view s) {
    return s.find(',') != std::string_view::npos;
}

std::string NormalizeAnswer(std::string_view s) {
    // One pass of the steps, each over the text once, so the work grows with the length only.
    // A second call may still change the result ("5,," gives "5,"): what a child typed is
    // judged as it stands, not cleaned until it happens to look like the answer.
    if (s.size() > 1 && s.front() == '+') {
        s.remove_prefix(1);
    }
    std::string t = RemoveChars(s, " ()");
    if (!t.empty()) {
        // Leading zeros go, but not the one before a comma, nor before a point: "0.5" stays as
        // typed rather than turning into ".5", a point being no decimal separator here.
        size_t lead = 0;
        while (t.size() - lead >= 2 && t[lead] == '0' && t[lead + 1] != ',' && t[lead + 1] != '.') {
            ++lead;
        }
        t.erase(0, lead);
        if (HasComma(t)) {
            while (!t.empty() && t.back() == '0') {
                t.pop_back();
            }
        }
        if (!t.empty() && t.back() == ',') {
            t.pop_back();
        }
    }
    // A "+" directly before a "-" goes. Looking at the unchanged text means a "+" that only
    // comes to stand before a "-" through this removal stays ("1++-2" gives "1+-2").
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (!(t[i] == '+' && i + 1 < t.size() && t[i + 1] == '-')) {
            out.push_back(t[i]);
        }
    }
    return out;
}

std::string SafeCsvText(std::string_view text) {
    std::string field = "\"";
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        field += '\'';
    }
    for (const char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

} // namespace kommaflink
