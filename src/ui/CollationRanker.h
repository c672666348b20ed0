#pragma once
// The viewer's order of exercise texts: the system's case-insensitive, locale-aware collation.
// Only Qt Core: kommaflink-log uses the same, so its report and export list the runs as the
// window does.

#include "core/resultlog/LogReport.h"

namespace kommaflink {

// Ranks by the default locale's collation (the system's unless the program sets another); the C
// locale ranks by ICU's root collation. One collation key per text, made once.
TextRanker SystemCollationRanker();

} // namespace kommaflink
