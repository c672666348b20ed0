// Vehicles and things: plane, car, lamp, shuttle, boot, rocket, tomato, stone, egg.

#include "Draw.h"
#include "Subjects.h"

#include <cmath>

namespace artwork {

namespace {

// Drawn from the outside in: tyre, silver disc, spokes, hub. The hub comes last and hides the
// point where the spokes cross.
void Wheel(QPainter& p, Pt c, double r, double spinDeg) {
    Circle(p, c, r, DarkBrown, 1.6);
    Circle(p, c, r * 0.55, Silver, 1.2);
    for (int i = 0; i < 4; ++i) {
        // Each line is a full diameter, so four of them at 45-degree steps make eight spokes. The
        // pattern repeats every 45 degrees; a spin of 22.5 puts the spokes midway between their
        // old places, while 45 would look like no turn at all.
        const double a = (spinDeg + i * 45) * M_PI / 180;
        const Pt d(std::cos(a) * r * 0.5, std::sin(a) * r * 0.5);
        Line(p, {c - d, c + d}, 1.4, Gray);
    }
    Circle(p, c, r * 0.18, Black, 0);
}

// `base` is the middle of the wide end, and the flame grows towards larger y, which is downwards,
// before the turn is applied. Three layers of falling length are painted over each other, so red
// shows at the rim and yellow at the root.
void Flame(QPainter& p, Pt base, double width, double length, double angleDeg, bool flicker) {
    const Turn turn(p, base, angleDeg);
    const double w = width / 2;
    const double l1 = length, l2 = length * 0.65, l3 = length * 0.35;
    // Sideways sway, measured against half the width. For width 20, w is 10 and wob is 3.5 with
    // flicker or -2 without; the red tip moves by half of that, 1.75 or -1, and the orange tip
    // leans a little to the other side.
    const double wob = flicker ? w * 0.35 : -w * 0.2;
    Blob(p,
         {base + Pt(-w, 0), base + Pt(-w * 0.8 + wob, l1 * 0.5), base + Pt(wob * 0.5, l1),
          base + Pt(w * 0.8 + wob, l1 * 0.5), base + Pt(w, 0)},
         Red, 1.2);
    Blob(p,
         {base + Pt(-w * 0.7, 0), base + Pt(-w * 0.5, l2 * 0.5), base + Pt(-wob * 0.3, l2),
          base + Pt(w * 0.55, l2 * 0.5), base + Pt(w * 0.7, 0)},
         Orange, 0);
    Blob(p, {base + Pt(-w * 0.4, 0), base + Pt(0, l3), base + Pt(w * 0.4, 0)}, Yellow, 0);
}

} // namespace

// Parts are painted from far to near, so the order of the calls decides what covers what: far
// wing, fuselage, pilot, near wing, wheel, propeller.
void DrawPlane(QPainter& p, int phase) {
    // Clouds drift backwards between the pictures.
    Puff(p, phase == 0 ? Pt(20, 80) : Pt(12, 84), 9);
    Puff(p, phase == 0 ? Pt(82, 18) : Pt(74, 20), 7);
    // The clouds are drawn before this turn so that they keep their own places; everything after
    // it tilts with the plane.
    const Turn turn(p, {50, 50}, phase == 0 ? -12 : -8);
    // Tail fin and the far wing first.
    Poly(p, {{14, 44}, {8, 26}, {18, 26}, {30, 44}}, Blue);
    Blob(p, {{40, 46}, {58, 38}, {64, 42}, {48, 50}}, Blue, 1.4);
    // Fuselage
    Blob(p, {{10, 46}, {30, 40}, {60, 38}, {80, 42}, {86, 50}, {80, 58}, {56, 60}, {30, 55}}, Red);
    // Cockpit with a happy pilot.
    Fill(
        p,
        [] {
            // The lambda is called on the spot, so the path can be built inside the argument list
            // and leaves no name behind.
            QPainterPath glass;
            glass.moveTo(48, 40);
            glass.cubicTo(50, 30, 62, 28, 66, 39);
            glass.closeSubpath();
            return glass;
        }(),
        SkyBlue, 1.4);
    // The head is painted over the glass, and the cap after it covers the top of the head.
    Circle(p, {57, 36}, 4.5, Skin, 1.2);
    Fill(
        p,
        [] {
            QPainterPath cap;
            cap.moveTo(52.5, 35);
            cap.cubicTo(53, 29, 61, 29, 61.5, 35);
            cap.closeSubpath();
            return cap;
        }(),
        DarkBrown, 1.0);
    // Stripe, stabiliser, near wing and wheels.
    Line(p, {{22, 50}, {78, 50}}, 2.2, White);
    Blob(p, {{8, 46}, {22, 45}, {24, 49}, {10, 50}}, Blue, 1.2);
    Blob(p, {{40, 52}, {60, 50}, {64, 56}, {56, 66}, {42, 66}, {36, 58}}, Blue);
    Line(p, {{58, 60}, {60, 68}}, 1.6, Black);
    Circle(p, {60, 70}, 3.5, Black, 0);
    Circle(p, {60, 70}, 1.3, Silver, 0);
    // Nose cap and the propeller: a long blade, then a blur seen edge-on.
    Ellipse(p, {87, 50}, 4, 5, Yellow, 0, 1.2);
    // Between the pictures the blade shrinks from a half height of 17 to 6 while its centre stays
    // at (91, 50), so the yellow hub drawn last fits both.
    if (phase == 0) {
        Ellipse(p, {91, 50}, 2.5, 17, DarkBrown, 0, 1.2);
    } else {
        Ellipse(p, {91, 50}, 2.5, 6, DarkBrown, 0, 1.2);
        Arc(p, QRectF(86, 31, 12, 38), -70, 140, 1.2, Gray);
    }
    Circle(p, {91, 50}, 2, Yellow, 1.0);
}

void DrawCar(QPainter& p, int phase) {
    // y grows downwards, so -1.5 lifts the body.
    const double bounce = phase == 0 ? 0 : -1.5;
    // Exhaust puffs
    if (phase == 0)
        Puff(p, {10, 74}, 5);
    else
        Puff(p, {7, 70}, 7);
    // Only the body bounces. The wheels and the road are drawn after restore(), so they stay on
    // the ground while the body moves.
    p.save();
    p.translate(0, bounce);
    // Cabin and body
    Blob(p, {{30, 54}, {36, 34}, {46, 30}, {64, 30}, {72, 36}, {80, 54}}, Red);
    Blob(p, {{14, 74}, {14, 58}, {28, 52}, {80, 52}, {92, 58}, {94, 72}, {88, 80}, {18, 80}}, Red);
    // Windows with a driver
    Poly(p, {{37, 52}, {40, 36}, {53, 35}, {53, 52}}, SkyBlue, 1.4);
    Poly(p, {{57, 52}, {57, 35}, {66, 36}, {74, 52}}, SkyBlue, 1.4);
    Circle(p, {64, 44}, 5, Skin, 1.2);
    // Painted after the head, so the hair covers its upper part; the eye and the smile follow and
    // stay visible.
    Fill(
        p,
        [] {
            QPainterPath hair;
            hair.moveTo(59, 43);
            hair.cubicTo(59, 36, 69, 36, 69, 42);
            hair.closeSubpath();
            return hair;
        }(),
        Orange, 1.0);
    Eye(p, {66, 44}, 1.3, {1, 0});
    Smile(p, {66, 47}, 3.5, 1.2, 1.0);
    // Door, handle, lights, bumpers
    Line(p, {{55, 54}, {55, 76}}, 1.2, Black);
    Line(p, {{46, 60}, {51, 60}}, 1.6, Black);
    Ellipse(p, {91, 62}, 2.5, 3.5, Yellow, 0, 1.2);
    Ellipse(p, {16, 62}, 2, 3, Orange, 0, 1.2);
    RoundRect(p, QRectF(86, 74, 10, 4), 2, Gray, 1.0);
    RoundRect(p, QRectF(11, 74, 10, 4), 2, Gray, 1.0);
    p.restore();
    // Wheels turn an eighth of a round.
    const double spin = phase == 0 ? 0 : 22.5;
    // Centre 80 plus radius 11 puts the bottom of the tyres at 91, just above the road line at 92.
    // Change these numbers together.
    Wheel(p, {30, 80}, 11, spin);
    Wheel(p, {76, 80}, 11, spin);
    Line(p, {{4, 92}, {96, 92}}, 1.2, Gray);
}

void DrawLamp(QPainter& p, int phase) {
    // The lit lamp is the first picture, the dark one the second.
    const bool on = phase == 0;
    const Pt c(50, 42);
    if (on) {
        for (int i = 0; i < 10; ++i) {
            // Ten rays at 36-degree steps, starting straight up at -90. With y pointing down, a
            // large positive sine means downwards: i = 4, 5 and 6 give 54, 90 and 126 degrees with
            // sines of 0.81, 1 and 0.81, so these three are skipped and seven remain.
            const double a = (i * 36 - 90) * M_PI / 180;
            if (std::sin(a) > 0.7)
                continue; // no rays through the screw base
            const Pt d(std::cos(a), std::sin(a));
            // The glass reaches 29 above the centre, so rays that start at 34 leave a gap around
            // it.
            Limb(p, {c + d * 34, c + d * 45}, 3.2, Yellow, 1.0);
        }
    }
    // Glass
    Blob(p,
         {{38, 70},
          {34, 60},
          {25, 46},
          {26, 28},
          {38, 16},
          {50, 13},
          {62, 16},
          {74, 28},
          {75, 46},
          {66, 60},
          {62, 70}},
         on ? Yellow : White);
    Ellipse(p, {37, 30}, 3, 6, White, 30, 0);
    // Filament
    Line(p, {{45, 70}, {44, 50}}, 1.2, Gray);
    Line(p, {{55, 70}, {56, 50}}, 1.2, Gray);
    Line(p, {{44, 50}, {47, 45}, {50, 50}, {53, 45}, {56, 50}}, on ? 2.2 : 1.4, on ? Orange : Gray);
    // Screw base
    RoundRect(p, QRectF(37, 69, 26, 22), 3, Gray);
    // The thread lines rise by 2 from left to right and lie 6 apart: 74 to 72, 80 to 78, 86 to 84,
    // all within the base, which spans 69 to 91.
    for (int i = 0; i < 3; ++i)
        Line(p, {{38, 74.0 + i * 6}, {62, 72.0 + i * 6}}, 1.4, Black);
    Poly(p, {{42, 91}, {58, 91}, {54, 98}, {46, 98}}, DarkBrown, 1.2);
    if (!on) {
        // Switched off: a little cord switch hangs down and says so.
        Label(p, QRectF(66, 84, 34, 16), "aus", 11, DarkBrown);
    } else {
        // "an" and "aus" are German for on and off. The label starts at x = 66, clear of the screw
        // base, which ends at 63.
        Label(p, QRectF(66, 84, 34, 16), "an", 12, Red);
    }
}

// The flame, the smoke and the sparkles use plain canvas coordinates; the craft itself is drawn in
// a scaled system between save() and restore().
void DrawShuttle(QPainter& p, int phase) {
    // Flame first, so the engines sit on top of it.
    Flame(p, {40, 78}, 20, phase == 0 ? 27 : 17, 0, phase == 1);
    // The two puffs swap sizes, 7 and 9, between the pictures, so the smoke seems to billow from
    // side to side.
    Puff(p, phase == 0 ? Pt(16, 98) : Pt(12, 94), phase == 0 ? 7 : 9);
    Puff(p, phase == 0 ? Pt(64, 94) : Pt(68, 98), phase == 0 ? 9 : 7);
    p.save();
    // Shrinks the craft to nine tenths about the line x = 40, so it stays centred; heights shrink
    // towards y = 0. The wing tips at 12 and 68 land on 14.8 and 65.2, and the engine bells, which
    // end at 88, end at 79.2, just below the flame's base at 78.
    p.translate(40, 0);
    p.scale(0.9, 0.9);
    p.translate(-40, 0);
    // Delta wings with dark edges.
    Poly(p, {{40, 40}, {68, 74}, {68, 82}, {12, 82}, {12, 74}}, White);
    Poly(p, {{12, 74}, {20, 66}, {22, 69}, {12, 79}}, Black, 0);
    Poly(p, {{68, 74}, {60, 66}, {58, 69}, {68, 79}}, Black, 0);
    // Body, nose and windows.
    Blob(p, {{32, 84}, {31, 30}, {34, 14}, {40, 5}, {46, 14}, {49, 30}, {48, 84}}, White);
    // The black cap follows the top of the body drawn just before, from y = 14 up to the point at
    // 5. If the body's nose changes, this path must change with it.
    Fill(
        p,
        [] {
            QPainterPath nose;
            nose.moveTo(34.5, 14);
            nose.cubicTo(36, 9, 38, 6, 40, 5);
            nose.cubicTo(42, 6, 44, 9, 45.5, 14);
            nose.closeSubpath();
            return nose;
        }(),
        Black, 1.2);
    Poly(p, {{35, 19}, {45, 19}, {44, 23}, {36, 23}}, Blue, 1.0);
    Line(p, {{40, 28}, {40, 78}}, 1.0, Gray);
    RoundRect(p, QRectF(33, 46, 14, 10), 2, Red, 1.0);
    // Three engine bells.
    for (const double x : {34.0, 40.0, 46.0})
        Poly(p, {{x - 2.5, 82}, {x + 2.5, 82}, {x + 3.5, 88}, {x - 3.5, 88}}, Gray, 1.0);
    p.restore();
    Sparkle(p, phase == 0 ? Pt(68, 16) : Pt(12, 24), 5, White);
    Sparkle(p, phase == 0 ? Pt(10, 44) : Pt(70, 40), 3, Yellow);
}

void DrawBoot(QPainter& p, int phase) {
    // The boot rocks from heel to toe as it walks.
    const bool heel = phase == 0;
    // The dust and the motion lines come before the turn, so they stay level while the boot tilts.
    if (!heel) {
        Puff(p, {14, 88}, 6, White);
        MotionLines(p, {12, 46}, 10, 3, 7, 180);
    }
    // The pivot is the part that stays on the ground. In phase 0 the boot turns by -12 degrees
    // about the heel, which raises the toe, 54 to the right, by about 11. In phase 1 it turns by
    // 10 degrees about the toe, which raises the heel by about 9.
    const Turn turn(p, heel ? Pt(30, 86) : Pt(84, 86), heel ? -12 : 10);
    // Shaft and foot in one outline.
    Blob(p,
         {{22, 14}, {48, 14}, {50, 40}, {52, 58}, {70, 62}, {86, 68}, {90, 80}, {84, 86}, {24, 86}, {22, 60}},
         Brown);
    // Cuff at the top
    RoundRect(p, QRectF(18, 10, 34, 10), 4, DarkBrown);
    // Sole and heel
    RoundRect(p, QRectF(20, 84, 72, 7), 3, Black, 0);
    // The heel block shares the sole's top left corner but is 10 high instead of 7, so it stands
    // out 3 below the sole.
    RoundRect(p, QRectF(20, 84, 20, 10), 2, Black, 0);
    // Laces
    for (int i = 0; i < 4; ++i) {
        // Each cross spans 8 and the next one starts 8 lower, at 28, 36, 44 and 52, so the crosses
        // join into one lacing that ends at 60.
        const double y = 28 + i * 8;
        Line(p, {{40, y}, {52, y + 8}}, 1.6, White);
        Line(p, {{52, y}, {40, y + 8}}, 1.6, White);
    }
    Line(p, {{46, 60}, {64, 64}}, 1.2, DarkBrown);
    Ellipse(p, {78, 74}, 5, 2.5, Yellow, 10, 0);
    Ellipse(p, {30, 30}, 2.5, 9, Yellow, 0, 0);
}

// The stars are placed before the turn and keep their canvas positions. Everything after it is
// given relative to `centre` in an upright system.
void DrawRocket(QPainter& p, int phase) {
    // Stars twinkle in turn.
    Sparkle(p, phase == 0 ? Pt(14, 16) : Pt(22, 12), phase == 0 ? 6 : 4, Yellow);
    Sparkle(p, phase == 0 ? Pt(100, 74) : Pt(106, 68), phase == 0 ? 4 : 6, Yellow);
    Sparkle(p, phase == 0 ? Pt(50, 10) : Pt(60, 14), 3, White);
    const Pt centre(58, 46);
    const Turn turn(p, centre, 60);
    // Drawn pointing up, turned towards the upper right.
    Flame(p, centre + Pt(0, 24), 14, phase == 0 ? 28 : 18, 0, phase == 1);
    Poly(p, {centre + Pt(-9, 4), centre + Pt(-20, 22), centre + Pt(-9, 20)}, Red);
    Poly(p, {centre + Pt(9, 4), centre + Pt(20, 22), centre + Pt(9, 20)}, Red);
    // Painted after the side fins, so the hull hides their inner edges.
    Blob(p,
         {centre + Pt(-10, 24), centre + Pt(-11, 0), centre + Pt(-8, -18), centre + Pt(0, -32),
          centre + Pt(8, -18), centre + Pt(11, 0), centre + Pt(10, 24)},
         White);
    Fill(
        p,
        [&] {
            QPainterPath tip;
            // The red tip meets the hull at -17 with a half width of 8.6, a little more than the
            // hull's 8 at -18, so it covers the white edge there. Both end in the same point at
            // -32.
            tip.moveTo(centre + Pt(-8.6, -17));
            tip.cubicTo(centre + Pt(-6, -24), centre + Pt(-3, -29), centre + Pt(0, -32));
            tip.cubicTo(centre + Pt(3, -29), centre + Pt(6, -24), centre + Pt(8.6, -17));
            tip.closeSubpath();
            return tip;
        }(),
        Red, 1.4);
    Circle(p, centre + Pt(0, -4), 5.5, SkyBlue, 1.6);
    Ellipse(p, centre + Pt(-1.5, -5.5), 1.6, 2.2, White, 0, 0);
    // The third fin, seen edge-on, lies over the middle of the hull and reaches 2 below it.
    Poly(p, {centre + Pt(-2, 14), centre + Pt(2, 14), centre + Pt(2, 26), centre + Pt(-2, 26)}, Red, 1.2);
}

void DrawTomato(QPainter& p, int phase) {
    const bool squash = phase == 1;
    const double rx = squash ? 44 : 40, ry = squash ? 25 : 28;
    // The centre depends on the height so that the bottom stays put: 38 + 28 and 41 + 25 both give
    // 66. The squashed tomato therefore sinks at the top, from 10 to 16, instead of floating.
    const Pt c(51, 68 - ry - 2);
    Ellipse(p, c, rx, ry, Red);
    Ellipse(p, c + Pt(-rx * 0.5, -ry * 0.45), 8, 4, Pink, -25, 0);
    // Calyx and stem
    Points star;
    // Ten points with radii 14 and 5 in turn give a star with five tips, the first one pointing
    // up. The factor 0.55 flattens it, as if seen from the side, and measuring from c.y() - ry
    // lets it follow the top when the tomato is squashed.
    for (int i = 0; i < 10; ++i) {
        const double a = (i * 36 - 90) * M_PI / 180;
        const double r = (i % 2 == 0) ? 14 : 5;
        star.emplace_back(c.x() + r * std::cos(a), c.y() - ry + 3 + r * 0.55 * std::sin(a));
    }
    Poly(p, star, Green, 1.2);
    Limb(p, {c + Pt(0, -ry + 1), c + Pt(2, -ry - 7)}, 3, DarkGreen, 1.0);
    // Face
    if (!squash) {
        Eye(p, c + Pt(-12, -4), 5.5, {0.3, 0.2});
        Eye(p, c + Pt(12, -4), 5.5, {0.3, 0.2});
        Smile(p, c + Pt(0, 9), 22, 7, 2.0);
    } else {
        ClosedEye(p, c + Pt(-13, -3), 10);
        ClosedEye(p, c + Pt(13, -3), 10);
        OpenMouth(p, c + Pt(0, 6), 22, 10);
    }
    Circle(p, c + Pt(-24, 6), 3.5, Pink, 0);
    Circle(p, c + Pt(24, 6), 3.5, Pink, 0);
}

void DrawStone(QPainter& p, int phase) {
    const bool left = phase == 0;
    // The shadow is drawn before the turn and so stays flat on the ground.
    Ellipse(p, {50, 92}, 36, 4, Gray, 0, 0);
    // The pivot lies near the foot, so the stone rocks in place: its top, about 66 above the
    // pivot, swings nearly 6 to each side.
    const Turn turn(p, {50, 90}, left ? -5 : 5);
    Blob(p, {{14, 86}, {10, 64}, {18, 40}, {38, 26}, {62, 24}, {82, 36}, {90, 60}, {86, 86}}, Gray);
    // Speckles, a crack and a tuft of moss.
    for (const Pt& d : {Pt(24, 50), Pt(70, 42), Pt(78, 70), Pt(30, 76), Pt(58, 34)})
        Circle(p, d, 1.6, DarkBrown, 0);
    Line(p, {{80, 46}, {74, 52}, {78, 58}}, 1.2, Black);
    Blob(p, {{36, 29}, {46, 22}, {58, 23}, {62, 27}, {48, 29}}, Green, 1.0);
    // Face
    const Pt look = left ? Pt(-0.6, 0.1) : Pt(0.6, 0.1);
    Eye(p, {38, 54}, 7, look);
    Eye(p, {62, 54}, 7, look);
    Line(p, {{31, 44}, {37, 42}, {44, 44}}, 1.6, Black);
    Line(p, {{56, 44}, {63, 42}, {69, 44}}, 1.6, Black);
    if (left)
        Smile(p, {50, 70}, 20, 5, 2.0);
    else
        OpenMouth(p, {50, 68}, 24, 9);
    Circle(p, {27, 66}, 3.5, Pink, 0);
    Circle(p, {73, 66}, 3.5, Pink, 0);
}

// The two phases share no shapes. Phase 0 draws the closed egg and returns; the rest of the
// function is phase 1, drawn from back to front.
void DrawEgg(QPainter& p, int phase) {
    if (phase == 0) {
        // A whole egg that wobbles, with the first crack.
        MotionLines(p, {6, 50}, 5, 2, 8, 180);
        MotionLines(p, {54, 50}, 5, 2, 8, 0);
        // The motion lines above stay level; only the egg and its crack tilt, about a point near
        // the bottom.
        const Turn turn(p, {30, 94}, -8);
        Blob(p, {{30, 24}, {46, 40}, {52, 66}, {44, 90}, {30, 95}, {16, 90}, {8, 66}, {14, 40}}, White);
        Ellipse(p, {20, 44}, 3, 7, Silver, 20, 0);
        Line(p, {{16, 58}, {22, 52}, {26, 60}, {32, 52}, {36, 60}, {42, 54}}, 1.6, Black);
        return;
    }
    // The top of the shell lifts and a chick looks out.
    Circle(p, {30, 52}, 15, Yellow);
    Eye(p, {24, 49}, 3.5, {0, -0.2});
    Eye(p, {36, 49}, 3.5, {0, -0.2});
    Poly(p, {{26, 56}, {34, 56}, {30, 62}}, Orange, 1.2);
    Circle(p, {19, 56}, 2.2, Pink, 0);
    Circle(p, {41, 56}, 2.2, Pink, 0);
    Sparkle(p, {8, 14}, 5);
    // The lower shell with its jagged rim, in front of the chick.
    QPainterPath shell;
    // The rim zigzags from left to right, then two curves run through the lowest point (30, 95)
    // back to the start at (8, 62). The path ends where it began and needs no closing line.
    shell.moveTo(8, 62);
    for (const Pt& z :
         {Pt(14, 56), Pt(19, 64), Pt(25, 57), Pt(30, 65), Pt(36, 57), Pt(41, 64), Pt(46, 56), Pt(52, 62)})
        shell.lineTo(z);
    shell.cubicTo(54, 84, 42, 95, 30, 95);
    shell.cubicTo(18, 95, 6, 84, 8, 62);
    // The fill hides the chick below the rim. The chick reaches down to 67 and the rim's notches
    // to 65 at most, so no lower edge of it shows.
    Fill(p, shell, White);
    // The lid, tipped up, with a jagged lower edge.
    const Turn turn(p, {30, 24}, 20);
    QPainterPath lid;
    // The dome runs from left to right and the zigzag leads back from right to left; closing the
    // path adds the last tooth, from (18, 29) to (13, 34).
    lid.moveTo(13, 34);
    lid.cubicTo(13, 18, 22, 8, 30, 8);
    lid.cubicTo(38, 8, 47, 18, 47, 34);
    for (const Pt& z : {Pt(42, 29), Pt(36, 35), Pt(30, 29), Pt(24, 35), Pt(18, 29)})
        lid.lineTo(z);
    lid.closeSubpath();
    Fill(p, lid, White);
    Ellipse(p, {22, 18}, 2, 4, Silver, 30, 0);
}

} // namespace artwork
