// kommaflink-worksheet: writes a worksheet with its answer key as an A4 PDF file, the same sheet that the
// title window's dialog makes, for teachers who script.
//
//   kommaflink-worksheet --kind K [--level L] [--count N] [--seed S] [--negative] [--no-key] [--title TEXT]
//   -o FILE

#include "common/ParseNumber.h"
#include "core/exercise/ExerciseKind.h"
#include "core/platform/Clock.h"
#include "core/worksheet/Worksheet.h"
#include "ui/WorksheetPainter.h"

#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kommaflink;
using tools::ParseNumber;

constexpr std::string_view Usage = "Aufruf: kommaflink-worksheet --kind K [--level L] [--count N] [--seed S] "
                                   "[--negative] [--no-key] [--title TEXT] -o DATEI";

struct Options {
    WorksheetRequest Request;
    bool WithKey = true;
    std::optional<std::string> Title;
    std::string Output;
};

struct UsageError {
    std::string Message;
};

int32_t NumberInRange(std::string_view option, std::string_view text, uint64_t low, uint64_t high) {
    const std::optional<uint64_t> value = ParseNumber<uint64_t>(text);
    if (!value || *value < low || *value > high) {
        throw UsageError{std::string(option) + " erwartet eine ganze Zahl von " + std::to_string(low) +
                         " bis " + std::to_string(high) + ", nicht „" + std::string(text) + "“"};
    }
    return static_cast<int32_t>(*value);
}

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
        const bool takesValue = option == "--kind" || option == "--level" || option == "--count" ||
                                option == "--seed" || option == "--title" || option == "-o";
        if (!takesValue) {
            throw UsageError{"unbekannte Angabe „" + std::string(option) + "“"};
        }
        if (i + 1 == args.size()) {
            throw UsageError{std::string(option) + " braucht einen Wert"};
        }
        const std::string_view value = args[++i];
        if (option == "--kind") {
            const std::optional<uint64_t> code = ParseNumber<uint64_t>(value);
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
            const std::optional<uint64_t> seed = ParseNumber<uint64_t>(value);
            if (!seed) {
                throw UsageError{"--seed erwartet eine ganze Zahl ab 0, nicht „" + std::string(value) + "“"};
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
    if (options.Output.empty()) {
        throw UsageError{"-o fehlt"};
    }
    if (!haveSeed) {
        options.Request.Seed = ClockSeed() % WorksheetSeedLimit;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage << '\n';
        return 0;
    }
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const UsageError& error) {
        std::cerr << "kommaflink-worksheet: " << error.Message << '\n' << Usage << '\n';
        return 2;
    }

    // QPdfWriter needs the font system of a QGuiApplication, not a screen: a server without a
    // display runs it on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const Worksheet sheet = MakeWorksheet(options.Request);
    WorksheetPrintOptions print;
    print.Title =
        options.Title ? QString::fromStdString(*options.Title) : DefaultWorksheetTitle(options.Request.Kind);
    print.WithKey = options.WithKey;
    const QString output = QString::fromLocal8Bit(options.Output.c_str());
    if (!SaveWorksheetPdf(output, sheet, print)) {
        std::cerr << "kommaflink-worksheet: " << options.Output << " kann nicht geschrieben werden\n";
        return 1;
    }
    return 0;
}
