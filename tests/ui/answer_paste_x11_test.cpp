// Text that reaches the answer field past the keyboard filter (pasted with Shift+Insert or the
// middle button, dropped, committed by an input method) keeps only what typing lets through.
// Runs on an X server: only there does the middle button paste the primary selection.

#include "exercise_window_fixture.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>

using namespace kommaflink;

namespace {

enum class Way { ShiftInsert, MiddleButton, Drop, InputMethod };

void Deliver(QLineEdit* field, Way way, const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QPoint end(field->width() - 4, field->height() / 2);
    switch (way) {
    case Way::ShiftInsert:
        clipboard->setText(text);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::MiddleButton:
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, {}, end);
        break;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &move);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &drop);
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Way)

class AnswerPasteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QGuiApplication::clipboard()->supportsSelection()); }

    void arrivingTextKeepsTypableCharacters_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString mixed = QStringLiteral("abc.xyz 2,5 Hallo -1");
        QTest::newRow("Shift+Insert") << Way::ShiftInsert << mixed << QStringLiteral("2,5-1");
        QTest::newRow("middle button") << Way::MiddleButton << mixed << QStringLiteral("2,5-1");
        QTest::newRow("drop") << Way::Drop << mixed << QStringLiteral("2,5-1");
        QTest::newRow("input method") << Way::InputMethod << mixed << QStringLiteral("2,5-1");
        QTest::newRow("nothing typable") << Way::ShiftInsert << QStringLiteral("abc.xyz Hallo") << QString();
        QTest::newRow("dropped nothing typable") << Way::Drop << QStringLiteral("abc.xyz Hallo") << QString();
    }

    void arrivingTextKeepsTypableCharacters() {
        QFETCH(Way, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        FormFixture f;
        QVERIFY(f.Start(101));
        QLineEdit* field = f.form->answerField;
        QVERIFY(field->text().isEmpty());
        Deliver(field, way, text);
        QCOMPARE(field->text(), kept);
    }

    // Pasted into the middle of an answer: the kept characters stand where the paste went, and
    // the cursor after them, so typing goes on from there.
    void pasteInTheMiddleKeepsOrderAndCursor() {
        FormFixture f;
        QVERIFY(f.Start(101));
        QLineEdit* field = f.form->answerField;
        QTest::keyClicks(field, QStringLiteral("19"));
        field->setCursorPosition(1);
        Deliver(field, Way::ShiftInsert, QStringLiteral("x2,y5 "));
        QCOMPARE(field->text(), QStringLiteral("12,59"));
        QCOMPARE(field->cursorPosition(), 4);
        QTest::keyClicks(field, QStringLiteral("7"));
        QCOMPARE(field->text(), QStringLiteral("12,579"));
    }

    // The answers a click gives in the kinds without a visible field pass unfiltered.
    void clickAnswersStayWhole() {
        FormFixture f;
        QVERIFY(f.Start(520));
        ModalCloser closer;
        const std::string sign = Shown(f.state.CurrentTask).CorrectAnswer;
        const int number = sign == "<" ? 1 : sign == "=" ? 2 : 3;
        QTest::mouseClick(f.form->findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(number)),
                          Qt::LeftButton);
        QCOMPARE(f.state.CorrectCount, 1);
        QCOMPARE(closer.Dialogs().size(), 0);
    }
};

int main(int argc, char** argv) {
    return RunGermanTest<AnswerPasteTest>(argc, argv);
}

#include "answer_paste_x11_test.moc"
