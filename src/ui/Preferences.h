#pragma once
// The account's preferences of the window layer (read aloud, large print, the decorative praise
// font), kept with QSettings in the user's configuration folder. They never change what the core
// decides.

#include <QString>

namespace kommaflink {

bool Preference(const QString& key, bool fallback);
void SetPreference(const QString& key, bool value);

// "Große Schrift": the texts a child reads one step larger. Off unless chosen.
inline const QString LargePrintKey = QStringLiteral("GrosseSchrift");
// "Schmuckschrift für das Lob": the praise word may come in a decorative font. On unless switched
// off, and never together with large print, whose readers want the plain letters.
inline const QString DecorativePraiseKey = QStringLiteral("Schmuckschrift");
inline constexpr double LargePrintStep = 1.25;

inline bool LargePrint() {
    return Preference(LargePrintKey, false);
}
inline bool DecorativePraise() {
    return !LargePrint() && Preference(DecorativePraiseKey, true);
}

} // namespace kommaflink
