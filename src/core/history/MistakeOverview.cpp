/*
 * Turns a list of answers into a weekly summary per mistake pattern, and into CSV text. Both walks
 * skip right answers and enter an answer once under each of its patterns, so totals count pattern
 * hits rather than answers. The summary is gathered in a map by id and then sorted by frequency,
 * while the CSV keeps the order of its input.
 */
#include "core/history/MistakeOverview.h"

#include "core/number/TextTools.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace kommaflink {

namespace {

std::string LocalText(int64_t time, const char* format) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

} // namespace

MistakeOverview SummariseMistakes(const std::vector<AnswerRecord>& answers, int64_t now, int32_t weeks) {
    MistakeOverview overview;
    overview.Weeks = std::max(weeks, 1);
    overview.FirstWeekStart = now - overview.Weeks * SecondsPerWeek;
    std::map<std::string, PatternOverview> byId;
    for (const AnswerRecord& answer : answers) {
        if (answer.Right || answer.Time <= overview.FirstWeekStart || answer.Time > now) {
            continue;
        }
        // The window excludes its start and includes now, so the - 1 keeps now in the last week.
        // With 2 weeks, an answer at now gives (1209600 - 1) / 604800 = 1; without it the index
        // would be 2, past the end of PerWeek.
        const auto week = static_cast<size_t>((answer.Time - overview.FirstWeekStart - 1) / SecondsPerWeek);
        for (const std::string& id : answer.Patterns) {
            PatternOverview& p = byId[id];
            p.Id = id;
            p.PerWeek.resize(static_cast<size_t>(overview.Weeks));
            ++p.PerWeek[week];
            ++p.Total;
            p.Examples.insert(p.Examples.begin(), answer); // the answers come oldest first
            if (p.Examples.size() > MaxExamples) {
                p.Examples.pop_back();
            }
        }
    }
    for (auto& [id, p] : byId) {
        overview.Patterns.push_back(std::move(p));
    }
    // The map yields ids in ascending order, and a stable sort keeps that order among equal
    // totals.
    std::stable_sort(overview.Patterns.begin(), overview.Patterns.end(),
                     [](const PatternOverview& a, const PatternOverview& b) { return a.Total > b.Total; });
    return overview;
}

std::string MistakeCsv(const std::vector<AnswerRecord>& answers) {
    std::string csv = "\xEF\xBB\xBF"
                      "Datum;Uhrzeit;Fehlerbild;Aufgabe;Antwort;Level\r\n";
    for (const AnswerRecord& answer : answers) {
        if (answer.Right) {
            continue;
        }
        for (const std::string& id : answer.Patterns) {
            csv += LocalText(answer.Time, "%d.%m.%Y") + ';' + LocalText(answer.Time, "%H:%M:%S") + ';' +
                   SafeCsvText(id) + ';' + SafeCsvText(answer.Task) + ';' + SafeCsvText(answer.Answer) + ';' +
                   std::to_string(answer.Level) + "\r\n";
        }
    }
    return csv;
}

} // namespace kommaflink
