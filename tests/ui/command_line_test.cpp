// The program's command line: -bkg, -l1 … -l4, -mm and cfg=, as bytes.

#include "app/CommandLine.h"

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

using namespace kommaflink;

namespace {

// An absent cfg= shows as "(none)", so the table can hold it in one column.
QString ConfigColumn(const std::optional<std::string>& file) {
    // An empty path stays an empty string here, so the table can tell "cfg=" with nothing behind
    // it from no cfg= at all.
    return file ? QString::fromStdString(*file) : QStringLiteral("(none)");
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void programPathIsNotAnArgument();
};

// The columns are positional: the lambda below streams its values in the order in which they are
// declared here, and parses() fetches them by name. Rows without a cfg= leave out the last value
// and so expect "(none)".
void CommandLineTest::parses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("config");
    const auto row = [](const char* name, QStringList args, bool background, int level, bool negative,
                        const char* config = "(none)") {
        QTest::newRow(name) << args << background << level << negative << QString::fromUtf8(config);
    };
    row("none", {}, false, 1, false);
    row("-l3", {"-l3"}, false, 3, false);
    row("-L3", {"-L3"}, false, 3, false);
    row("-l0 clamps up", {"-l0"}, false, 1, false);
    row("-l9 clamps down", {"-l9"}, false, 4, false);
    // The character's distance from '0' is what counts: 'x' is 120 and '0' is 48, so 72 is cut to
    // the highest level, 4.
    row("-lx far above 0", {"-lx"}, false, 4, false);
    row("-l! below 0", {"-l!"}, false, 1, false);
    // In UTF-8 the ä takes two bytes, so this argument has four bytes, as many as "-l12", and
    // still has to give level 4 instead of being dropped as too long.
    row("-l with a letter beyond ASCII", {"-lä"}, false, 4, false);
    row("-l alone", {"-l"}, false, 1, false);
    row("-l12 too long", {"-l12"}, false, 1, false);
    // "-l12" alone would not show that the argument is ignored, since its first digit gives level
    // 1 too. Here the first digit would give 3.
    row("-l34 too long", {"-l34"}, false, 1, false);
    row("later -l wins", {"-l2", "-l4"}, false, 4, false);
    row("-mm", {"-mm"}, false, 1, true);
    // The later arguments must still be read after -MM: level 2 and the path both arrive.
    row("-MM before others", {"-MM", "-l2", "cfg=x"}, false, 2, true, "x");
    row("-mmm is not -mm", {"-mmm"}, false, 1, false);
    row("-bkg first", {"-bkg", "-l3", "-mM"}, true, 3, true);
    row("-bkg later is ignored", {"-l3", "-bkg"}, false, 3, false);
    row("-BKG is not -bkg", {"-BKG"}, false, 1, false);
    row("cfg= keeps the path's case", {"CFG=/Schule/Orbo.CFG"}, false, 1, false, "/Schule/Orbo.CFG");
    row("Cfg= prefix in any case", {"Cfg=/a.cfg"}, false, 1, false, "/a.cfg");
    row("last cfg= counts", {"cfg=/a.cfg", "-l2", "cfg=/b.cfg", "-mm"}, false, 2, true, "/b.cfg");
    row("cfg= with an empty path", {"cfg="}, false, 1, false, "");
    row("cfg without = is no cfg=", {"cfg", "cf=/a"}, false, 1, false);
}

void CommandLineTest::parses() {
    QFETCH(QStringList, args);
    QFETCH(bool, background);
    QFETCH(int, level);
    QFETCH(bool, negative);
    QFETCH(QString, config);

    // Element 0 stands for the program's path, which the parser skips. Without it the first option
    // of each row would be lost.
    std::vector<std::string> argv{"/opt/kommaflink/kommaflink"};
    for (const QString& arg : args) {
        argv.push_back(arg.toStdString());
    }
    const CommandLine line = ParseCommandLine(argv);
    QCOMPARE(line.Background, background);
    QCOMPARE(line.Level, level);
    QCOMPARE(line.NegativeNumbers, negative);
    QCOMPARE(ConfigColumn(line.ConfigFile), config);
}

void CommandLineTest::programPathIsNotAnArgument() {
    // A program started under an odd name is still started without options.
    const CommandLine line = ParseCommandLine({"-l3"});
    QCOMPARE(line.Level, 1);
    QCOMPARE(ParseCommandLine({"cfg=/x"}).ConfigFile.has_value(), false);
    // Even element 0 may be absent; an empty list has to give the defaults.
    QCOMPARE(ParseCommandLine({}).Background, false);
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
