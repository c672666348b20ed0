#include "core/rewards/AnimationInfo.h"

#include "core/number/Windows1252.h"

#include <string>
#include <string_view>

namespace kommaflink {

namespace {

// Written here in UTF-8 for readability; converted once to Windows-1252.
// Only what is true of every copy: the pictures come from the artwork generator in the source, and
// there is no address to send them to.
constexpr std::string_view InfoLines[] = {
    "  Ein besonderes Dankeschön für die Mitarbeit an den Animationen geht an:",
    "      die Kommaflink-Entwickler (29).",
    "      Alle 29 Bildpaare zeichnet das Programm tools/artwork, das zum",
    "      Quelltext von Kommaflink gehört; der Quelltext liegt im Ordner",
    "      /usr/share/doc/kommaflink.",
    "",
    "  Wer eigene Animationen beisteuern möchte, ist herzlich eingeladen,",
    "  seine Ideen hier einzubringen. Dabei sollten die folgenden Bedingungen",
    "  eingehalten werden:",
    "",
    "      1.) Zwei Bilder pro Animation",
    "      2.) Ungefähre Bildgröße: 100 x 100 Pixel",
    "      3.) Dateiformat: 16-Farben-Bitmap",
    "",
    "  Die Dateien gehören in den Ordner resources/bitmaps des Quelltexts;",
    "      die Tabelle in src/core/rewards/RewardTable.cpp nennt jedes Bildpaar.",
    "",
    "  Geeignete Beiträge werden in die jeweils nächste Version aufgenommen,",
    "  die mit ihrem Quelltext weitergegeben wird.",
    "",
    "  Vielen Dank für alle Beiträge und Anregungen!",
    "",
    "  Die Kommaflink-Entwickler",
};

std::string BuildText() {
    std::string text;
    bool first = true;
    for (const std::string_view line : InfoLines) {
        if (!first) {
            text.push_back('\r');
        }
        first = false;
        text += Utf8ToWindows1252(line);
    }
    return text;
}

} // namespace

const char* AnimInfoText() {
    static const std::string text = BuildText();
    return text.c_str();
}

} // namespace kommaflink
