#include "core/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace kommaflink {

void* OpenSharedLibrary(const char* fileName) {
    // Never closed: a library such as libcrypto registers exit handlers that must outlive it.
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

void* SharedLibrarySymbol(void* library, const char* name) {
    return library == nullptr ? nullptr : dlsym(library, name);
}

} // namespace kommaflink
