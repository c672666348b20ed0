// The windows of the mistake practice: the Komma-Check asks every item, records each answer, ends
// with the result card and saves it as a PDF; the log viewer's page "Fehlerbild" shows the history's
// patterns week by week with their examples, exports them without formulas, and is there without a log.

#include "core/exercise/TaskTexts.h"
#include "core/history/HistoryRecorder.h"
#include "ui/CommaCheckDialog.h"
#include "ui/LogProgressPane.h"
#include "ui/LogViewer.h"
#include "ui/MistakeOverviewPage.h"
#include "ui/Printing.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace kommaflink;

namespace {

// Closes the message boxes that come up while it lives.
struct ModalBoxCloser {
    // The timer ticks inside the nested event loop of an open box, so it can close a box while the
    // code that opened it still waits. It is a member that also has a parent, so this object must
    // be destroyed before owner; a parent that went first would delete the member.
    explicit ModalBoxCloser(QObject* owner) : timer(owner) {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->accept();
            }
        });
        timer.start(10);
    }
    QTimer timer;
};

// Keeps the answers in the order they arrive, so a test can compare what was reported with the
// result shown. It must outlive the dialog that is given its address.
struct CountingSink : AnswerSink {
    int runs = 0;
    std::vector<AnswerRecord> answers;
    void RunStarted() override { ++runs; }
    void Answered(AnswerRecord answer) override { answers.push_back(std::move(answer)); }
};

// Fills in the next file dialog with path and accepts it; the timer goes with owner.
void AnswerFileDialog(QObject* owner, const QString& path) {
    // Call this before the dialog opens, since a modal dialog holds up the caller until it closes.
    // If none ever comes up, the timer keeps polling until owner is destroyed.
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the dialog is accepted, so that no later tick answers a second
            // dialog. The deletion is deferred because this code runs inside the timer's own
            // signal.
            timer->stop();
            timer->deleteLater();
            dialog->selectFile(path);
            // QFileDialog declares accept() protected while QDialog has it public; the call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    timer->start();
}

} // namespace

// Qt Test runs initTestCase before the other slots, so the print function is set before a card is
// saved. Each test builds its own data and depends on no other test.
class MistakePracticeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The card's PDF is written by the print module's code, linked into this test.
    void initTestCase() { UsePrintFunction(kommaflink_print); }
    void commaCheckEndsWithTheCardOfTheAnswers();
    void fehlerbildShowsTheWeeksAndExports();
    void fehlerbildIsAPageBesideTheLog();
};

void MistakePracticeTest::commaCheckEndsWithTheCardOfTheAnswers() {
    CountingSink sink;
    CommaCheckDialog dialog(&sink, nullptr, 7);
    dialog.show();
    const std::vector<CheckItem>& items = dialog.Items();
    QCOMPARE(static_cast<int>(items.size()), 20);
    // Every item right except those drawn for longer-is-larger, answered as that idea says.
    for (const CheckItem& item : items) {
        // Checked before each answer, the last one included, so the card may come up only after
        // the twentieth.
        QVERIFY(!dialog.CardShown());
        const bool comparison = LayoutOf(item.Item.DrawnKind) == TaskLayout::Comparison;
        QString answer = QString::fromStdString(CorrectAnswerText(item.Item));
        // Items with this target are taken to be comparisons whose right sign is "<" or ">": where
        // "<" is right, ">" is given, and the other way round.
        if (item.Target == MistakePattern::LongerIsLarger) {
            answer = answer == QStringLiteral("<") ? QStringLiteral(">") : QStringLiteral("<");
        }
        if (comparison) {
            // The button is found by its object name, the prefix followed by the sign itself, such
            // as "checkSign<".
            auto* sign = dialog.findChild<QPushButton*>(QStringLiteral("checkSign") + answer);
            QVERIFY(sign != nullptr && sign->isVisible());
            QTest::mouseClick(sign, Qt::LeftButton);
        } else {
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("checkAnswer"));
            QVERIFY(field->isVisible());
            QTest::keyClicks(field, answer);
            QTest::keyClick(field, Qt::Key_Return);
        }
    }
    QVERIFY(dialog.CardShown());
    QCOMPARE(sink.runs, 1);
    QCOMPARE(static_cast<int>(sink.answers.size()), 20);
    const CheckResult& result = dialog.Result();
    QCOMPARE(result.Total, 20);
    QVERIFY(std::find(result.ToPractise.begin(), result.ToPractise.end(), MistakePattern::LongerIsLarger) !=
            result.ToPractise.end());
    QVERIFY(std::find(result.CanDo.begin(), result.CanDo.end(), MistakePattern::PlacesMisaligned) !=
            result.CanDo.end());
    // Each wrong answer must carry at least one pattern. With 17 right, for example, 3 answers
    // must be counted here; a wrong one without a pattern would leave the sum short.
    int wrongWithPattern = 0;
    for (const AnswerRecord& a : sink.answers) {
        wrongWithPattern += !a.Right && !a.Patterns.empty() ? 1 : 0;
    }
    QCOMPARE(wrongWithPattern, 20 - result.Right);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("karte.pdf"));
    QVERIFY(dialog.SaveCardAsPdf(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

void MistakePracticeTest::fehlerbildShowsTheWeeksAndExports() {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("history.sqlite")).toStdString();
    // A fixed time keeps the week columns the same on every run.
    const int64_t now = 1'800'000'000;
    {
        // The block closes the history before the page opens the same path.
        auto history = AnswerHistory::Open(path);
        QVERIFY(history);
        QVERIFY(history->AppendRun({
            {now - 3 * SecondsPerWeek, 101, 2, "5,4 + 6,13 = __", "11,17", false, 900, {"comma-separates"}},
            {now - 60,
             101,
             2,
             "3,4 + 1,25 = __",
             "=1+2",
             false,
             900,
             {"places-misaligned", "comma-separates"}},
            {now - 50, 101, 2, "3,4 + 1,25 = __", "4,65", true, 900, {}},
        }));
    }
    MistakeOverviewPage page(path, now, 8);
    page.show();
    QTableWidget* table = page.Table();
    // Eight weeks plus the name in front and the total behind make ten columns. The right answer
    // has no pattern and adds no row.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Komma trennt zwei Zahlen"));
    QCOMPARE(table->item(0, 9)->text(), QStringLiteral("2"));
    // The newest week stands in column 8, so an answer from three weeks earlier falls in column 8
    // - 3 = 5.
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("1"));
    QCOMPARE(table->item(0, 8)->text(), QStringLiteral("1"));
    QTextEdit* examples = page.Examples();
    QVERIFY(examples->toPlainText().contains(QStringLiteral("5,4 + 6,13 = __   Antwort: 11,17")));
    table->setCurrentCell(1, 0);
    QVERIFY(examples->toPlainText().contains(QStringLiteral("Antwort: =1+2")));

    const QString csv = folder.filePath(QStringLiteral("fehlerbild.csv"));
    // An empty text means the export succeeded.
    QCOMPARE(page.ExportTo(csv), QString());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The apostrophe put before "=1+2" makes a spreadsheet read the answer as text instead of
    // calculating it.
    QVERIFY(text.contains(QStringLiteral("\"places-misaligned\";\"3,4 + 1,25 = __\";\"'=1+2\"")));
    // An answer gets one line per pattern: one from the first, two from the second and none from
    // the right one, so 1 + 3 = 4.
    QCOMPARE(text.count(QStringLiteral("\r\n")), 4); // heading and three pattern lines
}

// Without a log the viewer opens on the page alone; with one, "Fehlerbild" and "Verlauf" take turns
// in the text's place, and "Exportieren …" writes what the shown page holds.
void MistakePracticeTest::fehlerbildIsAPageBesideTheLog() {
    // Declared first, so the folder is removed only after the viewer and the recorder are gone.
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("history.sqlite")).toStdString();
    HistoryRecorder recorder(path);
    recorder.RunStarted();
    // The viewer is given no time of its own here, so the answer carries the current one to fall
    // within the weeks shown.
    recorder.Answered({QDateTime::currentSecsSinceEpoch(),
                       101,
                       1,
                       "5,4 + 6,13 = __",
                       "11,17",
                       false,
                       900,
                       {"comma-separates"}});
    LogViewer viewer;
    viewer.SetAnswerHistory(&recorder); // the viewer writes the queued answer before it reads
    viewer.ShowMistakesOnly();
    viewer.show();
    QVERIFY(viewer.mistakePage != nullptr && viewer.mistakePage->isVisible());
    QVERIFY(!viewer.textView->isVisible() && !viewer.progressButton->isVisible() &&
            !viewer.mistakeButton->isVisible());
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Fehlerbild"));
    QCOMPARE(viewer.mistakePage->Table()->item(0, 0)->text(), QStringLiteral("Komma trennt zwei Zahlen"));
    const QString csv = folder.filePath(QStringLiteral("fehlerbild.csv"));
    // Set up before the click, which opens the file dialog and returns only once it is answered.
    AnswerFileDialog(&viewer, csv);
    viewer.exportButton->click();
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll())
                .contains(QStringLiteral("\"comma-separates\";\"5,4 + 6,13 = __\"")));

    LogConfig config;
    config.LogDirectory = folder.path().toStdString() + "/";
    // Declared after the viewer, its timer's parent, and therefore destroyed before it.
    ModalBoxCloser closer(&viewer); // "Keine Protokolldatei vorhanden!"
    QVERIFY(viewer.ShowLogFile("kommaflink.log", config));
    // Showing a log drops the page, so a pointer to it kept from before must not be used; the
    // button's click below makes a new one.
    QVERIFY(viewer.textView->isVisible() && viewer.mistakeButton->isVisible() &&
            viewer.mistakePage == nullptr);
    viewer.mistakeButton->click();
    QVERIFY(viewer.mistakePage->isVisible() && !viewer.textView->isVisible());
    // Switching to the other page also releases the first button; a second click on the same
    // button brings the text back.
    viewer.progressButton->click();
    QVERIFY(!viewer.mistakeButton->isChecked() && !viewer.mistakePage->isVisible());
    QVERIFY(viewer.progressPane->isVisible() && !viewer.textView->isVisible());
    viewer.progressButton->click();
    QVERIFY(viewer.textView->isVisible() && !viewer.progressPane->isVisible());
}

QTEST_MAIN(MistakePracticeTest)
#include "mistake_practice_test.moc"
