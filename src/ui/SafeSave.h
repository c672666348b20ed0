#pragma once
// Writing a file so that a failure never costs the file that was there: the data goes to a
// temporary file in the same folder, which replaces the old file only once it is complete.

#include <QByteArray>
#include <QString>

namespace kommaflink {

// Reasons a file could not be written, as the messages name them.
inline constexpr char NoSpaceReason[] = "Kein Platz auf dem Datenträger";
inline constexpr char NoPermissionReason[] = "Keine Schreibrechte";
inline constexpr char NoFolderReason[] = "Ordner fehlt";

// Writes data to path whole or not at all. Returns an empty text when it was written, otherwise
// the reason in German. On failure an existing file at path is unchanged and no new file is left.
QString SaveFileWhole(const QString& path, const QByteArray& data);

} // namespace kommaflink
