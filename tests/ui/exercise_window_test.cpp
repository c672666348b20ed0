// The exercise window's layout for both screen sizes, the comparison buttons, and the scale
// of the balance strip read back from its canvas.

#include "core/exercise/NumberLine.h"
#include "core/session/RunRules.h"
#include "exercise_window_fixture.h"
#include "ui/BalanceStrip.h"
#include "ui/Canvas.h"

#include <QGroupBox>
#include <QPushButton>

using namespace kommaflink;
using namespace kommaflink::exerciselayout;

namespace {

// The two layouts of the window's layout table: a screen higher than 600 pixels gets the large one.
struct Designed {
    double scale;
    QSize outer;
};
const Designed Small{1.0, SmallOuterSize};
const Designed Large{1.28, LargeOuterSize};

int Scaled(int length, double scale) {
    return RoundHalfEven(length * scale);
}

// Where two widgets of the same parent share pixels.
bool Overlap(const QWidget* a, const QWidget* b) {
    return a->geometry().intersects(b->geometry());
}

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

Q_DECLARE_METATYPE(Designed)

class FormWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutForScreenHeight_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<Designed>("designed");
        QTest::newRow("600 pixels: small") << 600 << Small;
        QTest::newRow("601 pixels: large") << 601 << Large;
    }

    void layoutForScreenHeight() {
        QFETCH(int, screenHeight);
        QFETCH(Designed, designed);
        FormFixture f(screenHeight);
        f.form->PrepareRun(ExerciseKind::PlusSimple, 1, false);
        ExerciseWindow& w = *f.form;
        const double sf = designed.scale;

        QCOMPARE(f.state.ScaleFactor, sf);
        QCOMPARE(w.frameGeometry().size(), designed.outer);
        QCOMPARE(w.frameGeometry().topLeft(), WindowPosition);
        QCOMPARE(w.taskGroup->size(),
                 QSize(Scaled(TaskGroupSize.width(), sf), Scaled(TaskGroupSize.height(), sf)));
        QCOMPARE(w.answerField->y(), Scaled(AnswerFieldTop, sf));
        QCOMPARE(w.taskLeftLabel->pos(),
                 QPoint(Scaled(TaskTextTopLeft.x(), sf), Scaled(TaskTextTopLeft.y(), sf)));
        QCOMPARE(w.taskRightLabel->y(), Scaled(TaskTextTopLeft.y(), sf));
        QCOMPARE(w.balanceGroup->y(), Scaled(BalanceGroupTop, sf));
        QCOMPARE(w.balanceGroup->width(), Scaled(BalanceGroupWidth, sf));
        QCOMPARE(w.taskCanvas->geometry(), QRect(TaskCanvasTopLeft, TaskCanvasSize(w.taskGroup->size())));

        // The three groups side by side and below each other, inside the window, none covering another.
        const QRect inside = w.rect();
        for (const QWidget* group : {static_cast<QWidget*>(w.taskGroup), static_cast<QWidget*>(w.answerGroup),
                                     static_cast<QWidget*>(w.balanceGroup)}) {
            QVERIFY2(inside.contains(group->geometry()), qPrintable(group->objectName()));
        }
        QVERIFY(!Overlap(w.taskGroup, w.answerGroup));
        QVERIFY(!Overlap(w.taskGroup, w.balanceGroup));
        QVERIFY(!Overlap(w.answerGroup, w.balanceGroup));
        QCOMPARE(w.answerGroup->y(), w.taskGroup->y());
        QCOMPARE(w.answerGroup->height(), w.taskGroup->height());
        QVERIFY(w.balanceGroup->rect().contains(w.balanceStrip->geometry()));

        // In the task group: the canvas under the texts and buttons; the level text above Okay and Ende,
        // which stand centred as a pair.
        const QRect group = w.taskGroup->rect();
        QVERIFY(group.contains(w.taskCanvas->geometry()));
        QVERIFY(group.contains(w.okButton->geometry()));
        QVERIFY(group.contains(w.endButton->geometry()));
        QVERIFY(w.levelLabel->y() < w.okButton->y());
        QCOMPARE(w.okButton->y(), w.endButton->y());
        QVERIFY(!Overlap(w.okButton, w.endButton));
        QVERIFY(!Overlap(w.levelLabel, w.okButton) && !Overlap(w.levelLabel, w.endButton));
        QVERIFY(qAbs(w.okButton->x() + w.endButton->geometry().right() - group.width()) <= 2);

        QVERIFY(w.answerField->isVisibleTo(&w));
        QVERIFY(w.okButton->isVisibleTo(&w));
        QVERIFY(!w.balanceTitleLabel->isVisibleTo(&w));
        QVERIFY(!w.balanceTextLabel->isVisibleTo(&w));
        QVERIFY(!w.balanceOkButton->isVisibleTo(&w));
        QVERIFY(!f.title->isVisible());
        QCOMPARE(f.state.AnswerButtonCount, 0);
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("comparisonButton1")) == nullptr);

        // Kind 520: three buttons on the window, stacked and centred on the task group's width; no
        // "&Okay", no visible answer field, Ende alone centred.
        w.PrepareRun(ExerciseKind::Comparison, 1, false);
        QCOMPARE(f.state.AnswerButtonCount, 3);
        const char* signs[] = {"<", "=", ">"};
        for (int n = 1; n <= 3; ++n) {
            auto* button = w.findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(n));
            QVERIFY2(button != nullptr, qPrintable(QStringLiteral("comparisonButton%1").arg(n)));
            QCOMPARE(button->parentWidget(), static_cast<QWidget*>(&w));
            QCOMPARE(button->size(), ComparisonButtonSize);
            QCOMPARE(button->y(), Scaled(MiddleComparisonButtonTop + ComparisonButtonSpacing * (n - 2), sf));
            QVERIFY(qAbs(2 * button->x() + button->width() - group.width()) <= 1);
            QCOMPARE(button->text(), QString::fromLatin1(signs[n - 1]));
            QCOMPARE(button->font().pointSize(), 20);
        }
        QVERIFY(!w.okButton->isVisibleTo(&w));
        QVERIFY(!w.answerField->isVisibleTo(&w));
        QCOMPARE(w.answerField->width(), 0);
        QVERIFY(qAbs(2 * w.endButton->x() + w.endButton->width() - group.width()) <= 1);
        QCOMPARE(w.taskLeftLabel->font().pointSize(), 18);
    }

    void runAfterComparisonRunHasNoButtons() {
        FormFixture f;
        QVERIFY(f.Start(520));
        QVERIFY(f.form->findChild<QPushButton*>(QStringLiteral("comparisonButton2"))->isVisible());
        f.form->close();
        QVERIFY(f.form->findChild<QPushButton*>(QStringLiteral("comparisonButton2")) == nullptr);
        QCOMPARE(f.title->pos(), f.form->pos());
        QVERIFY(f.title->isVisible());

        QVERIFY(f.Start(101));
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(f.form->findChild<QPushButton*>(QStringLiteral("comparisonButton%1").arg(n)) == nullptr);
        }
        QVERIFY(f.form->answerField->isVisible());
        QVERIFY(f.form->answerField->width() > 0);
        QVERIFY(f.form->okButton->isVisible());
        QCOMPARE(f.form->taskLeftLabel->font().pointSize(), 14);
    }

    void balanceStripScale_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("step");
        QTest::newRow("small") << 600 << int(ScaleStep(1.0));
        QTest::newRow("large") << 700 << int(ScaleStep(1.28));
    }

    void balanceStripScale() {
        QFETCH(int, screenHeight);
        QFETCH(int, step);
        FormFixture f(screenHeight);
        QVERIFY(f.Start(101));
        const QImage canvas = f.form->balanceStrip->Image();

        // Every tick ends on the bars' lower edge without touching it; every 5th is longer, every
        // 10th longer still. A tick covers its rows from the upper y to the lower y, lower end excluded.
        using Strip = exerciselayout::BalanceStrip;
        const int lower = Strip::RightBarTop + Strip::Bar.height();
        struct Tick {
            int answers, upper;
        };
        for (const Tick& t : {Tick{1, 22}, Tick{7, 22}, Tick{49, 22}, Tick{5, 20}, Tick{45, 20}, Tick{0, 17},
                              Tick{10, 17}, Tick{50, 17}}) {
            const int x = Strip::Tick(t.answers, step);
            for (const int offset : {0, Strip::WrongRowOffset}) { // the upper row, then the lower one
                const QString where =
                    QStringLiteral("tick %1 at x %2, y offset %3").arg(t.answers).arg(x).arg(offset);
                QVERIFY2(IsSilver(canvas.pixel(x, t.upper - 1 + offset)), qPrintable(where));
                QVERIFY2(IsDark(canvas.pixel(x, t.upper + offset)), qPrintable(where));
                QVERIFY2(IsDark(canvas.pixel(x, lower - 1 + offset)), qPrintable(where));
                QVERIFY2(IsSilver(canvas.pixel(x, lower + offset)), qPrintable(where));
            }
            // No tick between two answers.
            QVERIFY(IsSilver(canvas.pixel(x + step / 2, 24)));
        }

        // The numbers 0 … 50 stand centred over the long ticks, from the top 2 on.
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        for (int k = 0; k <= 5; ++k) {
            const int center = Strip::Tick(k * 10, step) + 1;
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
};

int main(int argc, char** argv) {
    return RunGermanTest<FormWindowTest>(argc, argv);
}

#include "exercise_window_test.moc"
