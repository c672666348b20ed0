#pragma once

namespace kommaflink {

// Qt's own dialogs and buttons (the file and print dialogs, "Abbrechen", a text field's menu) speak
// German like the program: Qt's German translations, in the system's variant of German (de_AT,
// de_CH) where it is one, otherwise in German German. Needs the application object; false when
// the translations are not installed (Debian package qt6-translations-l10n), and Qt stays English.
bool InstallGermanQtTranslations();

} // namespace kommaflink
