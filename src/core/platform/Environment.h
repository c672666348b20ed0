#pragma once
// Environment variables.

#include <string>

namespace kommaflink {

// The value of the environment variable name; "" when it is not set. A long value is returned whole.
std::string GetEnvValue(const std::string& name);

} // namespace kommaflink
