// The log viewer window and the log step of a finished run, under a German system locale.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogReport.h"
#include "german_test.h"
#include "log_files.h"
#include "progress_gate.h"
#include "ui/LogViewer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace kommaflink;
using namespace kommaflink::logtest;

namespace {

// A run of 3 right and 1 wrong answers, 25 s of think time, ended on 1 February 2026 at 10:20:30.
LogRun FinishedRun(std::string caption) {
    LogRun run;
    run.EndTime.tm_year = 126;
    run.EndTime.tm_mon = 1;
    run.EndTime.tm_mday = 1;
    run.EndTime.tm_hour = 10;
    run.EndTime.tm_min = 20;
    run.EndTime.tm_sec = 30;
    run.CorrectCount = 3;
    run.WrongCount = 1;
    run.TotalThinkTime = 25.0;
    run.Caption = std::move(caption);
    return run;
}

// Answers the next modal message box and keeps its text.
class MessageCatcher : public QObject {
public:
    MessageCatcher() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text().remove(QChar(0x200B)); // the break chances of long words
                icon = box->icon();
                width = box->width();
                box->done(QMessageBox::Ok);
                timer_.stop();
            }
        });
        timer_.start();
    }
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int width = 0;

private:
    QTimer timer_;
};

QString ReadLogLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray raw = file.readAll();
    return QString::fromStdString(Windows1252ToUtf8(ScrambleText(raw.chopped(2).toStdString())));
}

const std::string kRounding = "Runden - gestartet im Profi-Level";

} // namespace

class LogViewerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsGroupedGradedLog() {
        QTemporaryDir dir;
        WriteLog(dir.filePath("kommaflink.log"),
                 {"15.12.24 10:05:33  3 ok   1 falsch   75%  8,33 sec  " + kRounding,
                  "14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf,
                  "13.12.24 10:05:33 50 ok   0 falsch  100%  2,00 sec  " + kAnf});
        LogViewer logViewer;
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QCOMPARE(logViewer.windowTitle(), QStringLiteral("kommaflink.log"));
        const QString expected =
            QString::fromStdString("13.12.24  50 ok   0 falsch  100% Note: 1+  2,00 sec  " + kAnf +
                                   "\n14.12.24  50 ok   3 falsch   94% Note: 1  12,34 sec  " + kAnf +
                                   "\n\n15.12.24   3 ok   1 falsch   75% Note: 3   8,33 sec  " + kRounding);
        QCOMPARE(logViewer.textView->toPlainText(), expected);

        // A screen reader gets the same text through the text interface, also in parts across lines.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(logViewer.textView);
        QVERIFY(access != nullptr && access->textInterface() != nullptr);
        QAccessibleTextInterface* text = access->textInterface();
        QCOMPARE(access->text(QAccessible::Value), expected);
        QCOMPARE(text->characterCount(), expected.size());
        const auto all = static_cast<int>(expected.size());
        for (const auto& [from, to] :
             {std::pair{0, 5}, {50, 140}, {0, all}, {all - 3, all + 10}, {-2, 3}, {9, 9}}) {
            QCOMPARE(text->text(from, to), expected.mid(std::max(from, 0), to - std::max(from, 0)));
        }
    }

    // Groups follow the system's case-insensitive, locale-aware order: under German settings ä
    // sorts as a, before the next letters decide, and capitals equal small letters.
    void sortsByTheSystemCollation() {
        QCOMPARE(QLocale().language(), QLocale::German);
        QTemporaryDir dir;
        const std::string fixed = "  3 ok   1 falsch   75%  8,33 sec  ";
        WriteLog(dir.filePath("kommaflink.log"),
                 {"01.01.25 10:00:00" + fixed + "Baz", "01.01.25 10:00:00" + fixed + "Bäx",
                  "01.01.25 10:00:00" + fixed + "Bay", "01.01.25 10:00:00" + fixed + "Bäw",
                  "01.01.25 10:00:00" + fixed + "bay", // equal to "Bay" under this order: shown once
                  "02.01.25 10:00:00" + fixed + "BAX", "31.12.24 10:00:00" + fixed + "bax"});
        LogViewer logViewer;
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QStringList shown;
        for (int i = 0; i < logViewer.textView->LineCount(); ++i) {
            const QString line = logViewer.textView->Line(i);
            shown << (line.isEmpty() ? QString() : line.left(8) + u' ' + line.mid(53));
        }
        // "bax" and "BAX" compare equal, so their runs go by date, but they show as two groups as
        // their texts differ; "Bäx" differs from them only in the accent and follows them.
        const QStringList expected = {"01.01.25 Bäw", "", "31.12.24 bax", "", "02.01.25 BAX", "",
                                      "01.01.25 Bäx", "", "01.01.25 Bay", "", "01.01.25 Baz"};
        QCOMPARE(shown, expected);

        // Without regional settings the order is still alphabetical and case-insensitive.
        QLocale::setDefault(QLocale::c());
        WriteLog(dir.filePath("kommaflink.log"),
                 {"01.01.25 10:00:00" + fixed + "Dezimalbrüche", "01.01.25 10:00:00" + fixed + "auf Zehntel",
                  "01.01.25 10:00:00" + fixed + "DEZIMALBRÜCHE"});
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QLocale::setDefault(QLocale::system());
        QCOMPARE(logViewer.textView->LineCount(), 3);
        QVERIFY(logViewer.textView->Line(0).endsWith(QStringLiteral("auf Zehntel")));
        QVERIFY(logViewer.textView->Line(2).endsWith(QStringLiteral("Dezimalbrüche")));
    }

    // A log larger than what is read shows its newest runs and says what it left out.
    void largeLogShowsNewestRunsAndWhatIsLeftOut() {
        QTemporaryDir dir;
        std::vector<std::string> lines;
        for (int day = 1; day <= 28; ++day) {
            const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
            lines.push_back(dd + ".02.25 10:00:00  3 ok   1 falsch   75%  8,33 sec  " + kRounding);
        }
        WriteLog(dir.filePath("kommaflink.log"), lines);
        const qint64 size = QFileInfo(dir.filePath("kommaflink.log")).size();
        LogViewer logViewer;
        logViewer.SetReadLimit(static_cast<size_t>(size / 2));
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QVERIFY2(
            logViewer.textView->Line(0).startsWith(QStringLiteral("Hinweis: Die Protokolldatei ist zu groß")),
            qPrintable(logViewer.textView->Line(0)));
        QVERIFY(logViewer.textView->Line(0).contains(
            QLocale(QLocale::German).toString(size).replace(u'\u00a0', u'.')));
        QCOMPARE(logViewer.textView->Line(1), QString());
        QCOMPARE(logViewer.textView->LineCount(), 2 + 14); // the newest half of the runs, whole lines
        QVERIFY(logViewer.textView->Line(2).startsWith(QStringLiteral("15.02.25")));
        QVERIFY(logViewer.textView->Line(15).startsWith(QStringLiteral("28.02.25")));

        logViewer.SetReadLimit(static_cast<size_t>(size));
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QCOMPARE(logViewer.textView->LineCount(), 28); // no note when all of it is shown
        QVERIFY(logViewer.textView->Line(0).startsWith(QStringLiteral("01.02.25")));
    }

    // A log of one huge line opens with the line cut and marked; the view draws only what is in
    // view, wherever it is scrolled to.
    void hugeLineIsCutAndDrawnInPart() {
        QTemporaryDir dir;
        WriteLog(dir.filePath("kommaflink.log"),
                 {"14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + std::string(5'000'000, 'x')});
        LogViewer logViewer;
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QCOMPARE(logViewer.textView->LineCount(), 1);
        const QString line = logViewer.textView->Line(0);
        QVERIFY(line.endsWith(QString::fromUtf8(kCutMark.data(), static_cast<qsizetype>(kCutMark.size()))));
        QVERIFY(line.size() < static_cast<qsizetype>(kMaxShownLineChars) + 60);

        // The view itself, given a line of millions of characters, shows the part in view.
        std::string huge(3'000'000, 'x');
        huge.replace(2'000'000, 6, "MITTE!");
        logViewer.textView->SetText(huge);
        QCOMPARE(logViewer.textView->LineSlice(0, 2'000'000, 6), QStringLiteral("MITTE!"));
        QCOMPARE(logViewer.textView->LineLength(0), 3'000'000);
        logViewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logViewer));
        QScrollBar* h = logViewer.textView->horizontalScrollBar();
        for (const int at : {0, h->maximum() / 2, h->maximum()}) {
            h->setValue(at);
            const QImage shot = logViewer.textView->viewport()->grab().toImage();
            // Text reaches across the whole width of the view at any scroll position.
            const int lineHeight = QFontMetrics(logViewer.textView->font()).height();
            int inkLeft = shot.width();
            int inkRight = -1;
            for (int y = 0; y < lineHeight + 3 && y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    if (qGray(shot.pixel(x, y)) < 128) {
                        inkLeft = std::min(inkLeft, x);
                        inkRight = std::max(inkRight, x);
                    }
                }
            }
            QVERIFY2(inkLeft < 20, qPrintable(QString::number(at)));
            if (at != h->maximum()) {
                QVERIFY2(inkRight > shot.width() - 20, qPrintable(QString::number(at)));
            }
        }
    }

    // A large log loads on a worker thread: the window's events go on, the progress shows, its
    // Cancel stops the load, and the next load works as usual. The order is held at a gate until
    // the progress has been seen, so the load cannot end before.
    void largeLogLoadsOffTheWindowThreadAndCancels() {
        QTemporaryDir dir;
        std::vector<std::string> lines;
        for (int i = 0; i < 50000; ++i) {
            const std::string day =
                std::to_string(10 + i % 18) + ".0" + std::to_string(1 + i % 9) + ".2" + std::to_string(i % 5);
            lines.push_back(day + " 10:05:33 " + std::to_string(10 + i % 40) +
                            " ok   3 falsch   94% 12,34 sec  " + (i % 3 == 0 ? kAnf : kRounding));
        }
        WriteLog(dir.filePath("kommaflink.log"), lines);
        const std::string raw = LogFile(lines);

        ProgressGate gate;
        LogViewer logViewer;
        logViewer.SetTextRanker(gate.Ranker());

        // Stopped by the Cancel button, then by Escape.
        for (const bool byEscape : {false, true}) {
            int ticks = 0; // events of the window thread handled since the load started
            QTimer ticker;
            connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
            int ticksAtProgress = 0;
            gate.Watch([&](QProgressDialog& progress) {
                ticksAtProgress = ticks;
                auto* cancel = progress.findChild<QPushButton*>();
                QVERIFY(cancel != nullptr);
                QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
                if (byEscape) {
                    QTest::keyClick(&progress, Qt::Key_Escape);
                } else {
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
            });
            ticker.start(0);
            const int callsBefore = gate.RankCalls;
            QVERIFY(!logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
            gate.Stop();
            QCOMPARE(gate.Label, QStringLiteral("Das Protokoll wird geladen …"));
            QVERIFY(ticksAtProgress > 0);
            // Stopped at the next look: under load the cancel may come before the first ranking.
            QVERIFY(gate.RankCalls <= callsBefore + 1);
            QCOMPARE(logViewer.textView->LineCount(), 0);
            QVERIFY(QApplication::activeModalWidget() == nullptr);
        }

        // Usable again: the same log loads whole.
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QCOMPARE(logViewer.textView->toPlainText(),
                 QString::fromStdString(FormatLogView(raw, RankByFoldedBytes)));
        QVERIFY(logViewer.textView->LineCount() > 100);
    }

    void missingLogShowsMessageAndEmptyText() {
        QTemporaryDir dir;
        LogViewer logViewer;
        logViewer.textView->SetText("from before");
        MessageCatcher catcher;
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QCOMPARE(catcher.text, QStringLiteral("Keine Protokolldatei vorhanden!"));
        QCOMPARE(logViewer.textView->toPlainText(), QString());
    }

    void unreadableLogIsReportedAndViewerStaysShut() {
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(dir.filePath("kommaflink.log").toLocal8Bit().constData(), 0600), 0);
        LogViewer logViewer;
        MessageCatcher catcher;
        QVERIFY(!logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QCOMPARE(catcher.icon, QMessageBox::Critical);
        QVERIFY(catcher.text.contains(QStringLiteral("kommaflink.log")));
        // The reason in German whatever the locale (the test runs in C.UTF-8).
        QVERIFY2(catcher.text.endsWith(QStringLiteral("Das ist keine gewöhnliche Datei")),
                 qPrintable(catcher.text));
    }

    // A path of thousands of characters is shortened and wraps instead of making the box as wide
    // as the screen; its end, which names the file, stays.
    void longPathKeepsTheMessageNarrow() {
        QTemporaryDir dir;
        QString deep = dir.path();
        for (int i = 0; i < 15; ++i) {
            deep += QLatin1Char('/') + QString(200, QLatin1Char('a' + i));
        }
        QVERIFY(QDir().mkpath(deep));
        QCOMPARE(::mkfifo((deep + "/kommaflink.log").toLocal8Bit().constData(), 0600), 0);
        LogConfig config;
        config.LogDirectory = deep.toStdString() + "/";
        config.LogEnabled = true;
        LogViewer logViewer;
        MessageCatcher catcher;
        QVERIFY(!logViewer.ShowLogFile("kommaflink.log", config));
        QVERIFY2(catcher.text.contains(QString(40, QLatin1Char('o')) + "/kommaflink.log"),
                 qPrintable(catcher.text));
        QVERIFY2(catcher.width <= QGuiApplication::primaryScreen()->availableGeometry().width() * 3 / 4,
                 qPrintable(QString::number(catcher.width)));
    }

    void typingDoesNothingAndEscapeCloses() {
        QTemporaryDir dir;
        WriteLog(dir.filePath("kommaflink.log"),
                 {"14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  " + kAnf});
        LogViewer logViewer;
        QVERIFY(logViewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        logViewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logViewer));
        const QString before = logViewer.textView->toPlainText();
        logViewer.textView->setFocus();
        QTest::keyClicks(logViewer.textView, QStringLiteral("abc 12"));
        QTest::keyClick(logViewer.textView, Qt::Key_Delete);
        QTest::keyClick(logViewer.textView, Qt::Key_Backspace);
        QTest::keyClick(logViewer.textView, Qt::Key_Return); // neither typed nor the default button
        QCOMPARE(logViewer.textView->toPlainText(), before);
        QVERIFY(logViewer.isVisible());
        QTest::keyClick(logViewer.textView, Qt::Key_Escape);
        QVERIFY(!logViewer.isVisible());
    }

    void textCanBeScrolledSelectedAndCopied() {
        std::string text;
        for (int i = 0; i < 500; ++i) {
            text += "Zeile " + std::to_string(i) + (i < 499 ? "\n" : "");
        }
        LogViewer logViewer;
        logViewer.textView->SetText(text);
        logViewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logViewer));
        QCOMPARE(logViewer.textView->LineCount(), 500);
        QScrollBar* v = logViewer.textView->verticalScrollBar();
        QCOMPARE(v->value(), 0);
        QTest::keyClick(logViewer.textView, Qt::Key_PageDown);
        QCOMPARE(v->value(), v->pageStep());
        QTest::keyClick(logViewer.textView, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v->value(), v->maximum());
        QVERIFY(v->maximum() > 400);

        // A drag over the first two lines of the view marks from the start of the first.
        v->setValue(0);
        QWidget* area = logViewer.textView->viewport();
        const int lineHeight = QFontMetrics(logViewer.textView->font()).height();
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(1, 4));
        QMouseEvent move(QEvent::MouseMove, QPointF(1000, 4 + lineHeight + lineHeight / 2),
                         area->mapToGlobal(QPointF(1000, 4 + lineHeight + lineHeight / 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        QTest::mouseRelease(area, Qt::LeftButton);
        QCOMPARE(logViewer.textView->SelectedText(), QStringLiteral("Zeile 0\nZeile 1"));

        QTest::keyClick(logViewer.textView, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(logViewer.textView, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(text));
    }

    void layoutFollowsTheWindow() {
        LogViewer logViewer;
        logViewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logViewer));
        QCOMPARE(logViewer.focusWidget(), logViewer.closeButton);
        QVERIFY(logViewer.closeButton->isDefault());
        QCOMPARE(logViewer.closeButton->text(), QStringLiteral("Schließen"));
        logViewer.resize(800, 500);
        const QRect view = logViewer.textView->geometry();
        const QRect button = logViewer.closeButton->geometry();
        // The text fills the window within one margin; the button stands centred below it.
        QVERIFY(view.left() > 0);
        QCOMPARE(view.top(), view.left());
        QCOMPARE(logViewer.width() - 1 - view.right(), view.left());
        QVERIFY(button.top() > view.bottom());
        QVERIFY(logViewer.rect().contains(button));
        QVERIFY(qAbs(button.left() + button.right() - (logViewer.width() - 1)) <= 1);
        // And both follow the window's size: the text grows, the button moves.
        logViewer.resize(900, 650);
        QCOMPARE(logViewer.textView->geometry(), QRect(view.topLeft(), view.size() + QSize(100, 150)));
        QCOMPARE(logViewer.closeButton->geometry(), button.translated(50, 150));
        QTest::mouseClick(logViewer.closeButton, Qt::LeftButton);
        QVERIFY(!logViewer.isVisible());
    }

    void finishedRunWritesLineWithSystemSeparators() {
        QTemporaryDir dir;
        LogFinishedRun(nullptr, ConfigFor(dir), FinishedRun("Runden\r - gestartet im Profi-Level"));
        QTRY_VERIFY(QFileInfo(dir.filePath("kommaflink.log")).size() > 0);
        const QString line = ReadLogLine(dir.filePath("kommaflink.log"));
        static const QRegularExpression shape(
            QStringLiteral("^01\\.02\\.26 10.20.30  3 ok   1 falsch   75%  8,33 sec  "
                           "Runden - gestartet im Profi-Level$"));
        QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
        struct stat st {};
        QCOMPARE(::stat(dir.filePath("kommaflink.log").toLocal8Bit().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0222, 0u);
    }

    // Whether a run is logged at all is the Session's decision (core tests); here only failures.
    void finishedRunFailures() {
        QTemporaryDir dir;
        {
            // A missing folder: the design's message, and below it that the result is kept.
            QTemporaryDir state;
            qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
            MessageCatcher catcher;
            LogConfig missing = ConfigFor(dir);
            missing.LogDirectory += "fehlt/";
            LogFinishedRun(nullptr, missing, FinishedRun("Runden"));
            QTRY_COMPARE(catcher.text, QStringLiteral("Fehler beim Schreiben der Logdatei!\nDas Ergebnis ist "
                                                      "aufbewahrt und wird beim nächsten Eintrag in die "
                                                      "Logdatei geschrieben."));
            qunsetenv("XDG_STATE_HOME");
        }
    }
};

int main(int argc, char* argv[]) {
    // The system locale decides the separators.
    return RunGermanTest<LogViewerTest>(argc, argv);
}

#include "log_viewer_test.moc"
