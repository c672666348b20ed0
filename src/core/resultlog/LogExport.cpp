/*
 * Turns logged runs into the bytes of a CSV or an XLSX file. Both formats walk kExportColumns for
 * the headings and then once per run, and choose a cell's form by its ExportValue, in CsvField for
 * text and in WriteCell for typed cells; a new value needs a case in both. The CSV is built in
 * memory. The workbook goes through a library opened at run time and a temporary file, which is
 * read back and removed, and its failures come back as errno values.
 */
#include "core/resultlog/LogExport.h"

#include "core/number/TextTools.h"
#include "core/platform/LogFile.h"
#include "core/platform/SharedLibrary.h"
#include "core/platform/TextFile.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>

namespace kommaflink {

namespace {

// Gives the last two digits with a leading zero: 7 becomes "07", 123 becomes "23".
std::string TwoDigits(int32_t n) {
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// 1234 -> "12,34", exactly.
std::string HundredthsText(int32_t hundredths) {
    // Works on whole numbers, so nothing is rounded, and the comma does not depend on the system's
    // locale. 1205 gives "12,05"; TwoDigits keeps the zero.
    return std::to_string(hundredths / 100) + ',' + TwoDigits(hundredths % 100);
}

// Only the name is folded, and only its ASCII letters, so the suffix must be given in lower case.
// The length test comes first because the iterator would otherwise start before the name.
bool EndsWithFolded(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           std::equal(
               suffix.begin(), suffix.end(), name.end() - static_cast<ptrdiff_t>(suffix.size()),
               [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : b); });
}

// Exercise and level are free text from the log and need SafeCsvText. The counts are bare digits,
// and the comma in the think time splits nothing because fields are separated by ";".
std::string CsvField(const LoggedRun& run, ExportValue value) {
    switch (value) {
    case ExportValue::Date:
        return DateText(run);
    case ExportValue::Time:
        return TwoDigits(run.Hour) + ':' + TwoDigits(run.Minute) + ':' + TwoDigits(run.Second);
    case ExportValue::Exercise:
        return SafeCsvText(run.Exercise);
    case ExportValue::Level:
        return SafeCsvText(run.Level);
    case ExportValue::Right:
        return std::to_string(run.Right);
    case ExportValue::Wrong:
        return std::to_string(run.Wrong);
    case ExportValue::Share:
        return std::to_string(run.Share);
    case ExportValue::ThinkTime:
        return HundredthsText(run.ThinkHundredths);
    case ExportValue::Grade:
        // A constant of the program's grade table, never text from the log.
        return "=\"" + run.Grade + '"';
    }
    return {};
}

// A spreadsheet's day number: days since 30 December 1899.
double SpreadsheetDay(const LoggedRun& run) {
    using namespace std::chrono;
    // 14.12.2024 gives 45640. Counting calendar days rather than seconds keeps time zones and
    // clock changes out of the result.
    const sys_days day{year_month_day{year{run.Year}, month{static_cast<unsigned>(run.Month)},
                                      std::chrono::day{static_cast<unsigned>(run.Day)}}};
    constexpr sys_days epoch{year_month_day{year{1899}, December, std::chrono::day{30}}};
    return static_cast<double>((day - epoch).count());
}

double DayFraction(const LoggedRun& run) {
    // 10:05:33 is 36333 seconds, about 0.4205 of a day. The divisor is a double; a whole-number
    // division would give 0 for every time.
    return (run.Hour * 3600 + run.Minute * 60 + run.Second) / 86400.0;
}

// The functions of the XLSX library this file calls. The library (and the zip and crypto libraries
// it pulls in) is opened on the first export, not at every start of the program.
struct XlsxWriter {
    // decltype takes just the type from xlsxwriter.h without using the function, so these members
    // do not make the program link against the library.
    decltype(&workbook_new_opt) NewWorkbook = nullptr;
    decltype(&workbook_add_worksheet) AddWorksheet = nullptr;
    decltype(&workbook_add_format) AddFormat = nullptr;
    decltype(&workbook_close) CloseWorkbook = nullptr;
    decltype(&format_set_bold) SetBold = nullptr;
    decltype(&format_set_num_format) SetNumberFormat = nullptr;
    decltype(&worksheet_write_string) WriteString = nullptr;
    decltype(&worksheet_write_number) WriteNumber = nullptr;
    decltype(&worksheet_set_column) SetColumn = nullptr;
    decltype(&worksheet_freeze_panes) FreezePanes = nullptr;
};

// The pointer's type comes from the member, but the name is a plain string: the compiler cannot
// notice when the two do not belong together.
template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SharedLibrarySymbol(library, name));
    return function != nullptr;
}

std::optional<XlsxWriter> OpenXlsxWriter(const char* libraryFile) {
    void* library = OpenSharedLibrary(libraryFile);
    XlsxWriter x;
    // All or nothing: the chain stops at the first missing function, and a missing library is
    // never searched. A function added to XlsxWriter needs its Find here too, or its pointer stays
    // null.
    const bool complete = library != nullptr && Find(library, "workbook_new_opt", x.NewWorkbook) &&
                          Find(library, "workbook_add_worksheet", x.AddWorksheet) &&
                          Find(library, "workbook_add_format", x.AddFormat) &&
                          Find(library, "workbook_close", x.CloseWorkbook) &&
                          Find(library, "format_set_bold", x.SetBold) &&
                          Find(library, "format_set_num_format", x.SetNumberFormat) &&
                          Find(library, "worksheet_write_string", x.WriteString) &&
                          Find(library, "worksheet_write_number", x.WriteNumber) &&
                          Find(library, "worksheet_set_column", x.SetColumn) &&
                          Find(library, "worksheet_freeze_panes", x.FreezePanes);
    if (!complete) {
        return std::nullopt;
    }
    // The library is left open, because the returned pointers lead into it.
    return x;
}

// The formats belong to the workbook and are freed with it by CloseWorkbook, so they must not be
// used after that.
struct SheetFormats {
    lxw_format* Heading;
    lxw_format* Date;
    lxw_format* Time;
    lxw_format* Seconds;
};

// Date and time are plain numbers that look like a date or time only through their format. Text
// goes through WriteString, which stores a caption beginning with "=" as text and not as a
// formula.
lxw_error WriteCell(const XlsxWriter& x, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col,
                    const LoggedRun& run, ExportValue value, const SheetFormats& f) {
    switch (value) {
    case ExportValue::Date:
        return x.WriteNumber(sheet, row, col, SpreadsheetDay(run), f.Date);
    case ExportValue::Time:
        return x.WriteNumber(sheet, row, col, DayFraction(run), f.Time);
    case ExportValue::Exercise:
        return x.WriteString(sheet, row, col, run.Exercise.c_str(), nullptr);
    case ExportValue::Level:
        return x.WriteString(sheet, row, col, run.Level.c_str(), nullptr);
    case ExportValue::Right:
        return x.WriteNumber(sheet, row, col, run.Right, nullptr);
    case ExportValue::Wrong:
        return x.WriteNumber(sheet, row, col, run.Wrong, nullptr);
    case ExportValue::Share:
        return x.WriteNumber(sheet, row, col, run.Share, nullptr);
    case ExportValue::ThinkTime:
        return x.WriteNumber(sheet, row, col, run.ThinkHundredths / 100.0, f.Seconds);
    case ExportValue::Grade:
        return x.WriteString(sheet, row, col, run.Grade.c_str(), nullptr);
    }
    return LXW_NO_ERROR;
}

// The sheet's rows, headings first; false when the library refused a cell.
bool WriteSheet(const XlsxWriter& x, lxw_workbook* book, const std::vector<LoggedRun>& runs) {
    lxw_worksheet* sheet = x.AddWorksheet(book, "Protokoll");
    SheetFormats f{x.AddFormat(book), x.AddFormat(book), x.AddFormat(book), x.AddFormat(book)};
    // AddFormat needs only the book, so one test after all five calls is enough. The book itself
    // is not null here; ExportXlsx has checked it.
    if (sheet == nullptr || f.Heading == nullptr || f.Date == nullptr || f.Time == nullptr ||
        f.Seconds == nullptr) {
        return false;
    }
    x.SetBold(f.Heading);
    x.SetNumberFormat(f.Date, "dd.mm.yyyy");
    x.SetNumberFormat(f.Time, "hh:mm:ss");
    x.SetNumberFormat(f.Seconds, "0.00");
    // Freezes what lies above row 1 and left of column 0: the heading row and no column.
    x.FreezePanes(sheet, 1, 0);
    // Rows are written in order only (the library's constant-memory mode): widths come first.
    for (lxw_col_t col = 0; col < kExportColumns.size(); ++col) {
        const ExportValue value = kExportColumns[col].Value;
        const double width = value == ExportValue::Exercise ? 40 : value == ExportValue::Level ? 18 : 13;
        x.SetColumn(sheet, col, col, width, nullptr);
        // The library expects a terminated C string, which a string_view does not promise, hence
        // the copy.
        const std::string heading(kExportColumns[col].Heading);
        if (x.WriteString(sheet, 0, col, heading.c_str(), f.Heading) != LXW_NO_ERROR) {
            return false;
        }
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        for (lxw_col_t col = 0; col < kExportColumns.size(); ++col) {
            // Run i goes to row i + 1, below the headings. The columns form the inner loop because
            // a row has to be complete before the next one begins.
            if (WriteCell(x, sheet, static_cast<lxw_row_t>(i + 1), col, runs[i], kExportColumns[col].Value,
                          f) != LXW_NO_ERROR) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Only the end of the name counts: "a.csv.xlsx" is XLSX.
std::optional<ExportFormat> ExportFormatFor(std::string_view fileName) {
    if (EndsWithFolded(fileName, ".xlsx")) {
        return ExportFormat::Xlsx;
    }
    if (EndsWithFolded(fileName, ".csv")) {
        return ExportFormat::Csv;
    }
    return std::nullopt;
}

std::string ExportCsv(const std::vector<LoggedRun>& runs) {
    // The UTF-8 byte order mark, by which a spreadsheet recognises the encoding of the umlauts.
    std::string csv = "\xEF\xBB\xBF";
    for (const ExportColumn& column : kExportColumns) {
        csv += column.Heading;
        // The last column is recognised by its value, so no ExportValue may stand twice in
        // kExportColumns; a second one would break the line too early. Without runs the file is
        // this heading line alone.
        csv += column.Value == kExportColumns.back().Value ? "\r\n" : ";";
    }
    for (const LoggedRun& run : runs) {
        for (const ExportColumn& column : kExportColumns) {
            csv += CsvField(run, column.Value);
            csv += column.Value == kExportColumns.back().Value ? "\r\n" : ";";
        }
    }
    return csv;
}

int ExportXlsx(const std::vector<LoggedRun>& runs, std::string& bytes, const char* libraryFile) {
    // Tested before the library is opened or a file is made. With the heading row, 1048575 runs
    // fill exactly 1048576 rows.
    if (runs.size() > kMaxExportedRuns) {
        return EFBIG;
    }
    const std::optional<XlsxWriter> x = OpenXlsxWriter(libraryFile);
    if (!x) {
        return ELIBACC;
    }
    // The library writes only to a named file: a private one, read back and removed.
    std::string path;
    if (const int err = MakePrivateTemporaryFile("kommaflink-export-", path); err != 0) {
        return err;
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // a school's year of runs without holding every cell
    lxw_workbook* book = x->NewWorkbook(path.c_str(), &options);
    int err = book == nullptr ? ENOMEM : 0;
    if (book != nullptr) {
        // A failed sheet does not return at once: the book still has to be closed to free it, and
        // the temporary file removed.
        const bool written = WriteSheet(*x, book, runs);
        // Cleared so that an older error is not taken for one from closing, when the library puts
        // the file together. If errno is still 0 after a failure, EIO stands in.
        errno = 0;
        const lxw_error closed = x->CloseWorkbook(book); // frees the book in any case
        if (!written || closed != LXW_NO_ERROR) {
            err = errno != 0 ? errno : EIO;
        }
    }
    if (err == 0) {
        FileReadResult file = ReadRegularFile(path, size_t{1} << 31);
        // A file above 2 GiB arrives cut and becomes EFBIG, as a partial workbook would be
        // useless. A failed read without an errno value becomes EIO.
        err = file.Status != FileReadStatus::Ok ? (file.Errno != 0 ? file.Errno : EIO) : file.Cut ? EFBIG : 0;
        bytes = std::move(file.Bytes);
    }
    // Reached on success and on every failure after the file was made; the earlier returns have
    // nothing to remove.
    RemoveFile(path);
    return err;
}

// The row limit applies to XLSX only; the CSV branch has no error to report and returns 0.
int ExportBytes(const std::vector<LoggedRun>& runs, ExportFormat format, std::string& bytes) {
    if (format == ExportFormat::Csv) {
        bytes = ExportCsv(runs);
        return 0;
    }
    return ExportXlsx(runs, bytes);
}

} // namespace kommaflink
