#pragma once
// The exercise kinds: one row per menu item of the title window, with the kind code that the item
// starts and the simple kinds the dispatcher draws from for it. The menu, the dispatcher and the
// command-line sampler all read this table, so a kind is described in one place only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kommaflink {

struct ExerciseKind {
    std::string_view Menu;    // menu-bar caption, "&" marks the access key
    std::string_view SubMenu; // caption of the submenu within Menu, empty for a direct item
    std::string_view ItemName;
    std::string_view Caption;
    std::string_view Shortcut; // QKeySequence text ("Ctrl+P"), empty when none
    std::string_view Handler;
    std::string_view Title; // passed to StartExercise
    int32_t Code = 0;
    bool SeparatorBefore = false; // a separator precedes the item (or the submenu it opens)
    // Each attempt of the dispatcher draws one of these uniformly; unused places are 0.
    std::array<int32_t, 8> DrawnKinds{};
};

inline constexpr std::string_view MenuBasics = "&Grundlagen";
inline constexpr std::string_view MenuPlus = "&Plus";
inline constexpr std::string_view MenuMinus = "M&inus";
inline constexpr std::string_view MenuTimes = "&Mal";
inline constexpr std::string_view MenuDivide = "Ge&teilt";
inline constexpr std::string_view MenuSpecial = "&Spezial";
inline constexpr std::string_view SubMenuRounding = "&Runden";
inline constexpr std::string_view SubMenuRoundingName = "Runden1";

// The heading "Am Zahlenstrahl" opens the basics menu and starts nothing.
inline constexpr std::string_view NumberLineHeadingName = "Zahlenstrahl";
inline constexpr std::string_view NumberLineHeadingCaption = "Am Zahlenstrahl";

// In menu order, menu by menu. Kind 520 is reachable from two items, so 27 rows carry 26 codes.
// clang-format off
inline constexpr std::array<ExerciseKind, 27> ExerciseKinds{{
    {MenuBasics, "", "Zahlenablesen", "     Zahlen &ablesen", "", "ZahlenablesenClick",
     "Vom Zahlenstrahl ablesen", 601, false, {601}},
    {MenuBasics, "", "Zahlenzeigen", "     Zahlen &zeigen", "", "ZahlenzeigenClick",
     "Am Zahlenstrahl zeigen", 602, false, {602}},
    {MenuBasics, "", "BruchinDezimalzahlwandeln", "&Bruch in Dezimalzahl umwandeln", "", "BruchinDezimalzahlwandelnClick",
     "Brüche in Dezimalzahlen wandeln", 609, true, {609}},
    {MenuBasics, "", "Stellenwertsystem1", "&Stellenwertsystem", "", "Stellenwertsystem1Click",
     "Stellenwertsystem", 604, false, {604}},
    {MenuBasics, "", "grerkleinergleich", "&größer - kleiner - gleich", "", "grerkleinergleichClick",
     "Zahlen vergleichen", 520, false, {520}},
    {MenuBasics, SubMenuRounding, "aufZehntel", "auf &Zehntel", "", "aufZehntelClick",
     "Runde auf Zehntel", 605, true, {605}},
    {MenuBasics, SubMenuRounding, "aufHundertstel", "auf &Hundertstel", "", "aufHundertstelClick",
     "Runde auf Hundertstel", 606, false, {606}},
    {MenuBasics, SubMenuRounding, "aufTausendstel", "auf &Tausendstel", "", "aufTausendstelClick",
     "Runde auf Tausendstel", 607, false, {607}},
    {MenuBasics, SubMenuRounding, "gemischteAufgaben2", "&gemischte Aufgaben", "", "gemischteAufgaben2Click",
     "Runden - gemischte Aufgaben", 608, false, {608}},
    {MenuPlus, "", "einfachePlusAufgaben", "&einfache Plus-Aufgaben", "Ctrl+P", "einfachePlusAufgabenClick",
     "einfache Plus-Aufgaben", 101, false, {101}},
    {MenuPlus, "", "PlusMitLuecke", "&Plus-Aufgaben mit Lücke", "", "PlusMitLueckeClick",
     "Plus-Aufgaben mit Lücke", 102, false, {102}},
    {MenuPlus, "", "PlusGemischt", "&gemischte Plus-Aufgaben", "", "PlusGemischtClick",
     "Plusaufgaben mit und ohne Lücke", 103, false, {101, 102}},
    {MenuMinus, "", "MinusEinfach", "&einfache Minus-Aufgaben", "Ctrl+M", "MinusEinfachClick",
     "einfache Minus-Aufgaben", 201, false, {201}},
    {MenuMinus, "", "MinusMitLuecke", "&Minus-Aufgaben mit Lücke", "", "MinusMitLueckeClick",
     "Minus-Aufgaben mit Lücke", 202, false, {202}},
    {MenuMinus, "", "MinusGemischt", "&gemischte Minus-Aufgaben", "", "MinusGemischtClick",
     "Minus-Aufgaben mit und ohne Lücke", 203, false, {201, 202}},
    {MenuTimes, "", "kleines1x11", "&kleines 1 x 1", "Ctrl+K", "kleines1x11Click",
     "Kleines 1 x 1", 301, false, {301}},
    {MenuTimes, "", "Kleines1x1mitLcken1", "kleines 1 x 1 &mit Lücken", "", "Kleines1x1mitLcken1Click",
     "Kleines 1 x 1 mit Lücken", 302, false, {302}},
    {MenuTimes, "", "MalGemischt", "&gemischte Mal-Aufgaben", "", "MalGemischtClick",
     "Kleines 1 x 1 mit und ohne Lücken", 303, false, {301, 302}},
    {MenuDivide, "", "einfacheAufgaben1", "&einfache Geteilt-Aufgaben", "Ctrl+G", "einfacheAufgaben1Click",
     "einfache Division", 401, false, {401}},
    {MenuDivide, "", "AufgabenmitLcke1", "Ge&teilt-Aufgaben mit Lücke", "", "AufgabenmitLcke1Click",
     "Divisionsaufgaben mit Lücke", 402, false, {402}},
    {MenuDivide, "", "gemischteAufgaben1", "&gemischte Geteilt-Aufgaben", "", "gemischteAufgaben1Click",
     "Divisionsaufgaben mit und ohne Lücke", 403, false, {401, 402}},
    {MenuSpecial, "", "gkg", "&größer - kleiner - gleich", "", "gkgClick",
     "Zahlen vergleichen", 520, false, {520}},
    {MenuSpecial, "", "SpezialMix", "ge&mischte Aufgaben", "", "SpezialMixClick",
     "gemischte Aufgaben", 501, false, {101, 201, 301, 401}},
    {MenuSpecial, "", "SezialMixLuecke", "gemischte Aufgaben mit &Lücke", "", "SezialMixLueckeClick",
     "gemischte Aufgaben", 502, false, {101, 102, 201, 202, 301, 302, 401, 402}},
    {MenuSpecial, "", "Addieregeschickt1", "&Addiere geschickt", "", "Addieregeschickt1Click",
     "Addiere geschickt", 503, false, {503}},
    {MenuSpecial, "", "PvorS", "&Punkt- vor Strichrechnung", "", "PvorSClick",
     "Punkt- vor Strichrechnung", 511, true, {511}},
    {MenuSpecial, "", "RechMitKlammer", "&Rechnen mit Klammern", "", "RechMitKlammerClick",
     "Rechnen mit Klammern", 512, false, {512}},
}};
// clang-format on

// The first row that starts the given kind, or nullptr for a code that is no exercise kind.
constexpr const ExerciseKind* FindExerciseKind(int32_t code) {
    for (const ExerciseKind& kind : ExerciseKinds) {
        if (kind.Code == code) {
            return &kind;
        }
    }
    return nullptr;
}

constexpr int32_t DrawnKindCount(const ExerciseKind& kind) {
    int32_t n = 0;
    while (n < static_cast<int32_t>(kind.DrawnKinds.size()) && kind.DrawnKinds[static_cast<size_t>(n)] != 0) {
        ++n;
    }
    return n;
}

// Level word forms for the exercise window's caption and level label, index = level − 1.
inline constexpr std::array<std::string_view, 4> LevelNames{"Anfänger", "Fortgeschrittenen", "Profi",
                                                            "Experten"};
// Captions of the level popup items, index = level − 1.
inline constexpr std::array<std::string_view, 4> LevelItemCaptions{"Anfänger", "Fortgeschrittener", "Profi",
                                                                   "Experte"};

// The nearest of the levels 1 … 4.
constexpr int32_t ClampLevel(int32_t level) {
    return std::clamp<int32_t>(level, 1, static_cast<int32_t>(LevelNames.size()));
}

// LevelNames entry of a level 1 … 4; a level outside is clamped.
constexpr std::string_view LevelName(int32_t level) {
    return LevelNames[static_cast<size_t>(ClampLevel(level) - 1)];
}

// Text of the level label of the task area: "Profi-Level".
inline std::string LevelLabelText(int32_t taskLevel) {
    return std::string(LevelName(taskLevel)) + "-Level";
}

} // namespace kommaflink
