#pragma once
// The "Fehlerbild" of this account: per mistake pattern how often it showed week by week, and its
// latest examples; and the wrong answers with patterns as a CSV file for a spreadsheet.

#include "core/history/AnswerHistory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

inline constexpr int64_t SecondsPerWeek = 7 * 24 * 3600;

struct PatternOverview {
    std::string Id;
    std::vector<int32_t> PerWeek;       // oldest week first; the last one ends now
    int32_t Total = 0;                  // over the weeks shown
    std::vector<AnswerRecord> Examples; // newest first, at most MaxExamples
};

struct MistakeOverview {
    int64_t FirstWeekStart = 0;
    int32_t Weeks = 0;
    std::vector<PatternOverview> Patterns; // most frequent first, ties by id
};

inline constexpr size_t MaxExamples = 5;

// The weeks ending at now; answers before the first week are left out.
MistakeOverview SummariseMistakes(const std::vector<AnswerRecord>& answers, int64_t now, int32_t weeks);

// One line per pattern of a wrong answer: Datum;Uhrzeit;Fehlerbild;Aufgabe;Antwort;Level; UTF-8 with
// a byte order mark, ";" between fields, CR LF. Text fields are quoted with quotes doubled, and one
// that begins with "=", "+", "-", "@", a tab or a CR gets an apostrophe in front, so a spreadsheet
// never reads a typed answer as a formula (OWASP's rule against CSV injection).
std::string MistakeCsv(const std::vector<AnswerRecord>& answers);

} // namespace kommaflink
