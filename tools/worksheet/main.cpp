// kommaflink-worksheet: writes a worksheet with its answer key as an A4 PDF file, the same sheet that the
// title window's dialog makes, for teachers who script.
//
//   kommaflink-worksheet --kind K [--level L] [--count N] [--seed S] [--negative] [--no-key]
//   [--no-name-field] [--title TEXT] -o FILE

#include "common/ParseNumber.h"
#include "core/exercise/ExerciseKind.h"
#include "core/worksheet/Worksheet.h"
#include "ui/WorksheetPainter.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kommaflink;
using tools::ParseNumber;

// Printed on its own after a usage error and above Help when help is asked for, so it has to make
// sense without the longer text.
constexpr std::string_view Usage =
    "Aufruf: kommaflink-worksheet --kind K [--level L] [--count N] [--seed S] "
    "[--negative] [--no-key] [--no-name-field] [--calc-space | --no-calc-space] [--title TEXT] -o DATEI";

// The limits here are plain text, while ParseOptions checks against WorksheetMinCount,
// WorksheetMaxCount and WorksheetMaxSeed. Whoever changes those constants or the level range has
// to change these lines as well.
constexpr std::string_view Help =
    "Schreibt ein Arbeitsblatt von Kommaflink mit Lösungsblatt als PDF-Datei (A4).\n"
    "\n"
    "  --kind K          Übungsart: 101–103, 201–203, 301–303, 401–403, 501–503, 511, 512, 520,\n"
    "                    601, 602, 604–609 (siehe man kommaflink-worksheet)\n"
    "  --level L         Level 1 (Anfänger) bis 4 (Experte); Vorgabe 1\n"
    "  --count N         Anzahl der Aufgaben, 6 bis 40; Vorgabe 20\n"
    "  --seed S          Startwert, 0 bis 999999999999999999: gleicher Startwert, gleiches Blatt;\n"
    "                    ohne Angabe eine Zahl unter 100000 aus der Uhrzeit\n"
    "  --negative        Aufgaben mit negativen Zahlen\n"
    "  --no-key          ohne Lösungsblatt\n"
    "  --no-name-field   ohne die Felder „Name“ und „Datum“\n"
    "  --calc-space      Platz zum Rechnen: Kästchen unter jeder Aufgabe (Vorgabe bei Plus, Minus,\n"
    "                    Mal, Geteilt, 503, 511 und 512)\n"
    "  --no-calc-space   ohne Platz zum Rechnen\n"
    "  --title TEXT      Überschrift statt des Titels der Übung\n"
    "  -o DATEI          die PDF-Datei; eine vorhandene wird ersetzt\n"
    "  -h, --help        diese Hilfe\n"
    "\n"
    "Rückgabewert: 0 geschrieben, 1 nicht geschrieben, 2 falsche Angaben.";

// What the command line asks for. Request decides which exercises are made, and the other fields
// decide how they are printed and where. The strings are copies, so nothing here depends on argv
// once parsing is done.
struct Options {
    WorksheetRequest Request;
    bool WithKey = true;
    bool NameAndDate = true;
    std::optional<bool> CalcSpace; // the kind's default unless given
    std::optional<std::string> Title;
    std::string Output;
};

// Thrown while parsing and caught in main, which turns it into exit code 2. It does not derive
// from std::exception, so a handler for that type would miss it.
struct UsageError {
    std::string Message;
};

// Both limits are included: with 1 and 4, "4" passes, while "5" or text that is no number throws.
// The result is narrowed to 32 bits, so a caller must not pass a high above INT32_MAX.
int32_t NumberInRange(std::string_view option, std::string_view text, uint64_t low, uint64_t high) {
    const std::optional<uint64_t> value = ParseNumber<uint64_t>(text);
    if (!value || *value < low || *value > high) {
        throw UsageError{std::string(option) + " erwartet eine ganze Zahl von " + std::to_string(low) +
                         " bis " + std::to_string(high) + ", nicht „" + std::string(text) + "“"};
    }
    return static_cast<int32_t>(*value);
}

// Reads the arguments from left to right. An option given twice keeps its last value, so
// --calc-space followed by --no-calc-space ends without the space. The required options are
// checked after the loop, which lets them come in any order.
Options ParseOptions(const std::vector<std::string_view>& args) {
    Options options;
    bool haveKind = false;
    bool haveSeed = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--negative") {
            options.Request.NegativeNumbers = true;
            continue;
        }
        if (option == "--no-key") {
            options.WithKey = false;
            continue;
        }
        if (option == "--calc-space" || option == "--no-calc-space") {
            options.CalcSpace = option == "--calc-space";
            continue;
        }
        if (option == "--no-name-field") {
            options.NameAndDate = false;
            continue;
        }
        // An option that takes a value has to be listed here and also have its own branch below.
        // Without the branch it would land in the final else and overwrite the output path.
        const bool takesValue = option == "--kind" || option == "--level" || option == "--count" ||
                                option == "--seed" || option == "--title" || option == "-o";
        if (!takesValue) {
            throw UsageError{"unbekannte Angabe „" + std::string(option) + "“"};
        }
        if (i + 1 == args.size()) {
            throw UsageError{std::string(option) + " braucht einen Wert"};
        }
        // Steps over the value so that the loop does not read it as an option. The value is taken
        // as it stands: "--title --no-key" sets the title to "--no-key" and leaves the answer key
        // on.
        const std::string_view value = args[++i];
        if (option == "--kind") {
            const std::optional<uint64_t> code = ParseNumber<uint64_t>(value);
            // The range check comes before the cast because the cast would wrap: 4294967397 would
            // turn into 101 and pass for a real kind.
            const std::optional<ExerciseKind> kind =
                code && *code <= INT32_MAX ? KindOfCode(static_cast<int32_t>(*code)) : std::nullopt;
            if (!kind) {
                throw UsageError{"unbekannte Übungsart „" + std::string(value) + "“"};
            }
            options.Request.Kind = *kind;
            haveKind = true;
        } else if (option == "--level") {
            options.Request.Level = NumberInRange(option, value, 1, 4);
        } else if (option == "--count") {
            options.Request.Count = NumberInRange(option, value, WorksheetMinCount, WorksheetMaxCount);
        } else if (option == "--seed") {
            // NumberInRange is no use here, since it returns 32 bits and a seed may have up to 18
            // digits.
            const std::optional<uint64_t> seed = ParseNumber<uint64_t>(value);
            if (!seed || *seed > WorksheetMaxSeed) {
                throw UsageError{"--seed erwartet eine ganze Zahl von 0 bis " +
                                 std::to_string(WorksheetMaxSeed) + ", nicht „" + std::string(value) + "“"};
            }
            options.Request.Seed = *seed;
            haveSeed = true;
        } else if (option == "--title") {
            options.Title = std::string(value);
        } else {
            options.Output = std::string(value);
        }
    }
    if (!haveKind) {
        throw UsageError{"--kind fehlt"};
    }
    // An empty path, as in -o "", counts as missing too.
    if (options.Output.empty()) {
        throw UsageError{"-o fehlt"};
    }
    // A flag is needed because 0 is a valid seed and cannot stand for "not given".
    if (!haveSeed) {
        options.Request.Seed = NewWorksheetSeed();
    }
    return options;
}

// Qt's notes (a missing runtime folder, fonts) are no concern of a script: a run that writes its
// file prints nothing, and one that fails shows them after its message.
QStringList QtNotes;

// Collects messages for main to print if saving fails. A fatal one is printed at once, because the
// program ends here and main never gets to show it.
void KeepQtNote(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << "kommaflink-worksheet: " << message.toStdString() << '\n';
        std::abort();
    }
    QtNotes << message;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help is recognised only as the sole argument. Next to others, --help reaches ParseOptions
    // and is reported as unknown.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage << "\n\n" << Help << '\n';
        return 0;
    }
    Options options;
    try {
        // Parsing comes before any Qt setup, so wrong arguments end the run without starting a
        // QGuiApplication.
        options = ParseOptions(args);
    } catch (const UsageError& error) {
        std::cerr << "kommaflink-worksheet: " << error.Message << '\n' << Usage << '\n';
        return 2;
    }

    // QPdfWriter needs the font system of a QGuiApplication, never a screen: the offscreen platform
    // whatever the environment names, so a display that is named but out of reach (ssh, sudo, cron)
    // does not matter.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object so that notes from its construction are kept as
    // well.
    qInstallMessageHandler(KeepQtNote);
    QGuiApplication app(argc, argv);

    const Worksheet sheet = MakeWorksheet(options.Request);
    WorksheetPrintOptions print;
    print.Title =
        SheetTitle(options.Title ? QString::fromStdString(*options.Title) : QString(), options.Request.Kind);
    print.WithKey = options.WithKey;
    print.NameAndDate = options.NameAndDate;
    // An explicit --calc-space or --no-calc-space wins; otherwise the kind decides.
    print.CalcSpace = options.CalcSpace.value_or(CalcSpaceByDefault(options.Request.Kind));
    const QString output = QString::fromLocal8Bit(options.Output.c_str());
    QString reason;
    if (!SaveWorksheetPdf(output, sheet, print, &reason)) {
        std::cerr << "kommaflink-worksheet: " << options.Output
                  << " kann nicht geschrieben werden: " << reason.toStdString() << '\n';
        for (const QString& note : QtNotes) {
            std::cerr << note.toStdString() << '\n';
        }
        return 1;
    }
    return 0;
}
