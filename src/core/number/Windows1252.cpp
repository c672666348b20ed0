#include "core/number/Windows1252.h"

#include <cstdint>

namespace kommaflink {

namespace {

constexpr char32_t CodePointOf(unsigned char b) {
    return Windows1252CodePoint(b);
}

// The 1252 byte of a code point, or -1 when there is none.
int ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// UTF-8 of every byte (up to three bytes and the length), so that a conversion runs without
// branches on the hot path of the log viewer.
struct Utf8Of {
    std::array<char, 3> Bytes{};
    uint8_t Length = 0;
};

constexpr std::array<Utf8Of, 256> kUtf8Of = [] {
    std::array<Utf8Of, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = Windows1252CodePoint(b);
        Utf8Of& out = table[b];
        if (cp < 0x80) {
            out.Bytes[0] = static_cast<char>(cp);
            out.Length = 1;
        } else if (cp < 0x800) {
            out.Bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            out.Bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            out.Length = 2;
        } else {
            out.Bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            out.Bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out.Bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
            out.Length = 3;
        }
    }
    return table;
}();

// Decodes one well-formed UTF-8 sequence at s[i]; returns its length, or 0 when it is malformed
// (overlong forms, surrogates and values above U+10FFFF count as malformed).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

} // namespace

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0) {
            out += '?';
            ++i;
            continue;
        }
        const int b = ByteOf(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
        i += len;
    }
    return out;
}

void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes) {
    // Runs of ASCII, most of any text here, are copied as they stand; growing the string by
    // the worst case first would clear three bytes for every one kept.
    size_t i = 0;
    while (i < bytes.size()) {
        size_t ascii = i;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) {
            ++ascii;
        }
        out.append(bytes.data() + i, ascii - i);
        if (ascii < bytes.size()) {
            const Utf8Of& u = kUtf8Of[static_cast<unsigned char>(bytes[ascii])];
            out.append(u.Bytes.data(), u.Length);
            ++ascii;
        }
        i = ascii;
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    AppendWindows1252AsUtf8(out, bytes);
    return out;
}

} // namespace kommaflink
