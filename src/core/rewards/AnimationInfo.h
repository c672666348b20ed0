#pragma once
// The animation information text that the program exports: Windows-1252 bytes,
// lines separated by a carriage return alone, NUL-terminated.

namespace kommaflink {

// The same pointer on every call; the text is never changed or freed.
const char* AnimInfoText();

} // namespace kommaflink
