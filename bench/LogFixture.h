/*
 * Builds the log in memory, one random run per line: the drawn fields fill a LogRun, which is
 * formatted, re-encoded, scrambled and closed with a line break.
 */
#pragma once
// A realistic result log for the viewer benchmarks: the scrambled lines the program writes for
// random runs of 26 exercises at 4 levels over 7 years, with a fixed seed.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogLine.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace kommaflink::bench {

constexpr std::array<const char*, 26> kExercises = {
    "einfache Plus-Aufgaben",     "Plus-Aufgaben mit Lücke",
    "gemischte Plus-Aufgaben",    "einfache Minus-Aufgaben",
    "Minus-Aufgaben mit Lücke",   "gemischte Minus-Aufgaben",
    "einfache Mal-Aufgaben",      "Mal-Aufgaben mit Lücke",
    "gemischte Mal-Aufgaben",     "einfache Geteilt-Aufgaben",
    "Geteilt-Aufgaben mit Lücke", "gemischte Geteilt-Aufgaben",
    "gemischte Aufgaben",         "geschickt addieren",
    "Punkt vor Strich",           "Klammern",
    "Zahlen vergleichen",         "Zahlenstrahl ablesen",
    "Zahlenstrahl zeigen",        "Stellenwert",
    "auf Zehntel runden",         "auf Hundertstel runden",
    "auf Tausendstel runden",     "gemischt runden",
    "Dezimalbrüche schreiben",    "Zehnerbrüche als Dezimalzahl",
};
constexpr std::array<const char*, 4> kLevels = {"Anfänger", "Fortgeschrittener", "Profi", "Experte"};

inline std::string MakeLog(int64_t lines) {
    // Seeded anew on each call, so adding or reordering draws below changes the lines that follow.
    std::mt19937 rng(20241214);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string raw;
    // Only a size estimate: 1000 lines reserve 110,000 bytes, and longer lines merely cost a
    // reallocation.
    raw.reserve(static_cast<size_t>(lines) * 110);
    for (int64_t i = 0; i < lines; ++i) {
        LogRun run;
        // Stops at 28 so that the day exists in every month, February included.
        run.EndTime.tm_mday = 1 + pick(28);
        run.EndTime.tm_mon = pick(12);
        // tm_year counts from 1900, so this gives 2020 to 2026.
        run.EndTime.tm_year = 120 + pick(7);
        run.EndTime.tm_hour = 7 + pick(12);
        run.EndTime.tm_min = pick(60);
        run.EndTime.tm_sec = pick(60);
        run.WrongCount = pick(26);
        // Only a run with 25 wrong answers may have no right one; others get 1 to 50.
        run.CorrectCount = run.WrongCount == 25 ? pick(51) : 1 + pick(50);
        // Scales with the right answers, 1.00 to 30.99 for each: 20 right and a draw of 250 give
        // 70.
        run.TotalThinkTime = run.CorrectCount * (1.0 + pick(3000) / 100.0);
        run.Caption = std::string(kExercises[pick(26)]) + "\r - gestartet im " + kLevels[pick(4)] + "-Level";
        raw += ScrambleText(Utf8ToWindows1252(FormatLogLine(run, ":", ",")));
        raw += "\r\n";
    }
    return raw;
}

} // namespace kommaflink::bench
