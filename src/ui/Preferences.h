#pragma once
// The account's preferences of the window layer (read aloud, large print, the decorative praise
// font), kept with QSettings in the user's configuration folder. They never change what the core
// decides.

#include <QString>

namespace kommaflink {

bool Preference(const QString& key, bool fallback);
void SetPreference(const QString& key, bool value);

} // namespace kommaflink
