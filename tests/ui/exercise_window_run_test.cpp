// The practice loop in the exercise window: answers, counts, correction, think time, the end
// of a run and its balance, typing, the comparison buttons and every kind answered once.

#include "../core/shown_task.h"
#include "core/exercise/ExerciseKind.h"
#include "core/exercise/NumberLine.h"
#include "core/rewards/Stopwatch.h"
#include "core/session/RunRules.h"
#include "exercise_window_fixture.h"
#include "ui/BalanceStrip.h"
#include "ui/Canvas.h"
#include "ui/PraiseFont.h"
#include "ui/RewardArea.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>

using namespace kommaflink;

namespace {

// Fits solutions shown on one line only. The dialog breaks a solution too wide for the screen with
// further newlines, and the comparison would then fail.
QString Correction(const std::string& solution) {
    return QStringLiteral("So wird die Aufgabe richtig gelöst:\n\n") + QString::fromStdString(solution);
}

// Counts newline bytes, so a line still without its end does not count, and a file that does not
// exist yet gives 0 like an empty one. The line of a run is written outside the window thread, so
// tests that expect a line have to wait for it with QTRY_COMPARE.
int LogLines(const QTemporaryDir& dir) {
    QFile file(dir.filePath(QStringLiteral("kommaflink.log")));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return int(file.readAll().count('\n'));
}

// The fixture has already built its window with this config when a test calls this, so the window
// must see later changes to it; call it before Start(). absolutePath() leaves off the closing
// slash, hence the added one.
void EnableLog(LogConfig& config, const QTemporaryDir& dir, int32_t minimum) {
    config.LogDirectory = QDir(dir.path()).absolutePath().toStdString() + "/";
    config.LogEnabled = true;
    config.MinimumLogCount = minimum;
}

// A wrong answer for any task: no expected answer is this long.
const QString Wrong = QStringLiteral("98765");

} // namespace

// Each test builds its own FormFixture, sends key and mouse events to a real window and reads the
// result from the labels and from state, a reference to the window's own run. A wrong answer opens
// a modal dialog and returns only when that closes, so a ModalCloser has to be alive before the
// first wrong answer or the test would hang there.
class FormLoopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The praise fonts are looked up once per word; do it before anything is timed.
        for (const std::string_view word : PraiseWords) {
            // A string_view need not end in a null character, so the length goes along with the
            // pointer.
            FamiliesShowing(QString::fromUtf8(word.data(), qsizetype(word.size())));
        }
        FamiliesShowing(QString::fromUtf8(PraiseAfterMiss.data(), qsizetype(PraiseAfterMiss.size())));
    }

    void answerIsComparedInCanonicalForm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("3,5") << "3,5" << true;
        QTest::newRow("3,50") << "3,50" << true;
        QTest::newRow("03,5") << "03,5" << true;
        QTest::newRow("3") << "3" << false;
        QTest::newRow("35") << "35" << false;
        QTest::newRow("3,5,") << "3,5," << true;
        QTest::newRow("3,5,,") << "3,5,," << false; // one pass leaves "3,5,"
    }

    void answerIsComparedInCanonicalForm() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        FormFixture f;
        QVERIFY(f.Start(101));
        // Replaces the drawn task behind the window's back: the labels still show the drawn one,
        // but the answer is judged against 2 + 1,5 = 3,5. This has to come after Start(), which
        // draws a task of its own.
        f.state.CurrentTask = SumTask("2", "1,5", "3,5");
        ModalCloser closer;
        f.Answer(typed);
        QCOMPARE(f.state.CorrectCount, right ? 1 : 0);
        QCOMPARE(f.state.WrongCount, right ? 0 : 1);
        QCOMPARE(closer.Dialogs().size(), right ? 0 : 1);
        QCOMPARE(f.state.NeedNewTask, false); // a right answer has already brought the next task
    }

    void wrongTwiceThenRightCountsOneMissedTask() {
        FormFixture f;
        QVERIFY(f.Start(101));
        // Solution and answer are read before anything is typed, because the right answer at the
        // end brings the next task and CurrentTask then holds that one.
        const std::string solution = Shown(f.state.CurrentTask).SolutionText;
        const QString right = QString::fromStdString(Shown(f.state.CurrentTask).CorrectAnswer);
        // The ticks are milliseconds, so this makes the think time at least 3.0 seconds without
        // waiting. The upper bound of 60 below would catch a value left in milliseconds.
        f.state.TaskStartTick = start() - 3000; // shown three seconds ago
        ModalCloser closer;
        f.Answer(Wrong);
        f.Answer(QStringLiteral("12345"));
        // WrongCount counts missed tasks, not attempts: the second wrong answer to the same task
        // opens the correction again but adds nothing.
        QCOMPARE(f.state.WrongCount, 1);
        QCOMPARE(closer.Dialogs().size(), 2);
        f.Answer(right);

        QCOMPARE(f.state.WrongCount, 1);
        // A task answered right after a miss brings praise and adds its think time, yet does not
        // count as correct.
        QCOMPARE(f.state.CorrectCount, 0);
        QCOMPARE(f.form->feedbackLabel->text(), QStringLiteral("Jetzt stimmt es!"));
        QVERIFY2(f.state.TotalThinkTime >= 3.0 && f.state.TotalThinkTime < 60.0,
                 qPrintable(QString::number(f.state.TotalThinkTime)));
        // No task right at the first try yet: the average divides by one.
        QCOMPARE(f.form->thinkTimeLabel->text().toStdString(), AverageThinkTimeText(f.state, ","));
        QVERIFY(f.form->thinkTimeLabel->text().contains(
            QString::number(f.state.TotalThinkTime, 'f', 2).replace('.', ',')));

        QCOMPARE(closer.Dialogs().size(), 2);
        // Both corrections carry the solution read at the start, which shows that a wrong answer
        // leaves the task in place.
        for (const ModalCloser::Seen& seen : closer.Dialogs()) {
            QCOMPARE(seen.Title, QStringLiteral("Korrektur"));
            QCOMPARE(seen.Text, Correction(solution));
        }
    }

    void correctionIsPlacedBelowTheAnswerField() {
        FormFixture f;
        QVERIFY(f.Start(101));
        ModalCloser closer;
        f.Answer(Wrong);
        QCOMPARE(closer.Dialogs().size(), 1);
        const ModalCloser::Seen& seen = closer.Dialogs().first();
        const ExerciseWindow& w = *f.form;
        // The positions of window, task group and field add up because each is relative to its
        // parent; the sum is the field's place on the screen. The dialog opens 30 pixels below the
        // field's lower edge and 10 to the right of its left one.
        QCOMPARE(seen.Frame.top(),
                 w.y() + w.answerField->y() + w.taskGroup->y() + w.answerField->height() + 30);
        QCOMPARE(seen.Frame.left(), w.answerField->x() + w.x() + w.taskGroup->x() + 10);
        QCOMPARE(seen.Frame.width(), 400);
        QCOMPARE(seen.Frame.height(), seen.SolutionHeight + 100);
        // Both halves are whole-number divisions, done separately: for a button 75 wide the left
        // edge is 200 - 37 = 163.
        QCOMPARE(seen.OkButton.left(), 400 / 2 - seen.OkButton.width() / 2);
        QVERIFY(seen.OkButton.bottom() < seen.Frame.height());
        QVERIFY(seen.OkButton.top() > seen.SolutionHeight);
    }

    void enterOnAnEmptyField() {
        FormFixture f;
        QVERIFY(f.Start(101));
        ModalCloser closer;
        // Before a first attempt an empty field is no wrong answer, so a stray Enter costs the
        // child nothing.
        f.Answer(QString()); // nothing typed at the start of a task: nothing happens
        QCOMPARE(closer.Dialogs().size(), 0);
        QCOMPARE(f.state.WrongCount + f.state.CorrectCount, 0);
        QVERIFY(!f.form->feedbackLabel->isVisible());

        f.Answer(Wrong);
        QCOMPARE(f.form->answerField->selectedText(), Wrong); // the next key replaces the wrong answer
        // The wrong text is still in the field, so without clearing it the next Enter would send
        // it again and the empty case would not be reached.
        f.form->answerField->clear();
        f.Answer(QString()); // after a wrong answer: the correction once more, not counted again
        QCOMPARE(closer.Dialogs().size(), 2);
        QCOMPARE(f.state.WrongCount, 1);
    }

    void enterAnswersInTheRunAfterABalance() {
        // The balance's "&Ok" takes the focus and, being a push button, the part of the default
        // button; the next run must answer with Enter again.
        FormFixture f;
        QVERIFY(f.Start(101));
        // One answer is needed first: ending a run without any closes the window at once and shows
        // no balance.
        f.AnswerRight();
        QTest::mouseClick(f.form->endButton, Qt::LeftButton);
        QVERIFY(f.form->balanceOkButton->hasFocus());
        QTest::mouseClick(f.form->balanceOkButton, Qt::LeftButton);
        QVERIFY(!f.form->isVisible());

        QVERIFY(f.Start(101));
        f.AnswerRight();
        // One and not two: the second Start() has to begin with fresh counts although the window
        // is the same.
        QCOMPARE(f.state.CorrectCount, 1);
        ModalCloser closer;
        f.Answer(Wrong);
        QCOMPARE(f.state.WrongCount, 1);
        QCOMPARE(closer.Dialogs().size(), 1);
    }

    void fiftyFirstTryRightAnswersEndTheRunOnce() {
        QTemporaryDir logDir;
        FormFixture f;
        EnableLog(f.config, logDir, 0);
        QVERIFY(f.Start(101));
        for (int i = 0; i < 50; ++i) {
            // Checked before each answer, the fiftieth included, so the run may not end after 49.
            QVERIFY(!f.form->RunEnded());
            f.AnswerRight();
        }
        QCOMPARE(f.state.CorrectCount, 50);
        QVERIFY(f.form->RunEnded());
        QVERIFY(f.form->balanceTitleLabel->isVisible());
        QVERIFY(!f.form->answerField->isVisible());
        QVERIFY(!f.form->endButton->isVisible());
        QVERIFY(f.form->balanceOkButton->hasFocus());
        const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
        QVERIFY2(f.form->balanceTextLabel->text().startsWith(QStringLiteral("So hast du am ") + date +
                                                             " gerechnet:\n\n50 "),
                 qPrintable(f.form->balanceTextLabel->text()));
        // The line arrives some time after the balance is on the screen, so the test waits for it.
        QTRY_COMPARE(LogLines(logDir), 1);

        // A repaint of the balance draws the strip again and ends nothing a second time.
        f.form->PaintAndRefresh();
        QWindow* window = f.form->windowHandle();
        // Sent straight to the native window, this asks for a repaint the way the window system
        // does, in addition to the direct call above.
        QExposeEvent expose(QRegion(0, 0, 100, 100));
        QCoreApplication::sendEvent(window, &expose);
        // Gives a second, unwanted log line time to arrive. The comparison after it does not wait
        // and would otherwise look too early.
        QTest::qWait(50);
        QCOMPARE(LogLines(logDir), 1);
        QCOMPARE(f.state.CorrectCount, 50);
        QVERIFY(f.form->balanceTitleLabel->isVisible());
        QVERIFY(f.form->isVisible());

        // The close box, like "&Ok", returns to the title window at the exercise window's place.
        f.form->close();
        QVERIFY(f.title->isVisible());
        QCOMPARE(f.title->pos(), f.form->pos());
    }

    void twentyFifthMissedTaskEndsTheRunUnderItsCorrection() {
        FormFixture f;
        QVERIFY(f.Start(101));
        ModalCloser closer;
        bool balanceUnderLastCorrection = false;
        // OnDialog runs while the correction is still open, so it notes whether the balance
        // already stands beneath it. Each dialog overwrites the value, and after the loop it is
        // that of the twenty-fifth.
        closer.OnDialog = [&] { balanceUnderLastCorrection = f.form->balanceTitleLabel->isVisible(); };
        for (int i = 1; i <= 25; ++i) {
            QVERIFY(!f.form->RunEnded());
            f.Answer(Wrong);
            if (i < 25) {
                QVERIFY(!balanceUnderLastCorrection);
                // Brings the next task. Without it the next wrong answer would fall on the same
                // task and not count as another miss. After the twenty-fifth miss the run is over,
                // so nothing more is typed.
                f.AnswerRight();
            }
        }
        QCOMPARE(f.state.WrongCount, 25);
        QCOMPARE(f.state.CorrectCount, 0);
        QCOMPARE(closer.Dialogs().size(), 25);
        QVERIFY(balanceUnderLastCorrection);
        QVERIFY(f.form->RunEnded());
        // The think times of the 24 tasks answered right in the end, divided by one.
        QVERIFY(f.state.TotalThinkTime > 0.0);
        QVERIFY(f.form->balanceTextLabel->text().contains(
            QString::fromStdString(FormatTwoDecimals(f.state.TotalThinkTime, ",")) +
            " sec durchschnittliche"));
    }

    void endingBeforeAnyAnswerClosesAtOnce_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("&Ende") << false;
        QTest::newRow("Escape") << true;
    }

    void endingBeforeAnyAnswerClosesAtOnce() {
        QFETCH(bool, escape);
        QTemporaryDir logDir;
        FormFixture f;
        EnableLog(f.config, logDir, 0);
        QVERIFY(f.Start(101));
        if (escape) {
            QTest::keyClick(f.form->answerField, Qt::Key_Escape);
        } else {
            QTest::mouseClick(f.form->endButton, Qt::LeftButton);
        }
        QVERIFY(!f.form->isVisible());
        // isVisible() is false for every child of a hidden window and would prove nothing here.
        // isVisibleTo() asks whether the label would show if the window did.
        QVERIFY(!f.form->balanceTitleLabel->isVisibleTo(f.form.get()));
        QVERIFY(f.title->isVisible());
        QCOMPARE(f.title->pos(), QPoint(30, 30));
        QCOMPARE(LogLines(logDir), 0);
    }

    // A reader of another account holding a lock on the log: the balance is shown and the window
    // answers while the line waits; the message says the result is kept, and the next run writes it.
    void runEndWhileTheLogIsLockedKeepsTheWindowAnswering() {
        QTemporaryDir logDir;
        QTemporaryDir stateDir;
        // Moves the user's state folder into a temporary one, so that results kept by earlier runs
        // cannot add lines here and nothing is left in the real folder. It is set before the first
        // window of this test is built.
        qputenv("XDG_STATE_HOME", stateDir.path().toLocal8Bit());
        const auto finishRun = [&](FormFixture& f) {
            EnableLog(f.config, logDir, 0);
            QVERIFY(f.Start(101));
            for (int i = 0; i < 50; ++i) {
                f.AnswerRight();
            }
            QVERIFY(f.form->balanceTitleLabel->isVisible());
        };
        {
            // The first run creates the log, so that there is a file to open and lock. Its line is
            // the 1 that the counts below start from.
            FormFixture f;
            finishRun(f);
        }
        QTRY_COMPARE(LogLines(logDir), 1);
        QFile log(logDir.filePath(QStringLiteral("kommaflink.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // With start and length zero the lock covers the whole file, including what is appended
        // later. The process id must be zero too for an open-file-description lock, which the
        // empty braces see to.
        struct flock shared {};
        // A read lock is enough to hold off a writer's lock, and it is all that a file opened for
        // reading only may take.
        shared.l_type = F_RDLCK;
        shared.l_whence = SEEK_SET;
        // An open-file-description lock conflicts with this process's own record locks.
        QCOMPARE(::fcntl(log.handle(), F_OFD_SETLK, &shared), 0);
        ModalCloser closer;
        {
            FormFixture f;
            finishRun(f);
            bool ticked = false;
            QTimer::singleShot(10, [&] { ticked = true; });
            QTRY_VERIFY(ticked); // the window thread runs while the append waits for the lock
            // Still only the first run's line: nothing gets into the file past the lock.
            QCOMPARE(LogLines(logDir), 1);
            // The message comes only when the append gives up waiting for the lock, so this allows
            // 15 seconds instead of the 5 that QTRY_COMPARE waits by default.
            QTRY_COMPARE_WITH_TIMEOUT(closer.Dialogs().size(), 1, 15000);
            const QString text = closer.Dialogs().first().Text;
            QVERIFY2(text.contains(QStringLiteral("gesperrt")) && text.contains(QStringLiteral("aufbewahrt")),
                     qPrintable(text));
        }
        // Closing the file releases the lock, since no other descriptor shares it. The next run
        // can write again.
        log.close();
        {
            FormFixture f;
            finishRun(f);
        }
        // Three lines: the first run's, the one kept while the log was locked, and this run's own.
        // The kept result is neither lost nor written twice.
        QTRY_COMPARE(LogLines(logDir), 3);
        qunsetenv("XDG_STATE_HOME");
    }

    void endAfterSomeAnswersShowsTheBalance_data() {
        QTest::addColumn<int>("minimumLog");
        QTest::addColumn<int>("logLines");
        // Right and wrong answers count together: the test gives 3 right and 1 wrong, so 4 reach a
        // minimum of 4 but not one of 5. The balance is shown in both cases.
        QTest::newRow("4 answers, minimum 4: logged") << 4 << 1;
        QTest::newRow("4 answers, minimum 5: not logged") << 5 << 0;
    }

    void endAfterSomeAnswersShowsTheBalance() {
        QFETCH(int, minimumLog);
        QFETCH(int, logLines);
        QTemporaryDir logDir;
        FormFixture f;
        EnableLog(f.config, logDir, minimumLog);
        QVERIFY(f.Start(101));
        ModalCloser closer;
        for (int i = 0; i < 3; ++i) {
            f.AnswerRight();
        }
        f.Answer(Wrong);
        QTest::mouseClick(f.form->endButton, Qt::LeftButton);

        QVERIFY(f.form->isVisible());
        const QStringList lines = f.form->balanceTextLabel->text().split('\n');
        // The heading, an empty line, then one line each for right answers, wrong answers and
        // think time.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[2], QStringLiteral("3 richtig gelöste Aufgaben"));
        // One miss takes the singular "Aufgabe", while the three right answers above take the
        // plural.
        QCOMPARE(lines[3], QStringLiteral("1 falsch gelöste Aufgabe"));
        QVERIFY(lines[4].endsWith(QStringLiteral(" sec durchschnittliche Bedenkzeit")));
        QVERIFY(lines[4].contains(','));
        // The fixture's caption holds "\r" between its two parts; the balance shows a line break
        // there and puts quotes around the whole.
        QCOMPARE(f.form->balanceTitleLabel->text(),
                 QStringLiteral("\"Testaufgaben\n - gestartet im Anfänger-Level\""));
        QVERIFY(f.form->balanceTitleLabel->width() <= f.form->taskGroup->width() - 5);
        // Centred by the end button's width, not by its own. In a group 501 wide with an end
        // button 80 wide the left edge is 250 - 40 = 210.
        QCOMPARE(f.form->balanceOkButton->pos(),
                 QPoint(f.form->taskGroup->width() / 2 - f.form->endButton->width() / 2,
                        f.form->taskGroup->height() - 40));
        QTRY_COMPARE(LogLines(logDir), logLines);

        QTest::mouseClick(f.form->balanceOkButton, Qt::LeftButton);
        QVERIFY(!f.form->isVisible());
        QVERIFY(f.title->isVisible());
    }

    void averageThinkTimeUsesTheRegionalSeparator() {
        FormFixture f;
        QVERIFY(f.Start(101));
        for (int i = 0; i < 3; ++i) {
            const QString answer = QString::fromStdString(Shown(f.state.CurrentTask).CorrectAnswer);
            QTest::keyClicks(f.form->answerField, answer);
            // Set after typing and just before Enter, so that the time spent typing does not add
            // to the 4 seconds.
            f.state.TaskStartTick = start() - 4000;
            QTest::keyClick(f.form->answerField, Qt::Key_Return);
        }
        QCOMPARE(f.state.CorrectCount, 3);
        const QString text = f.form->thinkTimeLabel->text();
        // Three times a little over 4 seconds, divided by three right answers, gives 4,0 and one
        // more digit that depends on the machine and is left open. An undivided total would start
        // with 12.
        QVERIFY2(text.startsWith(QStringLiteral("Durchschnittliche Bedenkzeit: 4,0")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(" sec ")));
        QCOMPARE(text.toStdString(), AverageThinkTimeText(f.state, ","));
    }

    void typingKeepsDigitsCommaAndMinusOnly() {
        FormFixture f;
        QVERIFY(f.Start(101));
        QTest::keyClicks(f.form->answerField, QStringLiteral("a1.2,3-+x 4"));
        // The letters, the point, the plus and the blank are dropped one by one: "1", "2", ",",
        // "3", "-" and "4" remain. A minus passes at any place, not only in front.
        QCOMPARE(f.form->answerField->text(), QStringLiteral("12,3-4"));
        QTest::keyClick(f.form->answerField, Qt::Key_Backspace);
        // Backspace is neither digit, comma nor minus, yet has to get through the filter or typing
        // errors could not be corrected.
        QCOMPARE(f.form->answerField->text(), QStringLiteral("12,3-"));
        QTest::keyClick(f.form->answerField, Qt::Key_V, Qt::ControlModifier); // no pasting around the filter
        QCOMPARE(f.form->answerField->text(), QStringLiteral("12,3-"));
    }

    void f1ShowsTheHelpText() {
        FormFixture f;
        QVERIFY(f.Start(101));
        ModalCloser closer;
        QTest::keyClick(f.form->answerField, Qt::Key_F1);
        QCOMPARE(closer.Dialogs().size(), 1);
        QCOMPARE(closer.Dialogs().first().Text, QStringLiteral("Rechne schriftlich untereinander!"));
        QCOMPARE(f.state.WrongCount + f.state.CorrectCount, 0);
    }

    void comparisonButtonsAnswerWithTheirSign_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("sign");
        QTest::newRow("button 1") << 1 << "<";
        QTest::newRow("button 2") << 2 << "=";
        QTest::newRow("button 3") << 3 << ">";
    }

    void comparisonButtonsAnswerWithTheirSign() {
        QFETCH(int, number);
        QFETCH(QString, sign);
        FormFixture f;
        QVERIFY(f.Start(520));
        QCOMPARE(f.form->taskRightLabel->text(), QStringLiteral("Klicke auf das richtige Zeichen!"));
        QCOMPARE(f.form->taskLeftLabel->text().toStdString(), Shown(f.state.CurrentTask).TaskText);
        // The sign of a drawn task is random, so each row puts in a task whose answer is its own
        // sign. The labels compared above belong to the drawn task, which is why the swap comes
        // after them.
        f.state.CurrentTask = ComparisonTask(sign.toStdString());
        // The buttons are found by object name, with numbers from 1 to 3 in the order <, =, >.
        // Renaming or renumbering them in the window breaks this lookup.
        auto* button = f.form->findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(number));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(f.state.CorrectCount, 1);
        QCOMPARE(f.state.WrongCount, 0);
    }

    void repaintRedrawsTheSameCounts() {
        FormFixture f;
        QVERIFY(f.Start(101));
        ModalCloser closer;
        f.AnswerRight();
        f.AnswerRight();
        f.Answer(Wrong);
        // Paints from the counts in the run's state, so painting must not change them. It also
        // leaves no reward or praise on the screen.
        f.form->PaintAndRefresh();
        QCOMPARE(f.state.CorrectCount, 2);
        QCOMPARE(f.state.WrongCount, 1);
        QVERIFY(!f.form->rewardArea->Playing());
        QVERIFY(!f.form->feedbackLabel->isVisible());

        const QImage strip = f.form->balanceStrip->Image();
        using Strip = exerciselayout::BalanceStrip;
        // The bar rectangles depend on the step, so it has to match the scale at which the window
        // drew the strip, or the pixels below are read beside the bars.
        const int step = ScaleStep(1.0);
        // Each bar: its colour inside a dark outline on its edge pixels.
        for (int i = 1; i <= 3; ++i) {
            const QRect right = Strip::RightBar(i, step);
            QCOMPARE(strip.pixel(right.topLeft()) == RightBarOutline, i <= 2);
            QCOMPARE(strip.pixel(right.bottomRight()) == RightBarOutline, i <= 2);
            QCOMPARE(strip.pixel(right.center()) == RightBarColour, i <= 2);
            const QRect wrong = Strip::WrongBar(i, step);
            QCOMPARE(strip.pixel(wrong.topLeft()) == WrongBarOutline, i <= 1);
            QCOMPARE(strip.pixel(wrong.center()) == WrongBarColour, i <= 1);
        }
        const QRect first = Strip::RightBar(1, step);
        QCOMPARE(strip.pixel(first.right() + 1, first.top()), Silver.rgb()); // the bar ends where designed
    }

    void rewardAnimationRunsSixteenFrames() {
        FormFixture f;
        QVERIFY(f.Start(101));
        f.AnswerRight();
        RewardArea* area = f.form->rewardArea;
        QVERIFY(area->Playing());
        // In milliseconds. The first frame is drawn at once, so with an extra delay of 0 the other
        // fifteen would take 15 x 125 = 1875 ms.
        QCOMPARE(area->Timer()->interval(), area->ExtraDelay() + 125);
        QCOMPARE(area->FramesDrawn(), 1);
        QVERIFY(!area->Picture(1).isNull());
        QVERIFY(!area->Picture(2).isNull());

        // Frame 0 shows the second picture, frame 1 the first one, moved by one step.
        const int h = area->height();
        // True if the picture lies on the canvas with its top left corner at x, y, compared pixel
        // by pixel. Parts beyond the canvas edge are left out, as the picture moves upwards and
        // may leave it. Converting to RGB32 makes every pixel opaque, as pixel() also returns the
        // alpha value. The position has to overlap the canvas: with no overlap there is nothing to
        // compare and the answer is true.
        const auto shows = [&](int picture, int x, int y) {
            const QImage expected = area->Picture(picture).convertToFormat(QImage::Format_RGB32);
            const QImage& canvas = area->Image();
            const QRect inside = QRect(QPoint(x, y), expected.size()).intersected(canvas.rect());
            for (int py = inside.top(); py <= inside.bottom(); ++py) {
                for (int px = inside.left(); px <= inside.right(); ++px) {
                    if (canvas.pixel(px, py) != expected.pixel(px - x, py - y)) {
                        return false;
                    }
                }
            }
            return true;
        };
        // Wipes the frame that the answer has already drawn and starts again at frame 0. From here
        // the test draws each frame itself; no events are processed in between, so the timer
        // cannot slip one in and shift the positions.
        area->Fill(Silver);
        area->RestartFrames();
        area->ShowNextFrame();
        QVERIFY(shows(2, 50, h - 150));
        area->ShowNextFrame();
        // To the right and up by one step: with a height of 200 and steps of 10 and 5, the corner
        // goes from 50, 50 to 60, 45.
        QVERIFY(shows(1, 50 + area->StepX(), h - 150 - area->StepY()));

        while (area->FramesDrawn() < 16) {
            // Up to the fifteenth frame the animation must still be running; only the sixteenth
            // stops it and hides the area.
            QVERIFY(area->Playing());
            area->ShowNextFrame();
        }
        QCOMPARE(area->FramesDrawn(), 16);
        QVERIFY(!area->Playing());
        QVERIFY(!area->isVisible());
        QVERIFY(!f.form->feedbackLabel->isVisible());
        const QImage& canvas = area->Image();
        // The last frame must clean up behind itself: no pixel of either picture may stay on the
        // grey ground.
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                QCOMPARE(canvas.pixel(x, y), Silver.rgb());
            }
        }
    }

    void praiseWordShrinksUntilItFits() {
        FormFixture f;
        QVERIFY(f.Start(101));
        QLabel* label = f.form->feedbackLabel;
        QFont font = label->font();
        // Large enough that the word surely sticks out, which is checked before the fitting. The
        // label must be resized after every font change, or its width would still be that of the
        // old font.
        font.setPointSize(60);
        label->setFont(font);
        label->setText(QStringLiteral("Fabelhaft!"));
        label->adjustSize();
        const int limit = f.form->answerGroup->width() - 2;
        QVERIFY(label->x() + label->width() > limit);
        f.form->FitPraiseWord();
        QVERIFY(label->x() + label->width() <= limit);
        const int fitted = label->font().pointSize();
        QVERIFY(fitted < 60);
        // Fitting alone would also be met by a tiny font. Trying one point more shows that the
        // size found is the largest that fits.
        font.setPointSize(fitted + 1);
        label->setFont(font);
        label->adjustSize();
        QVERIFY(label->x() + label->width() > limit); // one point larger would not fit
    }

    void everyKindCanBeAnsweredRight_data() {
        QTest::addColumn<int>("kind");
        QList<int32_t> seen;
        for (const ExerciseKindRow& kind : ExerciseKinds) {
            // A code may stand in several rows of the table; it is tested once, which also keeps
            // the row names unique.
            if (!seen.contains(kind.Code)) {
                seen.append(kind.Code);
                QTest::newRow(qPrintable(QString::number(kind.Code))) << int(kind.Code);
            }
        }
    }

    void everyKindCanBeAnsweredRight() {
        QFETCH(int, kind);
        FormFixture f;
        QVERIFY(f.Start(kind, 3));
        ExerciseWindow& w = *f.form;
        for (int task = 0; task < 5; ++task) {
            // These kinds show the task as text, answer field, text in one row. Kind 520 is
            // answered with buttons, and 602 with a click on the canvas.
            if (kind < 600 && kind != 520) {
                // The task row is centred inside the task area.
                QVERIFY(w.taskLeftLabel->x() >= 0);
                QVERIFY(w.taskRightLabel->x() + w.taskRightLabel->width() <= w.taskGroup->width());
                // The field follows the left text without a gap, so its place moves with the
                // length of each task.
                QCOMPARE(w.answerField->x(), w.taskLeftLabel->x() + w.taskLeftLabel->width());
            }
            if (kind == 520) {
                const std::string sign = Shown(f.state.CurrentTask).CorrectAnswer;
                // The inverse of the sign that each button stands for: "<" is button 1, "=" is 2,
                // and what remains, ">", is 3.
                const int number = sign == "<" ? 1 : sign == "=" ? 2 : 3;
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(number)),
                                  Qt::LeftButton);
            } else if (kind == 602) {
                // The target column is worked out anew for each task from its number line and is
                // an x position on the canvas; 70 is the height at which the click lands.
                QTest::mouseClick(w.taskCanvas, Qt::LeftButton, {},
                                  QPoint(TargetColumn(LineOf(f.state.CurrentTask)), 70));
            } else {
                QVERIFY(w.answerField->isVisible());
                QVERIFY(w.answerField->hasFocus());
                f.AnswerRight();
            }
            QCOMPARE(f.state.CorrectCount, task + 1);
            QCOMPARE(f.state.WrongCount, 0);
            // The next task must already be there, since the following pass reads CurrentTask at
            // once.
            QVERIFY(!f.state.NeedNewTask);
        }
    }

    void wrongClickOnTheNumberLineShowsTheArrowUntilTheCorrectionCloses_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::newRow("small layout") << 600;
        QTest::newRow("large layout") << 768;
    }

    void wrongClickOnTheNumberLineShowsTheArrowUntilTheCorrectionCloses() {
        QFETCH(int, screenHeight);
        FormFixture f(screenHeight);
        QVERIFY(f.Start(602));
        const int target = TargetColumn(LineOf(f.state.CurrentTask));
        // The smallest rectangle around all pure yellow pixels in the top 100 rows, which is where
        // the arrow shows. Uniting with an empty rectangle gives the other one, so the first pixel
        // found starts the box; with none found it stays empty.
        const auto yellowBox = [&] {
            const QImage& canvas = f.form->taskCanvas->Image();
            QRect box;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    if (canvas.pixel(x, y) == qRgb(255, 255, 0)) {
                        box |= QRect(x, y, 1, 1);
                    }
                }
            }
            return box;
        };
        QVERIFY(yellowBox().isEmpty());
        ModalCloser closer;
        QRect arrowUnderCorrection;
        // Measured while the correction is open, because the arrow is gone again once it closes.
        closer.OnDialog = [&] { arrowUnderCorrection = yellowBox(); };
        // Misses by 30 pixels towards the middle, so the click stays on the canvas: a target at
        // 250 gives 220, one at 150 gives 180.
        const int miss = target > 200 ? target - 30 : target + 30;
        QTest::mouseClick(f.form->taskCanvas, Qt::LeftButton, {}, QPoint(miss, 70));
        QCOMPARE(f.state.WrongCount, 1);
        QCOMPARE(closer.Dialogs().size(), 1);
        QVERIFY(!arrowUnderCorrection.isEmpty());
        // The arrow points at the right place and not at the click, which was 30 pixels away. One
        // pixel is allowed because the centre of a box of even width is rounded.
        QVERIFY(qAbs(arrowUnderCorrection.center().x() - target) <= 1);
        // Closed: the child tries again on the bare line, no row of the arrow is left.
        const QRect left = yellowBox();
        QVERIFY2(left.isEmpty(),
                 qPrintable(QStringLiteral("rows %1 … %2").arg(left.top()).arg(left.bottom())));
        QVERIFY(!f.state.NeedNewTask);
    }

    // A double click on the right place is one right answer; the second press does not answer
    // the task that the hit brought.
    void doubleClickOnTheNumberLineIsOneAnswer() {
        FormFixture f;
        QVERIFY(f.Start(602));
        ModalCloser closer;
        ExerciseWindow& w = *f.form;
        // The event goes to the native window and not to the canvas, so the point is carried over
        // from canvas to screen to window coordinates.
        const QPoint onTarget = w.windowHandle()->mapFromGlobal(
            w.taskCanvas->mapToGlobal(QPoint(TargetColumn(LineOf(f.state.CurrentTask)), 70)));
        // Through the window, so that Qt itself turns the second press into a double click.
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, onTarget);
        QCOMPARE(f.state.CorrectCount, 1);
        QCOMPARE(f.state.WrongCount, 0);
        QCOMPARE(closer.Dialogs().size(), 0);
        QVERIFY(!f.state.NeedNewTask);

        // The next click, later, answers the new task.
        QTest::mouseClick(w.taskCanvas, Qt::LeftButton, {},
                          QPoint(TargetColumn(LineOf(f.state.CurrentTask)), 70));
        QCOMPARE(f.state.CorrectCount, 2);
    }

    // The waiting time is the system's double-click interval and differs between machines, so the
    // rows give offsets from its end instead of fixed times. A press exactly at the end already
    // counts.
    void pressSoonAfterAHitIsIgnored_data() {
        QTest::addColumn<int>("after");     // milliseconds after the hit, from the interval's end
        QTest::addColumn<bool>("onTarget"); // on the new task's target, or 30 pixels beside it
        QTest::addColumn<bool>("counts");
        QTest::newRow("at once, on the target") << -10000 << true << false;
        QTest::newRow("at once, beside it") << -10000 << false << false;
        QTest::newRow("last moment of the interval") << -1 << true << false;
        QTest::newRow("interval over, on the target") << 0 << true << true;
        QTest::newRow("interval over, beside it") << 0 << false << true;
    }

    void pressSoonAfterAHitIsIgnored() {
        QFETCH(int, after);
        QFETCH(bool, onTarget);
        QFETCH(bool, counts);
        FormFixture f;
        QVERIFY(f.Start(602));
        ModalCloser closer;
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Built by hand because the test has to set the time stamp, which decides whether a press
        // counts. No release is sent: the press alone is the answer.
        const auto press = [&](int x, quint64 time) {
            QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, 70),
                              f.form->taskCanvas->mapToGlobal(QPointF(x, 70)), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(f.form->taskCanvas, &event);
        };
        const quint64 hitTime = 100000;
        press(TargetColumn(LineOf(f.state.CurrentTask)), hitTime);
        QCOMPARE(f.state.CorrectCount, 1);

        // Read again, as the hit has brought a new task with a target of its own.
        const int target = TargetColumn(LineOf(f.state.CurrentTask));
        const int x = onTarget ? target : (target > 200 ? target - 30 : target + 30);
        // Never earlier than the hit itself. With an interval of 400 ms the offsets -10000, -1 and
        // 0 give 0, 399 and 400 ms after it.
        press(x, hitTime + quint64(qMax(0, interval + after)));
        // The hit before always makes 1. An ignored press changes neither count and opens no
        // correction, even beside the target.
        QCOMPARE(f.state.CorrectCount, counts && onTarget ? 2 : 1);
        QCOMPARE(f.state.WrongCount, counts && !onTarget ? 1 : 0);
        QCOMPARE(closer.Dialogs().size(), counts && !onTarget ? 1 : 0);
    }
};

// The expected texts hold decimal commas and come from the regional settings, so the tests run
// under German ones whatever the machine uses.
int main(int argc, char** argv) {
    return RunGermanTest<FormLoopTest>(argc, argv);
}

#include "exercise_window_run_test.moc"
