// Readable at any size: the colours drawn on the silver stand out from it at least 3 : 1 (the
// WCAG contrast ratio), "Große Schrift" enlarges the task text by its step and switches the
// decorative praise font off, and the default stays the designed size.

#include "exercise_window_fixture.h"
#include "ui/BalanceStrip.h"
#include "ui/FocusFrameStyle.h"
#include "ui/NumberLinePainter.h"
#include "ui/Preferences.h"

#include <QStandardPaths>

#include <cmath>

using namespace kommaflink;

namespace {

double Luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() {
        SetPreference(LargePrintKey, false);
        SetPreference(DecorativePraiseKey, true);
    }

    void contrastAgainstTheBackground_data() {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("arrow outline") << NumberLineArrowOutline << Silver.rgb();
        QTest::newRow("right bar outline") << RightBarOutline << Silver.rgb();
        QTest::newRow("wrong bar outline") << WrongBarOutline << Silver.rgb();
        QTest::newRow("focus frame on silver") << FocusFrameColour << Silver.rgb();
        QTest::newRow("focus frame on a button") << FocusFrameColour << qRgb(239, 239, 239);
    }
    void contrastAgainstTheBackground() {
        QFETCH(QRgb, colour);
        QFETCH(QRgb, background);
        QVERIFY2(ContrastRatio(colour, background) >= 3.0,
                 qPrintable(QString::number(ContrastRatio(colour, background))));
    }

    // The ratio itself, checked on the figures the yellow arrow had before its outline.
    void contrastRatioOfKnownPairs() {
        QCOMPARE(qRound(ContrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)) * 10), 210);
        QCOMPARE(qRound(ContrastRatio(NumberLineArrowYellow, Silver.rgb()) * 100), 169);
    }

    void largePrintEnlargesTheTaskByAStep() {
        const auto taskPoints = [] {
            FormFixture f;
            return f.Start(101) ? f.form->taskLeftLabel->font().pointSizeF() : 0.0;
        };
        QCOMPARE(taskPoints(), 14.0);
        SetPreference(LargePrintKey, true);
        QCOMPARE(taskPoints(), 14.0 * LargePrintStep);
    }

    void largePrintSwitchesTheDecorativeFontOff() {
        QVERIFY(DecorativePraise());
        SetPreference(DecorativePraiseKey, false);
        QVERIFY(!DecorativePraise());
        SetPreference(DecorativePraiseKey, true);
        SetPreference(LargePrintKey, true);
        QVERIFY(!DecorativePraise());
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
