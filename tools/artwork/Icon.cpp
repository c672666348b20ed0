// The window icon and the mascot it shares with the title picture.

#include "Draw.h"
#include "Mascot.h"
#include "Subjects.h"

#include <QLinearGradient>

#include <cmath>

namespace artwork {

// Joins the dot and the tail into a single outline, so that a stroke follows the outer edge with
// no line where they overlap. Everything scales with `r`; the tail's tip lies 2.05 r below the
// centre `c`.
QPainterPath CommaShape(QPointF c, double r) {
    QPainterPath dot;
    dot.addEllipse(c, r, r);
    QPainterPath tail;
    // The tail starts and ends inside the circle, at about 0.98 r and 0.9 r from the centre, so
    // its closing edge disappears in the union.
    tail.moveTo(c + QPointF(0.95 * r, 0.25 * r));
    tail.cubicTo(c + QPointF(1.0 * r, 1.25 * r), c + QPointF(0.35 * r, 1.85 * r),
                 c + QPointF(-0.6 * r, 2.05 * r));
    tail.cubicTo(c + QPointF(-0.1 * r, 1.6 * r), c + QPointF(0.15 * r, 1.3 * r),
                 c + QPointF(0.0 * r, 0.9 * r));
    tail.closeSubpath();
    return dot.united(tail).simplified();
}

// Paints from back to front: legs and rear arm, body, front arm, face. The body hides where the
// first limbs join it. The painter's pen and brush are left changed, while its transform comes
// back as it was.
void DrawMascot(QPainter& p, QPointF c, double r) {
    const double s = r / 10.0; // the limbs were laid out for r = 10
    // Turns layout units into painter coordinates: with r = 50, s is 5 and at(-4, 8) lands 20 left
    // of and 40 below `c`.
    auto at = [&](double x, double y) { return c + QPointF(x * s, y * s); };
    QPen outline(QColor(20, 24, 60), 1.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto limb = [&](std::initializer_list<QPointF> pts, QColor colour) {
        // `pts` must hold at least one point. The path is stroked twice, 3.2 wide in dark and then
        // 1.6 in colour, which leaves a dark rim of 0.8 on either side.
        QPainterPath path(*pts.begin());
        for (auto it = pts.begin() + 1; it != pts.end(); ++it)
            path.lineTo(*it);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 24, 60), 3.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(colour, 1.6 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    auto shoe = [&](QPointF at, double angle) {
        p.save();
        // `at` is a point here and hides the outer function. The shoe is built around the origin,
        // from -2.2 to 3.4, so it turns about that point and reaches further to the right before
        // rotation.
        p.translate(at);
        p.rotate(angle);
        p.setPen(outline);
        p.setBrush(QColor(230, 40, 40));
        p.drawRoundedRect(QRectF(-2.2 * s, -1.6 * s, 5.6 * s, 3.2 * s), 1.4 * s, 1.4 * s);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(-2.2 * s, 0.8 * s, 5.6 * s, 0.8 * s));
        p.restore();
    };
    const QColor skin(255, 214, 170);
    // Back leg kicked out behind, front leg reaching forward.
    limb({at(-4, 8), at(-11, 13), at(-17, 12)}, QColor(40, 90, 210));
    shoe(at(-18, 12), -30);
    limb({at(3, 8), at(9, 15), at(8, 22)}, QColor(40, 90, 210));
    shoe(at(9, 22), 0);
    limb({at(-8, 2), at(-15, 6), at(-19, 2)}, skin);
    // Body: the comma itself, deep blue with a shine.
    const QPainterPath body = CommaShape(c, r);
    // The end points go through `at`, so the shading moves and scales with the figure.
    QLinearGradient g(at(-10, -10), at(10, 20));
    g.setColorAt(0, QColor(70, 120, 255));
    g.setColorAt(1, QColor(20, 50, 170));
    p.setPen(outline);
    p.setBrush(g);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(at(-4.5, -5.5), 3.0 * s, 1.8 * s);
    limb({at(8, 1), at(14, -3), at(17, -9)}, skin);
    p.setPen(outline);
    p.setBrush(skin);
    p.drawEllipse(at(17, -9.5), 1.9 * s, 1.9 * s);
    // Face, looking ahead.
    for (const double x : {0.5, 5.5}) {
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawEllipse(at(x, -2.5), 2.4 * s, 2.9 * s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 24, 60));
        p.drawEllipse(at(x + 0.9, -2.0), 1.2 * s, 1.5 * s);
        p.setBrush(Qt::white);
        p.drawEllipse(at(x + 0.5, -2.6), 0.45 * s, 0.45 * s);
    }
    p.setPen(QPen(QColor(20, 24, 60), 1.1 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(180, 30, 50));
    QPainterPath mouth;
    mouth.moveTo(at(-0.5, 3.0));
    mouth.cubicTo(at(1.5, 7.5), at(6.5, 7.5), at(8.0, 2.5));
    mouth.closeSubpath();
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 170, 200));
    p.drawEllipse(at(-2.8, 2.0), 1.4 * s, 1.0 * s);
}

namespace {

// The icon's geometry in a 256-unit square, shared by the PNG and the SVG.
QPainterPath IconBackground() {
    QPainterPath path;
    // The stroke is centred on this edge: 14 wide it reaches from 1 to 255 and 8 wide from 4 to
    // 252, so neither is cut off by the 256 square.
    path.addRoundedRect(QRectF(8, 8, 240, 240), 52, 52);
    return path;
}

QPainterPath IconComma() {
    return CommaShape(QPointF(134, 104), 62);
}

// Writes path elements as SVG path data with two decimals. The single Z closes only the last
// subpath, so it suits paths made of one outline, such as the two above.
QString SvgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QString("M%1 %2 ").arg(e.x, 0, 'f', 2).arg(e.y, 0, 'f', 2);
            break;
        case QPainterPath::LineToElement:
            d += QString("L%1 %2 ").arg(e.x, 0, 'f', 2).arg(e.y, 0, 'f', 2);
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic as three elements: this one holds the first control point, and the
            // next two hold the second control point and the end. They are consumed here, hence
            // the extra step of 2.
            const auto c1 = path.elementAt(i + 1), c2 = path.elementAt(i + 2);
            d += QString("C%1 %2 %3 %4 %5 %6 ")
                     .arg(e.x, 0, 'f', 2)
                     .arg(e.y, 0, 'f', 2)
                     .arg(c1.x, 0, 'f', 2)
                     .arg(c1.y, 0, 'f', 2)
                     .arg(c2.x, 0, 'f', 2)
                     .arg(c2.y, 0, 'f', 2);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d.trimmed() + "Z";
}

} // namespace

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the corners outside the rounded square need
    // this.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    const double line = size <= 32 ? 14 : 8; // thicker outlines survive the small sizes
    QLinearGradient bg(0, 0, 0, 256);
    bg.setColorAt(0, QColor(255, 214, 64));
    bg.setColorAt(1, QColor(250, 140, 30));
    p.setPen(QPen(QColor(150, 70, 10), line));
    p.setBrush(bg);
    p.drawPath(IconBackground());
    // Detail drops with size: three lines from 48 up, two thicker ones from 32 to 47, none below.
    // 18 units at size 32 and 12 units at size 48 both come to 2.25 pixels.
    if (size >= 32) {
        // Speed lines behind the comma.
        p.setPen(QPen(Qt::white, size >= 48 ? 12 : 18, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30, 84), QPointF(62, 84));
        p.drawLine(QPointF(22, 122), QPointF(56, 122));
        if (size >= 48)
            p.drawLine(QPointF(34, 160), QPointF(62, 160));
    }
    QLinearGradient blue(70, 40, 190, 230);
    blue.setColorAt(0, QColor(70, 120, 255));
    blue.setColorAt(1, QColor(20, 50, 170));
    p.setPen(QPen(QColor(20, 24, 60), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(blue);
    p.drawPath(IconComma());
    // Eyes and a smile; the smallest size keeps one bright eye only.
    p.setPen(QPen(QColor(20, 24, 60), size <= 16 ? 0 : 6));
    p.setBrush(Qt::white);
    if (size <= 16) {
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(148, 90), 24, 28);
    } else {
        p.drawEllipse(QPointF(118, 86), 18, 22);
        p.drawEllipse(QPointF(158, 86), 18, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 24, 60));
        p.drawEllipse(QPointF(124, 90), 9, 11);
        p.drawEllipse(QPointF(164, 90), 9, 11);
        p.setPen(QPen(QColor(20, 24, 60), 9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock, so this
        // runs from 200 to 340 degrees through the bottom.
        p.drawArc(QRectF(110, 100, 56, 34), 200 * 16, 140 * 16);
    }
    return image;
}

// Repeats what DrawIcon paints at sizes of 48 and up. The two outlines are shared, but gradients,
// widths, lines and eyes are copied numbers that must be kept in step.
QString IconSvg() {
    QString svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    svg += "  <defs>\n";
    svg += "    <linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"256\" "
           "gradientUnits=\"userSpaceOnUse\">"
           "<stop offset=\"0\" stop-color=\"#ffd640\"/><stop offset=\"1\" "
           "stop-color=\"#fa8c1e\"/></linearGradient>\n";
    svg += "    <linearGradient id=\"blue\" x1=\"70\" y1=\"40\" x2=\"190\" y2=\"230\" "
           "gradientUnits=\"userSpaceOnUse\">"
           "<stop offset=\"0\" stop-color=\"#4678ff\"/><stop offset=\"1\" "
           "stop-color=\"#1432aa\"/></linearGradient>\n";
    svg += "  </defs>\n";
    svg += "  <path d=\"" + SvgPath(IconBackground()) +
           "\" fill=\"url(#bg)\" stroke=\"#96460a\" stroke-width=\"8\"/>\n";
    svg += "  <g stroke=\"#ffffff\" stroke-width=\"12\" stroke-linecap=\"round\">"
           "<line x1=\"30\" y1=\"84\" x2=\"62\" y2=\"84\"/><line x1=\"22\" y1=\"122\" x2=\"56\" y2=\"122\"/>"
           "<line x1=\"34\" y1=\"160\" x2=\"62\" y2=\"160\"/></g>\n";
    svg += "  <path d=\"" + SvgPath(IconComma()) +
           "\" fill=\"url(#blue)\" stroke=\"#14183c\" stroke-width=\"8\" stroke-linejoin=\"round\"/>\n";
    svg +=
        "  <g fill=\"#ffffff\" stroke=\"#14183c\" stroke-width=\"6\"><ellipse cx=\"118\" cy=\"86\" rx=\"18\" "
        "ry=\"22\"/><ellipse cx=\"158\" cy=\"86\" rx=\"18\" ry=\"22\"/></g>\n";
    svg += "  <g fill=\"#14183c\"><ellipse cx=\"124\" cy=\"90\" rx=\"9\" ry=\"11\"/><ellipse cx=\"164\" "
           "cy=\"90\" "
           "rx=\"9\" ry=\"11\"/></g>\n";
    // The smile: the arc of the ellipse in (110,100)-(166,134) from 200 to 340 degrees.
    const QPointF centre(138, 117);
    auto point = [&](double deg) {
        const double a = deg * M_PI / 180;
        // y is subtracted because angles grow counter-clockwise while y grows downwards. 200
        // degrees gives about (111.69, 122.81) and 340 degrees about (164.31, 122.81).
        return QPointF(centre.x() + 28 * std::cos(a), centre.y() - 17 * std::sin(a));
    };
    const QPointF a = point(200), b = point(340);
    // Both arc flags are 0: 140 degrees is the short way round, and sweep 0 runs counter-clockwise
    // on screen, through the bottom.
    svg +=
        QString("  <path d=\"M%1 %2 A28 17 0 0 0 %3 %4\" fill=\"none\" stroke=\"#14183c\" stroke-width=\"9\" "
                "stroke-linecap=\"round\"/>\n")
            .arg(a.x(), 0, 'f', 2)
            .arg(a.y(), 0, 'f', 2)
            .arg(b.x(), 0, 'f', 2)
            .arg(b.y(), 0, 'f', 2);
    svg += "</svg>\n";
    return svg;
}

} // namespace artwork
