// The title window: every menu item with its place, caption, shortcut and what it starts,
// the command line, the level popup, the options, the message texts and the background mode.

#include "ui/BackgroundWindow.h"
#include "ui/ExerciseWindow.h"
#include "ui/JpegImage.h"
#include "ui/LogViewer.h"
#include "ui/RewardArea.h"
#include "ui/TitleWindow.h"
#include "ui/Version.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kommaflink;

namespace {

// Drives the title window through its menu actions and compares what they leave behind with
// written-out tables of captions, paths, titles and numbers. Fixture joins the title window to a
// real exercise window and log viewer and records each started run, so triggering an exercise item
// returns at once. Tests find actions by object name, trigger them and read the windows' state
// right after. Where an action opens a modal dialog, the call blocks in a nested event loop, so a
// timer started beforehand has to find the dialog and close it from inside.
struct Started {
    std::string Title;
    int32_t Kind = 0;
};

// One title window with its partners; StartExercise's modal display is replaced by a recorder.
struct Fixture {
    // The defaults are the first level (Anfänger), no negative numbers and no log, so a test names
    // just what it changes. MakeConfig is static because it runs while the first member is still
    // being built.
    explicit Fixture(int level = 1, bool negative = false, bool logEnabled = false)
        : config(MakeConfig(logEnabled)), exerciseWindow(config),
          titleWindow(config, LazyWindow<ExerciseWindow>(exerciseWindow), LazyWindow<LogViewer>(logViewer),
                      level, negative) {
        // The title window already got its partner through the LazyWindow; this sets the way back,
        // which has to wait until both windows exist.
        exerciseWindow.SetTitleWindow(&titleWindow);
        // The recorder captures this, so the Fixture must stay where it was built for as long as
        // its title window can start runs. Kinds are stored as their numeric codes, which the
        // tables can list directly.
        titleWindow.SetExerciseRunner([this](const std::string& title, ExerciseKind kind) {
            started.push_back({title, CodeOf(kind)});
        });
    }
    static LogConfig MakeConfig(bool logEnabled) {
        LogConfig c;
        c.LogEnabled = logEnabled;
        // Tests that open the viewer replace this folder with a temporary one. The path carries
        // its own trailing slash, and a replacement must do the same.
        c.LogDirectory = logEnabled ? "/nonexistent-kommaflink-test/" : "";
        return c;
    }
    // Searches all descendants of the title window by object name, not by caption. An unknown name
    // gives null, so a renamed action has to be renamed in the tests too.
    QAction* Item(const char* name) const {
        return titleWindow.findChild<QAction*>(QString::fromLatin1(name));
    }

    // The order of these members matters: config is built first because the windows are made from
    // it, and titleWindow comes after its two partners, so it is destroyed before them.
    LogConfig config;
    ExerciseWindow exerciseWindow;
    LogViewer logViewer;
    TitleWindow titleWindow;
    std::vector<Started> started;
};

// The captions contain umlauts and the ellipsis, which take several bytes in UTF-8; reading them
// as Latin-1 would break each comparison with such a caption.
QString U(const char* s) {
    return QString::fromUtf8(s);
}

// "&Grundlagen/&Runden" for an item of the rounding submenu.
QString MenuPath(QAction* action) {
    QStringList path;
    QMenu* menu = nullptr;
    // An action can belong to several objects, and the first one that is a menu counts. The cast
    // sets menu back to null for each other object, so an action in no menu leaves the loop with
    // null and yields an empty path.
    for (QObject* o : action->associatedObjects()) {
        if ((menu = qobject_cast<QMenu*>(o)) != nullptr) {
            break;
        }
    }
    // Climbs from the innermost menu outwards, prepending each title. For roundTenthsItem the path
    // is first "&Runden"; that menu's own action sits in "&Grundlagen", which is put in front. The
    // action of "&Grundlagen" sits in the menu bar, which is no QMenu, so parentMenu stays null
    // and the climb ends.
    while (menu != nullptr) {
        path.prepend(menu->title());
        QMenu* parentMenu = nullptr;
        for (QObject* o : menu->menuAction()->associatedObjects()) {
            if ((parentMenu = qobject_cast<QMenu*>(o)) != nullptr) {
                break;
            }
        }
        menu = parentMenu;
    }
    return path.join(QLatin1Char('/'));
}

// The captions of a menu in order; "-" for a separator, ">" before a submenu.
QStringList Captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) {
        // The separator test comes first, so a separator shows as "-" whatever text it has. A
        // submenu is known by its action having a menu: the rounding menu becomes ">&Runden".
        out << (a->isSeparator() ? QStringLiteral("-")
                : a->menu()      ? QLatin1Char('>') + a->text()
                                 : a->text());
    }
    return out;
}

// The title must include its ampersand, as in "M&inus". Null means either that no entry has this
// caption or that the entry is a plain action without a menu, as "&Ende" is.
QMenu* BarMenu(const Fixture& f, const char* title) {
    for (QAction* a : f.titleWindow.menuBar()->actions()) {
        if (a->text() == U(title)) {
            return a->menu();
        }
    }
    return nullptr;
}

// What the first message box that opened while fn ran looked like; every box is accepted.
struct SeenBox {
    // Stays false when no box came up; the other fields then hold just their defaults, so callers
    // check this one first.
    bool Seen = false;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QPoint Position;
    QString Text;
};

// fn is expected to block while its box is open. The timer keeps ticking in the box's own event
// loop, reads the box there and accepts it, which lets fn return. The timer is a local object, so
// no tick can reach seen after the function has ended.
template <typename Fn> SeenBox FirstMessageBox(Fn fn) {
    SeenBox seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        // Later boxes must not overwrite the first one's data. The braces fill SeenBox in the
        // order its fields are declared, so both have to be changed together.
        if (!seen.Seen) {
            seen = {true, box->icon(), box->standardButtons(), box->pos(), box->text()};
        }
        // Accepts each box, not just the recorded one; a second box left open would keep fn from
        // ever returning.
        box->accept();
    });
    closer.start();
    fn();
    return seen;
}

} // namespace

// Qt Test runs the private slots in this order and uses a slot ending in _data to supply the rows
// for the test of the same name. A new test has to be declared here to run. Each test builds its
// own windows, so none depends on what an earlier one left.
class ShellMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void window();
    void pictureKeptBetweenStarts_data();
    void pictureKeptBetweenStarts();
    void exerciseItems_data();
    void exerciseItems();
    void menuOrderAndSeparators();
    void headingStartsNothing();
    void accessKeysDistinct();
    void shortcutsStartRuns();
    void startChoices_data();
    void startChoices();
    void levelPopup();
    void levelItemsShowCheckMarks();
    void negativeNumbersToggles();
    void logItemVisibility();
    void logItemShowsViewerModally();
    void infoAndTipsTexts();
    void infoAndTipsLinesStayWhole_data();
    void infoAndTipsLinesStayWhole();
    void deactivationStopsAnimation();
    void windowsMadeOnFirstUseAndKept();
    void endItemClosesWindow();
    void backgroundShowsTitleModallyAndCloses();
};

void ShellMenuTest::window() {
    Fixture f;
    QCOMPARE(f.titleWindow.windowTitle(), QStringLiteral("Kommaflink v1.0"));
    QCOMPARE(f.titleWindow.size(), QSize(600, 400));
    QCOMPARE(f.titleWindow.minimumSize(), f.titleWindow.maximumSize()); // not resizable
    QVERIFY(!(f.titleWindow.windowFlags() & Qt::WindowMaximizeButtonHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centres the window by subtracting half of its 600 by 400 pixels from the middle of the
    // screen: on a screen 800 pixels wide, x is 400 - 300 = 100.
    QCOMPARE(f.titleWindow.pos(), QPoint(screen.width() / 2 - 300, screen.height() / 2 - 200));
    auto* picture = f.titleWindow.findChild<QWidget*>(QStringLiteral("picture"));
    QVERIFY(picture != nullptr);
    // The picture widget is as large as the screen, not as the window, while the image itself is
    // just 599 by 376 pixels.
    QCOMPARE(picture->geometry(), QRect(0, 0, screen.width(), screen.height()));

    // Painted strip by strip into what is asked for, the picture shows the same pixels as
    // when decoded whole: all of it, a part that starts and ends inside strips, the short
    // last strip.
    const QImage whole = LoadTitlePicture();
    QCOMPARE(whole.size(), QSize(599, 376));
    // The second part covers columns 101 to 400 and rows 37 to 186; the third covers rows 360 to
    // 375, the last 16 of the 376.
    for (const QRect& part : {whole.rect(), QRect(101, 37, 300, 150), QRect(0, 360, 599, 16)}) {
        // A grabbed pixmap may come back in another pixel format, and QImage treats images of
        // different formats as unequal, so it is converted before comparing.
        const QImage shown = picture->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, whole.copy(part));
    }
}

void ShellMenuTest::pictureKeptBetweenStarts_data() {
    // The kept file's header: 8 bytes mark, width, height, 8 bytes key of the JPEG, 8 reserved.
    QTest::addColumn<int>("offset"); // where a byte of the kept file is changed; -1: cut one byte short
    // The offsets follow from the header's layout: the mark starts at 0, the width at 8, and the
    // key at 8 + 4 + 4 = 16, after a width and height of four bytes each. The value -1 is no
    // offset but selects the shortened file.
    QTest::newRow("cut short") << -1;
    QTest::newRow("not a kept picture") << 0;
    QTest::newRow("another width") << 8;
    QTest::newRow("another picture") << 16;
}

void ShellMenuTest::pictureKeptBetweenStarts() {
    QFETCH(int, offset);
    QTemporaryDir runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // A failing QVERIFY or QCOMPARE returns from the function at once, so the variable is restored
    // by a guard and not by lines at the end. An empty old value is treated as not set.
    const auto restore = qScopeGuard([&oldRuntime] {
        if (oldRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
    });
    // Has to be set before the cache path is asked for. Each data row gets its own temporary
    // folder and therefore starts without a kept file.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString path = TitlePictureCachePath();
    QCOMPARE(path, runtime.path() + QStringLiteral("/kommaflink-title.rgb32"));

    // This is the reference for all comparisons below. Loading the picture this way must not
    // create the kept file, since the test next checks that it does not exist yet.
    const QImage whole = LoadTitlePicture();
    // Each call makes a new widget, so nothing held by an earlier one can hide what the file
    // contains. The widget gets the image's size, which makes widget and image coordinates the
    // same.
    const auto shown = [&whole](const QRect& part) {
        TitlePicture picture;
        picture.resize(whole.size());
        return picture.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const qint64 header = 32;
    // Four bytes per pixel and no padding: 599 * 4 = 2396 bytes a row. With 376 rows and the 32
    // byte header, the complete file has 900928 bytes.
    const qint64 rowBytes = qint64{whole.width()} * 4;

    // The first paint decodes and keeps the rows; what the kept file holds is what later paints
    // show, whole and in part (here rows 40 to 59 painted over in red).
    QVERIFY(!QFile::exists(path));
    QCOMPARE(shown(whole.rect()), whole);
    QCOMPARE(QFileInfo(path).size(), header + rowBytes * whole.height());
    // The copy shares its pixels with whole until scanLine first asks for writable ones, so the
    // red rows go into marked and the reference stays unchanged.
    QImage marked = whole;
    {
        // The inner block closes the file, and so writes out its buffer, before the next paint
        // reads it.
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadWrite));
        // Row 40 starts at 32 + 2396 * 40 = 95872. The following writes continue from there, so
        // the rows need no further seek.
        QVERIFY(kept.seek(header + rowBytes * 40));
        for (int y = 40; y < 60; ++y) {
            std::fill_n(reinterpret_cast<QRgb*>(marked.scanLine(y)), whole.width(), qRgb(255, 0, 0));
            QCOMPARE(kept.write(reinterpret_cast<const char*>(marked.constScanLine(y)), rowBytes), rowBytes);
        }
    }
    // The red rows exist in the file and not in the JPEG, so seeing them proves that the paint
    // came from the file and did not decode again.
    QCOMPARE(shown(whole.rect()), marked);
    QCOMPARE(shown(QRect(101, 37, 300, 150)), marked.copy(101, 37, 300, 150));

    // A damaged file or one of another picture is not drawn from: the picture is decoded again
    // and the file replaced by a good one.
    {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadWrite));
        if (offset < 0) {
            // One byte less leaves the header intact and the last row incomplete, so the damage
            // can be noticed by the file's size.
            QVERIFY(kept.resize(kept.size() - 1));
        } else {
            char byte = 0;
            QVERIFY(kept.seek(offset) && kept.getChar(&byte));
            // Reading the byte moved the position on by one, hence the second seek. Flipping the
            // lowest bit always gives a different value, whatever was stored there.
            QVERIFY(kept.seek(offset) && kept.putChar(static_cast<char>(byte ^ 1)));
        }
    }
    // The red rows are gone, which shows that the damaged file was not drawn from even where its
    // rows were still readable.
    QCOMPARE(shown(whole.rect()), whole);
    QCOMPARE(QFileInfo(path).size(), header + rowBytes * whole.height());
    // Replacing the file must leave nothing else in the folder, such as a temporary file.
    QCOMPARE(QDir(runtime.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("kommaflink-title.rgb32")});
    // Rows 30 to 69 include the formerly red rows 40 to 59, so a part painted after the
    // replacement must show the original pixels there too.
    QCOMPARE(shown(QRect(0, 30, 599, 40)), whole.copy(0, 30, 599, 40));
}

void ShellMenuTest::exerciseItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("kind");
    // The path column is written as MenuPath returns it, and kind is the number CodeOf gives.
    // Caption and title are separate because they often differ. The comparison exercise is listed
    // twice: two different items start the same title and kind 520.
    const struct {
        const char *name, *path, *caption, *shortcut, *title;
        int kind;
    } rows[] = {
        {"numberLineReadItem", "&Grundlagen", "     Zahlen &ablesen", "", "Vom Zahlenstrahl ablesen", 601},
        {"numberLineShowItem", "&Grundlagen", "     Zahlen &zeigen", "", "Am Zahlenstrahl zeigen", 602},
        {"fractionToDecimalItem", "&Grundlagen", "&Bruch in Dezimalzahl umwandeln", "",
         "Brüche in Dezimalzahlen wandeln", 609},
        {"placeValueItem", "&Grundlagen", "&Stellenwertsystem", "", "Stellenwertsystem", 604},
        {"comparisonItem", "&Grundlagen", "&größer - kleiner - gleich", "", "Zahlen vergleichen", 520},
        {"roundTenthsItem", "&Grundlagen/&Runden", "auf &Zehntel", "", "Runde auf Zehntel", 605},
        {"roundHundredthsItem", "&Grundlagen/&Runden", "auf &Hundertstel", "", "Runde auf Hundertstel", 606},
        {"roundThousandthsItem", "&Grundlagen/&Runden", "auf &Tausendstel", "", "Runde auf Tausendstel", 607},
        {"roundMixedItem", "&Grundlagen/&Runden", "&gemischte Aufgaben", "", "Runden - gemischte Aufgaben",
         608},
        {"plusSimpleItem", "&Plus", "&einfache Plus-Aufgaben", "Ctrl+P", "einfache Plus-Aufgaben", 101},
        {"plusWithGapItem", "&Plus", "&Plus-Aufgaben mit Lücke", "", "Plus-Aufgaben mit Lücke", 102},
        {"plusMixedItem", "&Plus", "&gemischte Plus-Aufgaben", "", "Plusaufgaben mit und ohne Lücke", 103},
        {"minusSimpleItem", "M&inus", "&einfache Minus-Aufgaben", "Ctrl+M", "einfache Minus-Aufgaben", 201},
        {"minusWithGapItem", "M&inus", "&Minus-Aufgaben mit Lücke", "", "Minus-Aufgaben mit Lücke", 202},
        {"minusMixedItem", "M&inus", "&gemischte Minus-Aufgaben", "", "Minus-Aufgaben mit und ohne Lücke",
         203},
        {"timesSimpleItem", "&Mal", "&kleines 1 x 1", "Ctrl+K", "Kleines 1 x 1", 301},
        {"timesWithGapItem", "&Mal", "kleines 1 x 1 &mit Lücken", "", "Kleines 1 x 1 mit Lücken", 302},
        {"timesMixedItem", "&Mal", "&gemischte Mal-Aufgaben", "", "Kleines 1 x 1 mit und ohne Lücken", 303},
        {"divideSimpleItem", "Ge&teilt", "&einfache Geteilt-Aufgaben", "Ctrl+G", "einfache Division", 401},
        {"divideWithGapItem", "Ge&teilt", "Ge&teilt-Aufgaben mit Lücke", "", "Divisionsaufgaben mit Lücke",
         402},
        {"divideMixedItem", "Ge&teilt", "&gemischte Geteilt-Aufgaben", "",
         "Divisionsaufgaben mit und ohne Lücke", 403},
        {"specialComparisonItem", "&Spezial", "&größer - kleiner - gleich", "", "Zahlen vergleichen", 520},
        {"mixedOperationsItem", "&Spezial", "ge&mischte Aufgaben", "", "gemischte Aufgaben", 501},
        {"mixedOperationsWithGapItem", "&Spezial", "gemischte Aufgaben mit &Lücke", "", "gemischte Aufgaben",
         502},
        {"cleverAdditionItem", "&Spezial", "&Addiere geschickt", "", "Addiere geschickt", 503},
        {"orderOfOperationsItem", "&Spezial", "&Punkt- vor Strichrechnung", "", "Punkt- vor Strichrechnung",
         511},
        {"bracketsItem", "&Spezial", "&Rechnen mit Klammern", "", "Rechnen mit Klammern", 512},
    };
    // The object name doubles as the row's tag, so a failure names the menu item concerned.
    for (const auto& r : rows) {
        QTest::newRow(r.name) << U(r.name) << U(r.path) << U(r.caption) << U(r.shortcut) << U(r.title)
                              << r.kind;
    }
}

void ShellMenuTest::exerciseItems() {
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, title);
    QFETCH(int, kind);

    Fixture f;
    QAction* item = f.Item(name.toLatin1().constData());
    QVERIFY(item != nullptr);
    QCOMPARE(MenuPath(item), path);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));

    // trigger() runs the connected code before it returns, and the recorder does not block, so the
    // results can be checked on the next lines.
    item->trigger();
    // Exactly one entry also shows that the item is not connected twice.
    QCOMPARE(f.started.size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.started[0].Title), title);
    QCOMPARE(f.started[0].Kind, kind);
    // The run is set up in the real exercise window although its display is replaced, so its kind
    // and caption can be checked as well as the recorded arguments.
    QCOMPARE(CodeOf(f.exerciseWindow.Run().Kind), kind);
    QCOMPARE(QString::fromStdString(f.exerciseWindow.Caption()),
             title + U("\r - gestartet im Anfänger-Level"));
}

void ShellMenuTest::menuOrderAndSeparators() {
    Fixture f;
    QStringList bar;
    for (const QAction* a : f.titleWindow.menuBar()->actions()) {
        bar << a->text();
    }
    // The extra parentheses around the list are needed: without them the preprocessor would take
    // the commas inside the braces as separators of QCOMPARE's arguments.
    QCOMPARE(bar, (QStringList{U("&Grundlagen"), U("&Plus"), U("M&inus"), U("&Mal"), U("Ge&teilt"),
                               U("&Spezial"), U("E&xtras"), U("&Ende")}));
    // "&Ende" acts at once: it is no menu.
    QCOMPARE(f.Item("quitAction")->menu(), nullptr);

    QCOMPARE(Captions(BarMenu(f, "&Grundlagen")),
             (QStringList{U("Am Zahlenstrahl"), U("     Zahlen &ablesen"), U("     Zahlen &zeigen"), U("-"),
                          U("&Bruch in Dezimalzahl umwandeln"), U("&Stellenwertsystem"),
                          U("&größer - kleiner - gleich"), U("-"), U(">&Runden")}));
    // BarMenu looks just at the entries of the menu bar, so this nested menu is found by its
    // object name.
    QCOMPARE(Captions(f.titleWindow.findChild<QMenu*>(QStringLiteral("roundingMenu"))),
             (QStringList{U("auf &Zehntel"), U("auf &Hundertstel"), U("auf &Tausendstel"),
                          U("&gemischte Aufgaben")}));
    QCOMPARE(Captions(BarMenu(f, "&Plus")),
             (QStringList{U("&einfache Plus-Aufgaben"), U("&Plus-Aufgaben mit Lücke"),
                          U("&gemischte Plus-Aufgaben")}));
    QCOMPARE(Captions(BarMenu(f, "M&inus")),
             (QStringList{U("&einfache Minus-Aufgaben"), U("&Minus-Aufgaben mit Lücke"),
                          U("&gemischte Minus-Aufgaben")}));
    QCOMPARE(Captions(BarMenu(f, "&Mal")), (QStringList{U("&kleines 1 x 1"), U("kleines 1 x 1 &mit Lücken"),
                                                        U("&gemischte Mal-Aufgaben")}));
    QCOMPARE(Captions(BarMenu(f, "Ge&teilt")),
             (QStringList{U("&einfache Geteilt-Aufgaben"), U("Ge&teilt-Aufgaben mit Lücke"),
                          U("&gemischte Geteilt-Aufgaben")}));
    QCOMPARE(Captions(BarMenu(f, "&Spezial")),
             (QStringList{U("&größer - kleiner - gleich"), U("ge&mischte Aufgaben"),
                          U("gemischte Aufgaben mit &Lücke"), U("&Addiere geschickt"), U("-"),
                          U("&Punkt- vor Strichrechnung"), U("&Rechnen mit Klammern")}));
    QMenu* extras = BarMenu(f, "E&xtras");
    QCOMPARE(extras->objectName(), QStringLiteral("Verschiedenes1"));
    // Captions also lists hidden actions: "&Protokoll ansehen" appears here although this fixture
    // has no log and the item is therefore invisible.
    QCOMPARE(Captions(extras),
             (QStringList{U("&Aufgaben-Level"), U("&Negative Zahlen"), U("&Vorlesen"), U("&Große Schrift"),
                          U("&Schmuckschrift für das Lob"), U("-"), U("&Info"), U("&Tipps zum Üben"),
                          U("&Protokoll ansehen"), U("-"), U("Arbeits&blatt erstellen …"), U("-"),
                          U("&Fehler-Training"), U("&Komma-Check"), U("Fehlerbil&d ansehen")}));
    // These twelve names match the fifteen entries above without the three separators. A new item
    // in this menu needs both its caption there and its object name here.
    const char* extraNames[] = {"AufgabenLevel1", "NegativeZahlen", "Vorlesen",   "GrosseSchrift",
                                "Schmuckschrift", "Info1",          "Ueben",      "Protokoll",
                                "Arbeitsblatt",   "FehlerTraining", "KommaCheck", "Fehlerbild"};
    for (const char* name : extraNames) {
        QVERIFY2(f.Item(name) != nullptr && extras->actions().contains(f.Item(name)), name);
    }
    QCOMPARE(Captions(f.titleWindow.LevelPopup()),
             (QStringList{U("Anfänger"), U("Fortgeschrittener"), U("Profi"), U("Experte")}));
}

// Alt and a letter must lead to one item: in the menu bar and in every menu and submenu.
void ShellMenuTest::accessKeysDistinct() {
    Fixture f;
    std::vector<const QWidget*> holders{f.titleWindow.menuBar(), f.titleWindow.LevelPopup()};
    for (QMenu* menu : f.titleWindow.findChildren<QMenu*>()) {
        holders.push_back(menu);
    }
    for (const QWidget* holder : holders) {
        // A new map for each holder, because a letter has to be unique just within one menu:
        // "&Plus" in the bar and "&Plus-Aufgaben mit Lücke" below it may share the p.
        QMap<QChar, QString> keys;
        for (const QAction* action : holder->actions()) {
            const QString text = action->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Skips separators, captions without an access key, and an ampersand at the very end,
            // after which there is no letter to read.
            if (action->isSeparator() || amp < 0 || amp + 1 >= text.size()) {
                continue;
            }
            // Upper and lower case count as the same key. "M&inus" gives i and "&Mal" gives m, so
            // these two do not clash.
            const QChar key = text.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(holder->objectName() + QStringLiteral(": ") +
                                                     keys.value(key) + QStringLiteral(" and ") + text));
            keys.insert(key, text);
        }
    }
}

void ShellMenuTest::headingStartsNothing() {
    Fixture f;
    // Puts a known kind in place first; if the heading started or prepared a run, the kind would
    // no longer be Brackets.
    f.exerciseWindow.RunForTests().Kind = ExerciseKind::Brackets;
    f.Item("numberLineHeading")->trigger();
    QVERIFY(f.started.empty());
    QCOMPARE(f.exerciseWindow.Run().Kind, ExerciseKind::Brackets);
}

void ShellMenuTest::shortcutsStartRuns() {
    const struct {
        Qt::Key key;
        int kind;
    } rows[] = {{Qt::Key_P, 101}, {Qt::Key_M, 201}, {Qt::Key_K, 301}, {Qt::Key_G, 401}};
    for (const auto& row : rows) {
        // A new fixture for each key, so the list of started runs is empty before the key is
        // pressed and must hold one entry after it.
        Fixture f;
        f.titleWindow.show();
        // Qt delivers a shortcut to the active window, so the test activates the window and waits
        // for that before sending the key.
        QApplication::setActiveWindow(&f.titleWindow);
        QVERIFY(QTest::qWaitForWindowActive(&f.titleWindow));
        QTest::keyClick(&f.titleWindow, row.key, Qt::ControlModifier);
        QCOMPARE(f.started.size(), size_t(1));
        QCOMPARE(f.started[0].Kind, row.kind);
    }
}

// The level and the negative-numbers choice of the command line (parsed in app/CommandLine) start
// checked in the menus.
void ShellMenuTest::startChoices_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("negative");
    QTest::newRow("defaults") << 1 << false;
    QTest::newRow("level 3") << 3 << false;
    QTest::newRow("level 4, negative") << 4 << true;
    QTest::newRow("level 2, negative") << 2 << true;
}

void ShellMenuTest::startChoices() {
    QFETCH(int, level);
    QFETCH(bool, negative);

    Fixture f(level, negative);
    QCOMPARE(f.titleWindow.Level(), level);
    QCOMPARE(f.titleWindow.NegativeNumbers(), negative);
    QCOMPARE(f.Item("NegativeZahlen")->isChecked(), negative);
    // Levels count from 1 and this array from 0, so its order must be that of the levels. For
    // level 3, just index 2, "Profi", may be checked.
    const char* levelItems[] = {"Anfaenger", "Fortgeschrittener", "Profi", "Experte"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.Item(levelItems[i])->isChecked(), i + 1 == level);
    }
}

void ShellMenuTest::levelPopup() {
    Fixture f;
    f.titleWindow.show();
    // The frame around the window is known once it is on the screen, so its geometry is read after
    // this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&f.titleWindow));
    const QRect outer = f.titleWindow.frameGeometry();
    QCOMPARE(f.titleWindow.LevelPopupPoint(),
             QPoint(outer.left() + outer.width() / 2, outer.top() + outer.height() / 2));

    f.Item("AufgabenLevel1")->trigger();
    QMenu* popup = f.titleWindow.LevelPopup();
    QTRY_VERIFY(popup->isVisible());
    // Centred horizontally on the point, its top at the point.
    QVERIFY(qAbs(popup->geometry().center().x() - f.titleWindow.LevelPopupPoint().x()) <= 1);
    QCOMPARE(popup->geometry().top(), f.titleWindow.LevelPopupPoint().y());
    // It opens on the current level, so Enter keeps it and the arrow keys move from it.
    QCOMPARE(popup->activeAction(), f.Item("Anfaenger"));
    popup->close();
    // Changes the level while the popup is closed; when opened again it must start on the new
    // level and not on the item active last time.
    f.Item("Profi")->trigger();
    f.Item("AufgabenLevel1")->trigger();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->activeAction(), f.Item("Profi"));
    popup->close();

    f.Item("Fortgeschrittener")->trigger();
    QCOMPARE(f.titleWindow.Level(), 2);
    QVERIFY(!f.Item("Anfaenger")->isChecked());
    QVERIFY(f.Item("Fortgeschrittener")->isChecked());
    f.Item("plusSimpleItem")->trigger();
    // The caption uses the inflected form "Fortgeschrittenen-Level", not the menu item's text
    // "Fortgeschrittener", so it cannot be put together from the item's caption.
    QCOMPARE(f.exerciseWindow.Caption(),
             std::string("einfache Plus-Aufgaben\r - gestartet im Fortgeschrittenen-Level"));
    // The title bar shows it on one line with one blank; the caption (and the log) keep the break.
    QCOMPARE(f.exerciseWindow.windowTitle(),
             U("einfache Plus-Aufgaben - gestartet im Fortgeschrittenen-Level"));
    QCOMPARE(f.exerciseWindow.Run().Kind, ExerciseKind::PlusSimple);

    f.Item("Experte")->trigger();
    QCOMPARE(f.titleWindow.Level(), 4);
    QVERIFY(!f.Item("Fortgeschrittener")->isChecked());
    f.Item("orderOfOperationsItem")->trigger();
    QCOMPARE(f.exerciseWindow.Caption(),
             std::string("Punkt- vor Strichrechnung\r - gestartet im Experten-Level"));
    // Goes back from level 4 to 3 and starts the same exercise, so the caption must follow the
    // current level and not the one of the previous run.
    f.Item("Profi")->trigger();
    f.Item("orderOfOperationsItem")->trigger();
    QCOMPARE(f.exerciseWindow.Caption(),
             std::string("Punkt- vor Strichrechnung\r - gestartet im Profi-Level"));
}

// Reaches QMenu's protected style option through a member pointer, which stays a QMenu member.
struct MenuOptions : QMenu {
    // C++ allows access to the protected member when it is named through the derived class. The
    // resulting pointer has QMenu's type, so it works on any QMenu, and no MenuOptions object is
    // needed.
    static QStyleOptionMenuItem For(const QMenu* menu, const QAction* action) {
        QStyleOptionMenuItem option;
        (menu->*(&MenuOptions::initStyleOption))(&option, action);
        return option;
    }
};

void ShellMenuTest::levelItemsShowCheckMarks() {
    // Starts on level 3, so the first "Profi" below already chooses the current level. A plain
    // checkable action would lose its mark when triggered a second time; these must keep it.
    Fixture f(3);
    const char* const names[] = {"Anfaenger", "Fortgeschrittener", "Profi", "Experte"};
    // Choosing an item, also the one already chosen, leaves exactly that item with a check mark.
    for (const char* chosen : {"Profi", "Profi", "Anfaenger", "Experte", "Experte"}) {
        f.Item(chosen)->trigger();
        for (const char* name : names) {
            const QStyleOptionMenuItem option = MenuOptions::For(f.titleWindow.LevelPopup(), f.Item(name));
            QCOMPARE(option.checkType, QStyleOptionMenuItem::NonExclusive); // a check mark, no radio dot
            QCOMPARE(option.checked, qstrcmp(name, chosen) == 0);
        }
    }
    QCOMPARE(f.titleWindow.Level(), 4);
}

void ShellMenuTest::negativeNumbersToggles() {
    Fixture f;
    QAction* item = f.Item("NegativeZahlen");
    // The first trigger switches on and the second off again. The window's value and the item's
    // check mark are compared each time, as they must not drift apart.
    item->trigger();
    QVERIFY(f.titleWindow.NegativeNumbers());
    QVERIFY(item->isChecked());
    item->trigger();
    QVERIFY(!f.titleWindow.NegativeNumbers());
    QVERIFY(!item->isChecked());
}

void ShellMenuTest::logItemVisibility() {
    for (const bool enabled : {false, true}) {
        Fixture f(1, false, enabled);
        QCOMPARE(f.Item("Protokoll")->isVisible(), enabled);
    }
}

void ShellMenuTest::logItemShowsViewerModally() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Fixture f(1, false, true);
    f.config.LogDirectory = dir.path().toStdString() + "/";
    // No log yet: the viewer says so, then opens (empty) with the file name as its caption.
    std::vector<QWidget*> modals;
    // A list is needed here instead of FirstMessageBox, because the message comes first and the
    // viewer second. QMessageBox is a QDialog too, so one cast catches both, and the viewer has to
    // be the last entry.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modals.push_back(dialog);
            dialog->accept();
        }
    });
    closer.start();
    f.Item("Protokoll")->trigger();
    closer.stop();
    QVERIFY(!modals.empty());
    QCOMPARE(modals.back(), static_cast<QWidget*>(&f.logViewer));
    QCOMPARE(f.logViewer.windowTitle(), QStringLiteral("kommaflink.log"));
}

void ShellMenuTest::infoAndTipsTexts() {
    Fixture f;
    SeenBox box = FirstMessageBox([&] { f.Item("Info1")->trigger(); });
    QVERIFY(box.Seen);
    QCOMPARE(box.Icon, QMessageBox::Information);
    QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.Position, QPoint(50, 50));
    const QString text = box.Text;
    QStringList lines = text.split(QLatin1Char('\n'));
    // The 16 carriage returns counted below separate 17 lines; in the box they have become line
    // feeds.
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines[0], U("Kommaflink     Version " KOMMAFLINK_VERSION));
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(U(KOMMAFLINK_VERSION)).hasMatch());
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], U("Ein Übungsprogramm zum Rechnen mit Dezimalzahlen"));
    QVERIFY(lines[5].contains(QStringLiteral("GNU General Public License")));
    QVERIFY(lines[6].startsWith(QStringLiteral("Version 3 oder")));
    QCOMPARE(lines[9].trimmed(), QStringLiteral("man kommaflink"));
    QCOMPARE(lines[11].trimmed(), QStringLiteral("/usr/share/doc/kommaflink"));
    QCOMPARE(lines[14], U("Viel Spaß beim Üben!"));
    // No address that nobody answers and no invented place.
    for (const char* invented : {"@", "http", "www.", "example", "Musterstadt", "Download"}) {
        QVERIFY2(!text.contains(QLatin1String(invented), Qt::CaseInsensitive), invented);
    }
    QVERIFY(!text.contains(QLatin1Char('\r')));
    // The data keeps carriage returns as its only line ends.
    QVERIFY(!QString::fromStdString(TitleWindow::InfoText()).contains(QLatin1Char('\n')));
    QCOMPARE(QString::fromStdString(TitleWindow::InfoText()).count(QLatin1Char('\r')), 16);

    box = FirstMessageBox([&] { f.Item("Ueben")->trigger(); });
    QVERIFY(box.Seen);
    QCOMPARE(box.Icon, QMessageBox::Information);
    // At 50, 50, moved left only as far as keeps it on the test's screen, 800 pixels wide.
    QCOMPARE(box.Position.y(), 50);
    QVERIFY(box.Position.x() <= 50 && box.Position.x() >= 0);
    lines = box.Text.split(QLatin1Char('\n'));
    // Splitting at 26 line breaks gives 27 parts, and the last one, after the final break, is
    // empty.
    QCOMPARE(lines.size(), 27); // 26 lines, the last one ended by a line break
    QCOMPARE(lines[0], U("Wie du mit diesem Lernprogramm üben kannst!"));
    QCOMPARE(lines[5], U("Übe nicht länger als 30 Minuten, aber übe regelmäßig - am besten täglich!"));
    // The blank at the end of this line belongs to the text and is compared as well.
    QCOMPARE(lines[8], U("deine Ergebnisse! Du wirst feststellen, dass sich deine Leistungen "));
    QCOMPARE(lines[11], U("Setze dir ein Übungsziel! Du kannst zum Beispiel trainieren, "));
    QCOMPARE(lines[19],
             U("Übe auch Aufgaben, die du schon kannst! Du kannst immer noch deine Geschwindigkeit und "
               "Sicherheit steigern."));
    QCOMPARE(lines[25], U("Es ist besser, täglich 20 Minuten zu üben, als einmal pro Woche zwei Stunden!"));
    QCOMPARE(lines[26], QString());
    for (const int empty : {1, 2, 4, 6, 10, 13, 16, 18, 20, 22, 24}) {
        QCOMPARE(lines[empty], QString());
    }
}

void ShellMenuTest::infoAndTipsLinesStayWhole_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("info") << QStringLiteral("Info1");
    QTest::newRow("tips") << QStringLiteral("Ueben");
}

// A message box wraps text wider than half the screen; each written line must still show as one line.
void ShellMenuTest::infoAndTipsLinesStayWhole() {
    QFETCH(QString, item);
    Fixture f;
    bool seen = false;
    // Starts as true so that the check below fails if no label was ever read.
    bool wraps = true;
    int labelWidth = 0;
    int labelHeight = 0;
    QStringList lines;
    // QFontMetrics has no default constructor, so this is a placeholder until the label's own
    // metrics replace it. The label may use a different font, and measuring with the wrong one
    // would make the widths meaningless.
    QFontMetrics metrics(QFont{});
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        if (!seen) {
            // This is the object name Qt itself gives the text label of a message box. All
            // measurements are copied out here, because the box is closed right afterwards.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            seen = label != nullptr;
            if (seen) {
                wraps = label->wordWrap();
                labelWidth = label->contentsRect().width();
                labelHeight = label->contentsRect().height();
                lines = label->text().split(QLatin1Char('\n'));
                metrics = label->fontMetrics();
            }
        }
        // Accepts the box even if no label was found; otherwise trigger() would not return and the
        // test would hang instead of failing.
        box->accept();
    });
    closer.start();
    f.titleWindow.findChild<QAction*>(item)->trigger();
    closer.stop();
    QVERIFY(seen);
    QVERIFY(!wraps);
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    QVERIFY2(labelWidth >= widest, qPrintable(QStringLiteral("%1 < %2").arg(labelWidth).arg(widest)));
    // With 27 lines and a line height of 15 pixels, for example, the label has to be at least 405
    // pixels high, or lines would be cut off.
    QVERIFY(labelHeight >= static_cast<int>(lines.size()) * metrics.height());
}

void ShellMenuTest::deactivationStopsAnimation() {
    Fixture f;
    // Starting the timer is enough to count as playing, without a real reward. No event loop runs
    // between here and the end of the test, so the timer cannot fire in between.
    f.exerciseWindow.rewardArea->Timer()->start(1000);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(f.exerciseWindow.rewardArea->Playing());
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!f.exerciseWindow.rewardArea->Playing());
    // Reactivation does not switch it on again.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(!f.exerciseWindow.rewardArea->Playing());
}

void ShellMenuTest::windowsMadeOnFirstUseAndKept() {
    // The program's way: the title window makes its partners when the menu first needs them.
    LogConfig config = Fixture::MakeConfig(true);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    config.LogDirectory = dir.path().toStdString() + "/";
    int exerciseMade = 0;
    int viewerMade = 0;
    // The factories capture config and the counters by reference, so these are declared before the
    // title window and outlive it. The counters show when a window is made and how often.
    TitleWindow title(config, LazyWindow<ExerciseWindow>([&] {
                          ++exerciseMade;
                          return std::make_unique<ExerciseWindow>(config);
                      }),
                      LazyWindow<LogViewer>([&] {
                          ++viewerMade;
                          return std::make_unique<LogViewer>();
                      }),
                      3, false);
    std::vector<std::string> captions;
    title.SetExerciseRunner([&](const std::string&, ExerciseKind) {
        // Reading the caption here requires that the window has been made and its run set up
        // before the runner is called.
        captions.push_back(title.ExerciseWindowIfMade()->Caption());
    });
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QCOMPARE(exerciseMade, 0);
    QCOMPARE(viewerMade, 0);
    // Switching away before any run has nothing to stop.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);

    title.findChild<QAction*>(QStringLiteral("plusSimpleItem"))->trigger();
    ExerciseWindow* first = title.ExerciseWindowIfMade();
    QVERIFY(first != nullptr);
    title.findChild<QAction*>(QStringLiteral("bracketsItem"))->trigger();
    QCOMPARE(title.ExerciseWindowIfMade(), first);
    QCOMPARE(exerciseMade, 1);
    QCOMPARE(captions, (std::vector<std::string>{"einfache Plus-Aufgaben\r - gestartet im Profi-Level",
                                                 "Rechnen mit Klammern\r - gestartet im Profi-Level"}));
    // The made window's animation stops on deactivation like any other.
    first->rewardArea->Timer()->start(1000);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!first->rewardArea->Playing());

    // The viewer opens modally twice and is the same window both times.
    std::vector<QWidget*> modals;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Tests for the viewer first, so that just viewers enter the list. The message that there
        // is no log yet comes up as well and is merely accepted, or the viewer would never open.
        if (auto* dialog = qobject_cast<LogViewer*>(QApplication::activeModalWidget())) {
            modals.push_back(dialog);
            dialog->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->accept(); // no log yet
        }
    });
    closer.start();
    title.findChild<QAction*>(QStringLiteral("Protokoll"))->trigger();
    title.findChild<QAction*>(QStringLiteral("Protokoll"))->trigger();
    closer.stop();
    QCOMPARE(viewerMade, 1);
    QCOMPARE(modals.size(), size_t(2));
    // Both openings must have shown the window the title window keeps; the single call of the
    // factory alone would not prove that this window was the one displayed.
    QCOMPARE(modals[0], static_cast<QWidget*>(title.LogViewerIfMade()));
    QCOMPARE(modals[1], modals[0]);
}

void ShellMenuTest::endItemClosesWindow() {
    Fixture f;
    f.titleWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.titleWindow));
    // The spy has to be connected before the item is triggered, or it would miss the signal.
    // Closing must send it exactly once.
    QSignalSpy closed(&f.titleWindow, &TitleWindow::Closed);
    f.Item("quitAction")->trigger();
    QVERIFY(!f.titleWindow.isVisible());
    QCOMPARE(closed.count(), 1);
}

void ShellMenuTest::backgroundShowsTitleModallyAndCloses() {
    Fixture f;
    BackgroundWindow background;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(background.geometry(), QRect(0, 0, screen.width(), screen.height()));
    QCOMPARE(background.windowTitle(), QStringLiteral("BackGround"));
    QVERIFY(background.windowFlags() & Qt::FramelessWindowHint);

    background.SetTitleWindow(&f.titleWindow);
    bool titleWasModal = false;
    // The title window's modal display runs a nested loop; end it from inside with "&Ende".
    QTimer poll;
    poll.setInterval(10);
    // The check is repeated until the title window is up. Its modality is noted before closing it,
    // since it can be observed just while the window is open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (f.titleWindow.isVisible()) {
            titleWasModal = f.titleWindow.isModal();
            f.Item("quitAction")->trigger();
        }
    });
    poll.start();
    background.show();
    // Processes events until the background has closed, which follows from the title window
    // closing. It therefore works whether the modal display starts inside show() or a little
    // later.
    QTRY_VERIFY(!background.isVisible());
    QVERIFY(titleWasModal);
    QVERIFY(!f.titleWindow.isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc code for the class above, which is declared in a source file and not in a header.
QTEST_MAIN(ShellMenuTest)
#include "title_window_test.moc"
