/*
 * Copies an environment variable into an owned string, so unset and empty look alike.
 */
#include "core/platform/Environment.h"

#include <cstdlib>

namespace kommaflink {

std::string GetEnvValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace kommaflink
