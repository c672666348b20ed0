#pragma once
// Drawing helpers for the reward pictures: outlined shapes in palette colours.
// Every shape gets a dark outline, which keeps it readable after quantising.

#include "Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <initializer_list>
#include <vector>

namespace artwork {

using Pt = QPointF;
using Points = std::vector<QPointF>;

inline constexpr double Outline = 1.6;

// A silver RGB32 canvas of the given size.
QImage NewCanvas(int width, int height);

// A closed (or open) smooth curve through the points (Catmull-Rom turned into Béziers).
QPainterPath Smooth(const Points& points, bool closed = true);

void Fill(QPainter& p, const QPainterPath& path, Ink fill, double pen = Outline, Ink line = Black);
void Ellipse(QPainter& p, Pt centre, double rx, double ry, Ink fill, double angleDeg = 0,
             double pen = Outline);
void Circle(QPainter& p, Pt centre, double r, Ink fill, double pen = Outline);
void Poly(QPainter& p, const Points& points, Ink fill, double pen = Outline);
void Blob(QPainter& p, const Points& points, Ink fill, double pen = Outline);
void RoundRect(QPainter& p, QRectF rect, double radius, Ink fill, double pen = Outline);

// A thick stroke along the points with an outline around it (arms, legs, tails).
void Limb(QPainter& p, const Points& points, double width, Ink fill, double pen = Outline);
// A plain stroke without outline: straight segments, or a smooth curve through the points.
void Line(QPainter& p, const Points& points, double width, Ink ink);
void Curve(QPainter& p, const Points& points, double width, Ink ink);
// An arc of the ellipse in `box`, angles in degrees as QPainter counts them.
void Arc(QPainter& p, QRectF box, double startDeg, double spanDeg, double width, Ink ink = Black);

// Face parts.
void Eye(QPainter& p, Pt centre, double r, Pt look = {0, 0});
void ClosedEye(QPainter& p, Pt centre, double w, bool happy = true);
void Smile(QPainter& p, Pt centre, double w, double h, double width = 1.6);
void OpenMouth(QPainter& p, Pt centre, double w, double h);

// Decorations.
void Sparkle(QPainter& p, Pt centre, double r, Ink fill = Yellow);
void Puff(QPainter& p, Pt centre, double r, Ink fill = White);
void Note(QPainter& p, Pt head, double size, Ink fill);
void MotionLines(QPainter& p, Pt start, double length, int count, double gap, double angleDeg = 180);
void Label(QPainter& p, QRectF box, const QString& text, int pixelSize, Ink ink, bool bold = true);

// Rotates the painter about `centre` for the lifetime of the object.
class Turn {
public:
    Turn(QPainter& p, Pt centre, double angleDeg);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    QPainter& p_;
};

} // namespace artwork
