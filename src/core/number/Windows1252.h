#pragma once
// Windows-1252 at the file boundary: the program works in UTF-8, the result log holds 1252 bytes.

#include <array>
#include <string>
#include <string_view>

namespace kommaflink {

// Code points of the bytes 0x80..0x9F; the undefined bytes map to themselves (C1 controls).
inline constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code point of a Windows-1252 byte; the program's one table of the code page.
constexpr char32_t Windows1252CodePoint(unsigned char b) {
    return b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : b;
}

// UTF-8 to Windows-1252. A character without a 1252 form, and every malformed UTF-8 sequence,
// becomes "?" (one "?" per character or per bad byte), so the output has one byte per character.
std::string Utf8ToWindows1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become the C1 code points of the same value, so that every byte string survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

// Windows1252ToUtf8 appended to `out`, for callers that assemble one long text.
void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes);

} // namespace kommaflink
