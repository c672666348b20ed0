// The text cursor stops blinking after a while without input and blinks again on the next key
// press or click; leaving gives the system's blink period back.

#include "ui/CursorBlinkRest.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QtTest>

using namespace kommaflink;

class CursorBlinkRestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restsAfterQuietAndWakesOnInput() {
        QStyleHints* hints = QGuiApplication::styleHints();
        hints->setCursorFlashTime(1000);
        QLineEdit field;
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        {
            CursorBlinkRest rest(50);
            QVERIFY(!rest.Resting());
            QTRY_VERIFY(rest.Resting());
            QCOMPARE(hints->cursorFlashTime(), 0);

            // A key press, then a click: each wakes it, and it rests again after the quiet time.
            QTest::keyClick(&field, Qt::Key_5);
            QVERIFY(!rest.Resting());
            QCOMPARE(hints->cursorFlashTime(), 1000);
            QTRY_VERIFY(rest.Resting());
            QTest::mouseClick(&field, Qt::LeftButton);
            QVERIFY(!rest.Resting());
            QCOMPARE(hints->cursorFlashTime(), 1000);
            QTRY_VERIFY(rest.Resting());
        }
        QCOMPARE(hints->cursorFlashTime(), 1000); // given back when it goes
    }
};

QTEST_MAIN(CursorBlinkRestTest)
#include "cursor_blink_rest_test.moc"
