// People and hands: the dancing child, V for victory, thumb up, jogger, jumper, cyclist.

#include "Draw.h"
#include "Subjects.h"

#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

// Joint positions of a child seen from the front or the side.
struct Pose {
    Pt Head;
    double HeadR = 10;
    Pt Neck, Hip;
    Pt BackElbow, BackHand, FrontElbow, FrontHand;
    Pt BackKnee, BackFoot, FrontKnee, FrontFoot;
    Pt BackShoulder, FrontShoulder, BackHipJoint, FrontHipJoint;
};

struct Outfit {
    Ink Shirt = Red;
    Ink Legs = Blue; // shorts or trousers
    Ink Hair = DarkBrown;
    Ink Shoes = Black;
    bool Shorts = true;    // bare shins below the knee
    bool Dress = false;    // a skirt flaring from the waist
    bool SideView = false; // face in profile, looking right
    double Torso = 12;
    double Limbs = 1.0; // thickness of arms and legs
};

Pt Lerp(Pt a, Pt b, double t) {
    return a + (b - a) * t;
}

// An arm or leg: straight bones with a round joint, outlined.
void Bone(QPainter& p, const Points& joints, double width, Ink fill) {
    Line(p, joints, width + 2 * Outline, Black);
    Line(p, joints, width, fill);
}

// The middle joint of a two-bone limb from `root` to `end`; `bendRight` picks the side
// of the bend (knees bend towards +x when the figure faces right, elbows towards -x).
Pt Joint(Pt root, Pt end, double upper, double lower, bool bendRight) {
    const Pt d = end - root;
    const double len = std::max(1e-6, std::hypot(d.x(), d.y()));
    const double reach = std::min(len, upper + lower - 0.01);
    const double a = (upper * upper - lower * lower + reach * reach) / (2 * reach);
    const double h = std::sqrt(std::max(0.0, upper * upper - a * a));
    const Pt dir = d / len;
    Pt normal(-dir.y(), dir.x());
    if ((normal.x() > 0) != bendRight)
        normal = -normal;
    return root + dir * a + normal * h;
}

void Arm(QPainter& p, Pt shoulder, Pt elbow, Pt hand, const Outfit& o) {
    Bone(p, {shoulder, elbow, hand}, 4.2 * o.Limbs, Skin);
    Bone(p, {shoulder, Lerp(shoulder, elbow, 0.6)}, 6.0 * o.Limbs, o.Shirt);
    Circle(p, hand, 3.0 * o.Limbs, Skin, 1.2);
}

void Leg(QPainter& p, Pt hip, Pt knee, Pt foot, const Outfit& o, bool facingRight) {
    if (o.Shorts) {
        Bone(p, {hip, knee, foot}, 5.0 * o.Limbs, Skin);
        Bone(p, {hip, Lerp(hip, knee, 0.75)}, 7.5 * o.Limbs, o.Legs);
    } else {
        Bone(p, {hip, knee, foot}, 6.0 * o.Limbs, o.Legs);
    }
    // The shoe points the way the figure faces; from the front both point outwards.
    const double dir = facingRight ? 1 : -1;
    Ellipse(p, foot + Pt(dir * 3, 1), 5.5 * o.Limbs, 3.2 * o.Limbs, o.Shoes, 0, 1.2);
}

void Head(QPainter& p, const Pose& s, const Outfit& o) {
    const double r = s.HeadR;
    const Pt c = s.Head;
    Circle(p, c, r, Skin);
    // Hair as a cap over the top of the head.
    QPainterPath hair;
    hair.moveTo(c + Pt(-r * 1.05, r * 0.1));
    hair.cubicTo(c + Pt(-r * 1.2, -r * 1.4), c + Pt(r * 1.2, -r * 1.4), c + Pt(r * 1.05, r * 0.1));
    hair.cubicTo(c + Pt(r * 0.6, -r * 0.45), c + Pt(-r * 0.4, -r * 0.6), c + Pt(-r * 1.05, r * 0.1));
    Fill(p, hair, o.Hair, 1.2);
    if (o.SideView) {
        Eye(p, c + Pt(r * 0.45, -r * 0.1), r * 0.22, {1, 0});
        Smile(p, c + Pt(r * 0.45, r * 0.35), r * 0.6, r * 0.3);
    } else {
        Eye(p, c + Pt(-r * 0.38, -r * 0.05), r * 0.22);
        Eye(p, c + Pt(r * 0.38, -r * 0.05), r * 0.22);
        Smile(p, c + Pt(0, r * 0.35), r * 0.9, r * 0.35);
        Circle(p, c + Pt(-r * 0.65, r * 0.35), r * 0.16, Pink, 0);
        Circle(p, c + Pt(r * 0.65, r * 0.35), r * 0.16, Pink, 0);
    }
}

void Body(QPainter& p, const Pose& s, const Outfit& o) {
    if (o.Dress) {
        const Pt waist = Lerp(s.Neck, s.Hip, 0.45);
        const Pt down = s.Hip - s.Neck;
        const Pt across(-down.y() / std::hypot(down.x(), down.y()),
                        down.x() / std::hypot(down.x(), down.y()));
        const Points skirt = {waist + across * 6, waist - across * 6, s.Hip - across * 15 + down * 0.3,
                              s.Hip + across * 15 + down * 0.3};
        Poly(p, skirt, o.Shirt);
        Limb(p, {s.Neck, waist}, 11, o.Shirt);
    } else {
        Limb(p, {s.Neck, s.Hip}, o.Torso, o.Shirt);
    }
}

void Figure(QPainter& p, const Pose& s, const Outfit& o) {
    Arm(p, s.BackShoulder, s.BackElbow, s.BackHand, o);
    Leg(p, s.BackHipJoint, s.BackKnee, s.BackFoot, o, o.SideView || s.BackFoot.x() > s.Hip.x());
    Leg(p, s.FrontHipJoint, s.FrontKnee, s.FrontFoot, o, o.SideView || s.FrontFoot.x() > s.Hip.x());
    Body(p, s, o);
    Arm(p, s.FrontShoulder, s.FrontElbow, s.FrontHand, o);
    Head(p, s, o);
}

// Mirror image about x = cx, for poses that alternate left and right.
class Mirror {
public:
    Mirror(QPainter& p, double cx, bool on) : p_(p) {
        p_.save();
        if (on) {
            p_.translate(2 * cx, 0);
            p_.scale(-1, 1);
        }
    }
    ~Mirror() { p_.restore(); }
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

private:
    QPainter& p_;
};

} // namespace

void DrawDance(QPainter& p, int phase) {
    // Notes hop about in time with the dance.
    if (phase == 0) {
        Note(p, {14, 40}, 10, Purple);
        Note(p, {82, 70}, 9, Blue);
    } else {
        Note(p, {80, 30}, 10, Purple);
        Note(p, {12, 74}, 9, Blue);
    }
    const Mirror mirror(p, 50, phase == 1);
    Pose s;
    s.Head = {51, 18};
    s.HeadR = 11;
    s.Neck = {50, 30};
    s.Hip = {49, 60};
    s.BackShoulder = {43, 35};
    s.FrontShoulder = {57, 35};
    s.BackElbow = {34, 24};
    s.BackHand = {30, 9};
    s.FrontElbow = {67, 44};
    s.FrontHand = {76, 34};
    s.BackHipJoint = {45, 64};
    s.BackKnee = {44, 82};
    s.BackFoot = {44, 100};
    s.FrontHipJoint = {53, 64};
    s.FrontKnee = {66, 76};
    s.FrontFoot = {76, 88};
    Outfit o;
    o.Shirt = Purple;
    o.Legs = Skin;
    o.Hair = Orange;
    o.Shoes = Red;
    o.Dress = true;
    // Pigtails swing out from the head.
    Limb(p, {s.Head + Pt(-10, -2), s.Head + Pt(-18, 4), s.Head + Pt(-21, 12)}, 4, Orange, 1.2);
    Limb(p, {s.Head + Pt(10, -2), s.Head + Pt(17, -6), s.Head + Pt(24, -4)}, 4, Orange, 1.2);
    Figure(p, s, o);
    Circle(p, s.Head + Pt(-13, 0), 2.4, Yellow, 1.0);
    Circle(p, s.Head + Pt(13, -3), 2.4, Yellow, 1.0);
}

void DrawJogger(QPainter& p, int phase) {
    Pose s;
    Outfit o;
    o.Shirt = Blue;
    o.Legs = Red;
    o.Hair = Brown;
    o.Shoes = White;
    o.SideView = true;
    o.Torso = 14;
    o.Limbs = 1.2;
    // Leaning into the run; the body is highest while the legs pass each other.
    const double bob = phase == 0 ? 0 : -4;
    s.HeadR = 9;
    s.Head = {34, 15 + bob};
    s.Neck = {31, 28 + bob};
    s.Hip = {24, 74 + bob};
    s.BackShoulder = s.FrontShoulder = Pt(31, 33 + bob);
    s.BackHipJoint = s.FrontHipJoint = s.Hip;
    const double thigh = 32, shin = 34, upperArm = 17, forearm = 15;
    if (phase == 0) { // full stride
        s.FrontHand = {47, 40 + bob};
        s.BackHand = {8, 56 + bob};
        s.FrontFoot = {42, 140};
        s.BackFoot = {6, 114};
    } else { // legs passing under the body
        s.FrontHand = {44, 48 + bob};
        s.BackHand = {16, 60 + bob};
        s.FrontFoot = {26, 140};
        s.BackFoot = {16, 106};
    }
    s.FrontElbow = Joint(s.FrontShoulder, s.FrontHand, upperArm, forearm, false);
    s.BackElbow = Joint(s.BackShoulder, s.BackHand, upperArm, forearm, false);
    s.FrontKnee = Joint(s.Hip, s.FrontFoot, thigh, shin, true);
    s.BackKnee = Joint(s.Hip, s.BackFoot, thigh, shin, true);
    // The far arm and leg first, so the near ones cross in front.
    std::swap(s.BackElbow, s.FrontElbow);
    std::swap(s.BackHand, s.FrontHand);
    Figure(p, s, o);
    // Headband and a number on the shirt.
    Line(p, {s.Head + Pt(-9, -4), s.Head + Pt(9, -6)}, 3, Red);
    Line(p, {s.Head + Pt(-9, -4), s.Head + Pt(-15, 0)}, 2, Red);
    Label(p, QRectF(s.Neck.x() - 10, s.Neck.y() + 8, 12, 12), "1", 10, White);
    MotionLines(p, {8, 28 + bob}, 7, 3, 5, 180);
}

void DrawJump(QPainter& p, int phase) {
    // A round, beaming fellow: squat on the ground, then a star jump in the air.
    const bool up = phase == 1;
    Ellipse(p, {50, 95}, up ? 14 : 24, 3, Gray, 0, 0);
    const Pt c = up ? Pt(50, 34) : Pt(50, 62);
    const double rx = up ? 19 : 23, ry = up ? 21 : 17;
    if (up) {
        Limb(p, {c + Pt(-10, 17), {28, 70}, {20, 80}}, 4, Purple);
        Limb(p, {c + Pt(10, 17), {72, 70}, {80, 80}}, 4, Purple);
        Ellipse(p, {17, 81}, 6, 3.5, Red, -30, 1.2);
        Ellipse(p, {83, 81}, 6, 3.5, Red, 30, 1.2);
        Limb(p, {c + Pt(-16, -6), {20, 18}, {12, 6}}, 4, Purple);
        Limb(p, {c + Pt(16, -6), {80, 18}, {88, 6}}, 4, Purple);
        Circle(p, {12, 6}, 4.5, White, 1.2);
        Circle(p, {88, 6}, 4.5, White, 1.2);
        Sparkle(p, {18, 40}, 6);
        Sparkle(p, {84, 44}, 5);
        Sparkle(p, {50, 6}, 4);
    } else {
        Limb(p, {c + Pt(-10, 12), {30, 80}, {36, 91}}, 4, Purple);
        Limb(p, {c + Pt(10, 12), {70, 80}, {64, 91}}, 4, Purple);
        Ellipse(p, {33, 92}, 6.5, 3.5, Red, 0, 1.2);
        Ellipse(p, {67, 92}, 6.5, 3.5, Red, 0, 1.2);
        Limb(p, {c + Pt(-20, 2), {18, 70}, {16, 82}}, 4, Purple);
        Limb(p, {c + Pt(20, 2), {82, 70}, {84, 82}}, 4, Purple);
        Circle(p, {16, 82}, 4.5, White, 1.2);
        Circle(p, {84, 82}, 4.5, White, 1.2);
    }
    Ellipse(p, c, rx, ry, Yellow);
    Ellipse(p, c + Pt(-6, -8), rx * 0.25, ry * 0.18, White, -30, 0);
    Eye(p, c + Pt(-7, -4), 4, {0, up ? -1.0 : 0.0});
    Eye(p, c + Pt(7, -4), 4, {0, up ? -1.0 : 0.0});
    if (up)
        OpenMouth(p, c + Pt(0, 5), 16, 9);
    else
        Smile(p, c + Pt(0, 5), 16, 5, 1.8);
    Circle(p, c + Pt(-13, 4), 2.5, Orange, 0);
    Circle(p, c + Pt(13, 4), 2.5, Orange, 0);
}

void DrawVictory(QPainter& p, int phase) {
    const Pt wrist(50, 84);
    if (phase == 0) {
        Sparkle(p, {14, 22}, 7);
        Sparkle(p, {86, 58}, 5);
    } else {
        Sparkle(p, {86, 20}, 7);
        Sparkle(p, {14, 60}, 5);
    }
    const Turn turn(p, wrist, phase == 0 ? -9 : 9);
    // Sleeve
    RoundRect(p, QRectF(34, 82, 32, 20), 3, Blue);
    Line(p, {{36, 87}, {64, 87}}, 1.4, White);
    // Index and middle finger spread into a V.
    Limb(p, {{43, 56}, {38, 34}, {33, 12}}, 10, Skin);
    Limb(p, {{55, 56}, {60, 34}, {66, 12}}, 10, Skin);
    Ellipse(p, {33.6, 14}, 3, 3.6, White, -12, 1.0);
    Ellipse(p, {65.6, 14}, 3, 3.6, White, 12, 1.0);
    // Palm, with the ring and little finger curled down onto it.
    Blob(p, {{34, 52}, {50, 47}, {66, 52}, {68, 70}, {63, 85}, {37, 85}, {32, 70}}, Skin);
    Ellipse(p, {60, 59}, 6.5, 5.5, Skin, 0, 1.4);
    Ellipse(p, {63, 68}, 5.5, 5, Skin, 0, 1.4);
    // The thumb lies across them.
    Limb(p, {{36, 78}, {44, 70}, {58, 67}}, 9, Skin);
    Ellipse(p, {57, 66.5}, 2.6, 2.2, White, 0, 0.9);
    Line(p, {{49, 48}, {49, 54}}, 1.2, Black);
}

void DrawThumb(QPainter& p, int phase) {
    // The fist bounces up and tips back a little; stars come out on top.
    const double lift = phase == 0 ? 0 : -6;
    if (phase == 1) {
        Sparkle(p, {76, 12}, 8);
        Sparkle(p, {88, 32}, 4);
        Sparkle(p, {14, 20}, 5, White);
    } else {
        MotionLines(p, {46, 98}, 5, 3, 8, 90);
    }
    p.save();
    p.translate(0, lift);
    const Turn turn(p, {46, 84}, phase == 0 ? 0 : -8);
    // Sleeve with a cuff.
    RoundRect(p, QRectF(28, 78, 34, 20), 3, Red);
    Line(p, {{30, 83}, {60, 83}}, 1.4, White);
    // Back of the hand, then the four curled fingers stacked in front of it.
    Blob(p, {{28, 50}, {46, 44}, {62, 46}, {64, 70}, {58, 82}, {32, 82}, {26, 68}}, Skin);
    for (int i = 0; i < 4; ++i)
        RoundRect(p, QRectF(46, 44 + i * 9.5, 26 - i * 1.5, 10.5), 5, Skin, 1.4);
    // The thumb: broad at its root, pointing straight up.
    Blob(p, {{29, 54}, {27, 36}, {30, 20}, {38, 11}, {47, 14}, {50, 28}, {50, 46}, {44, 54}}, Skin);
    Ellipse(p, {41, 17}, 4.5, 4, White, 0, 1.0);
    Curve(p, {{31, 46}, {39, 48}, {47, 44}}, 1.2, Black);
    p.restore();
}

void DrawBike(QPainter& p, int phase) {
    const Pt rear(18, 90), front(62, 90);
    const double wheelR = 14;
    const double spin = phase == 0 ? 0 : 30;
    for (const Pt& w : {rear, front}) {
        Circle(p, w, wheelR, Silver, 3.2);
        for (int i = 0; i < 3; ++i) {
            const double a = (spin + i * 60) * M_PI / 180;
            const Pt d(std::cos(a) * (wheelR - 1), std::sin(a) * (wheelR - 1));
            Line(p, {w - d, w + d}, 1.0, Gray);
        }
        Circle(p, w, 2, Gray, 1);
    }
    const Pt crank(38, 90), seat(32, 64), bar(56, 60);
    // Frame
    Line(p, {rear, crank, seat, rear}, 3, Red);
    Line(p, {crank, {54, 66}, seat}, 3, Red);
    Line(p, {{54, 66}, front}, 3, Red);
    Line(p, {{54, 66}, bar}, 2.5, Black);
    Line(p, {bar, {61, 58}}, 3, Black);
    Line(p, {{28, 63}, {36, 63}}, 3.5, Black);

    // Rider: legs to the pedals, which turn half a round between the pictures.
    const double a = (phase == 0 ? 60 : 150) * M_PI / 180;
    const Pt pedalA = crank + Pt(std::cos(a), std::sin(a)) * 8;
    const Pt pedalB = crank - Pt(std::cos(a), std::sin(a)) * 8;
    Line(p, {pedalA, pedalB}, 2.2, Black);
    Pose s;
    Outfit o;
    o.Shirt = Green;
    o.Legs = Blue;
    o.Hair = DarkBrown;
    o.Shoes = Black;
    o.SideView = true;
    o.Shorts = false;
    o.Torso = 10;
    const double bob = phase == 0 ? 0 : 1;
    s.Hip = {31, 59 + bob};
    s.Neck = {41, 31 + bob};
    s.Head = {46, 19 + bob};
    s.HeadR = 9;
    s.BackShoulder = s.FrontShoulder = Pt(42, 35 + bob);
    s.BackHand = s.FrontHand = Pt(58, 57);
    s.BackElbow = s.FrontElbow = Joint(s.FrontShoulder, s.FrontHand, 14, 13, true);
    s.BackHipJoint = s.FrontHipJoint = s.Hip;
    s.BackFoot = pedalB;
    s.FrontFoot = pedalA;
    s.BackKnee = Joint(s.Hip, pedalB, 19, 20, true);
    s.FrontKnee = Joint(s.Hip, pedalA, 19, 20, true);
    Figure(p, s, o);
    // A helmet over the hair.
    QPainterPath helmet;
    helmet.moveTo(s.Head + Pt(-10, 1));
    helmet.cubicTo(s.Head + Pt(-10, -14), s.Head + Pt(11, -14), s.Head + Pt(11, -1));
    helmet.closeSubpath();
    Fill(p, helmet, Orange, 1.4);
    MotionLines(p, {6, 60}, 6, 3, 6, 180);
}

} // namespace artwork
