#include "ui/FontSubstitutes.h"

#include <QFont>
#include <QString>

namespace kommaflink {

void InstallFontSubstitutions() {
    struct Substitution {
        const char* family;
        const char* replacement;
    };
    static constexpr Substitution table[] = {
        {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Comic Sans MS", "Comic Neue"},
        {"MS Sans Serif", "DejaVu Sans"},
    };
    for (const Substitution& s : table) {
        // Qt keeps each substitute only once, so a second call changes nothing.
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.replacement));
    }
}

} // namespace kommaflink
