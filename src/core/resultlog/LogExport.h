#pragma once
// The log as a file for a spreadsheet or a script: the viewer's runs, in its order, one row each.
// XLSX with typed cells for people; CSV for scripts, written so that no caption a class member
// typed into the log becomes a formula. The viewer's "Exportieren …" and kommaflink-log --export
// both write through here.

#include "core/resultlog/LogProgress.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kommaflink {

enum class ExportFormat { Xlsx, Csv };

// By the file name's suffix, in any case: ".xlsx" or ".csv"; nothing for another.
std::optional<ExportFormat> ExportFormatFor(std::string_view fileName);

// What a column holds, and so the type of its cells: a date, a time of day, a number, text.
enum class ExportValue { Date, Time, Exercise, Level, Right, Wrong, Share, ThinkTime, Grade };

struct ExportColumn {
    std::string_view Heading;
    ExportValue Value;
};

inline constexpr std::array<ExportColumn, 9> kExportColumns = {{
    {"Datum", ExportValue::Date},
    {"Uhrzeit", ExportValue::Time},
    {"Übung", ExportValue::Exercise},
    {"Level", ExportValue::Level},
    // Plural: a German spreadsheet reads a CSV cell "Falsch" as the truth value FALSCH.
    {"Richtige", ExportValue::Right},
    {"Falsche", ExportValue::Wrong},
    {"Prozent", ExportValue::Share},
    {"Bedenkzeit (s)", ExportValue::ThinkTime},
    {"Note", ExportValue::Grade},
}};

// A spreadsheet has room for this many runs below its heading row.
inline constexpr size_t kMaxExportedRuns = 1048575;

// UTF-8 with a byte order mark, ";" between fields, decimal comma, CR LF after every line (also
// the last), the headings first. Date "14.12.2024", time "10:05:33". A text field (exercise,
// level) is always quoted, a quote in it doubled; one that begins with "=", "+", "-", "@", a tab
// or a CR gets an apostrophe in front, so a spreadsheet never reads it as a formula (OWASP's
// rule against CSV injection). The grade is written ="1+", the one form that a spreadsheet with
// German settings keeps as the text 1+ (bare, "1+" becomes 1 and "2-" becomes -2).
std::string ExportCsv(const std::vector<LoggedRun>& runs);

// The workbook (one sheet "Protokoll", the headings in bold on a frozen first row): date and time
// as date values, counts, per cent and think time as numbers, exercise, level and grade as text
// (never a formula). Returns 0 and the file's bytes, or an errno value (EFBIG for more than
// kMaxExportedRuns runs, ELIBACC when the XLSX library is not installed).
inline constexpr const char* kXlsxWriterLibrary = "libxlsxwriter.so.4";
int ExportXlsx(const std::vector<LoggedRun>& runs, std::string& bytes,
               const char* libraryFile = kXlsxWriterLibrary);

// The file of the format; 0 or an errno value.
int ExportBytes(const std::vector<LoggedRun>& runs, ExportFormat format, std::string& bytes);

} // namespace kommaflink
