#pragma once

#include <cstddef>

namespace kommaflink {

// Asks the system to back a large buffer, not yet touched, with large pages: a log of hundreds of
// megabytes then costs a few hundred page faults instead of a hundred thousand. Only a hint; does
// nothing for small buffers or where the system has no such pages.
void AdviseLargePages(void* data, size_t bytes);

} // namespace kommaflink
