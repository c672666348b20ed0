#pragma once
// Makes the log viewer's text view readable through the accessibility text interface.

namespace kommaflink {

// Installs the accessible object of LogTextView once.
void InstallLogTextAccessible();

} // namespace kommaflink
