// The number line and the fraction are drawn at the designed pixels: read back from a QImage.

#include "core/exercise/generators/Basics.h"
#include "core/session/RunRules.h"
#include "ui/BalanceStrip.h"
#include "ui/ExerciseLayout.h"
#include "ui/FractionPainter.h"
#include "ui/NumberLinePainter.h"
#include "ui/UiTools.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtTest>

#include <functional>

using namespace kommaflink;

namespace {

using PixelTest = std::function<bool(QRgb)>;

bool IsDark(QRgb p) {
    return qGray(p) < 100;
}
bool IsYellow(QRgb p) {
    return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) < 120;
}
bool IsSilver(QRgb p) {
    return (p & 0xFFFFFF) == (Silver.rgb() & 0xFFFFFF);
}

// Bounding box of the pixels inside `area` that pass `test`; empty when there are none.
QRect InkBox(const QImage& image, const QRect& area, const PixelTest& test) {
    QRect box;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (test(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QImage BlankCanvas(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The painters on a painter of the whole image, as the task canvas uses them.
void DrawNumberLine(QImage& canvas, const NumberLinePicture& line, bool withArrow, double scale) {
    QPainter painter(&canvas);
    PaintNumberLine(painter, line, withArrow, scale);
}
void DrawArrow(QImage& canvas, int x, double scale) {
    QPainter painter(&canvas);
    PaintArrow(painter, x, scale);
}
void ClearArrowBand(QImage& canvas) {
    QPainter painter(&canvas);
    kommaflink::ClearArrowBand(painter);
}
int DrawFractionTask(QImage& canvas, const QFont& base, const FractionLayout& fraction) {
    QPainter painter(&canvas);
    return PaintFractionTask(painter, base, fraction);
}

// The task canvas of the small layout (scale 1.0) and of the large one (scale 1.28), from the window's
// layout table.
constexpr QSize kSmallCanvas = exerciselayout::TaskCanvasSize(exerciselayout::TaskGroupSize);
const QSize kLargeCanvas =
    exerciselayout::TaskCanvasSize(QSize(RoundHalfEven(exerciselayout::TaskGroupSize.width() * 1.28),
                                         RoundHalfEven(exerciselayout::TaskGroupSize.height() * 1.28)));
constexpr int kSmallWidth = kSmallCanvas.width();
const int kLargeWidth = kLargeCanvas.width();

} // namespace

class PainterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberLineBandAxisAndTicks();
    void numberLineLabelsAreCentredUnderBigTicks_data();
    void numberLineLabelsAreCentredUnderBigTicks();
    void arrowStandsOverTheTarget_data();
    void arrowStandsOverTheTarget();
    void newTaskWipesTheOldArrow_data();
    void newTaskWipesTheOldArrow();
    void redrawWipesTheArrowOfAMiss_data();
    void redrawWipesTheArrowOfAMiss();
    void fractionBarAndNumbers_data();
    void fractionBarAndNumbers();
    void newFractionWipesTheOldOne();
    void roundingLabelShowsTheSignWithinItsWidth();
    void picturesFollowThePaintersOrigin();
    void balanceBarsAddedOneByOneAsDrawnWhole_data();
    void balanceBarsAddedOneByOneAsDrawnWhole();
};

void PainterTest::numberLineBandAxisAndTicks() {
    QImage canvas = BlankCanvas(kSmallWidth, kSmallCanvas.height(), qRgb(255, 255, 255));
    NumberLinePicture line;
    SetNumberLine(line, 0, 0, 37, 6);
    DrawNumberLine(canvas, line, false, 1.0);

    // The band x 5 … right edge, from the arrow's top (above y 50) to y 99 is silver, nothing
    // outside it is touched.
    const int top = ArrowTop(1.0);
    QVERIFY(top < 50);
    QVERIFY(IsSilver(canvas.pixel(5, top)));
    QVERIFY(IsSilver(canvas.pixel(kSmallWidth - 1, 99)));
    QCOMPARE(canvas.pixel(4, 60), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(200, top - 1), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(200, 100), qRgb(255, 255, 255));

    // Axis at y 70 from x 10 to 440.
    QVERIFY(IsDark(canvas.pixel(10, 70)));
    QVERIFY(IsDark(canvas.pixel(440, 70)));
    QVERIFY(!IsDark(canvas.pixel(441, 70)));
    QVERIFY(!IsDark(canvas.pixel(9, 70)));

    // Ticks run from the axis up to y 65 (small), 61 (every 5th), 57 (every 10th).
    struct Tick {
        int column, top;
    };
    const Tick ticks[] = {{16, 65}, {22, 65}, {40, 61}, {70, 57}, {100, 61}, {430, 57}, {436, 65}};
    for (const Tick& t : ticks) {
        QVERIFY2(IsDark(canvas.pixel(t.column, t.top)), qPrintable(QString::number(t.column)));
        QVERIFY2(IsDark(canvas.pixel(t.column, 68)), qPrintable(QString::number(t.column)));
        QVERIFY2(!IsDark(canvas.pixel(t.column, t.top - 1)), qPrintable(QString::number(t.column)));
    }
    // Between ticks the band stays empty above the axis.
    QVERIFY(InkBox(canvas, QRect(17, 50, 5, 20), IsDark).isEmpty());
    QVERIFY(InkBox(canvas, QRect(0, 50, kSmallWidth, 50), IsYellow).isEmpty());
}

void PainterTest::numberLineLabelsAreCentredUnderBigTicks_data() {
    QTest::addColumn<int>("stepWidth");
    QTest::addColumn<int>("labelExponent");
    QTest::newRow("integers, step 4") << 4 << 1;
    QTest::newRow("tenths, step 6") << 6 << 0;
    QTest::newRow("hundredths, step 8") << 8 << -1;
    QTest::newRow("ten-thousandths, step 5") << 5 << -3;
}

void PainterTest::numberLineLabelsAreCentredUnderBigTicks() {
    QFETCH(int, stepWidth);
    QFETCH(int, labelExponent);
    QImage canvas = BlankCanvas(kSmallWidth, kSmallCanvas.height(), Silver.rgb());
    NumberLinePicture line;
    SetNumberLine(line, 0, labelExponent, 20, stepWidth);
    DrawNumberLine(canvas, line, false, 1.0);

    const int labelHeight = QFontMetrics(NumberLineLabelFont(), &canvas).height();
    int shown = 0;
    for (int k = 0; k <= 10; ++k) {
        const int column = 10 + 10 * k * stepWidth;
        const int halfGap = 5 * stepWidth; // halfway to the next big tick
        const QRect ink = InkBox(canvas, QRect(column - halfGap, 71, 2 * halfGap, 29), IsDark);
        if (column + halfGap >= kSmallWidth) {
            break; // labels at the right edge are cut off by the canvas
        }
        ++shown;
        QVERIFY2(!ink.isEmpty(), qPrintable(QStringLiteral("label %1").arg(k)));
        QVERIFY(ink.top() >= 74);
        QVERIFY(ink.bottom() < 74 + labelHeight);
        QVERIFY2(qAbs(ink.center().x() - column) <= 2,
                 qPrintable(
                     QStringLiteral("label %1 at %2, tick at %3").arg(k).arg(ink.center().x()).arg(column)));
    }
    QVERIFY(shown >= 5);
}

void PainterTest::arrowStandsOverTheTarget_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("targetSteps");
    QTest::addColumn<int>("stepWidth");
    QTest::newRow("scale 1.0") << 1.0 << kSmallWidth << 37 << 6;
    QTest::newRow("scale 1.0, far right") << 1.0 << kSmallWidth << 51 << 8;
    QTest::newRow("scale 1.28") << 1.28 << kLargeWidth << 40 << 10;
}

void PainterTest::arrowStandsOverTheTarget() {
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(int, targetSteps);
    QFETCH(int, stepWidth);
    NumberLinePicture line;
    SetNumberLine(line, 0, 0, targetSteps, stepWidth);
    const int column = targetSteps * stepWidth + 10;
    const int top = ArrowTop(scale); // the core places the arrow, the painter draws it there

    QImage withArrow = BlankCanvas(width, kSmallCanvas.height(), Silver.rgb());
    DrawNumberLine(withArrow, line, true, scale);
    const QRect arrow = InkBox(withArrow, withArrow.rect(), IsYellow);
    QVERIFY(!arrow.isEmpty());
    QVERIFY2(qAbs(arrow.center().x() - column) <= 1,
             qPrintable(QStringLiteral("arrow at %1, target at %2").arg(arrow.center().x()).arg(column)));
    // The glyph's own ink, written with its cell top at 0, fixes where its ink must start.
    QImage reference = BlankCanvas(40, 40, Silver.rgb());
    {
        QPainter painter(&reference);
        painter.setFont(ArrowFont());
        painter.setPen(QColor(NumberLineArrowYellow));
        painter.drawText(10, painter.fontMetrics().ascent(), QString(QChar(ArrowGlyph)));
    }
    const QRect glyph = InkBox(reference, reference.rect(), IsYellow);
    // The dark outline covers the yellow's edge pixels: the yellow ink lies within a pixel of the glyph's.
    QVERIFY2(
        qAbs(arrow.top() - (top + glyph.top())) <= 1,
        qPrintable(QStringLiteral("arrow top %1, glyph top %2").arg(arrow.top()).arg(top + glyph.top())));
    QVERIFY(qAbs(arrow.height() - glyph.height()) <= 2);
    QVERIFY(arrow.bottom() < 70); // above the axis
    // The axis itself is still drawn under the arrow.
    QVERIFY(IsDark(withArrow.pixel(column, 70)));

    // Kind 602 draws the line without the arrow.
    QImage without = BlankCanvas(width, kSmallCanvas.height(), Silver.rgb());
    DrawNumberLine(without, line, false, scale);
    QVERIFY(InkBox(without, without.rect(), IsYellow).isEmpty());

    // DrawArrow alone (after a wrong click) puts the same arrow on the drawn line.
    DrawArrow(without, column, scale);
    QCOMPARE(InkBox(without, without.rect(), IsYellow), arrow);
}

void PainterTest::newTaskWipesTheOldArrow_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("targetSteps");
    QTest::addColumn<int>("stepWidth");
    // The farthest targets the generator makes: 68 × 6 = 408 and 81 × 5 = 405.
    QTest::newRow("scale 1.0") << 1.0 << kSmallWidth << 68 << 6;
    QTest::newRow("scale 1.28") << 1.28 << kLargeWidth << 81 << 5;
}

void PainterTest::newTaskWipesTheOldArrow() {
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(int, targetSteps);
    QFETCH(int, stepWidth);
    QImage canvas = BlankCanvas(width, kSmallCanvas.height(), Silver.rgb());
    NumberLinePicture old;
    SetNumberLine(old, 0, 0, targetSteps, stepWidth);
    DrawNumberLine(canvas, old, true, scale);
    QVERIFY(!InkBox(canvas, canvas.rect(), IsYellow).isEmpty());

    // The next task of kind 602: the band is cleared and the line drawn without an arrow.
    NumberLinePicture next;
    SetNumberLine(next, 0, -1, 12, 4);
    ClearArrowBand(canvas);
    DrawNumberLine(canvas, next, false, scale);
    QVERIFY(InkBox(canvas, canvas.rect(), IsYellow).isEmpty());
}

void PainterTest::redrawWipesTheArrowOfAMiss_data() {
    newTaskWipesTheOldArrow_data();
}

// Kind 602: the arrow drawn after a miss is gone, every row of it, once the same line is
// drawn again (the repaint after the correction closes).
void PainterTest::redrawWipesTheArrowOfAMiss() {
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(int, targetSteps);
    QFETCH(int, stepWidth);
    QImage canvas = BlankCanvas(width, kSmallCanvas.height(), Silver.rgb());
    NumberLinePicture line;
    SetNumberLine(line, 0, -1, targetSteps, stepWidth);
    DrawNumberLine(canvas, line, false, scale);
    DrawArrow(canvas, TargetColumn(line), scale);
    QVERIFY(!InkBox(canvas, canvas.rect(), IsYellow).isEmpty());

    DrawNumberLine(canvas, line, false, scale);
    const QRect left = InkBox(canvas, canvas.rect(), IsYellow);
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("yellow rows %1 … %2 left").arg(left.top()).arg(left.bottom())));
}

void PainterTest::fractionBarAndNumbers_data() {
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("denominatorText");
    QTest::newRow("tenths") << 0 << 3 << 10 << QStringLiteral("10");
    QTest::newRow("whole and thousandths") << 3 << 45 << 1000 << QStringLiteral("1 000");
    QTest::newRow("ten-thousandths") << 0 << 100 << 10000 << QStringLiteral("10 000");
}

void PainterTest::fractionBarAndNumbers() {
    QFETCH(int, whole);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(QString, denominatorText);
    QImage canvas = BlankCanvas(kLargeWidth, kLargeCanvas.height(), Silver.rgb());
    const QFont base = FractionBaseFont();
    const FractionLayout fraction =
        MeasureFraction(FractionPicture{whole, numerator, denominator}, base, canvas);

    QFont bigger = base;
    bigger.setPointSize(base.pointSize() + 3);
    QCOMPARE(fraction.DenominatorWidth, QFontMetrics(bigger, &canvas).horizontalAdvance(denominatorText));

    const int end = DrawFractionTask(canvas, base, fraction);
    const int bar = qMax(fraction.NumeratorWidth, fraction.DenominatorWidth);
    const int left = whole != 0 ? 170 + fraction.WholeWidth + 2 : 170;

    // The bar: row 150 from the left edge to the left edge + bar.
    QVERIFY(IsDark(canvas.pixel(left, 150)));
    QVERIFY(IsDark(canvas.pixel(left + bar, 150)));
    QVERIFY(InkBox(canvas, QRect(left, 150, bar + 1, 1), [](QRgb p) { return !IsDark(p); }).isEmpty());
    QVERIFY(!IsDark(canvas.pixel(left + bar + 1, 150)));

    // Numerator over the bar, denominator under it, both centred on it.
    const int middle = left + bar / 2;
    const QRect over = InkBox(canvas, QRect(left, 100, bar + 1, 50), IsDark);
    const QRect under = InkBox(canvas, QRect(left, 151, bar + 1, 50), IsDark);
    QVERIFY(!over.isEmpty());
    QVERIFY(!under.isEmpty());
    QVERIFY2(qAbs(over.center().x() - middle) <= 2, qPrintable(QString::number(over.center().x())));
    QVERIFY2(qAbs(under.center().x() - middle) <= 2, qPrintable(QString::number(under.center().x())));
    QVERIFY(over.bottom() < 150);
    QVERIFY(under.top() > 150);

    // The whole part left of the fraction, centred on the bar's height.
    const QRect wholeInk = InkBox(canvas, QRect(165, 100, left - 165, 100), IsDark);
    if (whole != 0) {
        QVERIFY(!wholeInk.isEmpty());
        QVERIFY2(qAbs(wholeInk.center().y() - 150) <= 3, qPrintable(QString::number(wholeInk.center().y())));
    } else {
        QVERIFY(wholeInk.isEmpty());
    }

    // " =" starts 10 pixels after the bar's end, top 142; the box goes where it ends.
    const QRect equals = InkBox(canvas, QRect(left + bar + 1, 100, 100, 100), IsDark);
    QVERIFY(!equals.isEmpty());
    QVERIFY(equals.left() > left + bar + 10);
    QVERIFY(equals.right() < end);
    QVERIFY(equals.top() >= 142);
    const QFontMetrics metrics(base, &canvas);
    QCOMPARE(end, left + bar + 10 + metrics.horizontalAdvance(QStringLiteral(" =")));
}

void PainterTest::newFractionWipesTheOldOne() {
    const QFont base = FractionBaseFont();
    QImage fresh = BlankCanvas(kLargeWidth, kLargeCanvas.height(), Silver.rgb());
    QImage reused = fresh.copy();
    const FractionLayout wide = MeasureFraction(FractionPicture{9, 100, 10000}, base, reused);
    const FractionLayout narrow = MeasureFraction(FractionPicture{0, 3, 10}, base, reused);

    DrawFractionTask(reused, base, wide);
    DrawFractionTask(reused, base, narrow);
    DrawFractionTask(fresh, base, narrow);
    QVERIFY(reused == fresh);

    // And a wide one drawn over a narrow one shows only the wide one.
    QImage wideFresh = BlankCanvas(kLargeWidth, kLargeCanvas.height(), Silver.rgb());
    DrawFractionTask(wideFresh, base, wide);
    DrawFractionTask(reused, base, wide);
    QVERIFY(reused == wideFresh);
}

void PainterTest::roundingLabelShowsTheSignWithinItsWidth() {
    // The window makes the label as wide as the number + 20; the blanks and "≈" must fit there.
    const QFontMetrics metrics(SymbolSubstituteFont(14));
    for (const char* number : {"0,123 4", "8,765 41", "10,0"}) {
        const QString text = QString::fromUtf8(number);
        const QString label = QString::fromStdString(RoundingNumberLabel(number));
        QVERIFY2(metrics.horizontalAdvance(label.trimmed()) <= metrics.horizontalAdvance(text) + 20, number);
    }
}

// The painters draw relative to the painter's origin, so a worksheet can place the picture anywhere.
void PainterTest::picturesFollowThePaintersOrigin() {
    NumberLinePicture line;
    SetNumberLine(line, 0, -1, 37, 6);
    const QFont base = FractionBaseFont();
    const auto draw = [&](QPainter& painter, const QImage& device) {
        PaintNumberLine(painter, line, true, 1.0);
        PaintFractionTask(painter, base, MeasureFraction(FractionPicture{3, 45, 1000}, base, device));
    };
    QImage atOrigin = BlankCanvas(kSmallWidth, kSmallCanvas.height(), qRgb(255, 255, 255));
    {
        QPainter painter(&atOrigin);
        draw(painter, atOrigin);
    }
    const QPoint origin(30, 20);
    QImage moved =
        BlankCanvas(kSmallWidth + origin.x(), kSmallCanvas.height() + origin.y(), qRgb(255, 255, 255));
    {
        QPainter painter(&moved);
        painter.translate(origin);
        draw(painter, moved);
    }
    QVERIFY(!InkBox(atOrigin, atOrigin.rect(), IsYellow).isEmpty());
    // Left of and above the origin nothing is drawn; what is drawn is the same picture.
    QVERIFY(InkBox(moved, QRect(0, 0, moved.width(), origin.y()), [](QRgb p) {
                return p != qRgb(255, 255, 255);
            }).isEmpty());
    QVERIFY(InkBox(moved, QRect(0, 0, origin.x(), moved.height()), [](QRgb p) {
                return p != qRgb(255, 255, 255);
            }).isEmpty());
    const QRect drawn(5, 0, kSmallWidth - 5, kSmallCanvas.height());
    QCOMPARE(moved.copy(drawn.translated(origin)).convertToFormat(QImage::Format_RGB32),
             atOrigin.copy(drawn).convertToFormat(QImage::Format_RGB32));
}

// The strip draws only the bars and counts that are new since its last call: after a run of answers,
// and after a repaint, it shows what a strip drawn whole at once shows.
void PainterTest::balanceBarsAddedOneByOneAsDrawnWhole_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("repaint"); // the scale drawn again at the end, as for an uncovered window
    QTest::newRow("designed step") << int(ScaleStep(1.0)) << false;
    QTest::newRow("larger window") << int(ScaleStep(1.28)) << false;
    QTest::newRow("bars that overlap") << 5 << false;
    QTest::newRow("repaint") << int(ScaleStep(1.0)) << true;
}

void PainterTest::balanceBarsAddedOneByOneAsDrawnWhole() {
    QFETCH(int, step);
    QFETCH(bool, repaint);
    const QSize size(573, 56);
    BalanceStrip added;
    added.resize(size);
    added.DrawScale(step);
    int right = 0;
    int wrong = 0;
    for (int answer = 1; answer <= 40; ++answer) {
        (answer % 3 == 0 ? wrong : right) += 1;
        added.DrawBars(step, right, wrong);
    }
    if (repaint) { // the window uncovered: the scale anew, then the same counts
        added.DrawScale(step);
        added.DrawBars(step, right, wrong);
    }
    BalanceStrip whole;
    whole.resize(size);
    whole.DrawScale(step);
    whole.DrawBars(step, right, wrong);
    QCOMPARE(added.Image(), whole.Image());
}

QTEST_MAIN(PainterTest)
#include "painters_test.moc"
