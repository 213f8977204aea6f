/*
 * Builds the waiting splash, a poster advertising the game and the rewarded video panel, and
 * registers a factory for each in the library. Nearly everything they show is a SharpBitmap, which
 * keeps a drawing function and paints its picture again when the size on screen really changes.
 * The two animated classes note the clock when they are built and work out each pose from the time
 * elapsed, so a slow or skipped frame does not slow the motion. They move sprites that hold the
 * pictures, not the drawings themselves.
 */
#include "art/services.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "art/canvas.h"
#include "art/layout_kit.h"
#include "art/title.h"
#include "platform/clock.h"
#include "platform/library.h"

namespace art {

// Nothing is painted yet: the painter is kept, and render calls it once the density on screen is
// known.
SharpBitmap::SharpBitmap(double width, double height, Painter painter)
    : m_width(width), m_height(height), m_painter(std::move(painter)) {}

// The hypotenuse gives the length of each transformed axis. Turned by a quarter at scale 2, the
// matrix has a = 0 and b = 2, which still yields 2, so a spinning picture is not painted again.
void SharpBitmap::render(pf::RenderSink& sink, const pf::Matrix& m, double alpha, const pf::Rect* clip) {
    // Turning does not change the density; only the lengths of the axes do. A gentle pulse of the
    // scale is drawn from the picture there is; only a real change of size paints it again.
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // The tolerance is 15 percent of the density last painted. A picture made at 1 serves up to
    // about 1.15, and at 1.2 it is made anew. The painted density is stored only when painting, so
    // a slow growth adds up and does cross the limit in the end.
    auto near = [](double a, double b) { return std::abs(a - b) <= 0.15 * b; };
    // At a scale of zero on either axis there is nothing to paint, and the picture already held,
    // if there is one, is kept for later.
    if (sx > 0 && sy > 0 && (!picture() || !near(sx, m_paintedX) || !near(sy, m_paintedY))) {
        setPicture(m_painter(sx, sy));
        m_paintedX = sx, m_paintedY = sy;
    }
    pf::Bitmap::render(sink, m, alpha, clip);
}

namespace {

constexpr double PI = std::numbers::pi;

// Wraps a drawing in design units as a SharpBitmap at x, y. Everything is captured by value,
// because the painter outlives this call. The drawing may run many times at different densities,
// so it should give the same result each time and stay within w by h.
std::shared_ptr<SharpBitmap> sharp(double x, double y, double w, double h,
                                   const std::function<void(cairo_t*)>& draw) {
    auto b = std::make_shared<SharpBitmap>(
        w, h, [w, h, draw](double sx, double sy) { return paint(w, h, sx, sy, draw); });
    b->x = x, b->y = y;
    return b;
}

// The box is 1.4 times the type size in height, and the outline grows with the lettering: size 26
// gives 36.4 units and an outline of 3, size 18 an outline of 2. The field has no name, so a
// caller who needs to find it later sets one.
std::shared_ptr<pf::TextField> label(const std::string& caption, double x, double y, double w, double size,
                                     std::uint32_t color, pf::TextAlign align = pf::TextAlign::Center) {
    auto t = text("", x, y, w, size * 1.4,
                  {.size = size, .color = color, .align = align, .outlineWidth = size >= 24 ? 3.0 : 2.0});
    t->setText(caption);
    return t;
}

// A round red close control with a white cross, 44 units across, named "closeButton".
std::shared_ptr<pf::Sprite> closeControl(double x, double y) {
    auto c = std::make_shared<pf::Sprite>();
    c->name = "closeButton";
    c->x = x, c->y = y;
    c->buttonMode = true;
    // The control is meant to act as one target, so the picture inside it takes no part in mouse
    // handling.
    c->mouseChildren = false;
    c->addChild(sharp(0, 0, 44, 44, [](cairo_t* cr) {
        circle(cr, 22, 22, 19);
        fillShaded(cr, rgb(0xe53935), Shading{3, 3, 2.5});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The cross is drawn twice, first wide and dark, then narrow and white, which leaves a rim
        // of 1.5 units around the white.
        for (double w : {7.0, 4.0}) {
            setColor(cr, w > 5 ? rgb(OUTLINE) : rgb(0xffffff));
            cairo_set_line_width(cr, w);
            cairo_move_to(cr, 15, 15);
            cairo_line_to(cr, 29, 29);
            cairo_move_to(cr, 29, 15);
            cairo_line_to(cr, 15, 29);
            cairo_stroke(cr);
        }
    }));
    return c;
}

// The publisher's emblem: a gold hook in a ring, about 160 units across, around its own centre.
void drawEmblem(cairo_t* cr, double cx, double cy) {
    circle(cr, cx, cy, 74);
    fillShaded(cr, rgb(0x1d4f8f), Shading{5, 6, 3});
    circle(cr, cx, cy, 60);
    setColor(cr, rgb(0x2f6fc0));
    cairo_fill(cr);
    // The light fades from a point up and left of the centre, and the path given last confines it
    // to the inner disc, so it never spills onto the ring.
    paintRadial(cr, cx - 18, cy - 22, 0, 70, {{0, rgb(0x8fc4ff), 0.55}, {1, rgb(0x8fc4ff), 0}},
                [&](cairo_t* c) { circle(c, cx, cy, 60); });
    // The hook: a shank, an eye on top and a barbed curve below.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Lays the path anew for each pass, since a stroke consumes it. The arc about cx - 6 with
    // radius 18 begins at cx + 12, exactly where the shank ends, runs through the bottom and comes
    // up at cx - 24, where the last line lifts the tip. Moving the shank means moving the arc's
    // centre too.
    auto hook = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 12, cy - 30);
        cairo_line_to(cr, cx + 12, cy + 8);
        cairo_arc(cr, cx - 6, cy + 8, 18, 0, PI);
        cairo_line_to(cr, cx - 24, cy - 2);
    };
    for (auto [width, color] : {std::pair{17.0, rgb(OUTLINE)}, std::pair{10.0, rgb(0xf2c14e)}}) {
        hook();
        cairo_set_line_width(cr, width);
        setColor(cr, color);
        cairo_stroke(cr);
    }
    // A gleam along the shank.
    cairo_move_to(cr, cx + 10, cy - 26);
    cairo_line_to(cr, cx + 10, cy + 4);
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb(0xfff6d8), 0.8);
    cairo_stroke(cr);
    // The barb, pointing up from the tip.
    cairo_move_to(cr, cx - 34, cy + 2);
    cairo_line_to(cr, cx - 24, cy - 16);
    cairo_line_to(cr, cx - 16, cy + 4);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0xf2c14e), Shading{0, 2, 2.5});
    // The eye.
    circle(cr, cx + 12, cy - 40, 9);
    cairo_set_line_width(cr, 10);
    setColor(cr, rgb(OUTLINE));
    // The path is preserved here so that the gold ring can be stroked along the same circle: 10
    // units of outline under 5 of gold.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColor(cr, rgb(0xf2c14e));
    cairo_stroke(cr);
}

// Drawn around its origin, 720 units high and wide enough for any landscape display. A ring of
// lights turns and the emblem breathes while it waits.
class Splash : public pf::Sprite {
  public:
    // Children are added from back to front: backdrop, glow, emblem, lettering, spinner. The clock
    // is read and the frame listener attached last, when the sprites that onFrame moves already
    // exist.
    Splash() {
        constexpr double W = 2400, H = 720;
        addChild(std::make_shared<pf::Shape>(pf::Rect{-W / 2, -H / 2, W, H}, 0x0b1e3d));
        // The glow and the rays die out before the picture's sides, so on a display wider than 16:9
        // the plain colour beyond them shows no seam.
        addChild(sharp(-640, -360, 1280, 720, [](cairo_t* cr) {
            // The last colour stop is the backdrop's own 0x0b1e3d, and the radius of 630 stays
            // inside the picture's half width of 640. Changing the backdrop colour without this
            // stop would bring the side edges into view.
            paintRadial(cr, 640, 330, 0, 630,
                        {{0, rgb(0x24539a)}, {0.55, rgb(0x123068)}, {1, rgb(0x0b1e3d)}});
            paintRadial(
                cr, 640, 300, 0, 630,
                {{0, rgb(0xffffff), 0.05}, {0.7, rgb(0xffffff), 0.035}, {1, rgb(0xffffff), 0}},
                [](cairo_t* c) {
                    for (int i = 0; i < 24; ++i) {
                        // Each of the 24 rays has a slot of 15 degrees and fills 35 percent of it,
                        // about 5.25 degrees. The triangles reach out to 900, but the gradient has
                        // faded to nothing at 630, so their blunt ends are not seen.
                        double a = i * 2 * PI / 24, half = PI / 24 * 0.35;
                        cairo_move_to(c, 640, 300);
                        cairo_line_to(c, 640 + std::cos(a - half) * 900, 300 + std::sin(a - half) * 900);
                        cairo_line_to(c, 640 + std::cos(a + half) * 900, 300 + std::sin(a + half) * 900);
                        cairo_close_path(c);
                    }
                });
        }));
        m_emblem = std::make_shared<pf::Sprite>();
        m_emblem->y = -70;
        // The drawing is centred on 80, 80 and shifted by -80, which puts the emblem's middle on
        // the sprite's origin. The breathing therefore scales it about its centre.
        m_emblem->addChild(sharp(-80, -80, 160, 160, [](cairo_t* cr) { drawEmblem(cr, 80, 80); }));
        addChild(m_emblem);
        addChild(sharp(-360, 30, 720, 120, [](cairo_t* cr) {
            TextStyle big;
            big.size = 78;
            big.top = rgb(0xfff6d8);
            big.bottom = rgb(0xf2c14e);
            big.outlineWidth = 4;
            big.shadowOffset = 4;
            drawText(cr, "TARNHOOK", 0, 0, 720, 84, big);
            TextStyle small;
            small.size = 28;
            small.top = small.bottom = rgb(0xbcd6ff);
            small.outlineWidth = 2;
            drawText(cr, "G A M E S", 0, 84, 720, 36, small);
        }));
        m_spinner = sharp(-22, -22, 44, 44, [](cairo_t* cr) {
            // The dots grow and brighten around the ring, from radius 2.2 and opacity 0.25 to 5.35
            // and 0.88, so the turning reads as a head with a fading tail. The largest reaches 15
            // + 5.35 = 20.35 from the centre, within the picture's 22.
            for (int i = 0; i < 8; ++i) {
                double a = i * 2 * PI / 8;
                circle(cr, 22 + std::cos(a) * 15, 22 + std::sin(a) * 15, 2.2 + i * 0.45);
                setColor(cr, rgb(0xffe9a8), 0.25 + i * 0.09);
                cairo_fill(cr);
            }
        });
        auto spin = std::make_shared<pf::Sprite>();
        spin->y = 230;
        spin->addChild(m_spinner);
        m_spin = spin;
        addChild(spin);
        m_start = pf::Clock::instance().now();
        addEventListener(pf::EventType::ENTER_FRAME, this, &Splash::onFrame);
    }

  private:
    void onFrame(pf::Event&) {
        // The clock counts in milliseconds, so t is in seconds since construction. The spinner
        // makes one turn a second, and the remainder keeps its angle below 360.
        double t = (pf::Clock::instance().now() - m_start) / 1000.0;
        m_spin->rotation = std::fmod(t * 360, 360);
        // The scale swings between 0.96 and 1.04 every 1.6 seconds; at t = 0.4 it is at its peak.
        // That stays well inside SharpBitmap's 15 percent, so breathing alone does not repaint the
        // emblem.
        double s = 1 + 0.04 * std::sin(t * 2 * PI / 1.6);
        m_emblem->scaleX = m_emblem->scaleY = s;
    }

    // m_spin is the sprite that turns and m_spinner the picture within it; the animation touches
    // only the sprite.
    std::shared_ptr<pf::Sprite> m_emblem, m_spin;
    std::shared_ptr<SharpBitmap> m_spinner;
    double m_start = 0;
};

// One block of the game board, 64 units square, with a star of the given number of points on it.
void tile(cairo_t* cr, double x, double y, std::uint32_t color, int points) {
    roundedRect(cr, x, y, 64, 64, 12);
    fillShaded(cr, rgb(color), Shading{4, 5, 2.5});
    star(cr, x + 32, y + 33, 17, 7.5, points);
    fillShaded(cr, rgb(0xfff3c4), Shading{0, 2, 2});
}

// A poster for the game itself, 800 by 480, as the publisher's cross-promotion shows it.
std::shared_ptr<pf::Sprite> houseAdvertisement() {
    auto ad = std::make_shared<pf::Sprite>();
    ad->addChild(sharp(0, 0, 800, 480, [](cairo_t* cr) {
        roundedRect(cr, 14, 14, 772, 452, 26);
        fillShaded(cr, rgb(0xc98a2e), Shading{4, 6, 3});
        roundedRect(cr, 30, 30, 740, 420, 18);
        cairo_save(cr);
        // The clip keeps the sky and hills inside the rounded window, and preserving the path lets
        // the sky fill that same shape. The save before it and the restore after the hills limit
        // the clip to them.
        cairo_clip_preserve(cr);
        fillVertical(cr, rgb(0x5fb7f0), rgb(0xcdeeff), 30, 330);
        cairo_new_path(cr);
        // The hills are painted from the farthest to the nearest, each starting 30 lower and
        // covering the one behind. Their sides run down to 470, past the window's lower edge at
        // 450, so the clip hides their bottoms.
        for (int i = 0; i < 3; ++i) {
            double base = 330 + i * 30;
            cairo_move_to(cr, 30, 470);
            cairo_line_to(cr, 30, base);
            cairo_curve_to(cr, 230, base - 50 + i * 15, 520, base + 30, 770, base - 30 + i * 10);
            cairo_line_to(cr, 770, 470);
            cairo_close_path(cr);
            fillShaded(cr, i == 0 ? rgb(0x7cc35a) : i == 1 ? rgb(0x5aa844) : rgb(0x3f8a37), Shading{3, 0, 2});
        }
        cairo_restore(cr);
        // The window is laid again because its path was dropped after the sky. Stroking it after
        // the restore keeps the full width of the line, where the clip would have cut away the
        // outer half.
        roundedRect(cr, 30, 30, 740, 420, 18);
        strokeOutline(cr, 3);
        cairo_new_path(cr);
        const std::uint32_t kinds[] = {0x4caf50, 0xe53935, 0x8e44ad, 0x26a69a, 0x1e88e5};
        for (int i = 0; i < 5; ++i)
            tile(cr, 400 - 5 * 40 + i * 80 + 8, 248, kinds[i], 5);
        roundedRect(cr, 48, 44, 64, 30, 8);
        fillShaded(cr, rgb(0xf2c14e), Shading{2, 2, 2});
        TextStyle tag;
        tag.size = 18;
        tag.outlineWidth = 1.5;
        drawText(cr, "AD", 48, 44, 64, 30, tag);
    }));
    // paintGameLogo already takes the two densities and returns a picture, so it serves as the
    // painter directly, without sharp. The logo is centred: 190 + 420 / 2 = 400.
    auto logo = std::make_shared<SharpBitmap>(420, 130, paintGameLogo);
    logo->x = 190, logo->y = 52;
    logo->mouseEnabled = false;
    ad->addChild(logo);
    ad->addChild(label("Match three. Summon your army. Storm the castle!", 60, 190, 680, 26, 0xffffff));
    ad->addChild(
        label("Fifteen battlefields. Sixteen feats. One castle to take.", 60, 348, 680, 24, 0xfff1c4));
    ad->addChild(closeControl(722, 22));
    return ad;
}

// The rewarded video: a little film of a treasure chest, a progress bar and the seconds left.
class VideoPanel : public pf::Sprite {
  public:
    // Paints the fixed panel first, then stacks the moving film, the bar and the labels on top.
    // The film window, the mask and the bar's trough are given in separate places with matching
    // numbers, so a change to one has to be carried to the others.
    VideoPanel() {
        addChild(sharp(0, 0, 800, 480, [](cairo_t* cr) {
            roundedRect(cr, 14, 14, 772, 452, 22);
            fillShaded(cr, rgb(0x2c3e50), Shading{3, 5, 3});
            roundedRect(cr, 40, 70, 720, 300, 12);
            fillVertical(cr, rgb(0x3b1f5c), rgb(0x7a3b8c), 70, 370);
            strokeOutline(cr, 3);
            cairo_new_path(cr);
            roundedRect(cr, 60, 404, 600, 26, 13);
            fillShaded(cr, rgb(0x151e29), Shading{0, 0, 2.5});
        }));
        addChild(label("Watch to the end for your reward", 40, 22, 720, 30, 0xffffff));
        auto screen = std::make_shared<pf::Sprite>();
        // This is the centre of the film window, 40 + 720 / 2 and 70 + 300 / 2, so everything
        // inside the film is placed around 0, 0.
        screen->x = 400, screen->y = 220;
        m_rays = sharp(-220, -220, 440, 440, [](cairo_t* cr) {
            paintRadial(
                cr, 220, 220, 20, 220, {{0, rgb(0xffe27a), 0.4}, {1, rgb(0xffe27a), 0}}, [](cairo_t* c) {
                    for (int i = 0; i < 16; ++i) {
                        double a = i * 2 * PI / 16, half = PI / 16 * 0.5;
                        cairo_move_to(c, 220, 220);
                        cairo_line_to(c, 220 + std::cos(a - half) * 220, 220 + std::sin(a - half) * 220);
                        cairo_line_to(c, 220 + std::cos(a + half) * 220, 220 + std::sin(a + half) * 220);
                        cairo_close_path(c);
                    }
                });
        });
        auto rays = std::make_shared<pf::Sprite>();
        rays->addChild(m_rays);
        m_raySprite = rays;
        // The rays are wider than the film: they are cut to it.
        auto mask = std::make_shared<pf::Shape>(pf::Rect{-360, -150, 720, 300}, 0xffffff);
        // The mask is a sibling of the rays and not their child, so it stays still while they
        // turn. It covers the window exactly, 360 to either side and 150 up and down, where the
        // rays reach 220.
        screen->addChild(mask);
        rays->setMask(mask);
        screen->addChild(rays);
        m_chest = std::make_shared<pf::Sprite>();
        m_chest->addChild(sharp(-70, -60, 140, 110, [](cairo_t* cr) {
            roundedRect(cr, 8, 44, 124, 62, 8);
            fillShaded(cr, rgb(0x9c5b2b), Shading{3, 5, 3});
            cairo_move_to(cr, 8, 50);
            cairo_curve_to(cr, 10, 8, 130, 8, 132, 50);
            cairo_close_path(cr);
            fillShaded(cr, rgb(0xb86d35), Shading{4, 3, 3});
            for (double x : {30.0, 110.0}) {
                roundedRect(cr, x - 6, 14, 12, 92, 3);
                fillShaded(cr, rgb(0xf2c14e), Shading{2, 2, 2});
            }
            roundedRect(cr, 58, 40, 24, 28, 5);
            fillShaded(cr, rgb(0xf2c14e), Shading{2, 2, 2});
        }));
        screen->addChild(m_chest);
        // The count of five is tied to onFrame, where a beat offset of 0.2 spreads them evenly
        // over the cycle and subtracting 2 fans them out evenly to both sides.
        for (int i = 0; i < 5; ++i) {
            auto coin = sharp(-14, -14, 28, 28, [](cairo_t* cr) {
                circle(cr, 14, 14, 11);
                fillShaded(cr, rgb(0xf7c948), Shading{3, 3, 2});
                TextStyle t;
                t.size = 14;
                t.outlineWidth = 1;
                t.top = t.bottom = rgb(0x8a5a00);
                drawText(cr, "\u00c6", 4, 4, 20, 20, t);
            });
            auto holder = std::make_shared<pf::Sprite>();
            holder->addChild(coin);
            screen->addChild(holder);
            m_coins.push_back(holder);
        }
        addChild(screen);

        // The fill lies exactly over the painted trough and has its origin at the left end, so
        // scaling it across would stretch it from there. It is built at full length, and onFrame
        // leaves it alone, as it does timeLeft and doneText; whoever runs the video reaches these
        // three by name.
        auto fill = std::make_shared<pf::Sprite>();
        fill->name = "progressFill";
        fill->x = 60, fill->y = 404;
        fill->addChild(sharp(0, 0, 600, 26, [](cairo_t* cr) {
            roundedRect(cr, 1.5, 1.5, 597, 23, 11.5);
            fillShaded(cr, rgb(0x5cbf2a), Shading{3, 3, 0});
        }));
        addChild(fill);
        auto left = label("15", 676, 398, 70, 30, 0xffffff);
        left->name = "timeLeft";
        addChild(left);
        auto done = label("Reward earned! Close the video to collect it", 40, 328, 720, 26, 0xffe27a);
        done->name = "doneText";
        addChild(done);
        addChild(closeControl(730, 18));

        m_start = pf::Clock::instance().now();
        addEventListener(pf::EventType::ENTER_FRAME, this, &VideoPanel::onFrame);
        // Poses the film once at about t = 0, so that the coins do not all sit at the centre
        // before the first frame event. It has to come after m_start is set and the sprites are
        // made. The handler ignores its event, so a temporary one will do.
        onFrame(*std::make_unique<pf::Event>(pf::EventType::ENTER_FRAME));
    }

  private:
    void onFrame(pf::Event&) {
        double t = (pf::Clock::instance().now() - m_start) / 1000.0;
        // At 24 degrees a second the rays take 15 seconds for a full turn. The chest hops up to 8
        // units every 0.9 seconds, the absolute value turning each downward half of the wave into
        // another hop.
        m_raySprite->rotation = std::fmod(t * 24, 360);
        m_chest->y = -8 * std::abs(std::sin(t * PI / 0.9));
        for (size_t i = 0; i < m_coins.size(); ++i) {
            // Each coin leaps out of the chest on its own beat and falls back behind the rim.
            double phase = std::fmod(t / 1.4 + i * 0.2, 1.0);
            // Gives -2 to 2 for the five coins, so the middle one goes straight up and the outer
            // ones end 110 units to the side. The index is converted first because it is unsigned
            // and would wrap below 2.
            double dir = static_cast<double>(i) - 2;
            m_coins[i]->x = dir * 55 * phase;
            // The arc starts at -40 and ends at 20, lower than it began. At phase 0.5 it is near
            // its top: -40 - 260 * 0.25 * 1.6 + 30 = -114. Over the last 15 percent the coin
            // fades, with 0.4 left at phase 0.94, so its jump back to the start goes unseen.
            m_coins[i]->y = -40 - 260 * phase * (1 - phase) * 1.6 + 60 * phase;
            m_coins[i]->alpha = phase < 0.85 ? 1 : (1 - phase) / 0.15;
        }
    }

    // m_rays is the picture, and m_raySprite the masked sprite that turns it about the film's
    // centre.
    std::shared_ptr<SharpBitmap> m_rays;
    std::shared_ptr<pf::Sprite> m_raySprite, m_chest;
    std::vector<std::shared_ptr<pf::Sprite>> m_coins;
    double m_start = 0;
};

} // namespace

// Each factory builds a new object on every call, so a splash or a video panel starts its
// animation from the moment it is requested and shares no state with an earlier one.
void registerServiceArt() {
    auto& lib = pf::Library::instance();
    lib.registerSymbol("splashScreen", [] { return std::make_shared<Splash>(); });
    lib.registerSymbol("HouseAdvertisement", [] { return houseAdvertisement(); });
    lib.registerSymbol("RewardedVideo", [] { return std::make_shared<VideoPanel>(); });
}

} // namespace art
