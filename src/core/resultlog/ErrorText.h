#pragma once
// Why a file could not be written or read, in German words for the teacher and the child,
// whatever language the system's own error texts are in.

#include <string>

namespace kommaflink {

// "Kein Platz auf dem Datenträger" for ENOSPC, "Keine Schreibrechte" for EACCES, "Ordner fehlt"
// for ENOENT, and so on; "Fehler Nummer N" for an error without a text of its own.
std::string GermanErrorText(int err);

} // namespace kommaflink
