// Reading aloud: what the exercise window says, in order, through a recording speaker, for a run of
// every task layout; the speaker button and F5; nothing said while "Vorlesen" is off; the menu item
// without an engine; and when an installed engine counts as one.

#include "core/diagnosis/Diagnosis.h"
#include "core/exercise/ExerciseKind.h"
#include "core/exercise/NumberLine.h"
#include "core/number/TextTools.h"
#include "core/session/RunRules.h"
#include "core/speech/SpokenTask.h"
#include "exercise_window_fixture.h"
#include "ui/Canvas.h"
#include "ui/ReadAloud.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>

using namespace kommaflink;

namespace {

// Notes every call; "stop" for StopSaying.
class RecordingSpeaker : public Speaker {
public:
    // Keeps a reference only, so the list must outlive the speaker; clearing it in a test leaves
    // the speaker writing to the same list.
    explicit RecordingSpeaker(QStringList& said) : said_(said) {}
    void Say(const QString& text) override { said_.append(text); }
    void StopSaying() override { said_.append(QStringLiteral("stop")); }

private:
    QStringList& said_;
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds the expected correction: the spoken solution, then a space and the hint if HintForAnswer
// finds one for this mistake, otherwise the solution alone. The task must be the one that was
// answered, not its successor.
QString Correction(const Task& task, const QString& wrongAnswer) {
    QString text = Q(SpokenCorrection(task));
    if (const auto hint = HintForAnswer(task, NormalizeAnswer(wrongAnswer.toStdString()))) {
        // The line is passed with its length, so nothing here relies on a terminating zero.
        text += QLatin1Char(' ') + QString::fromUtf8(hint->Line.data(), qsizetype(hint->Line.size()));
    }
    return text;
}

// Answers the current task right or wrong the way the child does in its layout.
void Answer(FormFixture& f, bool right) {
    ExerciseWindow& w = *f.form;
    const Task& task = f.state.CurrentTask;
    switch (LayoutOf(f.state.Kind)) {
    case TaskLayout::Comparison: {
        const std::string sign = Shown(task).CorrectAnswer;
        // Buttons count 1 for "<", 2 for "=", 3 for the rest. A wrong press takes number % 3 + 1,
        // so 1 gives 2, 2 gives 3 and 3 gives 1: an existing button, but never the right one.
        const int number = sign == "<" ? 1 : sign == "=" ? 2 : 3;
        const int pressed = right ? number : number % 3 + 1;
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(pressed)),
                          Qt::LeftButton);
        break;
    }
    case TaskLayout::NumberLineClick: {
        // A miss goes 120 pixels towards the other half of the canvas, which keeps it away from
        // the nearer edge: at a width of 600, target 100 gives 220 and target 400 gives 280.
        const int target = TargetColumn(LineOf(task));
        // Far from the target on the same line: always a miss.
        const int column =
            right ? target : (target < w.taskCanvas->width() / 2 ? target + 120 : target - 120);
        QTest::mouseClick(w.taskCanvas, Qt::LeftButton, {}, QPoint(column, 70));
        break;
    }
    default:
        if (right) {
            f.AnswerRight();
        } else {
            // Relies on no task here having 98765 as its answer; the run test notices through
            // WrongCount if one does.
            f.Answer(QStringLiteral("98765"));
        }
        break;
    }
}

} // namespace

class ReadAloudTest : public QObject {
    Q_OBJECT

private:
    // One test object serves all test functions, so this list carries over between them. A test
    // that checks it clears it first, after choosing the speaker and the switch.
    QStringList said_;

private Q_SLOTS:
    // Runs once before all test functions, so that QStandardPaths gives its test locations instead
    // of the user's own directories.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs first, before a recording speaker makes speech available: no plugin beside the tests.
    void withoutEngineTheItemIsDisabledAndSaysWhatToInstall() {
        QMenu menu;
        QAction* item = AddReadAloudItem(&menu);
        // The menu is never opened; the signal is sent by hand so that the item is checked in the
        // state an opening would give it.
        Q_EMIT menu.aboutToShow();
        QCOMPARE(item->text(), QStringLiteral("&Vorlesen"));
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isEnabled());
        QCOMPARE(item->toolTip(), SpeechMissingHint());
        QVERIFY(SpeechMissingHint().contains(QStringLiteral("speech-dispatcher-espeak-ng")));
        // QMenu shows no tooltips for its actions by default, so the hint on the disabled item
        // would stay unseen without this setting.
        QVERIFY(menu.toolTipsVisible());
    }

    // Builds up an installation file by file and asks again after each step. The order matters,
    // because each answer depends on the files left by the steps before.
    void engineCountsWhenItCanSpeak() {
        QTemporaryDir dir;
        const QString plugin = dir.filePath(QStringLiteral("libkommaflink_speech.so"));
        const QString engines = dir.filePath(QStringLiteral("texttospeech"));
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("texttospeech")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
        const QByteArray path = qgetenv("PATH");
        // Only the test's own directory is searched now, so a speech-dispatcher installed on the
        // machine cannot change the result. The saved value is put back at the end.
        qputenv("PATH", bin.toLocal8Bit());
        // Opening for writing creates the file, and it stays empty: only its presence matters to
        // the checks below.
        const auto touch = [](const QString& file) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly);
        };
        const auto executable = [&](const QString& file) {
            // setPermissions replaces the rights, leaving the owner read and execute. Removing the
            // file later still works, since on Unix that depends on the directory's rights.
            return touch(file) && QFile::setPermissions(file, QFile::ReadOwner | QFile::ExeOwner);
        };

        QVERIFY(!SpeechInstalled(plugin, engines)); // nothing there
        QVERIFY(touch(engines + QStringLiteral("/libqtexttospeech_speechd.so")));
        QVERIFY(!SpeechInstalled(plugin, engines)); // no plugin of ours
        QVERIFY(touch(plugin));
        QVERIFY(!SpeechInstalled(plugin, engines)); // speechd without its daemon
        QVERIFY(executable(bin + QStringLiteral("/speech-dispatcher")));
        QVERIFY(SpeechInstalled(plugin, engines));
        // The daemon goes before the flite engine comes, so the next positive answer can only be
        // due to flite; the speechd library is still there but no longer counts.
        QVERIFY(QFile::remove(bin + QStringLiteral("/speech-dispatcher")));
        QVERIFY(touch(engines + QStringLiteral("/libqtexttospeech_flite.so")));
        QVERIFY(SpeechInstalled(plugin, engines)); // an engine of its own
        QVERIFY(!SpeechInstalled(QString(), engines));
        qputenv("PATH", path);
    }

    // A speaker is installed although reading is off, so an empty list means that nothing was sent
    // to it, not that nobody was listening.
    void nothingIsSaidWhileOff() {
        ProgramReadAloud().UseSpeaker(std::make_unique<RecordingSpeaker>(said_));
        ProgramReadAloud().SetOn(false);
        said_.clear();
        FormFixture f;
        ModalCloser closer;
        QVERIFY(f.Start(101));
        Answer(f, true);
        Answer(f, false);
        QVERIFY(said_.isEmpty());
        QVERIFY(!f.form->speakerButton->isVisible());
        // F5 reads the task even so: a child may ask for it.
        f.form->activateWindow();
        // Activation arrives asynchronously from the window system, so the key press has to wait
        // for it.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::keyClick(f.form->answerField, Qt::Key_F5);
        // Reading on request first silences the speaker, hence "stop" before the task even though
        // nothing was being said.
        QCOMPARE(said_, (QStringList{QStringLiteral("stop"), Q(SpokenTask(f.state.CurrentTask))}));
    }

    // Kept in the account's configuration file, read at the next start.
    void theChoiceIsRemembered() {
        // Opens the settings anew at each call, so each check sees the value as it stands after
        // the latest SetOn.
        const auto stored = [] {
            return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kommaflink"),
                             QStringLiteral("kommaflink"))
                .value(QStringLiteral("Vorlesen"));
        };
        ProgramReadAloud().SetOn(true);
        QCOMPARE(stored(), QVariant(true));
        ProgramReadAloud().SetOn(false);
        QCOMPARE(stored(), QVariant(false));
    }

    // Takes the first exercise kind of each layout in table order and names the row after its
    // code, so a layout shared by several kinds is run once.
    void aRunOfEveryLayoutIsHeardInOrder_data() {
        QTest::addColumn<int>("kind");
        QList<TaskLayout> seen;
        for (const ExerciseKindRow& row : ExerciseKinds) {
            if (!seen.contains(LayoutOf(row.Kind))) {
                seen.append(LayoutOf(row.Kind));
                QTest::newRow(qPrintable(QString::number(row.Code))) << int(row.Code);
            }
        }
        // Fails when the table gains or loses a layout; for a new one, check that the default
        // branch of Answer suits it before changing the number.
        QCOMPARE(seen.size(), 8);
    }

    // The first task, a right answer (praise, the next task), a wrong one (regret, the correction
    // with the hint), F5 (the task again), the end (the balance), closing (silence).
    void aRunOfEveryLayoutIsHeardInOrder() {
        // The expected list grows with each step and is compared as a whole, so an extra, missing
        // or misplaced utterance shows up at the step that caused it.
        QFETCH(int, kind);
        ProgramReadAloud().UseSpeaker(std::make_unique<RecordingSpeaker>(said_));
        ProgramReadAloud().SetOn(true);
        said_.clear();
        FormFixture f;
        ModalCloser closer;
        QVERIFY(f.Start(kind, 2));
        QStringList expected{Q(SpokenTask(f.state.CurrentTask))};
        QCOMPARE(said_, expected);
        QVERIFY(f.form->speakerButton->isVisible());
        QVERIFY(!f.form->speakerButton->geometry().intersects(f.form->taskCanvas->geometry()));

        Answer(f, true);
        QCOMPARE(f.state.CorrectCount, 1);
        // By now CurrentTask is already the next task, so the praise is followed by its text.
        expected << f.form->feedbackLabel->text() << Q(SpokenTask(f.state.CurrentTask));
        QCOMPARE(said_, expected);

        // A copy, so that the correction and the repeated reading below are checked against the
        // task that was answered, whatever happens to the state.
        const Task second = f.state.CurrentTask;
        Answer(f, false);
        QCOMPARE(f.state.WrongCount, 1);
        QCOMPARE(closer.Dialogs().size(), 1);
        // The hint depends on the mistake, so the wrong answer is taken from what the field still
        // holds after the dialog.
        expected << f.form->feedbackLabel->text() << Correction(second, f.form->answerField->text());
        QCOMPARE(said_, expected);

        QTest::mouseClick(f.form->speakerButton, Qt::LeftButton);
        expected << QStringLiteral("stop") << Q(SpokenTask(second));
        QCOMPARE(said_, expected);

        f.form->EndClicked();
        // The mean time is rounded to whole hundredths before it becomes a decimal: 2.346 seconds
        // give 234.6, then 235, spoken as 2.35.
        const auto hundredths = static_cast<int32_t>(std::lround(AverageThinkTime(f.state) * 100));
        expected << Q(SpokenBalance(1, 1, MakeDecimal(hundredths, -2)));
        QCOMPARE(said_, expected);
        // The comparison above uses SpokenBalance itself; this literal start also pins the
        // wording, with the count as "eine".
        QVERIFY(
            said_.last().startsWith(QStringLiteral("So hast du gerechnet: eine richtig gelöste Aufgabe")));

        f.form->balanceOkButton->click();
        QCOMPARE(said_.last(), QStringLiteral("stop"));
    }

    void theCorrectionReadsTheHintOfTheMistake() {
        ProgramReadAloud().UseSpeaker(std::make_unique<RecordingSpeaker>(said_));
        ProgramReadAloud().SetOn(true);
        FormFixture f;
        ModalCloser closer;
        QVERIFY(f.Start(101));
        // Replaces the task drawn by Start with a known one. Answering 0,12 adds 5 and 7 behind
        // the comma without carrying into the ones, the mistake whose hint is expected.
        f.state.CurrentTask = SumTask("0,5", "0,7", "1,2");
        said_.clear();
        f.Answer(QStringLiteral("0,12"));
        // The regret comes first; correction and hint follow as one utterance, so both are looked
        // for in entry 1, at its start and its end. Literal texts are used here, independent of
        // the Correction helper.
        QCOMPARE(said_.size(), 2);
        QVERIFY2(
            said_.at(1).startsWith(QStringLiteral("So wird die Aufgabe richtig gelöst: null Komma fünf plus "
                                                  "null Komma sieben gleich eins Komma zwei")),
            qPrintable(said_.at(1)));
        QVERIFY2(
            said_.at(1).endsWith(QStringLiteral("Nach dem Komma kommen Zehntel, Hundertstel, Tausendstel.")),
            qPrintable(said_.at(1)));
    }
};

// Qt Test calls the slots in the order of their declaration, which the test without an engine
// needs to come before any speaker is set.
QTEST_MAIN(ReadAloudTest)
#include "read_aloud_test.moc"
