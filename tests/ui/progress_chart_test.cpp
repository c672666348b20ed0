// The log viewer's "Verlauf": the chart drawn at the expected pixels, its hover text, the view
// switch made only when used, and "Exportieren …" through the file dialog.

#include "core/number/Windows1252.h"
#include "core/resultlog/LogLine.h"
#include "core/resultlog/LogProgress.h"
#include "german_test.h"
#include "log_files.h"
#include "progress_gate.h"
#include "ui/LogProgressPane.h"
#include "ui/LogViewer.h"
#include "ui/ProgressChart.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kommaflink;
using namespace kommaflink::logtest;

namespace {

const std::string kRounding = "Zahlen vergleichen - gestartet im Profi-Level";

// Three runs a day apart: 50 %, 100 %, 0 %. In the chart: left middle, centre top, right bottom.
const std::vector<std::string> kThreeRuns = {
    "01.03.26 12:00:00 10 ok  10 falsch   50%  5,00 sec  " + kAnf,
    "03.03.26 12:00:00  0 ok   4 falsch    0%  9,50 sec  " + kAnf,
    "02.03.26 12:00:00 20 ok   0 falsch  100%  2,00 sec  " + kAnf,
};

const QColor kPointColor(0x1f, 0x4e, 0x9c);

// Fills in the next file dialog with the given path, then accepts or cancels it. The timer
// goes with owner, so a dialog that never comes leaves no timer behind.
void AnswerFileDialog(QObject* owner, const QString& path, bool accept = true) {
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, accept] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            dialog->selectFile(path);
            if (accept) {
                static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the name
            } else {
                dialog->reject();
            }
        }
    });
    timer->start();
}

} // namespace

class ProgressChartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pointsSitWhereTimeAndShareSay() {
        ProgressChart chart;
        chart.resize(400, 300);
        chart.SetData(ChartFor(ViewedRuns(LogFile(kThreeRuns), RankByFoldedBytes), kAnf));
        const QImage image = chart.grab().toImage();
        const QRect plot = chart.PlotArea();
        QVERIFY(plot.width() > 200 && plot.height() > 150);
        const int midY = plot.top() + (plot.height() - 1) / 2;
        const int midX = plot.left() + (plot.width() - 1) / 2;
        // Points: the first day at the left edge, half way up; the second in the middle at the
        // top; the third at the right edge at the bottom.
        const std::vector<QPoint> points = {
            {plot.left(), midY}, {midX, plot.top()}, {plot.right(), plot.bottom()}};
        for (const QPoint& p : points) {
            QCOMPARE(image.pixelColor(p), kPointColor);
            // Centred there: at its radius (4) the point has its white rim on every side.
            for (const QPoint& off : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)}) {
                QVERIFY2(image.pixelColor(p + off) != kPointColor,
                         qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            }
        }
        // No point between them: a grade band there (the "3-" band at 70 %, the "6" band at 10 %).
        const int x = plot.left() + plot.width() / 4;
        for (const int share : {70, 10}) {
            const QColor c = image.pixelColor(x, plot.top() + (100 - share) * (plot.height() - 1) / 100);
            QVERIFY2(c != kPointColor && c != Qt::white, qPrintable(c.name()));
        }
        // The "6" band is redder than the "1" band.
        const QColor top = image.pixelColor(x, plot.top() + 3 * plot.height() / 100);
        const QColor bottom = image.pixelColor(x, plot.bottom() - 2);
        QVERIFY(bottom.red() - bottom.green() > top.red() - top.green());
    }

    void hoverShowsDateCountsAndGrade() {
        ProgressChart chart;
        chart.resize(400, 300);
        chart.SetData(ChartFor(ViewedRuns(LogFile(kThreeRuns), RankByFoldedBytes), kAnf));
        const QRect plot = chart.PlotArea();
        const QPoint centreTop(plot.left() + (plot.width() - 1) / 2, plot.top());
        QCOMPARE(chart.HoverText(centreTop + QPoint(3, 2)),
                 QStringLiteral("02.03.2026 12:00:00\n20 richtig, 0 falsch (100 %)\nNote: 1+"));
        QCOMPARE(chart.HoverText(QPoint(plot.left(), plot.top() + (plot.height() - 1) / 2)).left(10),
                 QStringLiteral("01.03.2026"));
        QVERIFY(chart.HoverText(centreTop + QPoint(0, 40)).isEmpty());
    }

    void aSingleRunStandsInTheMiddle() {
        ProgressChart chart;
        chart.resize(300, 200);
        chart.SetData(ChartFor(ViewedRuns(LogFile({kThreeRuns[0]}), RankByFoldedBytes), kAnf));
        const QImage image = chart.grab().toImage();
        const QRect plot = chart.PlotArea();
        QCOMPARE(image.pixelColor(plot.left() + (plot.width() - 1) / 2, plot.top() + (plot.height() - 1) / 2),
                 kPointColor);
    }

    // Below the plot stands the date: day ticks for runs on several days, the day itself for
    // runs on one day (a single run, or two at different times of that day).
    void theDateStandsBelowThePlot() {
        const std::string twoOnOneDay = "01.03.26 09:00:00 10 ok  10 falsch   50%  5,00 sec  " + kAnf;
        const std::vector<std::vector<std::string>> logs = {
            kThreeRuns, {kThreeRuns[0]}, {kThreeRuns[0], twoOnOneDay}};
        for (const std::vector<std::string>& log : logs) {
            ProgressChart chart;
            chart.resize(400, 300);
            chart.SetData(ChartFor(ViewedRuns(LogFile(log), RankByFoldedBytes), kAnf));
            const QImage image = chart.grab().toImage();
            const QRect plot = chart.PlotArea();
            int ink = 0;
            for (int y = plot.bottom() + 2; y < std::min(image.height(), plot.bottom() + 20); ++y) {
                for (int x = plot.left(); x <= plot.right(); ++x) {
                    ink += qGray(image.pixel(x, y)) < 80;
                }
            }
            QVERIFY2(ink > 20,
                     qPrintable(QStringLiteral("%1 runs: %2 dark pixels").arg(log.size()).arg(ink)));
        }
    }

    // Over several years every January shows its year, and so does the first date, at any width
    // (the narrowest has room for the Januaries only).
    void theTimeAxisNamesEveryYear() {
        std::vector<std::string> log;
        for (int month = 0; month < 29; ++month) { // Oct 2023 … Feb 2026, the 10th of each month
            const int m = (9 + month) % 12 + 1;
            const int y = 23 + (9 + month) / 12;
            log.push_back(QStringLiteral("10.%1.%2 12:00:00 10 ok  10 falsch   50%  5,00 sec  ")
                              .arg(m, 2, 10, QLatin1Char('0'))
                              .arg(y)
                              .toStdString() +
                          kAnf);
        }
        for (const int width : {300, 500, 900, 1600}) {
            ProgressChart chart;
            chart.resize(width, 300);
            chart.SetData(ChartFor(ViewedRuns(LogFile(log), RankByFoldedBytes), kAnf));
            const QStringList labels = chart.TimeAxisLabels();
            const QString context = QString::number(width) + QStringLiteral(": ") + labels.join(u'|');
            QVERIFY2(labels.size() >= 3, qPrintable(context));
            QVERIFY2(labels.front().contains(QRegularExpression(QStringLiteral(" 20[0-9][0-9]$"))),
                     qPrintable(context));
            for (const QString& year :
                 {QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026")}) {
                QVERIFY2(labels.contains(QStringLiteral("Jan ") + year), qPrintable(context));
            }
            for (const QString& label : labels.mid(1)) {
                QVERIFY2(label.startsWith(QStringLiteral("Jan ")) || !label.contains(u' '),
                         qPrintable(context));
            }
        }
    }

    void progressButtonMakesTheChartOfTheExercises() {
        QTemporaryDir dir;
        std::vector<std::string> lines = kThreeRuns;
        lines.push_back("10.02.26 08:00:00  3 ok   1 falsch   75%  8,33 sec  " + kRounding);
        WriteLog(dir.filePath("kommaflink.log"), lines);
        LogViewer viewer;
        viewer.resize(700, 500);
        QVERIFY(viewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY(viewer.progressPane == nullptr);
        QVERIFY(viewer.findChild<ProgressChart*>() == nullptr);

        QTest::mouseClick(viewer.progressButton, Qt::LeftButton);
        QVERIFY(viewer.progressPane != nullptr);
        QVERIFY(viewer.progressPane->isVisible());
        QVERIFY(!viewer.textView->isVisible());
        QCOMPARE(viewer.progressPane->geometry(), viewer.textView->geometry());
        // Groups in the viewer's order; the exercise of the latest run is chosen.
        QComboBox* list = viewer.progressPane->exerciseList;
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("einfache Plus-Aufgaben (Anfänger): 3 Läufe"));
        QCOMPARE(list->itemText(1), QStringLiteral("Zahlen vergleichen (Profi): 1 Lauf"));
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(viewer.progressPane->chart->Data().Points.size(), size_t{3});
        QCOMPARE(viewer.progressPane->summaryLabel->text(),
                 QStringLiteral("Läufe: 3   Durchschnitt: 50,0 %   Beste Note: 1+   Letzte Note: 6   "
                                "Bedenkzeit im Mittel: 5,50 sec"));
        list->setCurrentIndex(1);
        QCOMPARE(viewer.progressPane->chart->Data().Points.size(), size_t{1});
        QVERIFY(viewer.progressPane->summaryLabel->text().startsWith(QStringLiteral("Läufe: 1 ")));

        // Back to the text; resizing keeps the chart over the text's place.
        QTest::mouseClick(viewer.progressButton, Qt::LeftButton);
        QVERIFY(viewer.textView->isVisible());
        QVERIFY(!viewer.progressPane->isVisible());
        QTest::mouseClick(viewer.progressButton, Qt::LeftButton);
        viewer.resize(800, 560);
        QCOMPARE(viewer.progressPane->geometry(), viewer.textView->geometry());

        // A new opening starts with the text again and reads the log anew for the chart.
        lines.push_back("11.03.26 08:00:00  3 ok   1 falsch   75%  8,33 sec  " + kAnf);
        WriteLog(dir.filePath("kommaflink.log"), lines);
        QVERIFY(viewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        QVERIFY(viewer.progressPane == nullptr);
        QVERIFY(!viewer.progressButton->isChecked());
        QVERIFY(viewer.textView->isVisible());
        QTest::mouseClick(viewer.progressButton, Qt::LeftButton);
        QCOMPARE(viewer.progressPane->chart->Data().Points.size(), size_t{4});
    }

    // A school's log takes a while: the chart's runs are read on a worker thread behind the
    // progress dialog; Escape there leaves the text shown and the button up.
    void progressIsReadOffTheWindowThreadAndCancels() {
        QTemporaryDir dir;
        WriteLog(dir.filePath("kommaflink.log"), kThreeRuns);
        ProgressGate gate;
        LogViewer viewer;
        viewer.SetTextRanker(gate.Ranker());
        QVERIFY(viewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));

        gate.Watch([](QProgressDialog& progress) { QTest::keyClick(&progress, Qt::Key_Escape); });
        QTest::mouseClick(viewer.progressButton, Qt::LeftButton);
        gate.Stop();
        QCOMPARE(gate.Label, QStringLiteral("Das Protokoll wird geladen …"));
        QVERIFY(viewer.progressPane == nullptr);
        QVERIFY(!viewer.progressButton->isChecked());
        QVERIFY(viewer.textView->isVisible());

        QTest::mouseClick(viewer.progressButton, Qt::LeftButton);
        QVERIFY(viewer.progressPane != nullptr);
        QCOMPARE(viewer.progressPane->chart->Data().Points.size(), size_t{3});
    }

    void exportWritesTheSpreadsheetFile() {
        QTemporaryDir dir;
        std::vector<std::string> lines = kThreeRuns;
        lines.push_back(kThreeRuns[1]); // shown once, exported once
        lines.push_back("10.02.26 08:00:00  3 ok   1 falsch   75%  8,33 sec  " + kRounding);
        WriteLog(dir.filePath("kommaflink.log"), lines);
        LogViewer viewer;
        QVERIFY(viewer.ShowLogFile("kommaflink.log", ConfigFor(dir)));
        viewer.show();
        const QString target = dir.filePath("verlauf.csv");
        AnswerFileDialog(&viewer, target);
        QTest::mouseClick(viewer.exportButton, Qt::LeftButton);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF"
                            "Datum;Uhrzeit;\xC3\x9C"
                            "bung;Level;Richtige;Falsche;Prozent;Bedenkzeit (s);Note\r\n"
                            "01.03.2026;12:00:00;\"einfache Plus-Aufgaben\";\"Anf\xC3\xA4"
                            "nger\";10;10;50;5,00;=\"4-\"\r\n"
                            "02.03.2026;12:00:00;\"einfache Plus-Aufgaben\";\"Anf\xC3\xA4"
                            "nger\";20;0;100;2,00;=\"1+\"\r\n"
                            "03.03.2026;12:00:00;\"einfache Plus-Aufgaben\";\"Anf\xC3\xA4"
                            "nger\";0;4;0;9,50;=\"6\"\r\n"
                            "10.02.2026;08:00:00;\"Zahlen vergleichen\";\"Profi\";3;1;75;8,33;=\"3\"\r\n"));
        // The export did not switch the view.
        QVERIFY(viewer.progressPane == nullptr);

        // Cancelling the dialog writes nothing.
        const QString other = dir.filePath("nichts.csv");
        AnswerFileDialog(&viewer, other, false);
        QTest::mouseClick(viewer.exportButton, Qt::LeftButton);
        QVERIFY(!QFile::exists(other));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
};

int main(int argc, char* argv[]) {
    return RunGermanTest<ProgressChartTest>(argc, argv);
}

#include "progress_chart_test.moc"
