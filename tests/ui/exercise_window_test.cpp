// The exercise window's layout for both screen sizes, the comparison buttons, and the scale
// of the balance strip read back from its canvas.

#include "ui/Canvas.h"
#include "exercise_window_fixture.h"
#include "app/ExportedFunctions.h"
#include "core/rewards/RewardTable.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>

using namespace kommaflink;

namespace {

struct Layout {
    double scale;
    QSize outer;
    QSize box1;
    int box2Left, box2Width, box2Height;
    int box3Top, box3Width, image1Width;
    int edit1Top, label1Top, label1Left, label3Top;
    int levelTop, buttonTop, okLeft, endeLeft;
    QSize paintBox;
    int buttonTops[3];
    int buttonLeft, endeLeft520;
};

const Layout Small{
    1.0, {750, 540}, {455, 396},      467, 267, 396, 403, 730, 724, 124, 128, 64, 128, 316, 356, 132,
    247, {443, 316}, {170, 210, 250}, 207, 190};
const Layout Large{
    1.28, {952, 655}, {582, 507},      594, 342, 507, 516, 934, 928, 159, 164, 82, 164, 427, 467, 196,
    311,  {570, 427}, {218, 269, 320}, 271, 254};

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 100;
}
bool IsSilver(QRgb pixel) {
    return pixel == Silver.rgb();
}

bool HasDarkPixel(const QImage& canvas, const QRect& wanted) {
    const QRect area = wanted.intersected(canvas.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsDark(canvas.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class FormWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutForScreenHeight_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<Layout>("expected");
        QTest::newRow("600 pixels: small") << 600 << Small;
        QTest::newRow("601 pixels: large") << 601 << Large;
    }

    void layoutForScreenHeight() {
        QFETCH(int, screenHeight);
        QFETCH(Layout, expected);
        FormFixture f(screenHeight);
        f.state.Kind = ExerciseKind::PlusSimple;
        f.form->PrepareRun();
        ExerciseWindow& w = *f.form;

        QCOMPARE(f.state.ScaleFactor, expected.scale);
        QCOMPARE(w.frameGeometry().size(), expected.outer);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(30, 30));
        QCOMPARE(w.taskGroup->size(), expected.box1);
        QCOMPARE(w.answerGroup->x(), expected.box2Left);
        QCOMPARE(w.answerGroup->size(), QSize(expected.box2Width, expected.box2Height));
        QCOMPARE(w.balanceGroup->y(), expected.box3Top);
        QCOMPARE(w.balanceGroup->width(), expected.box3Width);
        QCOMPARE(w.balanceStrip->width(), expected.image1Width);
        QCOMPARE(w.answerField->y(), expected.edit1Top);
        QCOMPARE(w.taskLeftLabel->pos(), QPoint(expected.label1Left, expected.label1Top));
        QCOMPARE(w.taskRightLabel->y(), expected.label3Top);
        QCOMPARE(w.levelLabel->y(), expected.levelTop);
        QCOMPARE(w.okButton->pos(), QPoint(expected.okLeft, expected.buttonTop));
        QCOMPARE(w.endButton->pos(), QPoint(expected.endeLeft, expected.buttonTop));
        QCOMPARE(w.taskCanvas->geometry(), QRect(QPoint(6, 48), expected.paintBox));
        QVERIFY(w.answerField->isVisibleTo(&w));
        QVERIFY(w.okButton->isVisibleTo(&w));
        QVERIFY(!w.balanceTitleLabel->isVisibleTo(&w));
        QVERIFY(!w.balanceTextLabel->isVisibleTo(&w));
        QVERIFY(!w.balanceOkButton->isVisibleTo(&w));
        QVERIFY(!f.title->isVisible());
        QCOMPARE(f.state.AnswerButtonCount, 0);
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("But1")) == nullptr);

        // Kind 520: three stacked buttons on the window, no "&Okay", no visible answer field.
        f.state.Kind = ExerciseKind::Comparison;
        w.PrepareRun();
        QCOMPARE(f.state.AnswerButtonCount, 3);
        const char* signs[] = {"<", "=", ">"};
        for (int n = 1; n <= 3; ++n) {
            auto* button = w.findChild<QPushButton*>(QStringLiteral("But%1").arg(n));
            QVERIFY2(button != nullptr, qPrintable(QStringLiteral("But%1").arg(n)));
            QCOMPARE(button->parentWidget(), static_cast<QWidget*>(&w));
            QCOMPARE(button->geometry(), QRect(expected.buttonLeft, expected.buttonTops[n - 1], 40, 35));
            QCOMPARE(button->text(), QString::fromLatin1(signs[n - 1]));
            QCOMPARE(button->font().pointSize(), 20);
        }
        QVERIFY(!w.okButton->isVisibleTo(&w));
        QVERIFY(!w.answerField->isVisibleTo(&w));
        QCOMPARE(w.answerField->width(), 0);
        QCOMPARE(w.endButton->pos(), QPoint(expected.endeLeft520, expected.buttonTop));
        QCOMPARE(w.taskLeftLabel->font().pointSize(), 18);
    }

    void runAfterComparisonRunHasNoButtons() {
        FormFixture f;
        QVERIFY(f.Start(520));
        QVERIFY(f.form->findChild<QPushButton*>(QStringLiteral("But2"))->isVisible());
        f.form->close();
        QVERIFY(f.form->findChild<QPushButton*>(QStringLiteral("But2")) == nullptr);
        QCOMPARE(f.title->pos(), f.form->pos());
        QVERIFY(f.title->isVisible());

        QVERIFY(f.Start(101));
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(f.form->findChild<QPushButton*>(QStringLiteral("But%1").arg(n)) == nullptr);
        }
        QVERIFY(f.form->answerField->isVisible());
        QVERIFY(f.form->answerField->width() > 0);
        QVERIFY(f.form->okButton->isVisible());
        QCOMPARE(f.form->taskLeftLabel->font().pointSize(), 14);
    }

    void balanceStripScale_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("step");
        QTest::newRow("small") << 600 << 11;
        QTest::newRow("large") << 700 << 15;
    }

    void balanceStripScale() {
        QFETCH(int, screenHeight);
        QFETCH(int, step);
        FormFixture f(screenHeight);
        QVERIFY(f.Start(101));
        const QImage canvas = f.form->balanceStrip->Image();

        // A tick covers its rows from the upper y to the lower y, lower end excluded.
        struct Tick {
            int answers, upper, lower;
        };
        for (const Tick& t : {Tick{1, 22, 27}, Tick{7, 22, 27}, Tick{49, 22, 27}, Tick{5, 20, 27},
                              Tick{45, 20, 27}, Tick{0, 17, 27}, Tick{10, 17, 27}, Tick{50, 17, 27}}) {
            const int x = 166 + t.answers * step;
            for (const int offset : {0, 20}) { // the upper bar, then the lower one
                const QString where =
                    QStringLiteral("tick %1 at x %2, y offset %3").arg(t.answers).arg(x).arg(offset);
                QVERIFY2(IsSilver(canvas.pixel(x, t.upper - 1 + offset)), qPrintable(where));
                QVERIFY2(IsDark(canvas.pixel(x, t.upper + offset)), qPrintable(where));
                QVERIFY2(IsDark(canvas.pixel(x, t.lower - 1 + offset)), qPrintable(where));
                QVERIFY2(IsSilver(canvas.pixel(x, t.lower + offset)), qPrintable(where));
            }
            // No tick between two answers.
            QVERIFY(IsSilver(canvas.pixel(x + step / 2, 24)));
        }

        // The numbers 0 … 50 stand centred over the long ticks, from the top 2 on.
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        for (int k = 0; k <= 5; ++k) {
            const int center = 167 + k * 10 * step;
            const int half = QFontMetrics(font).horizontalAdvance(QString::number(k * 10)) / 2;
            QVERIFY2(HasDarkPixel(canvas, QRect(QPoint(center - half, 2), QPoint(center + half, 15))),
                     qPrintable(QStringLiteral("number %1").arg(k * 10)));
            QVERIFY(
                !HasDarkPixel(canvas, QRect(QPoint(center - half - 5, 0), QPoint(center - half - 3, 15))));
            QVERIFY(
                !HasDarkPixel(canvas, QRect(QPoint(center + half + 3, 0), QPoint(center + half + 5, 15))));
        }
        // The two row titles on the left, and the counts "0" inside their brackets.
        QVERIFY(HasDarkPixel(canvas, QRect(5, 12, 100, 14)));
        QVERIFY(HasDarkPixel(canvas, QRect(5, 32, 100, 14)));
        QVERIFY(HasDarkPixel(canvas, QRect(126, 12, 10, 14)));
    }

    void getThePictureFillsTheCallersImagesFromTheTable() {
        QImage first;
        QImage second;
        QSet<QString> seen;
        // Every call reseeds from the time of day in milliseconds, so different rows need time.
        QElapsedTimer clock;
        clock.start();
        while (seen.size() <= 10 && clock.elapsed() < 5000) {
            QImage* p1 = &first;
            QImage* p2 = &second;
            int32_t stepX = -99;
            int32_t stepY = -99;
            int32_t delay = -99;
            GetThePicture(&p1, &p2, &stepX, &stepY, &delay);
            QCOMPARE(p1, &first); // the caller's objects are filled, never replaced
            QCOMPARE(p2, &second);
            QVERIFY(!first.isNull());
            QVERIFY(!second.isNull());
            QVERIFY(first.colorCount() > 0 && first.colorCount() <= 16);
            QVERIFY(second.colorCount() > 0 && second.colorCount() <= 16);
            const RewardAnimation* row = nullptr;
            for (const RewardAnimation& r : RewardAnimations()) {
                if (first.size() == QSize(r.Width1, r.Height1) &&
                    second.size() == QSize(r.Width2, r.Height2) && stepX == r.StepX && stepY == r.StepY &&
                    delay == r.ExtraDelay) {
                    row = &r;
                }
            }
            QVERIFY2(row != nullptr, qPrintable(QStringLiteral("%1x%2, steps %3/%4, delay %5")
                                                    .arg(first.width())
                                                    .arg(first.height())
                                                    .arg(stepX)
                                                    .arg(stepY)
                                                    .arg(delay)));
            seen.insert(QString::number(first.width()) + "x" + QString::number(first.height()) + "/" +
                        QString::number(stepX) + "/" + QString::number(stepY) + "/" + QString::number(delay));
        }
        QVERIFY(seen.size() > 10); // many different rows come up, each from the table
    }
};

int main(int argc, char** argv) {
    return RunGermanTest<FormWindowTest>(argc, argv);
}

#include "exercise_window_test.moc"
