/*
 * Paints the soldiers, the arrow and the fireball as vector drawings and registers them by name as
 * picture factories. When a factory is called, paint runs the drawing at the requested scale and
 * firmEdges then hardens the alpha of the result. For a soldier, drawSoldier first moves and
 * scales the context, then a short-lived Soldier picks the routine for its kind and lays the parts
 * down from back to front. The helpers share one cairo context and its current path, so each part
 * has to finish its path before the next begins. Level and pose steer the details: higher levels
 * add trim and gear, the pose moves legs, arms and hems.
 */
#include "art/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "art/canvas.h"
#include "platform/library.h"
#include "platform/picture.h"

// Each soldier is drawn in a frame of its own: feet at y 0, up negative, facing +x, at level 1's size.
// The picture scales that frame by the level and puts the feet on its bottom edge. The three walking
// pictures are three evenly spaced moments of one stride (legs together and lifted, then each leg
// forward in turn), so the 1, 2, 3, 1 ... cycle reads as a steady march.
namespace art {

namespace {

// Counts from 1, as the public functions and the picture names do; KIND_NAMES is therefore read at
// kind - 1.
enum Kind { ARCHER = 1, BERSERKER, MAGE, ROGUE, WARRIOR };

// Must stay in the order of Kind. The names become part of the registered picture names, so
// renaming one changes the key its pictures are found by.
const char* const KIND_NAMES[] = {"Archer", "Berserker", "Mage", "Rogue", "Warrior"};

constexpr double PI = std::numbers::pi;
const Rgb INK = rgb(OUTLINE);
const Rgb SKIN = rgb(0xf2c29b);
const Rgb LEATHER = rgb(0x8d5a2b);
const Rgb BOOT = rgb(0x4e3321);
const Rgb WOOD = rgb(0x9a6a3a);
const Rgb STEEL = rgb(0xdfe6ec);
const Rgb SILVER = rgb(0xb7c3ca);
const Rgb GOLD = rgb(0xf2c14e);

constexpr double LINE = 1.4; // outline of every part: thinner than the blocks', the soldiers are small
constexpr double FEET = 1.2; // gap under the feet, for the boots' outline
// Heights above the feet, negative because up is negative. The head spans -44.8 to -31.2, so its
// lower edge overlaps the shoulders at -30 less the torso's extra 2, and no neck is needed.
constexpr double HIP_Y = -16, SHOULDER_Y = -30, HEAD_Y = -38, HEAD_R = 6.8;

// Gives 1, 1.06 and 1.12 for levels 1 to 3. unitWidth and drawSoldier both use it, which keeps the
// picture's width in step with the drawing inside it.
double levelScale(int level) {
    return 1 + 0.06 * (level - 1);
}

// Horizontal reach of each kind's frame at level 1, weapons and capes included.
struct Reach {
    // Distances from the feet's x 0, so left is negative.
    double left, right;
};
// A weapon or cape that is redrawn to stick out further needs a wider reach here, or its end falls
// outside the picture. Allow for the swing of the arms and the outline as well.
Reach reachOf(int kind) {
    switch (kind) {
    case ARCHER: return {-17, 22};
    case BERSERKER: return {-22, 22};
    case MAGE: return {-16, 18};
    // The longer dagger needs this much: its tip at 20.5 moves to about 21.9 with arm swing and
    // forward lean, and half of the outlined stroke adds 2.35, giving about 24.3.
    case ROGUE: return {-17, 24.5};
    default: return {-20, 17};
    }
}

double unitWidth(int kind, int level) {
    Reach r = reachOf(kind);
    // The extra 3 is a margin of 1.5 on each side, which drawSoldier relies on when it places the
    // feet. For a warrior at level 3: 37 * 1.12 + 3 is 44.44, rounded up to 45.
    return std::ceil((r.right - r.left) * levelScale(level) + 3);
}

// An unknown kind gets the warrior's colour, in line with the defaults of reachOf and
// Soldier::draw.
Rgb kindColour(int kind) {
    switch (kind) {
    case ARCHER: return rgb(0x4caf50);
    case BERSERKER: return rgb(0xe53935);
    case MAGE: return rgb(0x8e44ad);
    case ROGUE: return rgb(0x26a69a);
    default: return rgb(0x1e88e5);
    }
}

// Level 2 wears silver, level 3 gold.
Rgb trimOf(int level) {
    // Level 1 also yields silver here, so callers test for level 2 before they paint any trim.
    return level >= 3 ? GOLD : SILVER;
}

struct Pt {
    double x, y;
};

// Only adds to the current path and paints nothing. Starting with a move keeps the points from
// being joined to an earlier figure; an empty list adds nothing.
void polyline(cairo_t* cr, std::initializer_list<Pt> pts) {
    bool first = true;
    for (Pt p : pts) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
}

// An arm, a leg, a handle: a round-ended stroke with the outline around it.
void limb(cairo_t* cr, std::initializer_list<Pt> pts, double width, Rgb colour) {
    // The points are laid twice because cairo_stroke uses up the path. The wider ink stroke goes
    // first and the colour covers its middle: a width of 3.6 is inked at 6.4, leaving 1.4 visible
    // on each side. An unfinished path from the caller would be stroked along with it.
    polyline(cr, pts);
    setColor(cr, INK);
    cairo_set_line_width(cr, width + 2 * LINE);
    cairo_stroke(cr);
    polyline(cr, pts);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Parts too small to show a highlight and a shadow band (hands, boots, buckles) are filled flat, which
// also halves what they cost to paint.
void fill(cairo_t* cr, Rgb colour, double outline = LINE) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The shorter side of the bounding box decides: a hand of radius 2.1 measures 4.2 and stays
    // flat, a head of radius 6.8 measures 13.6 and is shaded. The extents are in user units, so a
    // soldier's level scale does not alter the choice.
    if (std::min(x1 - x0, y1 - y0) >= 5) {
        fillShaded(cr, colour, Shading{1.2, 1.6, outline});
        return;
    }
    setColor(cr, colour);
    // The path is kept for the outline, then cleared, since otherwise the next part would be
    // painted together with this one.
    cairo_fill_preserve(cr);
    if (outline > 0) strokeOutline(cr, outline);
    cairo_new_path(cr);
}

void dot(cairo_t* cr, double x, double y, double r, Rgb colour) {
    circle(cr, x, y, r);
    fill(cr, colour);
}

// One moment of the stride.
struct Pose {
    double step; // -1..1: how far the near leg is ahead of the far one
    // Negative is up, so -1 raises the body by one unit and 0 leaves it where it is.
    double lift; // the body rises while the legs pass each other
};

// Picture 1 is the passing moment, the one with lift; 2 puts the near leg ahead and 3 the far leg.
// A number other than 1 or 2 gives the pose of picture 3.
Pose poseOf(int picture) {
    switch (picture) {
    case 1: return {0, -1};
    case 2: return {0.87, 0};
    default: return {-0.87, 0};
    }
}

// Draws one soldier in one pose, standing at the origin of a context that the caller has already
// moved and scaled. What is painted later covers what came before, so in the kind routines the far
// arm and its gear come first and the near arm comes last. Level tests use >= 2 and >= 3 where
// level 3 keeps what level 2 added.
class Soldier {
  public:
    Soldier(cairo_t* cr, int kind, int level, Pose pose)
        : m_cr(cr), m_kind(kind), m_level(level), m_pose(pose), m_colour(kindColour(kind)) {}

    void draw() {
        switch (m_kind) {
        case ARCHER: archer(); break;
        case BERSERKER: berserker(); break;
        case MAGE: mage(); break;
        case ROGUE: rogue(); break;
        default: warrior(); break;
        }
    }

  private:
    // Borrowed from the caller and not destroyed here; it has to stay valid while draw() runs.
    cairo_t* m_cr;
    int m_kind, m_level;
    Pose m_pose;
    Rgb m_colour;

    // At step 0.87 this is about -1.13 and at -0.87 about 1.13. Callers scale it down for the near
    // arm and flip its sign for the far one, so the two arms move in opposite directions.
    double swing() const { return -1.3 * m_pose.step; } // arms go against the legs

    // The upper body rides on the hips: everything drawn inside moves with the lift.
    void upper(const std::function<void()>& draw) {
        // The save and restore undo the shift as well as colour and line width changes, but cairo
        // does not keep the path in that state, so draw has to finish its own paths.
        cairo_save(m_cr);
        cairo_translate(m_cr, 0, m_pose.lift);
        draw();
        cairo_restore(m_cr);
    }
    // Carries an arm, its hand and what the hand holds as one group, so the grip does not slip as
    // the arm swings. Used inside upper(), its offset adds to the lift.
    void shifted(double dx, double dy, const std::function<void()>& draw) {
        cairo_save(m_cr);
        cairo_translate(m_cr, dx, dy);
        draw();
        cairo_restore(m_cr);
    }

    // Both legs, the far one darker; knees bend forward, boots point ahead.
    void legs(Rgb cloth, Rgb boot, double width = 4.6) {
        // Call this outside upper(): the hips take the lift here by themselves while the feet stay
        // on the ground, so the legs stretch in the passing picture.
        const double s = m_pose.step;
        auto leg = [&](double hipX, double footX, Rgb c, Rgb b) {
            double hipY = HIP_Y + m_pose.lift;
            // The knee sits halfway between hip and ankle, pushed 1.4 ahead for the bend. In
            // picture 2 the near leg has its hip at 1.2 and its foot at 6.72, so the knee lands at
            // 5.36, and 9.5 above the ground.
            double kneeX = (hipX + footX) / 2 + 1.4, kneeY = (hipY - 3) / 2;
            limb(m_cr, {{hipX, hipY}, {kneeX, kneeY}, {footX, -3}}, width, c);
            // The boot reaches from 2.6 behind the ankle to 4.4 ahead of it, and its sole lies at
            // y 0.
            roundedRect(m_cr, footX - 2.6, -4.6, 7, 4.6, 1.8);
            fill(m_cr, b);
        };
        // The far leg goes first so that the near one covers it where they cross. The opposite
        // signs of s part the feet: at 0.87 they stand at -6.72 and 6.72, at -0.87 at 3.72 and
        // -3.72.
        leg(-1.2, -1.5 - 6 * s, darken(cloth, 0.25), darken(boot, 0.2));
        leg(1.2, 1.5 + 6 * s, cloth, boot);
    }

    void torso(Rgb cloth, double halfWidth = 6.5) {
        // Runs from -32 to -14, two units past shoulder and hip, so that it covers the tops of the
        // legs drawn before it.
        roundedRect(m_cr, -halfWidth, SHOULDER_Y - 2, 2 * halfWidth, HIP_Y - SHOULDER_Y + 4, 4.5);
        fill(m_cr, cloth);
    }

    void belt(Rgb colour, double halfWidth = 6.6) {
        roundedRect(m_cr, -halfWidth, HIP_Y - 3.2, 2 * halfWidth, 3, 1);
        fill(m_cr, colour, 1.0);
        // The buckle sits off centre, towards the side the soldier faces.
        if (m_level >= 2) {
            roundedRect(m_cr, 1.5, HIP_Y - 3.6, 3.6, 3.8, 0.8);
            fill(m_cr, trimOf(m_level), 1.0);
        }
    }

    void face(double x = 1, double y = HEAD_Y) {
        circle(m_cr, x, y, HEAD_R);
        fill(m_cr, SKIN);
        // A single eye, set 3.6 ahead of the head's centre, makes the face look towards +x. It is
        // filled without an outline, which would swamp a dot of this size.
        circle(m_cr, x + 3.6, y - 0.6, 1.0);
        setColor(m_cr, INK);
        cairo_fill(m_cr);
    }

    // The shoulder piece of levels 2 and 3.
    void pauldron(double x = -0.5, double y = SHOULDER_Y + 0.5) {
        if (m_level < 2) return;
        ellipse(m_cr, x, y, 4.8, 3.6);
        fill(m_cr, trimOf(m_level));
    }

    // The cape of level 3, behind everything, its hem fluttering with the stride.
    void cape(Rgb colour, double hemY = -5) {
        // Applies the lift through its own upper(), so it is called outside one; nested, the cape
        // would rise twice as far as the body. Call it before the other parts, since it has to lie
        // behind them.
        if (m_level < 3) return;
        const double f = 1.5 * m_pose.step;
        upper([&] {
            cairo_move_to(m_cr, -4, SHOULDER_Y - 1);
            // A positive f moves the rear of the hem further back: at step 0.87 f is about 1.3 and
            // the corner goes from -14.5 to -15.8. The shoulder end stays put.
            cairo_curve_to(m_cr, -10, SHOULDER_Y + 4, -13 - f, hemY - 8, -14.5 - f, hemY);
            cairo_line_to(m_cr, -3, hemY + 1.5);
            cairo_line_to(m_cr, 3, SHOULDER_Y + 2);
            cairo_close_path(m_cr);
            fill(m_cr, colour);
            limb(m_cr, {{-14 - f, hemY - 0.6}, {-4, hemY + 0.8}}, 1.2, GOLD);
        });
    }

    void hand(double x, double y) { dot(m_cr, x, y, 2.1, SKIN); }

    // ---- the five kinds ----

    void archer() {
        // The quiver and the string arm are painted before the legs and torso to end up behind
        // them; the bow and the arm that holds it come last.
        const Rgb tunic = m_colour, hood = darken(m_colour, 0.2);
        const Rgb feather = m_level == 1 ? rgb(0xd84315) : m_level == 2 ? rgb(0xf5f5f5) : GOLD;
        cape(darken(m_colour, 0.35));
        upper([&] {
            // The quiver on the back, fletchings over the shoulder.
            cairo_save(m_cr);
            cairo_translate(m_cr, -6.5, -26);
            // A negative angle tips the quiver's top backwards over the shoulder, turning about
            // the point set by the translate above.
            cairo_rotate(m_cr, -0.45);
            // The fletchings go in before the quiver, whose body hides their lower ends.
            for (double fx : {-1.6, 0.0, 1.6}) {
                ellipse(m_cr, fx, -11, 1.3, 2.6);
                fill(m_cr, feather, 1.0);
            }
            roundedRect(m_cr, -3, -9, 6, 16, 1.6);
            fill(m_cr, LEATHER);
            if (m_level >= 2) {
                roundedRect(m_cr, -3.2, -9.4, 6.4, 2.2, 0.8);
                fill(m_cr, trimOf(m_level), 1.0);
            }
            cairo_restore(m_cr);
            limb(m_cr, {{-1, SHOULDER_Y + 1}, {-3.5, -23}, {2, -22.5 + swing() * 0.2}}, 3.6,
                 darken(tunic, 0.3));
        });
        legs(rgb(0x6d4c33), BOOT);
        upper([&] {
            torso(tunic);
            if (m_level >= 2) {
                roundedRect(m_cr, -5, SHOULDER_Y - 0.5, 10, 12, 3.5);
                fill(m_cr, LEATHER, 1.0);
            }
            belt(LEATHER);
            pauldron();
            face();
            // A pointed cap whose tip falls back, and its feather.
            limb(m_cr, {{-2, HEAD_Y - 6}, {-9, HEAD_Y - 9 - 0.5 * m_level}}, 1.6, feather);
            cairo_move_to(m_cr, -6.8, HEAD_Y - 0.5);
            cairo_line_to(m_cr, -11.5, HEAD_Y - 3.5);
            cairo_curve_to(m_cr, -6, HEAD_Y - 11, 4, HEAD_Y - 11, 8.2, HEAD_Y - 2.5);
            cairo_close_path(m_cr);
            fill(m_cr, hood);
            if (m_level >= 2) limb(m_cr, {{-6.5, HEAD_Y - 2}, {7.6, HEAD_Y - 2.6}}, 1.3, trimOf(m_level));
            // String, bow, arrow, arm and hand share this shift, so the hand stays on the bow
            // while it moves by up to about 0.57 either way.
            shifted(swing() * 0.5, 0, [&] {
                // The bow held out ahead, an arrow nocked.
                const Rgb bowWood = m_level >= 3 ? rgb(0xb8862f) : WOOD;
                cairo_move_to(m_cr, 10, -40);
                cairo_line_to(m_cr, 10, -9);
                setColor(m_cr, INK);
                cairo_set_line_width(m_cr, 1.1);
                cairo_stroke(m_cr);
                // The same curve is stroked twice, wide in ink and then narrow in wood, as limb
                // does for straight pieces; it has to be built again because the first stroke uses
                // it up.
                cairo_move_to(m_cr, 9, -41);
                cairo_curve_to(m_cr, 19, -34, 19, -15, 9, -8);
                setColor(m_cr, INK);
                cairo_set_line_width(m_cr, 2.4 + 2 * LINE);
                cairo_stroke(m_cr);
                cairo_move_to(m_cr, 9, -41);
                cairo_curve_to(m_cr, 19, -34, 19, -15, 9, -8);
                setColor(m_cr, bowWood);
                cairo_set_line_width(m_cr, 2.4);
                cairo_stroke(m_cr);
                if (m_level >= 2) {
                    dot(m_cr, 9.2, -40.8, 1.4, trimOf(m_level));
                    dot(m_cr, 9.2, -8.2, 1.4, trimOf(m_level));
                }
                // The shaft lies at -24.5, midway between the bow's ends at -41 and -8.
                limb(m_cr, {{3, -24.5}, {16.5, -24.5}}, 1.2, rgb(0xc89b62));
                cairo_move_to(m_cr, 20, -24.5);
                cairo_line_to(m_cr, 16, -27);
                cairo_line_to(m_cr, 16, -22);
                cairo_close_path(m_cr);
                fill(m_cr, STEEL, 1.0);
                limb(m_cr, {{0.5, SHOULDER_Y + 1}, {5, -26}, {11, -25}}, 3.6, tunic);
                hand(11.5, -24.8);
            });
        });
    }

    // Two hand axes raised, one each side: a "V" that no other kind has.
    void axe(double x0, double y0, double x1, double y1, double dir) {
        // The first point is the handle's lower end and the second its head. dir is -1 or 1 and
        // mirrors the blade, so the cutting edge faces away from the body on either side.
        limb(m_cr, {{x0, y0}, {x1, y1}}, 2.0, WOOD);
        cairo_move_to(m_cr, x1, y1 - 1.6);
        cairo_line_to(m_cr, x1 + dir * 5.5, y1 - 5.5);
        cairo_curve_to(m_cr, x1 + dir * 9, y1 - 2, x1 + dir * 9, y1 + 4, x1 + dir * 5.5, y1 + 6.5);
        cairo_line_to(m_cr, x1, y1 + 3);
        cairo_close_path(m_cr);
        fill(m_cr, STEEL);
        if (m_level >= 2) {
            cairo_move_to(m_cr, x1 + dir * 7.6, y1 - 2.5);
            cairo_curve_to(m_cr, x1 + dir * 8.6, y1, x1 + dir * 8.6, y1 + 2.5, x1 + dir * 7.2, y1 + 4.5);
            setColor(m_cr, trimOf(m_level));
            cairo_set_line_width(m_cr, 1.3);
            cairo_stroke(m_cr);
        }
    }

    void berserker() {
        // The two axes get swings of opposite sign. The far one is painted before the legs and
        // torso, the near one after everything else.
        const Rgb hair = rgb(0xd35400);
        cape(darken(m_colour, 0.3));
        upper([&] {
            shifted(-swing() * 0.6, 0, [&] {
                axe(-8.5, -21, -11, -41, -1);
                limb(m_cr, {{-1, SHOULDER_Y + 1}, {-6, -24}, {-9.5, -30}}, 4.0, darken(SKIN, 0.2));
                hand(-9.8, -30.5);
            });
        });
        legs(darken(SKIN, 0.05), rgb(0x795548), 4.8);
        upper([&] {
            // A red kilt over the hips.
            cairo_move_to(m_cr, -7.2, HIP_Y - 2.5);
            cairo_line_to(m_cr, 7.6, HIP_Y - 2.5);
            cairo_line_to(m_cr, 9, HIP_Y + 6.5 + m_pose.lift);
            cairo_line_to(m_cr, -8.4, HIP_Y + 6.5 + m_pose.lift);
            cairo_close_path(m_cr);
            fill(m_cr, m_colour);
            // Painted after the kilt, so the bare chest covers the kilt's upper edge; the belt
            // then covers the join.
            torso(SKIN, 7.4);
            limb(m_cr, {{-3, SHOULDER_Y + 1}, {5, HIP_Y - 5}}, 1.8, darken(m_colour, 0.1));
            belt(LEATHER, 7.4);
            if (m_level >= 2) {
                ellipse(m_cr, -1, SHOULDER_Y, 6, 3.6);
                fill(m_cr, rgb(0x8d6e63));
            }
            // Wild hair behind, a beard ahead.
            ellipse(m_cr, -2.5, HEAD_Y - 1, 6.4, 6.2);
            fill(m_cr, hair);
            face();
            cairo_move_to(m_cr, -1, HEAD_Y + 3);
            cairo_curve_to(m_cr, 1, HEAD_Y + 10, 6, HEAD_Y + 10, 8, HEAD_Y + 2);
            cairo_close_path(m_cr);
            fill(m_cr, hair);
            if (m_level == 1) {
                limb(m_cr, {{-5.8, HEAD_Y - 3.6}, {7.2, HEAD_Y - 3.6}}, 1.8, m_colour);
            } else {
                const Rgb helm = m_level >= 3 ? GOLD : STEEL, horn = m_level >= 3 ? rgb(0xfff3c4) : rgb(0xf1e5cf);
                // The horns come before the helmet so that the dome hides their roots.
                limb(m_cr, {{-4, HEAD_Y - 5}, {-8, HEAD_Y - 9}, {-7.5, HEAD_Y - 11}}, 2.0, horn);
                limb(m_cr, {{5, HEAD_Y - 5}, {9.5, HEAD_Y - 8}, {10, HEAD_Y - 10.5}}, 2.0, horn);
                // With y pointing down, the angles from PI to 2 * PI run over the top of the head.
                // The dome is 0.4 larger than the head, so no skin shows above it.
                cairo_arc(m_cr, 1, HEAD_Y - 1.5, HEAD_R + 0.4, PI, 2 * PI);
                cairo_close_path(m_cr);
                fill(m_cr, helm);
            }
            shifted(swing() * 0.6, 0, [&] {
                axe(9.5, -21, 12.5, -41, 1);
                limb(m_cr, {{1, SHOULDER_Y + 1}, {6.5, -24}, {10.5, -30}}, 4.0, SKIN);
                if (m_level >= 3) limb(m_cr, {{5, -25.6}, {8, -22.8}}, 1.4, GOLD);
                hand(10.8, -30.5);
            });
        });
    }

    void mage() {
        const Rgb robe = m_colour;
        const Rgb orb = m_level == 1 ? rgb(0x4fc3f7) : m_level == 2 ? rgb(0xe040fb) : rgb(0xff7043);
        const double s = m_pose.step;
        // Feet peeking out under the hem in turn.
        dot(m_cr, -2 - 4 * s, -2, 2.4, BOOT);
        dot(m_cr, 2.5 + 4 * s, -2, 2.4, BOOT);
        upper([&] { limb(m_cr, {{-1, SHOULDER_Y + 1}, {-4, -19}}, 3.8, darken(robe, 0.3)); });
        // The robe, down to the ankles, swaying.
        const double top = SHOULDER_Y - 2 + m_pose.lift;
        cairo_move_to(m_cr, -6, top);
        cairo_curve_to(m_cr, -8, top + 10, -11 + s, -10, -12 + 1.5 * s, -3);
        cairo_curve_to(m_cr, -4, -1.6, 4, -1.6, 12 + 1.5 * s, -3);
        cairo_curve_to(m_cr, 10 + s, -12, 8, top + 10, 6, top);
        cairo_close_path(m_cr);
        fill(m_cr, robe);
        if (m_level >= 2) {
            limb(m_cr, {{-11.2 + 1.5 * s, -3.6}, {0, -2.7}, {11.2 + 1.5 * s, -3.6}}, 1.4, trimOf(m_level));
            limb(m_cr, {{3.2, top + 4}, {4.5 + s, -3.2}}, 1.3, trimOf(m_level));
        }
        if (m_level >= 3) {
            star(m_cr, -4.5 + 0.5 * s, -10, 2.4, 1.0);
            fill(m_cr, GOLD, 0.9);
        }
        upper([&] {
            limb(m_cr, {{-6, HIP_Y - 2}, {6.5, HIP_Y - 2.5}}, 1.4, m_level >= 2 ? trimOf(m_level) : rgb(0xd9b36c));
            pauldron(0, SHOULDER_Y);
            face();
            // A long white beard.
            cairo_move_to(m_cr, -1.5, HEAD_Y + 1.5);
            cairo_curve_to(m_cr, 0, HEAD_Y + 13, 3, HEAD_Y + 15, 5, HEAD_Y + 13);
            cairo_curve_to(m_cr, 8, HEAD_Y + 8, 8, HEAD_Y + 4, 7.6, HEAD_Y + 1.5);
            cairo_close_path(m_cr);
            fill(m_cr, rgb(0xeceff1));
            // The pointed hat, its tip bent back.
            cairo_move_to(m_cr, -5.5, HEAD_Y - 4.5);
            cairo_curve_to(m_cr, -4, HEAD_Y - 8.5, -4, HEAD_Y - 10.5, -9.5, HEAD_Y - 12.5);
            cairo_curve_to(m_cr, 0, HEAD_Y - 12.5, 5, HEAD_Y - 10, 7, HEAD_Y - 4.5);
            cairo_close_path(m_cr);
            fill(m_cr, darken(robe, 0.15));
            // The brim comes after the cone to cover its open lower edge.
            ellipse(m_cr, 1, HEAD_Y - 4.6, 10, 2.2);
            fill(m_cr, darken(robe, 0.25));
            if (m_level >= 2) limb(m_cr, {{-4.6, HEAD_Y - 6.6}, {5.6, HEAD_Y - 6.6}}, 1.3, trimOf(m_level));
            if (m_level >= 3) {
                star(m_cr, 0.2, HEAD_Y - 9.8, 2.2, 0.9);
                fill(m_cr, GOLD, 0.9);
            }
            shifted(swing() * 0.5, 0, [&] {
                // The staff: taller than its bearer, an orb in a crown of prongs.
                const Rgb staff = m_level >= 3 ? rgb(0xc79a3a) : rgb(0x6d4c33);
                // Taking the lift away here cancels the one upper() adds, so the staff's foot
                // stays on the same spot: in picture 1 it is drawn at -2 and moved up to -3, the
                // height it has in the other two.
                limb(m_cr, {{13, -3 - m_pose.lift}, {13, -42}}, 2.0, staff);
                if (m_level >= 2) {
                    limb(m_cr, {{10.6, -45.5}, {11, -42}, {15, -42}, {15.4, -45.5}}, 1.3, trimOf(m_level));
                }
                // The radius grows with the level: 3.7, 4.0, 4.3. The orb is painted after the
                // prongs, so it sits in front of them.
                dot(m_cr, 13, -46, 3.4 + 0.3 * m_level, orb);
                circle(m_cr, 11.9, -47.3, 1.1);
                setColor(m_cr, lighten(orb, 0.7));
                cairo_fill(m_cr);
                limb(m_cr, {{0.5, SHOULDER_Y + 1}, {6, -23}, {11.5, -26}}, 4.2, robe);
                hand(12.5, -26);
            });
        });
    }

    void rogue() {
        const Rgb cloak = darken(m_colour, 0.3), cloth = rgb(0x37474f);
        const double f = 1.2 * m_pose.step;
        // The rogue has a cloak at each level instead of cape(); level 3 lengthens it from 13 to 7
        // above the ground.
        const double hemY = m_level >= 3 ? -7 : -13;
        // A hunched, forward-leaning gait.
        auto leaning = [&](const std::function<void()>& draw) {
            upper([&] {
                cairo_save(m_cr);
                // Moving the hips to the origin, turning and moving back makes the body pivot at
                // the hips, with the parts still given in upright coordinates. At 0.14 radians the
                // shoulders, 14 above the hips, come about 2 units ahead. The legs are drawn
                // outside this and stay upright.
                cairo_translate(m_cr, 0, HIP_Y);
                cairo_rotate(m_cr, 0.14);
                cairo_translate(m_cr, 0, -HIP_Y);
                draw();
                cairo_restore(m_cr);
            });
        };
        leaning([&] {
            cairo_move_to(m_cr, -3, SHOULDER_Y - 3);
            cairo_curve_to(m_cr, -10, SHOULDER_Y, -12 - f, hemY - 6, -14 - f, hemY);
            cairo_line_to(m_cr, -4, hemY + 1);
            cairo_line_to(m_cr, 2, SHOULDER_Y);
            cairo_close_path(m_cr);
            fill(m_cr, cloak);
            if (m_level >= 3) limb(m_cr, {{-13.6 - f, hemY - 0.6}, {-4.4, hemY + 0.5}}, 1.2, GOLD);
            // The far arm and its dagger belong to the first leaning() pass, so the legs and torso
            // drawn later cover them.
            shifted(-swing() * 0.5, 0, [&] {
                limb(m_cr, {{-10.5, -15}, {-3.5, -19}}, m_level >= 2 ? 1.9 : 1.6, STEEL);
                limb(m_cr, {{-1, SHOULDER_Y + 1}, {-5, -24}, {-3, -19}}, 3.4, darken(m_colour, 0.35));
                hand(-3, -19);
            });
        });
        legs(cloth, rgb(0x263238), 4.2);
        leaning([&] {
            torso(m_colour, 6);
            if (m_level >= 3) limb(m_cr, {{-5, SHOULDER_Y + 1}, {5, HIP_Y - 3}}, 1.8, rgb(0xc62828));
            belt(rgb(0x3e2723), 6.1);
            pauldron();
            // The hood: a pointed cowl with a dark opening, eyes gleaming in it.
            cairo_move_to(m_cr, -10.5, HEAD_Y - 0.5);
            cairo_curve_to(m_cr, -6, HEAD_Y - 11, 6, HEAD_Y - 11, 8.6, HEAD_Y - 1);
            cairo_curve_to(m_cr, 9.4, HEAD_Y + 5, 5, HEAD_Y + 8, 0, HEAD_Y + 8);
            cairo_curve_to(m_cr, -5, HEAD_Y + 8, -6, HEAD_Y + 3, -10.5, HEAD_Y - 0.5);
            cairo_close_path(m_cr);
            fill(m_cr, m_colour);
            ellipse(m_cr, 4.2, HEAD_Y + 0.5, 3.6, 4.4);
            // From level 2 the ink line is left out, because the ring in trim colour takes its
            // place around the opening.
            fill(m_cr, rgb(0x1c2630), m_level >= 2 ? 0 : 1.0);
            if (m_level >= 2) {
                ellipse(m_cr, 4.2, HEAD_Y + 0.5, 3.6, 4.4);
                strokeOutline(m_cr, 1.3, trimOf(m_level));
                // Clears the ring's path, so that the fill for the eye takes in the circle alone.
                cairo_new_path(m_cr);
            }
            circle(m_cr, 5.6, HEAD_Y - 0.6, 0.95);
            setColor(m_cr, rgb(0xfff59d));
            cairo_fill(m_cr);
            // The mask over mouth and nose.
            roundedRect(m_cr, 0.8, HEAD_Y + 2, 7.4, 3.2, 1.4);
            fill(m_cr, darken(m_colour, 0.45), 1.0);
            shifted(swing() * 0.5, 0, [&] {
                const double blade = m_level >= 2 ? 9.5 : 7.5;
                limb(m_cr, {{11, -22.5}, {11 + blade, -23.5}}, m_level >= 2 ? 1.9 : 1.6, STEEL);
                limb(m_cr, {{11.3, -25}, {11, -20}}, 1.2, m_level >= 3 ? GOLD : LEATHER);
                limb(m_cr, {{0.5, SHOULDER_Y + 1}, {5.5, -24}, {10, -22.5}}, 3.4, m_colour);
                hand(10.2, -22.5);
            });
        });
    }

    void warrior() {
        const Rgb mail = rgb(0x90a4ae), tabard = m_colour, trim = m_level >= 2 ? trimOf(m_level) : rgb(0xd8c9a3);
        // The order is cape, sword arm, legs, body, helmet and shield, so the sword rises from
        // behind the shoulder and the shield covers the front.
        cape(darken(m_colour, 0.4), -6);
        upper([&] {
            shifted(-swing() * 0.5, 0, [&] {
                // The sword raised over the back shoulder.
                limb(m_cr, {{-8, -29.5}, {-17, -47}}, 2.6, STEEL);
                limb(m_cr, {{-10.8, -28}, {-4.8, -31}}, 1.6, m_level >= 2 ? trimOf(m_level) : WOOD);
                dot(m_cr, -6.6, -26.2, 1.2, m_level >= 3 ? GOLD : WOOD);
                limb(m_cr, {{-1, SHOULDER_Y + 1}, {-5.5, -24.5}, {-7.6, -29}}, 3.8, darken(mail, 0.25));
                hand(-7.6, -29.2);
            });
        });
        legs(rgb(0x546e7a), rgb(0x37474f));
        upper([&] {
            torso(mail);
            // The tabard runs from -31 to -10, four units below the torso's edge, and the belt is
            // painted across it afterwards.
            roundedRect(m_cr, -5.2, SHOULDER_Y - 1, 10.4, HIP_Y - SHOULDER_Y + 7, 2.5);
            fill(m_cr, tabard, 1.0);
            belt(LEATHER);
            pauldron();
            face();
            // The helmet with a nose guard; a crest from level 2, a plume at level 3.
            if (m_level >= 3) {
                for (int i = 0; i < 4; ++i) {
                    // The ellipses gather in one path that is filled once after the loop. Each
                    // lies 2.6 further back, and the drop grows with the square of i: 0, 0.9, 3.6
                    // and 8.1, which bends the plume down behind the head.
                    ellipse(m_cr, -1 - 2.6 * i, HEAD_Y - 9 + 0.9 * i * i, 3.2, 2.2);
                }
                fill(m_cr, rgb(0xffd54f));
            }
            const Rgb helm = STEEL;
            // The arc goes a little beyond a half circle on both sides. The lines after it trace
            // the nose guard in front, the brow edge, and the neck guard behind, leaving the face
            // open.
            cairo_arc(m_cr, 1, HEAD_Y - 0.6, HEAD_R + 0.6, PI * 0.92, 2.08 * PI);
            cairo_line_to(m_cr, 8.4, HEAD_Y + 1.5);
            cairo_line_to(m_cr, 6.6, HEAD_Y + 1.5);
            cairo_line_to(m_cr, 6.2, HEAD_Y - 1);
            cairo_line_to(m_cr, -4, HEAD_Y - 1);
            cairo_line_to(m_cr, -5, HEAD_Y + 3);
            cairo_line_to(m_cr, -6.6, HEAD_Y + 3);
            cairo_close_path(m_cr);
            fill(m_cr, helm);
            if (m_level >= 2) limb(m_cr, {{-5, HEAD_Y - 5.5}, {1, HEAD_Y - 7.8}, {6.5, HEAD_Y - 5}}, 1.4, trim);
            shifted(swing() * 0.4, 0, [&] {
                // The kite shield ahead of the body, its rim showing the level.
                cairo_move_to(m_cr, 2.5, -34);
                cairo_line_to(m_cr, 15.5, -34);
                cairo_curve_to(m_cr, 15.8, -24, 13, -16, 9, -11);
                cairo_curve_to(m_cr, 5, -16, 2.2, -24, 2.5, -34);
                cairo_close_path(m_cr);
                // This larger shape becomes the rim: the face painted over it next is about 1.8
                // smaller at the sides and 1.7 at the top.
                fill(m_cr, m_level >= 2 ? trim : WOOD);
                cairo_move_to(m_cr, 4.3, -32.3);
                cairo_line_to(m_cr, 13.7, -32.3);
                cairo_curve_to(m_cr, 13.8, -24.5, 11.8, -18.5, 9, -14.2);
                cairo_curve_to(m_cr, 6.2, -18.5, 4.2, -24.5, 4.3, -32.3);
                cairo_close_path(m_cr);
                // No outline here, since the rim already frames the face and an ink line would eat
                // into it.
                fill(m_cr, tabard, 0);
                if (m_level >= 3) {
                    star(m_cr, 9, -25.5, 3.6, 1.5);
                    fill(m_cr, GOLD, 0.9);
                } else {
                    limb(m_cr, {{9, -30.5}, {9, -18}}, 1.2, rgb(0xfafafa));
                    limb(m_cr, {{6, -26.5}, {12, -26.5}}, 1.2, rgb(0xfafafa));
                }
            });
        });
    }
};

void drawSoldier(cairo_t* cr, int kind, int level, int picture) {
    const double s = levelScale(level);
    // Curves this small need far fewer segments than cairo's default tolerance gives them.
    cairo_set_tolerance(cr, 0.3);
    // Moves before scaling, so the margin of 1.5 and the gap under the feet keep their size at
    // each level. A warrior at level 3 has its origin at 1.5 + 20 * 1.12, or 23.9, which puts its
    // left reach exactly on the margin.
    cairo_translate(cr, 1.5 - reachOf(kind).left * s, UNIT_H - FEET);
    cairo_scale(cr, s, s);
    Soldier(cr, kind, level, poseOf(picture)).draw();
}

// Hits count solid pixels, so the soft rim that antialiasing leaves is kept to about half a pixel:
// the faintest rim pixels go and the near-solid ones become solid.
void firmEdges(pf::Picture& p) {
    // Alpha up to LO becomes 0, alpha from HI becomes 255, and the range between is stretched to
    // fill the scale: 128 gives (128 - 56) * 255 / 144, or 127 after the integer division.
    constexpr int LO = 56, HI = 200;
    for (std::uint32_t& v : p.editPixels()) {
        const int a = static_cast<int>(v >> 24);
        if (a == 0 || a == 255) continue;
        if (a <= LO) {
            v = 0;
            continue;
        }
        const int firm = std::min(255, (a - LO) * 255 / (HI - LO));
        // Replaces the alpha byte and leaves the lower 24 bits of colour as they were.
        v = (static_cast<std::uint32_t>(firm) << 24) | (v & 0xffffff);
    }
}

// Wraps a drawing in a factory that owns its copy of draw and can be called repeatedly. The edges
// are firmed after painting at the requested scale, so the rim is trimmed in pixels of the
// finished picture.
pf::PictureFactory firm(double w, double h, std::function<void(cairo_t*)> draw) {
    return [w, h, draw = std::move(draw)](double sx, double sy) {
        auto p = paint(w, h, sx, sy, draw);
        firmEdges(*p);
        return p;
    };
}

// An arrow flying right, its shaft at the height it leaves the bow.
void drawArrow(cairo_t* cr) {
    // Measured from the bottom and right edges of the picture, so a change of ARROW_W lengthens
    // the shaft and leaves tail and head in shape.
    constexpr double y = ARROW_H - 3.6, tail = 8, tip = ARROW_W - 2;
    limb(cr, {{tail + 2, y}, {tip - 4, y}}, 2.0, rgb(0xc89b62));
    for (double dy : {-1.0, 1.0}) {
        cairo_move_to(cr, tail + 7, y + dy * 0.8);
        cairo_line_to(cr, tail + 1.5, y + dy * 2.8);
        cairo_line_to(cr, tail, y + dy * 2.8);
        cairo_line_to(cr, tail + 2, y + dy * 0.8);
        cairo_close_path(cr);
        fill(cr, rgb(0xe53935), 1.0);
    }
    // The head is notched at the back, at tip - 4.6. The shaft runs on to tip - 4, so the head,
    // painted later, covers its end.
    cairo_move_to(cr, tip, y);
    cairo_line_to(cr, tip - 6, y - 2.6);
    cairo_line_to(cr, tip - 4.6, y);
    cairo_line_to(cr, tip - 6, y + 2.6);
    cairo_close_path(cr);
    fill(cr, STEEL, 1.0);
}

// A fireball rushing right: a round head and tongues of flame trailing back. The two frames swap the
// tongues and the core's heat, which flickers as they alternate.
void drawFireball(cairo_t* cr, int frame) {
    const Rgb rim = rgb(0x8b1a00);
    // The centre is set from the right and bottom edges; with a radius of 7 the head stops 2 short
    // of the right edge and 1.5 short of the bottom.
    const double cy = FIREBALL_H - 8.5, cx = FIREBALL_W - 9;
    // The sign flips the offsets of the tongues: the upper tip lies at cy - 6 in frame 1 and cy -
    // 2 in frame 2, while the lower one goes from cy + 5.5 to cy + 7.5.
    const double a = frame == 1 ? 1 : -1;
    cairo_move_to(cr, cx, cy - 7);
    cairo_curve_to(cr, cx - 8, cy - 7.5 - a, cx - 12, cy - 5 + a, cx - 22, cy - 4 - 2 * a);
    cairo_curve_to(cr, cx - 16, cy - 2, cx - 18, cy + a, cx - 23, cy + 2 + a);
    cairo_curve_to(cr, cx - 15, cy + 3, cx - 17, cy + 5, cx - 20, cy + 6.5 - a);
    cairo_curve_to(cr, cx - 12, cy + 7.5, cx - 6, cy + 7.4, cx, cy + 7);
    // Going from PI / 2 down to -PI / 2 passes through 0, so the arc rounds off the front on the
    // right; cairo_arc would take the way round the back.
    cairo_arc_negative(cr, cx, cy, 7, PI / 2, -PI / 2);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0xff5722), Shading{1.5, 2, 1.3, rim});
    cairo_move_to(cr, cx, cy - 4.6);
    cairo_curve_to(cr, cx - 6, cy - 4.6, cx - 10, cy - 2 - a, cx - 15, cy - 1 + a);
    cairo_curve_to(cr, cx - 10, cy + 2, cx - 6, cy + 4.6, cx, cy + 4.6);
    cairo_arc_negative(cr, cx, cy, 4.6, PI / 2, -PI / 2);
    cairo_close_path(cr);
    setColor(cr, frame == 1 ? rgb(0xffb300) : rgb(0xffd54f));
    cairo_fill(cr);
    circle(cr, cx + 1, cy - 0.5, frame == 1 ? 2.4 : 3);
    setColor(cr, rgb(0xfff8e1));
    cairo_fill(cr);
}

} // namespace

// A kind outside 1 to UNIT_KINDS gives an empty name instead of reading past the table, provided
// UNIT_KINDS is no larger than the number of KIND_NAMES. The text is a literal, so callers need
// not free it.
const char* unitKindName(int kind) {
    return kind >= 1 && kind <= UNIT_KINDS ? KIND_NAMES[kind - 1] : "";
}

// Kind 3, level 2, picture 1 gives "Mage2_1". Level and picture are not checked, so an
// unregistered number still yields a name.
std::string unitPictureName(int kind, int level, int picture) {
    return unitKindName(kind) + std::to_string(level) + "_" + std::to_string(picture);
}

// Nothing is painted here; each name gets a factory that draws on request. Names come from
// unitPictureName, so registration and lookup agree as long as callers build them the same way.
void registerUnitArt() {
    auto& lib = pf::Library::instance();
    for (int kind = 1; kind <= UNIT_KINDS; ++kind)
        for (int level = 1; level <= UNIT_LEVELS; ++level)
            for (int pic = 1; pic <= UNIT_PICTURES; ++pic)
                lib.registerPicture(unitPictureName(kind, level, pic),
                                    firm(unitWidth(kind, level), UNIT_H, [kind, level, pic](cairo_t* cr) {
                                        // The three numbers are captured by value, because the
                                        // loop variables are gone by the time the picture is
                                        // painted.
                                        drawSoldier(cr, kind, level, pic);
                                    }));
    lib.registerPicture("ARROW", firm(ARROW_W, ARROW_H, drawArrow));
    for (int frame = 1; frame <= 2; ++frame)
        lib.registerPicture("FIREBALL" + std::to_string(frame),
                            firm(FIREBALL_W, FIREBALL_H, [frame](cairo_t* cr) { drawFireball(cr, frame); }));
}

} // namespace art
