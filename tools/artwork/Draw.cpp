/*
 * Turns simple shape calls into QPainter operations. Filled shapes build a path and end in Fill,
 * while strokes along a list of points go through StrokePath. Both set the brush and pen and leave
 * them set, so a helper must choose its own and not rely on what was active before. The painter's
 * current transform applies to all of them, which is how a Turn tilts a group of shapes.
 */
#include "Draw.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace artwork {

QImage NewCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(C(Silver));
    return image;
}

QPainterPath Smooth(const Points& pts, bool closed) {
    QPainterPath path;
    const auto n = static_cast<int>(pts.size());
    if (n < 2)
        return path;
    // Supplies neighbours beyond the ends. A closed curve wraps round, so at(-1) is the last
    // point; adding n is needed because % keeps the minus sign. An open curve repeats its end
    // point.
    auto at = [&](int i) {
        if (closed)
            return pts[static_cast<size_t>((i % n + n) % n)];
        return pts[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    path.moveTo(pts[0]);
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The tangent at an inner point is parallel to the line between its neighbours, so
        // adjoining pieces meet without a corner.
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

void Fill(QPainter& p, const QPainterPath& path, Ink fill, double pen, Ink line) {
    p.setBrush(C(fill));
    if (pen > 0)
        p.setPen(QPen(C(line), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

void Ellipse(QPainter& p, Pt c, double rx, double ry, Ink fill, double angleDeg, double pen) {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angleDeg);
    Fill(p, t.map(path), fill, pen);
}

void Circle(QPainter& p, Pt c, double r, Ink fill, double pen) {
    Ellipse(p, c, r, r, fill, 0, pen);
}

void Poly(QPainter& p, const Points& points, Ink fill, double pen) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    Fill(p, path, fill, pen);
}

void Blob(QPainter& p, const Points& points, Ink fill, double pen) {
    Fill(p, Smooth(points), fill, pen);
}

void RoundRect(QPainter& p, QRectF rect, double radius, Ink fill, double pen) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    Fill(p, path, fill, pen);
}

namespace {

void StrokePath(QPainter& p, const Points& points, double width, Ink ink, bool smooth) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(C(ink), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // One point gives a dot as wide as the pen; Smooth would return an empty path for it.
    if (points.size() == 1) {
        p.drawPoint(points[0]);
        return;
    }
    if (smooth) {
        p.drawPath(Smooth(points, false));
        return;
    }
    p.drawPolyline(QPolygonF(QList<QPointF>(points.begin(), points.end())));
}

} // namespace

// The wider black stroke goes first and shows as an edge of `pen` on both sides: width 8 with pen
// 1.6 puts 11.2 under 8.
void Limb(QPainter& p, const Points& points, double width, Ink fill, double pen) {
    StrokePath(p, points, width + 2 * pen, Black, true);
    StrokePath(p, points, width, fill, true);
}

void Line(QPainter& p, const Points& points, double width, Ink ink) {
    StrokePath(p, points, width, ink, false);
}

void Curve(QPainter& p, const Points& points, double width, Ink ink) {
    StrokePath(p, points, width, ink, true);
}

void Arc(QPainter& p, QRectF box, double startDeg, double spanDeg, double width, Ink ink) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(C(ink), width, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(box, static_cast<int>(startDeg * 16), static_cast<int>(spanDeg * 16));
}

// `look` is a direction of length 0 to 1. At 1 the pupil just touches the rim of the white, as
// 0.45r + 0.55r = r; a longer one would push it outside.
void Eye(QPainter& p, Pt c, double r, Pt look) {
    Circle(p, c, r, White, 1.2);
    Circle(p, c + look * r * 0.45, r * 0.55, Black, 0);
    if (r >= 3)
        Circle(p, c + look * r * 0.45 + Pt(-r * 0.2, -r * 0.2), r * 0.18, White, 0);
}

void ClosedEye(QPainter& p, Pt c, double w, bool happy) {
    const QRectF box(c.x() - w / 2, c.y() - w / 3, w, w * 2 / 3);
    Arc(p, box, happy ? 20 : 200, 140, 1.6);
}

void Smile(QPainter& p, Pt c, double w, double h, double width) {
    Arc(p, QRectF(c.x() - w / 2, c.y() - h, w, 2 * h), 200, 140, width);
}

void OpenMouth(QPainter& p, Pt c, double w, double h) {
    QPainterPath path;
    path.moveTo(c.x() - w / 2, c.y());
    path.cubicTo(c.x() - w / 3, c.y() + h * 1.3, c.x() + w / 3, c.y() + h * 1.3, c.x() + w / 2, c.y());
    path.closeSubpath();
    Fill(p, path, DarkBrown, 1.2);
    // a tongue in the lower half
    QPainterPath tongue;
    // The mouth's curve is 0.75 * 1.3h, about 0.98h deep, and the tongue reaches 0.95h, just
    // inside it.
    tongue.addEllipse(QPointF(c.x(), c.y() + h * 0.7), w * 0.22, h * 0.25);
    Fill(p, tongue.intersected(path), Red, 0);
}

void Sparkle(QPainter& p, Pt c, double r, Ink fill) {
    Points pts;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 - M_PI / 2;
        const double rr = (i % 2 == 0) ? r : r * 0.35;
        pts.emplace_back(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    }
    Poly(p, pts, fill, 1.0);
}

void Puff(QPainter& p, Pt c, double r, Ink fill) {
    auto ellipse = [](Pt centre, double rx, double ry) {
        QPainterPath path;
        path.addEllipse(centre, rx, ry);
        return path;
    };
    // The ellipses are united into one path so that the outline runs round the cloud and not
    // through it.
    const QPainterPath cloud = ellipse(c + Pt(-r * 0.55, r * 0.15), r * 0.55, r * 0.45)
                                   .united(ellipse(c + Pt(r * 0.55, r * 0.15), r * 0.5, r * 0.42))
                                   .united(ellipse(c + Pt(0, -r * 0.2), r * 0.6, r * 0.55))
                                   .united(ellipse(c + Pt(0, r * 0.3), r * 0.7, r * 0.35));
    Fill(p, cloud, fill, 1.2);
}

void Note(QPainter& p, Pt head, double s, Ink fill) {
    Ellipse(p, head, s * 0.42, s * 0.3, fill, -20, 1.2);
    Line(p, {head + Pt(s * 0.36, -s * 0.1), head + Pt(s * 0.36, -s * 1.3)}, 1.6, Black);
    Line(p, {head + Pt(s * 0.36, -s * 1.3), head + Pt(s * 0.85, -s * 0.9)}, 1.8, Black);
}

void MotionLines(QPainter& p, Pt start, double length, int count, double gap, double angleDeg) {
    const double a = angleDeg * M_PI / 180;
    const Pt dir(std::cos(a), std::sin(a));
    const Pt normal(-dir.y(), dir.x());
    for (int i = 0; i < count; ++i) {
        // Centres the lines on `start`: with 3 lines the factors are -1, 0 and 1.
        const Pt s = start + normal * (i - (count - 1) / 2.0) * gap;
        const double len = length * (i % 2 == 0 ? 1.0 : 0.7);
        Line(p, {s, s + dir * len}, 1.6, Black);
    }
}

void Label(QPainter& p, QRectF box, const QString& text, int pixelSize, Ink ink, bool bold) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(C(ink));
    p.drawText(box, Qt::AlignCenter, text);
}

// Moves c to the origin, turns, and moves it back, so c itself stays put. The object needs a name:
// an unnamed Turn would end, and undo itself, before the next statement.
Turn::Turn(QPainter& p, Pt c, double angleDeg) : p_(p) {
    p_.save();
    p_.translate(c);
    p_.rotate(angleDeg);
    p_.translate(-c);
}

// restore() undoes the latest save(), so Turns must end in reverse order of creation, as nested
// scopes ensure.
Turn::~Turn() {
    p_.restore();
}

} // namespace artwork
