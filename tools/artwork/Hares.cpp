// Five different hares: sitting, leaping, running, nibbling a carrot, waving.

#include "Draw.h"
#include "Subjects.h"

#include <cmath>

namespace artwork {

namespace {

struct Fur {
    Ink Coat;
    Ink Light; // muzzle, belly, inner ear
};

// One long ear from its base, pointing at `angleDeg` (0 = straight up, positive = back/left).
void Ear(QPainter& p, Pt base, double length, double angleDeg, const Fur& fur, double bend = 0) {
    // Both ear shapes below are laid out upright over `base`, and this turn leans the finished
    // shape around that point. The sign is flipped because painter angles grow clockwise while
    // `angleDeg` grows to the left.
    const Turn turn(p, base, -angleDeg);
    if (bend == 0) {
        // Centred half a length above the base, so the ellipse ends exactly there: a length of 28
        // runs from 0 to 28 above it.
        Ellipse(p, base + Pt(0, -length / 2), 5.5, length / 2, fur.Coat);
        // The lining is 4 shorter at either end and sits 1 lower, so a length of 28 gives pink
        // from 3 to 23 above the base. A straight ear must be longer than 8 for any lining to
        // remain.
        Ellipse(p, base + Pt(0, -length / 2 + 1), 2.5, length / 2 - 4, Pink, 0, 0);
        return;
    }
    // A folded ear: up for a third of its length, then flopping over.
    const Pt knee = base + Pt(0, -length * 0.4);
    // `bend` is measured from upright towards the right, so above 90 the tip hangs below the fold.
    // With length 27 and bend 70 the fold is 10.8 above the base, and the tip is about 14 to the
    // right of it and 5 higher.
    const Pt tip = knee + Pt(std::sin(bend * M_PI / 180), -std::cos(bend * M_PI / 180)) * length * 0.55;
    Limb(p, {base, knee, tip}, 9, fur.Coat);
    Curve(p, {base + Pt(0, -2), knee, tip - (tip - knee) * 0.2}, 3.5, Pink);
}

// Head in profile facing right: round, with a nose at the front and whiskers.
void Head(QPainter& p, Pt c, double r, const Fur& fur, bool wink = false, bool noseUp = false) {
    // Most face parts scale with `r`, but the nose, mouth and whiskers keep a fixed size, so they
    // look larger on a small head.
    Ellipse(p, c, r * 1.1, r, fur.Coat);
    Ellipse(p, c + Pt(r * 0.6, r * 0.35), r * 0.45, r * 0.38, fur.Light, 0, 0);
    // `noseUp` lifts the nose from 0.1 r below the centre to 0.05 r above it; whiskers and mouth
    // hang from `nose` and move along.
    const Pt nose = c + Pt(r * 1.05, noseUp ? -r * 0.05 : r * 0.1);
    Ellipse(p, nose, 2.4, 1.9, Pink, 0, 1.0);
    for (int i = -1; i <= 1; ++i)
        Line(p, {nose + Pt(-1, 2), nose + Pt(9, 2 + i * 3.5)}, 0.9, Black);
    Curve(p, {nose + Pt(-1, 2), nose + Pt(-3, 5), nose + Pt(-6, 4.5)}, 1.2, Black);
    if (wink)
        ClosedEye(p, c + Pt(r * 0.3, -r * 0.2), r * 0.5);
    else
        Eye(p, c + Pt(r * 0.3, -r * 0.2), r * 0.27, {0.5, 0});
    Circle(p, c + Pt(r * 0.1, r * 0.35), r * 0.17, Pink, 0);
}

void Tail(QPainter& p, Pt c, double r) {
    Circle(p, c, r, White, 1.2);
}

void Foot(QPainter& p, Pt heel, double length, const Fur& fur, double angleDeg = 0) {
    Ellipse(p, heel + Pt(length / 2, 0), length / 2, 3.6, fur.Coat, angleDeg, 1.2);
}

} // namespace

void DrawHareSitting(QPainter& p, int phase) {
    // A brown hare sits up; one ear flops over and it winks.
    const Fur fur{Brown, Skin};
    const bool twitch = phase == 1;
    Ellipse(p, {56, 86}, 40, 3, Gray, 0, 0);
    Tail(p, {20, 64}, 7);
    Blob(p, {{24, 62}, {38, 44}, {60, 40}, {76, 56}, {76, 82}, {30, 84}}, fur.Coat);
    Ellipse(p, {64, 64}, 9, 14, fur.Light, -10, 0);
    Foot(p, {28, 82}, 30, fur);
    Limb(p, {{70, 60}, {74, 82}}, 6, fur.Coat);
    Ellipse(p, {78, 83}, 5, 3, fur.Coat, 0, 1.2);
    // Ears go on before the head, which then covers their bases.
    Ear(p, {72, 26}, 27, 18, fur);
    if (twitch)
        Ear(p, {80, 26}, 27, -4, fur, 70);
    else
        Ear(p, {80, 26}, 27, -6, fur);
    Head(p, {80, 38}, 15, fur, twitch, twitch);
    if (twitch)
        Sparkle(p, {100, 14}, 5);
}

void DrawHareLeaping(QPainter& p, int phase) {
    // A grey hare crouches, then leaps across.
    const Fur fur{Gray, White};
    Ellipse(p, {62, 77}, 52, 2.5, DarkGreen, 0, 0);
    for (int i = 0; i < 8; ++i)
        Line(p, {{10.0 + i * 15, 77}, {8.0 + i * 15, 71}}, 1.4, Green);
    // The crouch is a complete picture of its own and returns early; any other phase falls through
    // to the leap.
    if (phase == 0) {
        Tail(p, {12, 56}, 6);
        Blob(p, {{14, 56}, {24, 40}, {44, 38}, {56, 50}, {54, 70}, {20, 72}}, fur.Coat);
        Foot(p, {16, 72}, 28, fur);
        Limb(p, {{50, 62}, {56, 72}}, 5, fur.Coat);
        Ear(p, {50, 32}, 28, 60, fur);
        Ear(p, {54, 32}, 28, 48, fur);
        Head(p, {58, 44}, 13, fur);
        return;
    }
    MotionLines(p, {30, 30}, 12, 3, 6, 180);
    // Declared after the grass and the motion lines, so those stay level while the whole hare tips
    // by 10 degrees until the function ends.
    const Turn turn(p, {70, 36}, -10);
    Tail(p, {40, 42}, 6);
    Limb(p, {{48, 48}, {36, 56}, {22, 60}}, 6, fur.Coat);
    Ellipse(p, {18, 61}, 8, 3.2, fur.Coat, 20, 1.2);
    Blob(p, {{42, 40}, {60, 28}, {84, 28}, {98, 38}, {86, 50}, {52, 52}}, fur.Coat);
    Limb(p, {{88, 44}, {100, 52}, {110, 54}}, 5, fur.Coat);
    Ear(p, {92, 18}, 28, 70, fur);
    Ear(p, {96, 18}, 28, 60, fur);
    Head(p, {100, 30}, 12, fur);
}

void DrawHareRunning(QPainter& p, int phase) {
    // A sandy hare at full gallop: stretched out, then gathered.
    const Fur fur{Skin, White};
    Ellipse(p, {64, 69}, 58, 2, Gray, 0, 0);
    MotionLines(p, {14, 30}, 10, 3, 6, 180);
    if (phase == 0) {
        Limb(p, {{40, 48}, {24, 58}, {8, 60}}, 5.5, fur.Coat);
        Ellipse(p, {6, 61}, 6, 2.8, fur.Coat, 10, 1.2);
        Limb(p, {{88, 48}, {104, 56}, {118, 56}}, 5, fur.Coat);
        Tail(p, {32, 36}, 5.5);
        Blob(p, {{32, 40}, {48, 28}, {80, 28}, {96, 40}, {80, 52}, {44, 52}}, fur.Coat);
        Ear(p, {94, 24}, 26, 80, fur);
        Ear(p, {98, 24}, 26, 72, fur);
        Head(p, {104, 34}, 11, fur);
        return;
    }
    // Gathered: the hind leg reaches forward to x = 76 and the foreleg back to x = 62, so they
    // cross under the body.
    Limb(p, {{50, 50}, {62, 60}, {76, 62}}, 5.5, fur.Coat);
    Ellipse(p, {80, 63}, 6, 2.8, fur.Coat, 0, 1.2);
    Limb(p, {{80, 50}, {72, 60}, {62, 66}}, 5, fur.Coat);
    Tail(p, {44, 30}, 5.5);
    Blob(p, {{44, 36}, {54, 22}, {76, 20}, {92, 34}, {82, 50}, {54, 52}}, fur.Coat);
    Ear(p, {90, 20}, 26, 62, fur);
    Ear(p, {94, 20}, 26, 50, fur);
    Head(p, {98, 32}, 11, fur);
}

void DrawHareCarrot(QPainter& p, int phase) {
    // A white bunny with one lop ear nibbles a carrot.
    const Fur fur{White, Pink};
    const bool bite = phase == 1;
    Ellipse(p, {60, 74}, 44, 2.5, Gray, 0, 0);
    Tail(p, {22, 58}, 6);
    Blob(p, {{24, 58}, {36, 40}, {56, 36}, {70, 48}, {70, 70}, {30, 72}}, fur.Coat);
    Foot(p, {26, 70}, 28, fur);
    Ear(p, {66, 26}, 22, 22, fur);
    Ear(p, {72, 27}, 24, -10, fur, bite ? 110 : 95);
    Head(p, {76, 38}, 12, fur, bite);
    // The carrot, held in both paws; its tip goes to the mouth and gets a bite out.
    const Pt paw = bite ? Pt(86, 52) : Pt(82, 60);
    const double angle = bite ? -60 : -30;
    {
        // The carrot is drawn level and turned about the paw; the block ends the turn so that the
        // paw and crumbs are placed in plain coordinates.
        const Turn turn(p, paw, angle);
        const double len = bite ? 24 : 30;
        Poly(p, {paw + Pt(-5, 0), paw + Pt(len, -1), paw + Pt(-5, 8)}, Orange, 1.4);
        // Marks at 8 and 16 along the carrot fit the bitten length of 24 as well as the full 30.
        for (int i = 1; i < 3; ++i)
            Line(p, {paw + Pt(i * 8, 1), paw + Pt(i * 8 + 3, 3)}, 1.2, Brown);
        Limb(p, {paw + Pt(-5, 4), paw + Pt(-14, 0)}, 3, Green, 1.0);
        Limb(p, {paw + Pt(-5, 4), paw + Pt(-14, 8)}, 3, Green, 1.0);
        Limb(p, {paw + Pt(-5, 4), paw + Pt(-15, 4)}, 3, DarkGreen, 1.0);
    }
    Ellipse(p, paw + Pt(0, 2), 4.5, 3.5, fur.Coat, 0, 1.2);
    if (bite) {
        Circle(p, {100, 54}, 1.4, Orange, 0);
        Circle(p, {104, 60}, 1.2, Orange, 0);
        Circle(p, {97, 62}, 1.2, Orange, 0);
        Label(p, QRectF(96, 2, 26, 16), "mmh", 10, DarkBrown);
    }
}

void DrawHareWaving(QPainter& p, int phase) {
    // A dark hare lies in the grass and waves a paw.
    const Fur fur{DarkBrown, Skin};
    // Here phase 0 is the raised paw, which the wave arcs and the more upright ears go with.
    const bool up = phase == 0;
    for (int i = 0; i < 9; ++i)
        Line(p, {{4.0 + i * 11, 66}, {2.0 + i * 11, 58}, {7.0 + i * 11, 66}}, 1.4, DarkGreen);
    Tail(p, {12, 48}, 6);
    Blob(p, {{12, 50}, {22, 38}, {50, 34}, {72, 42}, {74, 60}, {16, 62}}, fur.Coat);
    Ellipse(p, {52, 56}, 14, 5, fur.Light, 0, 0);
    Foot(p, {10, 60}, 26, fur);
    Limb(p, {{70, 56}, {86, 62}}, 5, fur.Coat);
    // The waving paw.
    if (up)
        Limb(p, {{64, 48}, {60, 32}, {66, 20}}, 5, fur.Coat);
    else
        Limb(p, {{64, 48}, {54, 38}, {50, 28}}, 5, fur.Coat);
    // Keep these centres 1 above the ends of the matching limb, (66, 20) and (50, 28), or the paw
    // comes off the arm.
    Circle(p, up ? Pt(66, 19) : Pt(50, 27), 4, fur.Light, 1.2);
    if (up) {
        // Both boxes are centred on (66, 20), the end of the raised arm, so the arcs ring the paw.
        Arc(p, QRectF(54, 8, 24, 24), 60, 60, 1.4);
        Arc(p, QRectF(50, 4, 32, 32), 60, 60, 1.4);
    }
    Ear(p, {70, 22}, 24, up ? 30 : 55, fur);
    Ear(p, {76, 24}, 24, up ? 10 : 40, fur);
    Head(p, {80, 38}, 12, fur);
}

} // namespace artwork
