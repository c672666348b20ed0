#pragma once
// Windows-1252 at the file boundary: the program works in UTF-8, the result log holds 1252 bytes.

#include <string>
#include <string_view>

namespace kommaflink {

// UTF-8 to Windows-1252. A character without a 1252 form, and every malformed UTF-8 sequence,
// becomes "?" (one "?" per character or per bad byte), so the output has one byte per character.
std::string Utf8ToWindows1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become the C1 code points of the same value, so that every byte string survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

// Windows1252ToUtf8 appended to `out`, for callers that assemble one long text.
void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes);

} // namespace kommaflink
