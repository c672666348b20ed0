// The title picture: the name, decimal numbers, a number line and the mascot.

#include "Mascot.h"
#include "Subjects.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace artwork {

namespace {

// A colour, unlike the Ink enum in Palette.h. The title goes to the JPEG encoder without passing
// through Quantise(), so its colours need not be in the palette.
const QColor Ink(20, 24, 60);

// The size is in pixels and fractions are cut off, so the layout does not depend on a screen
// resolution. Where the family is not installed, Qt picks a substitute, so callers measure widths
// instead of assuming them.
QFont Font(double pixelSize, bool bold = true) {
    QFont font("Comic Neue");
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(bold);
    return font;
}

// Text with a dark outline, so it stands on any background.
void OutlinedText(QPainter& p, QPointF baseline, const QString& text, const QFont& font, QColor fill,
                  double outline) {
    // The stroke is centred on the letter edge and its inner half is then covered by the fill, so
    // an outline of 4 shows as about 2 around the letter. The painter keeps the last pen and brush
    // afterwards; callers must set their own.
    QPainterPath path;
    path.addText(baseline, font, text);
    p.setPen(QPen(Ink, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// `s` scales every offset. The two side puffs and the rounded bar all end 18 * s below `c`, which
// gives the cloud its flat base.
void Cloud(QPainter& p, QPointF c, double s) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c + QPointF(-22 * s, 4 * s), 20 * s, 14 * s);
    p.drawEllipse(c + QPointF(0, -6 * s), 24 * s, 20 * s);
    p.drawEllipse(c + QPointF(24 * s, 4 * s), 20 * s, 14 * s);
    p.drawRoundedRect(QRectF(c.x() - 38 * s, c.y(), 76 * s, 18 * s), 9 * s, 9 * s);
}

void Sun(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(255, 190, 20), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart; the extra 0.2 radians turn the ring by about 11 degrees,
        // so no ray is exactly upright or level.
        const double a = i * M_PI / 6 + 0.2;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r + 8),
                   c + QPointF(std::cos(a), std::sin(a)) * (r + 20));
    }
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(255, 245, 150));
    g.setColorAt(1, QColor(255, 190, 20));
    p.setPen(QPen(QColor(220, 140, 0), 3));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. 20 to 160
    // degrees is the upper part of the oval, a closed laughing eye; 200 to 340 is the lower part,
    // the smile. The face has fixed offsets and does not scale with `r`.
    p.drawArc(QRectF(c.x() - 13, c.y() - 12, 10, 10), 20 * 16, 140 * 16);
    p.drawArc(QRectF(c.x() + 3, c.y() - 12, 10, 10), 20 * 16, 140 * 16);
    p.drawArc(QRectF(c.x() - 13, c.y() - 6, 26, 20), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 120, 180));
    p.drawEllipse(c + QPointF(-17, 5), 5, 3.5);
    p.drawEllipse(c + QPointF(17, 5), 5, 3.5);
}

void Balloon(QPainter& p, QPointF c, QColor colour, const QString& number, QPointF knot) {
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    // The string starts at 30, just inside the balloon's lower edge at 31, and is drawn first, so
    // the balloon covers its upper end. `knot` is the far end, where the string is tied.
    QPainterPath string(c + QPointF(0, 30));
    string.cubicTo(c + QPointF(-8, 50), knot + QPointF(10, -20), knot);
    p.setBrush(Qt::NoBrush);
    p.drawPath(string);
    QRadialGradient g(c - QPointF(9, 12), 40);
    g.setColorAt(0, colour.lighter(160));
    g.setColorAt(1, colour);
    p.setPen(QPen(Ink, 2.5));
    p.setBrush(g);
    p.drawEllipse(c, 27, 31);
    QPainterPath knotShape;
    knotShape.moveTo(c + QPointF(-4, 34));
    knotShape.lineTo(c + QPointF(4, 34));
    knotShape.lineTo(c + QPointF(0, 29));
    knotShape.closeSubpath();
    p.setBrush(colour);
    p.drawPath(knotShape);
    // Four characters need the smaller size to fit the 54 pixel wide balloon: "2,75" gets 19,
    // "0,5" gets 23.
    const QFont font = Font(number.size() > 3 ? 19 : 23);
    const double w = QFontMetricsF(font).horizontalAdvance(number);
    OutlinedText(p, c + QPointF(-w / 2, 8), number, font, Qt::white, 4);
}

// Tenths from 0 to 2 along the bottom; the mascot has just jumped from 0,7 to 1,3.
void NumberLine(QPainter& p) {
    // One unit is 250 pixels, so a tenth is 25. 0 lies at 44, 1 at 294 and 2 at 544, which leaves
    // room for the arrow head in the 599 pixel wide picture.
    const double x0 = 44, unit = 250, y = 290;
    auto xAt = [&](double v) { return x0 + v * unit; };
    p.setPen(QPen(Ink, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0 - 18, y), QPointF(xAt(2) + 18, y));
    QPainterPath arrow;
    arrow.moveTo(xAt(2) + 30, y);
    arrow.lineTo(xAt(2) + 16, y - 8);
    arrow.lineTo(xAt(2) + 16, y + 8);
    arrow.closeSubpath();
    p.setBrush(Ink);
    p.drawPath(arrow);
    const QFont font = Font(20);
    // Counts whole tenths, so the tests for long ticks are exact. Wholes get the longest tick,
    // halves a middle one, and both get a label: i = 15 gives 15 / 10 = 1 and so "1,5".
    for (int i = 0; i <= 20; ++i) {
        const double x = xAt(i / 10.0);
        const double h = i % 10 == 0 ? 13 : (i % 5 == 0 ? 10 : 6);
        p.setPen(QPen(Ink, i % 5 == 0 ? 3 : 2));
        p.drawLine(QPointF(x, y - h), QPointF(x, y + h));
        if (i % 5 == 0) {
            const QString label = i % 10 == 0 ? QString::number(i / 10) : QString("%1,5").arg(i / 10);
            const double w = QFontMetricsF(font).horizontalAdvance(label);
            OutlinedText(p, QPointF(x - w / 2, y + 34), label, font, Qt::white, 4);
        }
    }
    // The jump: an arc over the line with its step written on it.
    const double a = xAt(0.7), b = xAt(1.3);
    p.setPen(QPen(QColor(230, 40, 40), 4, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath jump(QPointF(a, y - 10));
    // The control points lie 70 above the line, but the curve itself peaks at about 55, which
    // leaves the space at 64 for the "+0,6" label.
    jump.cubicTo(QPointF(a + 20, y - 70), QPointF(b - 20, y - 70), QPointF(b - 4, y - 14));
    p.drawPath(jump);
    QPainterPath head;
    head.moveTo(b - 2, y - 9);
    head.lineTo(b - 14, y - 22);
    head.lineTo(b + 2, y - 24);
    head.closeSubpath();
    // Without a pen, as the dashed one would fray the small arrow head.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawPath(head);
    const QFont small = Font(22);
    OutlinedText(p, QPointF((a + b) / 2 - 24, y - 64), "+0,6", small, QColor(255, 90, 70), 4);
    // Start and landing points come after the ticks and the arc, so their dots lie on top. Their
    // labels share the baseline of the others; the nearest neighbour, 0,5 or 1,5, is two tenths or
    // 50 pixels away.
    for (const double v : {0.7, 1.3}) {
        p.setPen(QPen(Ink, 2.5));
        p.setBrush(v < 1 ? QColor(255, 214, 64) : QColor(120, 220, 90));
        p.drawEllipse(QPointF(xAt(v), y), 7, 7);
        const QString label = v < 1 ? "0,7" : "1,3";
        const double w = QFontMetricsF(font).horizontalAdvance(label);
        OutlinedText(p, QPointF(xAt(v) - w / 2, y + 34), label, font,
                     v < 1 ? QColor(255, 214, 64) : QColor(120, 220, 90), 4);
    }
}

void Title(QPainter& p) {
    const QString name = "Kommaflink";
    const QFont font = Font(92);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(name);
    // Centred and then moved 30 to the left, which leaves more space on the side where the sun
    // stands.
    double x = (599 - width) / 2 - 30;
    const QColor colours[] = {QColor(230, 40, 40), QColor(250, 140, 30), QColor(255, 205, 30),
                              QColor(70, 180, 60), QColor(40, 150, 230), QColor(110, 80, 220),
                              QColor(230, 60, 160)};
    for (int i = 0; i < name.size(); ++i) {
        const QString letter = name.mid(i, 1);
        const double advance = metrics.horizontalAdvance(letter);
        const double lift = 8 * std::sin(i * 0.9);
        p.save();
        // The origin moves to the middle of the letter's baseline, so each letter tilts about its
        // own foot. y grows downwards, so a positive `lift` lowers the letter: i = 2 gives 8 *
        // sin(1.8), about 7.8 pixels down.
        p.translate(x + advance / 2, 96 + lift);
        p.rotate(5 * std::sin(i * 1.3));
        // A soft shadow, the outlined letter, and a shine on top.
        QPainterPath path;
        path.addText(QPointF(-advance / 2, 0), font, letter);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 60, 60));
        p.drawPath(path.translated(4, 5));
        p.setPen(QPen(Ink, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // Given in the letter's own coordinates, from 70 above the baseline down to it, so the
        // shine moves and tilts with the letter.
        QLinearGradient g(0, -70, 0, 0);
        // Seven colours for ten letters: the last three start again with red, orange and yellow.
        g.setColorAt(0, colours[i % 7].lighter(140));
        g.setColorAt(1, colours[i % 7]);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
        p.restore();
        // `x` must grow outside the save and restore pair, by the untilted advance, or the tilt
        // would change the spacing.
        x += advance;
    }
}

} // namespace

// Painted from back to front: sky, clouds, sun, meadow, then lettering, balloons, number line and
// mascot. Positions are fixed for 599 x 376 pixels, so another size means moving everything.
QImage DrawTitle() {
    QImage image(599, 376, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, 376);
    sky.setColorAt(0, QColor(110, 190, 255));
    sky.setColorAt(0.7, QColor(205, 236, 255));
    sky.setColorAt(1, QColor(225, 245, 255));
    // A new QImage holds undefined pixels; this fill covers them all before anything else is
    // drawn.
    p.fillRect(image.rect(), sky);
    Cloud(p, {80, 40}, 0.9);
    Cloud(p, {300, 170}, 0.7);
    Cloud(p, {360, 20}, 0.6);
    Sun(p, {548, 44}, 28);
    // A meadow behind the number line.
    QPainterPath hill(QPointF(0, 246));
    hill.cubicTo(QPointF(150, 216), QPointF(330, 256), QPointF(599, 226));
    hill.lineTo(599, 376);
    hill.lineTo(0, 376);
    hill.closeSubpath();
    QLinearGradient grass(0, 240, 0, 376);
    grass.setColorAt(0, QColor(140, 215, 90));
    grass.setColorAt(1, QColor(70, 160, 60));
    p.setPen(QPen(QColor(60, 130, 50), 3));
    p.setBrush(grass);
    p.drawPath(hill);

    Title(p);
    p.setFont(Font(24));
    OutlinedText(p, {150, 146}, "Rechnen mit Kommazahlen", Font(26), QColor(255, 255, 255), 5);

    // The three strings end side by side at x = 120, 122 and 124, within the post drawn afterwards
    // from 116 to 126, which hides their ends.
    Balloon(p, {58, 184}, QColor(230, 40, 40), "0,5", {120, 238});
    Balloon(p, {118, 166}, QColor(250, 170, 30), "2,75", {122, 238});
    Balloon(p, {176, 188}, QColor(110, 80, 220), "3,1", {124, 238});
    // The balloons are tied to a little post in the meadow.
    p.setPen(QPen(Ink, 2));
    p.setBrush(QColor(160, 100, 50));
    p.drawRoundedRect(QRectF(116, 234, 10, 24), 2, 2);

    NumberLine(p);
    // Mascot, just landed on 1,3, with its speech bubble.
    DrawMascot(p, {428, 222}, 28);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(438, 150, 150, 44), 16, 16);
    QPainterPath tail;
    tail.moveTo(470, 190);
    tail.lineTo(462, 206);
    tail.lineTo(486, 192);
    tail.closeSubpath();
    p.setPen(QPen(Ink, 3));
    p.setBrush(Qt::white);
    // United into one path, so the outline runs round bubble and tail without a line where they
    // meet. The tail has to overlap the bubble for this: its root at 190 and 192 lies above the
    // bubble's lower edge at 194.
    p.drawPath(bubble.united(tail));
    p.setPen(Ink);
    p.setFont(Font(22));
    p.drawText(QRectF(438, 150, 150, 44), Qt::AlignCenter, "0,7 + 0,6 = 1,3");
    return image;
}

} // namespace artwork
