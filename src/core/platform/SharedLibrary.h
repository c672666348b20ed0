#pragma once
// A library the program needs for one rarely used feature, opened when that feature is first used
// instead of at every start.

namespace kommaflink {

// The opened library by its file name as the system's loader finds it ("libfoo.so.4"), or nullptr
// when it is not installed or cannot be loaded. It stays loaded for the rest of the program.
void* OpenSharedLibrary(const char* fileName);

// The address of a function of an opened library, or nullptr when the library has none of that name.
void* SharedLibrarySymbol(void* library, const char* name);

} // namespace kommaflink
