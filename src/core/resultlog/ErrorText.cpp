/*
 * Turns an errno value into a German phrase through a single stateless switch, where related codes
 * share one text and unlisted ones show their number.
 */
#include "core/resultlog/ErrorText.h"

#include <cerrno>

namespace kommaflink {

std::string GermanErrorText(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return "Kein Platz auf dem Datenträger";
    case EACCES:
    case EPERM:
        return "Keine Schreibrechte";
    case ENOENT:
    case ENOTDIR:
        return "Ordner fehlt";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    // LogFile's locks end with this code when the wait runs out; on Linux EAGAIN has the same
    // value, so a second case for it would not compile.
    case EWOULDBLOCK:
        return "Die Datei ist von einem anderen Programm gesperrt";
    case ENOLCK:
        return "Der Datenträger kann keine Dateien sperren";
    case EFBIG:
        return "Die Datei ist zu groß";
    case EISDIR:
        return "Das ist ein Ordner, keine Datei";
    case ELOOP:
        return "Das ist eine symbolische Verknüpfung, keine Datei";
    case EMLINK:
        return "Die Datei hat mehr als einen Namen";
    // ReadRegularFile reports a FIFO or device this way, hence the wording.
    case EINVAL:
        return "Das ist keine gewöhnliche Datei";
    case EIO:
        return "Ein-/Ausgabefehler des Datenträgers";
    case ENOMEM:
        return "Nicht genug Arbeitsspeicher";
    case ELIBACC:
        // Only the XLSX export opens a library of its own; CSV needs none.
        return "Für XLSX-Dateien fehlt das Paket „libxlsxwriter4“. Als CSV-Datei speichern geht "
               "ohne es.";
    default:
        // Zero has no case of its own and gives "Fehler Nummer 0".
        return "Fehler Nummer " + std::to_string(err);
    }
}

} // namespace kommaflink
