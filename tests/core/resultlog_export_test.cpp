// The log's exports: the CSV byte for byte, its guard against formulas in captions, the format by
// the file name. What a spreadsheet makes of the files is tested with LibreOffice
// (tests/e2e/export_test.sh).

#include "core/resultlog/ErrorText.h"
#include "core/resultlog/LogExport.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace kommaflink;
using namespace kommaflink::logtest;

namespace {

// The first three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
// encoding of the umlauts. The literal is split after them because "D" and "a" are hex digits and
// would be read as part of the last escape. Fields are separated by semicolons, as the think time
// contains a comma.
const std::string kHeader = "\xEF\xBB\xBF"
                            "Datum;Uhrzeit;Übung;Level;Richtige;Falsche;Prozent;Bedenkzeit (s);Note\r\n";

// Takes the lines through the same steps as the viewer, so the exports are tested with runs that
// are already parsed, sorted and free of duplicates.
std::vector<LoggedRun> Runs(const std::vector<std::string>& lines) {
    return ViewedRuns(LogFile(lines), RankByFoldedBytes);
}

// The nine lines are out of order on purpose. The broken one and the repeated one drop out, which
// leaves seven rows from the oldest to the newest.
TEST(LogExport, CsvInTheViewersOrderByteForByte) {
    const std::vector<std::string> lines = {
        "15.09.25 16:00:00 30 ok   0 falsch  100%  2,25 sec  " + kAnf,
        "02.10.25 11:00:00  5 ok   0 falsch  100%  3,10 sec  Zahlen vergleichen - gestartet im "
        "Experten-Level",
        "01.09.25 08:00:00 10 ok  10 falsch   50%  5,00 sec  " + kAnf,
        "kaputte Zeile",
        "01.09.25 08:00:00 10 ok  10 falsch   50%  5,00 sec  " + kAnf, // the same run again: once
        "08.09.25 17:30:00 45 ok   5 falsch   90%  3,50 sec  " + kAnf,
        "22.09.25 09:15:00  3 ok   7 falsch   30%  6,10 sec  " + kAnf,
        "29.09.25 10:45:30 47 ok   3 falsch   94%  1,99 sec  " + kAnf,
        "30.09.25 10:45:30 29 ok   5 falsch   85% 12,00 sec  " + kAnf,
    };
    // Grades are written as ="4-" so that a spreadsheet keeps them as text. The blank that pads a
    // grade without a sign is gone: a share of 94 gives ="1". Years get four digits, and the level
    // word "Experten" becomes "Experte".
    EXPECT_EQ(ExportCsv(Runs(lines)),
              kHeader +
                  "01.09.2025;08:00:00;\"einfache Plus-Aufgaben\";\"Anfänger\";10;10;50;5,00;=\"4-\"\r\n"
                  "08.09.2025;17:30:00;\"einfache Plus-Aufgaben\";\"Anfänger\";45;5;90;3,50;=\"2+\"\r\n"
                  "15.09.2025;16:00:00;\"einfache Plus-Aufgaben\";\"Anfänger\";30;0;100;2,25;=\"1+\"\r\n"
                  "22.09.2025;09:15:00;\"einfache Plus-Aufgaben\";\"Anfänger\";3;7;30;6,10;=\"5-\"\r\n"
                  "29.09.2025;10:45:30;\"einfache Plus-Aufgaben\";\"Anfänger\";47;3;94;1,99;=\"1\"\r\n"
                  "30.09.2025;10:45:30;\"einfache Plus-Aufgaben\";\"Anfänger\";29;5;85;12,00;=\"2-\"\r\n"
                  "02.10.2025;11:00:00;\"Zahlen vergleichen\";\"Experte\";5;0;100;3,10;=\"1+\"\r\n");
    // An empty log still has its headings, so a spreadsheet shows the columns.
    EXPECT_EQ(ExportCsv({}), kHeader);
}

// The first character decides: "=", "+", "-", "@", a tab or a CR gets the apostrophe, while an
// equals sign further on, as in "Plus = Minus", does not. Quotes inside the text are doubled, so
// they cannot end the field early.
TEST(LogExport, CsvTextThatASpreadsheetWouldTakeForAFormulaGetsAnApostrophe) {
    struct Case {
        std::string Exercise;
        std::string Field;
    };
    const std::vector<Case> cases = {
        {"=1+2", "\"'=1+2\""},
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"+49 1234", "\"'+49 1234\""},
        {"-2+3", "\"'-2+3\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"a;=1+2", "\"a;=1+2\""}, // quoted: the formula after the ";" stays inside the field
        {"Plus = Minus", "\"Plus = Minus\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exercise);
        LoggedRun run;
        run.Year = 2025;
        run.Month = 1;
        run.Day = 2;
        run.Exercise = c.Exercise;
        // The same text goes into both columns, so the guard is checked for the level as well as
        // for the exercise.
        run.Level = c.Exercise;
        run.Grade = "6";
        EXPECT_EQ(ExportCsv({run}),
                  kHeader + "02.01.2025;00:00:00;" + c.Field + ';' + c.Field + ";0;0;0;0,00;=\"6\"\r\n");
    }
}

// The suffix is compared without regard to case and needs its dot, so "xlsx" alone has no format.
// Only the last suffix counts: "b.csv.txt" gives no result.
TEST(LogExport, FormatByTheFileNamesSuffix) {
    EXPECT_EQ(ExportFormatFor("/tmp/a.xlsx"), ExportFormat::Xlsx);
    EXPECT_EQ(ExportFormatFor("KLASSE.XLSX"), ExportFormat::Xlsx);
    EXPECT_EQ(ExportFormatFor("b.csv"), ExportFormat::Csv);
    EXPECT_EQ(ExportFormatFor("b.Csv"), ExportFormat::Csv);
    EXPECT_FALSE(ExportFormatFor("b.ods"));
    EXPECT_FALSE(ExportFormatFor("xlsx"));
    EXPECT_FALSE(ExportFormatFor("b.csv.txt"));
}

TEST(LogExport, XlsxIsAZipPackageAndCsvTheSameAsExportCsv) {
    const std::vector<LoggedRun> runs = Runs({"14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf});
    std::string xlsx;
    ASSERT_EQ(ExportBytes(runs, ExportFormat::Xlsx, xlsx), 0);
    // These four bytes start the first entry of a ZIP archive.
    EXPECT_EQ(xlsx.substr(0, 4), std::string("PK\x03\x04", 4));
    // ZIP stores the names of its entries uncompressed, so the sheet's path can be found in the
    // raw bytes.
    EXPECT_NE(xlsx.find("xl/worksheets/sheet1.xml"), std::string::npos);
    std::string csv;
    ASSERT_EQ(ExportBytes(runs, ExportFormat::Csv, csv), 0);
    EXPECT_EQ(csv, ExportCsv(runs));
}

// The XLSX library is opened on the first export; without it the export says what to install.
TEST(LogExport, XlsxWithoutTheLibraryNamesThePackage) {
    const std::vector<LoggedRun> runs = Runs({"14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf});
    std::string xlsx;
    // A library name that cannot exist forces the failure even on a machine where the real library
    // is installed.
    const int err = ExportXlsx(runs, xlsx, "libkommaflink-no-such-library.so.4");
    ASSERT_EQ(err, ELIBACC);
    // The output stays empty on failure, so a caller has no partial workbook to write.
    EXPECT_TRUE(xlsx.empty());
    EXPECT_NE(GermanErrorText(err).find("libxlsxwriter4"), std::string::npos) << GermanErrorText(err);
}

} // namespace
