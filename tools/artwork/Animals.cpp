// Animals: elephant, pig, bee, three dogs, hen, panda, penguin.

#include "Draw.h"
#include "Subjects.h"

#include <cmath>

namespace artwork {

// Later shapes cover earlier ones, so the order of calls sets the depth. Phase 0 gives the spread
// ears, and any other value gives the folded ones.
void DrawElephant(QPainter& p, int phase) {
    // The second picture is 4 pixels lower: the knees bend while the ears fold in.
    const bool spread = phase == 0;
    const double legBottom = spread ? 104 : 100;
    const Pt head(46, 38);
    // Body and legs behind the head.
    Ellipse(p, {46, 72}, 27, 20, Gray);
    for (const double x : {26.0, 40.0, 52.0, 66.0}) {
        RoundRect(p, QRectF(x - 6, 76, 12, legBottom - 76), 4, Gray);
        for (int t = -1; t <= 1; ++t)
            Ellipse(p, {x + t * 3.2, legBottom - 2}, 1.3, 1.6, White, 0, 0.8);
    }
    // Ears: spread wide, then folded back against the head.
    if (spread) {
        // The two ears mirror each other about x = 46, the head's centre: the x values of a pair
        // add up to 92, as in 30 + 62 or 14 + 78. The folded pair and the pink inner parts keep
        // the same rule, so move a point on both sides.
        Blob(p, {{30, 26}, {14, 12}, {3, 24}, {4, 50}, {16, 64}, {32, 52}}, Gray);
        Blob(p, {{62, 26}, {78, 12}, {89, 24}, {88, 50}, {76, 64}, {60, 52}}, Gray);
        Blob(p, {{28, 30}, {16, 20}, {9, 30}, {10, 48}, {18, 56}, {30, 48}}, Pink, 0);
        Blob(p, {{64, 30}, {76, 20}, {83, 30}, {82, 48}, {74, 56}, {62, 48}}, Pink, 0);
    } else {
        Blob(p, {{32, 24}, {22, 18}, {16, 30}, {18, 50}, {26, 58}, {34, 50}}, Gray);
        Blob(p, {{60, 24}, {70, 18}, {76, 30}, {74, 50}, {66, 58}, {58, 50}}, Gray);
        Blob(p, {{31, 29}, {24, 25}, {21, 33}, {22, 47}, {27, 52}, {32, 46}}, Pink, 0);
        Blob(p, {{61, 29}, {68, 25}, {71, 33}, {70, 47}, {65, 52}, {60, 46}}, Pink, 0);
    }
    // Head, tusks and the trunk curling up.
    Ellipse(p, head, 19, 21, Gray);
    Limb(p, {{41, 54}, {34, 60}, {32, 66}}, 3.5, White, 1.2);
    Limb(p, {{51, 54}, {58, 60}, {60, 66}}, 3.5, White, 1.2);
    if (spread)
        Limb(p, {{46, 48}, {46, 64}, {52, 76}, {62, 74}, {64, 66}}, 8, Gray);
    else
        Limb(p, {{46, 48}, {44, 64}, {46, 78}, {54, 84}}, 8, Gray);
    Eye(p, head + Pt(-8, -4), 4);
    Eye(p, head + Pt(8, -4), 4);
    Circle(p, head + Pt(-12, 6), 2.5, Pink, 0);
    Circle(p, head + Pt(12, 6), 2.5, Pink, 0);
    // A tuft of hair on top.
    Line(p, {{44, 18}, {42, 12}}, 1.4, Black);
    Line(p, {{47, 17}, {48, 11}}, 1.4, Black);
}

// The feet keep their height while the body rises, so the legs are drawn before the painter is
// shifted and add `bob` to their upper ends themselves. Everything from the tail to the spot moves
// as a whole between save() and restore().
void DrawPig(QPainter& p, int phase) {
    const bool stride = phase == 0;
    const double bob = stride ? 0 : -2;
    // Legs: apart in a stride, together under the body.
    const double f = stride ? 7 : 0;
    // Each entry holds the x of a leg's top and the direction its foot takes. With f = 7 the first
    // two feet land at 24 - 7 = 17 and 34 + 7 = 41; with f = 0 the legs are upright. The loop for
    // the hooves repeats this table, so change both together.
    for (const auto& [x, lean] : {std::pair{24.0, -1.0}, {34.0, 1.0}, {60.0, -1.0}, {70.0, 1.0}})
        Limb(p, {{x, 66 + bob}, {x + lean * f, 86}}, 7, Pink);
    for (const auto& [x, lean] : {std::pair{24.0, -1.0}, {34.0, 1.0}, {60.0, -1.0}, {70.0, 1.0}})
        Ellipse(p, {x + lean * f, 87}, 4.2, 2.5, DarkBrown, 0, 1.0);
    p.save();
    p.translate(0, bob);
    // Curly tail
    Curve(p, {{16, 52}, {8, 50}, {6, 42}, {12, 40}, {14, 46}, {8, 48}}, 2.2, Black);
    // The same points again with a thinner stroke: 1.0 over 2.2 leaves a black edge of 0.6 on each
    // side.
    Curve(p, {{16, 52}, {8, 50}, {6, 42}, {12, 40}, {14, 46}, {8, 48}}, 1.0, Pink);
    // Body and head
    Ellipse(p, {46, 58}, 33, 21, Pink);
    Poly(p, {{70, 26}, {76, 38}, {66, 38}}, Pink);
    Circle(p, {78, 48}, 16, Pink);
    Poly(p, {{82, 26}, {88, 40}, {78, 36}}, Pink);
    Line(p, {{80, 30}, {84, 37}}, 1.4, Red);
    // Snout with nostrils
    Ellipse(p, {93, 52}, 6, 8, Pink);
    Ellipse(p, {92, 49}, 1.2, 2, DarkBrown, 0, 0);
    Ellipse(p, {92, 55}, 1.2, 2, DarkBrown, 0, 0);
    Eye(p, {80, 42}, 3.5, {0.6, 0});
    Smile(p, {83, 58}, 8, 3, 1.6);
    Circle(p, {74, 54}, 3, Red, 0);
    // Spot
    Ellipse(p, {36, 52}, 8, 6, White, -10, 0);
    p.restore();
}

// The bee and its trail move with `bob`, while the flower keeps its place. The trail is drawn
// before the painter is shifted and therefore adds `bob` to y by hand; shapes after translate()
// must not add it again.
void DrawBee(QPainter& p, int phase) {
    const bool up = phase == 0;
    const double bob = up ? 0 : 5;
    // A looping flight path of dots behind the bee.
    for (int i = 0; i < 9; ++i) {
        // t runs from 0 to 1 over the nine dots, so x goes from 4 to 24. The sine covers 288
        // degrees: without `bob`, y starts at 78, climbs to about 60.9 at i = 2 and 3, and ends
        // near 95.1.
        const double t = i / 8.0;
        const Pt d(4 + t * 20, 78 + bob - 18 * std::sin(t * M_PI * 1.6));
        Circle(p, d, 1.2, Black, 0);
    }
    // A flower below.
    const Pt flower(70, 94);
    Line(p, {{70, 104}, {70, 96}}, 2, DarkGreen);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 72 * M_PI / 180;
        Circle(p, flower + Pt(std::cos(a), std::sin(a)) * 5, 4, up ? Pink : Purple, 1.0);
    }
    Circle(p, flower, 3.5, Yellow, 1.0);

    p.save();
    p.translate(0, bob);
    const Pt c(46, 50);
    // Wings: up and back, then down.
    if (up) {
        // Wings go before the body so that the body hides their roots.
        Ellipse(p, c + Pt(-6, -20), 8, 15, White, -25, 1.2);
        Ellipse(p, c + Pt(6, -22), 8, 16, SkyBlue, 15, 1.2);
    } else {
        Ellipse(p, c + Pt(-12, -10), 14, 7, White, 20, 1.2);
        Ellipse(p, c + Pt(4, -12), 15, 7, SkyBlue, -10, 1.2);
    }
    // Striped body with a stinger.
    Poly(p, {c + Pt(-26, 2), c + Pt(-34, 4), c + Pt(-26, 7)}, Black, 1.0);
    QPainterPath body;
    body.addEllipse(c, 26, 18);
    Fill(p, body, Yellow);
    for (const double x : {-14.0, -2.0}) {
        QPainterPath band;
        // The band is 40 high, more than the body's 36, and the intersection trims it to the
        // body's curve.
        band.addRect(QRectF(c.x() + x, c.y() - 20, 6.5, 40));
        Fill(p, band.intersected(body), Black, 0);
    }
    // Head
    const Pt h = c + Pt(26, -4);
    Curve(p, {h + Pt(-2, -10), h + Pt(-4, -18), h + Pt(-8, -22)}, 1.6, Black);
    Curve(p, {h + Pt(3, -10), h + Pt(6, -18), h + Pt(10, -21)}, 1.6, Black);
    Circle(p, h + Pt(-8, -22), 2.2, Black, 0);
    Circle(p, h + Pt(10, -21), 2.2, Black, 0);
    Circle(p, h, 12, Yellow);
    Eye(p, h + Pt(-3, -3), 3.5, {0.5, 0});
    Eye(p, h + Pt(5, -3), 3.5, {0.5, 0});
    Smile(p, h + Pt(2, 4), 9, 3, 1.6);
    Circle(p, h + Pt(-6, 4), 2, Pink, 0);
    p.restore();
}

namespace {

// A friendly dog's head in profile facing right, with a floppy ear.
void DogHead(QPainter& p, Pt c, double r, Ink fur, Ink ear, bool mouthOpen, double earSwing) {
    Blob(p,
         {c + Pt(-r, -r * 0.3), c + Pt(-r * 0.4, -r), c + Pt(r * 0.5, -r * 0.8), c + Pt(r * 0.9, -r * 0.2),
          c + Pt(r * 1.6, -r * 0.1), c + Pt(r * 1.7, r * 0.45), c + Pt(r * 0.9, r * 0.7),
          c + Pt(-r * 0.5, r * 0.8)},
         fur);
    Ellipse(p, c + Pt(r * 1.62, -r * 0.05), r * 0.22, r * 0.18, Black, 0, 1.0);
    Eye(p, c + Pt(r * 0.45, -r * 0.35), r * 0.2, {0.5, 0});
    if (mouthOpen) {
        Poly(p, {c + Pt(r * 0.8, r * 0.45), c + Pt(r * 1.7, r * 0.4), c + Pt(r * 1.4, r * 0.95)}, DarkBrown,
             1.2);
        Ellipse(p, c + Pt(r * 1.35, r * 0.72), r * 0.16, r * 0.14, Red, 0, 0);
    } else {
        Curve(p, {c + Pt(r * 0.9, r * 0.4), c + Pt(r * 1.3, r * 0.5), c + Pt(r * 1.6, r * 0.38)}, 1.4, Black);
    }
    // From here to the end of the function the painter is turned about a point near the ear's top,
    // so only the ear swings. This adds to a turn the caller has set. A positive angle is
    // clockwise on screen and carries the hanging end back, away from the muzzle; a negative one
    // brings it forward.
    const Turn turn(p, c + Pt(-r * 0.1, -r * 0.6), earSwing);
    Blob(p,
         {c + Pt(-r * 0.45, -r * 0.8), c + Pt(r * 0.2, -r * 0.75), c + Pt(r * 0.05, r * 0.2),
          c + Pt(-r * 0.3, r * 0.55), c + Pt(-r * 0.65, r * 0.1)},
         ear);
}

} // namespace

void DrawDogSitting(QPainter& p, int phase) {
    // A brown dog sits and wags its tail; the tongue hangs out.
    const bool left = phase == 0;
    // Tail
    if (left) {
        Limb(p, {{34, 96}, {18, 86}, {10, 70}}, 6, Brown);
        // Angles run counter-clockwise from three o'clock, so 90 to 180 degrees is the upper left
        // quarter of the box around the raised tail tip. The other picture uses 180 to 270, the
        // lower left quarter.
        Arc(p, QRectF(0, 58, 20, 24), 90, 90, 1.4);
    } else {
        Limb(p, {{34, 96}, {20, 102}, {6, 100}}, 6, Brown);
        Arc(p, QRectF(0, 92, 16, 20), 180, 90, 1.4);
    }
    // Haunch, chest, front legs
    Ellipse(p, {46, 94}, 20, 18, Brown);
    Blob(p, {{50, 52}, {70, 50}, {76, 80}, {70, 110}, {50, 110}, {44, 82}}, Brown);
    Ellipse(p, {36, 110}, 12, 5, Brown);
    Limb(p, {{62, 80}, {63, 109}}, 8, Brown);
    Limb(p, {{72, 80}, {74, 109}}, 8, Brown);
    Ellipse(p, {66, 111}, 6, 3.5, Skin, 0, 1.2);
    Ellipse(p, {77, 111}, 6, 3.5, Skin, 0, 1.2);
    Blob(p, {{62, 60}, {72, 58}, {74, 74}, {64, 80}}, Skin, 0);
    // Collar with a tag
    Line(p, {{54, 56}, {74, 54}}, 4, Red);
    Circle(p, {66, 60}, 3, Yellow, 1.0);
    // Head, tilted a little with the wag.
    const Turn turn(p, {64, 38}, left ? -6 : 6);
    DogHead(p, {64, 34}, 18, Brown, DarkBrown, true, left ? -10 : 10);
    Blob(p, {{83, 36}, {92, 34}, {95, 40}, {88, 44}}, Skin, 0);
    // DogHead has already put a nose at about (93.2, 33.1), but the light muzzle patch paints over
    // part of it, so the nose is drawn again on top.
    Ellipse(p, {93, 33}, 4, 3.3, Black, 0, 1.0);
}

void DrawDogBarking(QPainter& p, int phase) {
    // A spotted dog stands and barks.
    const bool bark = phase == 1;
    // Legs and tail
    for (const double x : {22.0, 34.0, 64.0, 76.0})
        Limb(p, {{x, 82}, {x, 110}}, 7, White);
    for (const double x : {22.0, 34.0, 64.0, 76.0})
        Ellipse(p, {x + 2, 111}, 5.5, 3, White, 0, 1.2);
    Limb(p, {{16, 70}, {8, 58}, {6, bark ? 44.0 : 50.0}}, 4.5, White);
    // Body with spots
    QPainterPath body;
    body.addEllipse(QPointF(48, 76), 36, 16);
    Fill(p, body, White);
    for (const Pt& s : {Pt(30, 72), Pt(48, 82), Pt(60, 70), Pt(40, 66), Pt(72, 80), Pt(22, 82)}) {
        QPainterPath spot;
        spot.addEllipse(s, 3.8, 3.2);
        Fill(p, spot.intersected(body), Black, 0);
    }
    // Neck and head, facing right.
    Blob(p, {{70, 68}, {76, 50}, {88, 48}, {90, 70}, {82, 82}}, White);
    const Pt h(86, 44);
    if (bark)
        Label(p, QRectF(56, 0, 60, 18), "Wuff!", 14, Red);
    // The turn lasts to the end of the function, so the collar tilts with the head, while the word
    // above was drawn before it and stays level.
    const Turn turn(p, h, bark ? -12 : 0);
    DogHead(p, h, 14, White, Black, bark, bark ? -15 : 0);
    Circle(p, h + Pt(-2, -9), 2, Black, 0);
    Line(p, {{76, 57}, {89, 60}}, 3.5, Red);
}

void DrawDogRunning(QPainter& p, int phase) {
    // A beagle-coloured dog runs; ears and legs fly.
    const bool stretched = phase == 0;
    const double bob = stretched ? 0 : 6;
    if (stretched)
        MotionLines(p, {10, 62}, 9, 3, 7, 180);
    else
        Puff(p, {10, 100}, 7);
    p.save();
    // The motion lines and the puff were drawn before this shift, so `bob` does not move them.
    p.translate(0, bob);
    if (stretched) {
        Limb(p, {{26, 72}, {14, 82}, {4, 88}}, 6, White);
        Limb(p, {{32, 74}, {22, 88}, {12, 96}}, 6, White);
        Limb(p, {{78, 72}, {92, 80}, {104, 86}}, 6, White);
        Limb(p, {{84, 72}, {98, 86}, {108, 94}}, 6, White);
    } else {
        Limb(p, {{28, 74}, {40, 86}, {50, 92}}, 6, White);
        Limb(p, {{34, 74}, {46, 90}, {56, 96}}, 6, White);
        Limb(p, {{76, 74}, {66, 86}, {58, 90}}, 6, White);
        Limb(p, {{82, 74}, {74, 90}, {66, 94}}, 6, White);
    }
    Limb(p, {{20, 62}, {10, 48}, {8, stretched ? 36.0 : 44.0}}, 5, Brown);
    Circle(p, {8, stretched ? 35.0 : 43.0}, 3, White, 1.0);
    // Body: brown saddle on white
    Ellipse(p, {54, 66}, 36, 14, White);
    // This path repeats the white ellipse drawn above; the two must stay equal, or the patches and
    // the second outline no longer fit the body.
    QPainterPath body;
    body.addEllipse(QPointF(54, 66), 36, 14);
    QPainterPath saddle;
    saddle.addEllipse(QPointF(48, 56), 28, 12);
    Fill(p, saddle.intersected(body), Black, 0);
    QPainterPath flank;
    flank.addEllipse(QPointF(34, 64), 14, 10);
    Fill(p, flank.intersected(body), Brown, 0);
    // The patches have no pen and cover the inner half of the body's outline, so the outline is
    // drawn once more. The brush has to be cleared first, because Fill leaves its brush set and
    // drawPath would paint the whole body brown.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(C(Black), Outline));
    p.drawPath(body);
    // Head with the ear streaming back or flapping up.
    DogHead(p, {92, 48}, 14, Brown, DarkBrown, true, stretched ? 40 : -25);
    Line(p, {{84, 60}, {84, 70}}, 2, White);
    p.restore();
}

namespace {

// The hen's head: comb, beak to the left, wattle and eye, turned by `angleDeg`.
void HenHead(QPainter& p, Pt c, double angleDeg) {
    // The beak points left at 0, and a negative angle turns it down. At -55 with c = (30, 72) its
    // tip lands near (20.5, 87.3), among the grains that DrawHen lays out.
    const Turn turn(p, c, angleDeg);
    Blob(p,
         {c + Pt(-6, -6), c + Pt(-6, -14), c + Pt(-1, -12), c + Pt(1, -17), c + Pt(5, -12), c + Pt(9, -14),
          c + Pt(8, -4)},
         Red, 1.2);
    Ellipse(p, c, 9, 8, White);
    Poly(p, {c + Pt(-8, -2), c + Pt(-18, 1), c + Pt(-8, 5)}, Yellow, 1.2);
    Blob(p, {c + Pt(-8, 6), c + Pt(-11, 12), c + Pt(-5, 13), c + Pt(-4, 7)}, Red, 1.2);
    Eye(p, c + Pt(-2, -1), 3, {-0.6, 0});
}

} // namespace

void DrawHen(QPainter& p, int phase) {
    // The hen looks up, then bends down and pecks at the grains.
    const bool peck = phase == 1;
    for (const Pt& g : {Pt(14, 88), Pt(22, 90), Pt(9, 84), Pt(30, 88), Pt(18, 85)})
        Ellipse(p, g, 2, 1.3, Orange, 0, 0.8);
    Line(p, {{70, 70}, {68, 86}}, 2.4, Orange);
    Line(p, {{82, 70}, {84, 86}}, 2.4, Orange);
    for (const double x : {68.0, 84.0}) {
        Line(p, {{x, 86}, {x - 6, 89}}, 2, Orange);
        Line(p, {{x, 86}, {x + 5, 89}}, 2, Orange);
    }
    {
        // The body tips about the point midway between the tops of the legs; -12 lowers the front
        // and raises the tail. The block ends this turn before HenHead is called, since the head
        // has its own position and angle and would otherwise be tipped twice.
        const Turn turn(p, {76, 70}, peck ? -12 : 0);
        // Tail feathers
        Blob(p, {{94, 54}, {104, 30}, {112, 24}, {118, 34}, {112, 52}, {100, 64}}, White);
        Curve(p, {{100, 48}, {108, 34}}, 1.2, Gray);
        // Body and wing
        Blob(p, {{46, 48}, {62, 40}, {90, 40}, {104, 54}, {96, 70}, {74, 76}, {52, 70}}, White);
        // The neck's points are given before the tilt: (30, 70) ends up near (31, 79.6), where the
        // head drawn later covers it.
        if (peck)
            Blob(p, {{52, 46}, {60, 42}, {60, 56}, {40, 74}, {30, 70}, {34, 60}}, White);
        else
            Blob(p, {{46, 50}, {42, 34}, {48, 22}, {60, 22}, {62, 36}, {60, 48}}, White);
        Blob(p, {{66, 52}, {86, 48}, {94, 58}, {80, 66}, {68, 62}}, White, 1.4);
        Curve(p, {{74, 56}, {86, 56}}, 1.2, Gray);
        Curve(p, {{74, 60}, {84, 61}}, 1.2, Gray);
    }
    if (peck) {
        HenHead(p, {30, 72}, -55);
        Line(p, {{16, 78}, {12, 76}}, 1.2, Black);
        Line(p, {{18, 82}, {12, 82}}, 1.2, Black);
    } else {
        HenHead(p, {52, 28}, 0);
    }
}

void DrawPanda(QPainter& p, int phase) {
    // The panda holds its bamboo and waves: paw up beside the head, then out to the side.
    const bool wave = phase == 0;
    Ellipse(p, {17, 76}, 8, 5, Black);
    Ellipse(p, {35, 76}, 8, 5, Black);
    Ellipse(p, {26, 58}, 16, 19, White);
    // Bamboo in the left paw.
    Line(p, {{9, 76}, {7, 34}}, 4.5, Green);
    Line(p, {{6, 48}, {10, 48}}, 1.2, DarkGreen);
    Line(p, {{6, 62}, {10, 62}}, 1.2, DarkGreen);
    Ellipse(p, {4, 36}, 5, 2, Green, -40, 1.0);
    // Drawn after the bamboo, so the paw lies over the stem.
    Limb(p, {{18, 46}, {12, 54}, {9, 58}}, 7, Black);
    // The waving arm.
    if (wave) {
        Limb(p, {{36, 46}, {44, 40}, {45, 28}}, 7, Black);
        Arc(p, QRectF(38, 14, 14, 14), 20, 70, 1.2);
    } else {
        Limb(p, {{36, 46}, {43, 50}, {46, 60}}, 7, Black);
    }
    // Head, tilting with the wave.
    const Turn turn(p, {26, 38}, wave ? -6 : 6);
    // The turn holds for the rest of the function, so the whole face tilts together. Its paired
    // parts mirror about x = 26: their x values add up to 52, as in 13 + 39 or 19.8 + 32.2.
    Circle(p, {13, 11}, 6, Black);
    Circle(p, {39, 11}, 6, Black);
    Ellipse(p, {26, 25}, 17, 15, White);
    Ellipse(p, {19, 24}, 4.5, 6, Black, 30, 0);
    Ellipse(p, {33, 24}, 4.5, 6, Black, -30, 0);
    Circle(p, {19.5, 23}, 2, White, 0);
    Circle(p, {32.5, 23}, 2, White, 0);
    Circle(p, {19.8, 23.4}, 1, Black, 0);
    Circle(p, {32.2, 23.4}, 1, Black, 0);
    Ellipse(p, {26, 30}, 3, 2, Black, 0, 0);
    Smile(p, {26, 34}, 8, 2.5, 1.4);
    Circle(p, {14, 30}, 2, Pink, 0);
    Circle(p, {38, 30}, 2, Pink, 0);
}

// The shadow and the feet are drawn first and stay on the ground; everything later leans about
// (38, 80), at the height of the feet.
void DrawPenguin(QPainter& p, int phase) {
    // The penguin waddles: leans one way with a flipper up, then the other.
    const bool left = phase == 0;
    Ellipse(p, {38, 82}, 22, 3, Gray, 0, 0);
    Ellipse(p, {28, 80}, 8, 4, Orange, left ? -10 : 0, 1.2);
    Ellipse(p, {48, 80}, 8, 4, Orange, left ? 0 : 10, 1.2);
    const Turn turn(p, {38, 80}, left ? -10 : 10);
    // Body
    Ellipse(p, {38, 48}, 24, 30, Black);
    Ellipse(p, {38, 56}, 16, 21, White, 0, 0);
    // Flippers: one flaps up and out, the other hangs; a grey edge keeps them apart from the body.
    auto flipper = [&](Pt shoulder, double angle) {
        // This turn nests inside the lean and ends with each call, so one flipper's angle does not
        // affect the other. At 0 degrees a flipper would hang straight down from its shoulder.
        const Turn t(p, shoulder, angle);
        Ellipse(p, shoulder + Pt(0, 12), 5, 13, Black, 0, 1.2);
        Ellipse(p, shoulder + Pt(0, 12), 2, 9, Gray, 0, 0);
    };
    // A positive angle carries a flipper to the left, a negative one to the right, and 110 is past
    // the horizontal. To mirror the pose, the two shoulders swap angles and signs: 25 and -110
    // become 110 and -25.
    flipper({16, 40}, left ? 25 : 110);
    flipper({60, 40}, left ? -110 : -25);
    // Face
    Blob(p, {{24, 26}, {30, 16}, {38, 20}, {46, 16}, {52, 26}, {46, 36}, {30, 36}}, White, 0);
    Eye(p, {32, 26}, 3.5, {left ? -0.4 : 0.4, 0});
    Eye(p, {44, 26}, 3.5, {left ? -0.4 : 0.4, 0});
    Poly(p, {{33, 32}, {43, 32}, {38, 39}}, Orange, 1.2);
    Circle(p, {27, 33}, 2.2, Pink, 0);
    Circle(p, {49, 33}, 2.2, Pink, 0);
    // Scarf
    Line(p, {{22, 42}, {38, 45}, {54, 42}}, 4.5, Red);
    Limb(p, {{48, 44}, {52, 56}}, 4, Red, 1.0);
}

} // namespace artwork
