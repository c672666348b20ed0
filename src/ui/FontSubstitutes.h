#pragma once

namespace kommaflink {

// The windows name the fonts of the original desktop; map them to the metric-compatible
// free fonts that the set-up installs. Safe to call more than once.
void InstallFontSubstitutions();

} // namespace kommaflink
