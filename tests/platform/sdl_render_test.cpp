// The SDL renderer, drawn through the software canvas: where things land, what masks and alpha do, and
// that cached textures follow the pictures and fields they were made from.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/snapshot.h"
#include "platform/text.h"

using namespace pf;

namespace {

constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, WHITE = 0xFFFFFFFF;

class SdlRender : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::instance().reset();
        sdl::initForTests();
    }
    void TearDown() override {
        setTextEngine(nullptr);
        Clock::instance().reset();
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    std::vector<std::uint32_t> px;

    void draw() { px = sdl::renderPixels(*stage); }
    std::uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * 200 + x] & 0xFFFFFF; }
    std::uint32_t redAt(int x, int y) const { return at(x, y) >> 16; }

    // Leftmost and rightmost columns with any light pixel in the rows [top, bottom).
    std::pair<int, int> litColumns(int top, int bottom) const {
        int l = 200, r = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 200; ++x)
                if (at(x, y) != 0) l = std::min(l, x), r = std::max(r, x);
        return {l, r};
    }

    std::shared_ptr<TextField> text(const std::string& s, TextAlign align = TextAlign::Left,
                                    double size = 16) {
        auto t = std::make_shared<TextField>();
        TextFormat f;
        f.font = "body";
        f.size = size;
        f.color = 0xFFFFFF;
        f.align = align;
        t->setFormat(f);
        t->setText(s);
        return t;
    }
};

TEST_F(SdlRender, BitmapTurnsAndScalesAboutItsOrigin) {
    auto main = std::make_shared<Sprite>();
    main->scaleX = main->scaleY = 2;
    stage->addChild(main);
    auto bitmap = std::make_shared<Bitmap>(Picture::solid(20, 10, RED, 2, 2));
    bitmap->x = 50, bitmap->y = 10;
    bitmap->rotation = 90; // clockwise: its width now runs down the screen, its height to the left
    main->addChild(bitmap);
    draw();
    // Covers x 80..100, y 20..60 on the device.
    EXPECT_EQ(at(90, 40), 0xFF0000u);
    EXPECT_EQ(at(82, 22), 0xFF0000u);
    EXPECT_EQ(at(97, 57), 0xFF0000u);
    EXPECT_EQ(at(110, 40), 0u);
    EXPECT_EQ(at(70, 40), 0u);
    EXPECT_EQ(at(90, 65), 0u);
    EXPECT_EQ(at(90, 15), 0u);
}

TEST_F(SdlRender, MaskClipsToItsDeviceRectangleRoundedOutward) {
    for (double turn : {0.0, 10.0}) {
        SCOPED_TRACE(turn);
        stage->removeChildren();
        auto holder = std::make_shared<Sprite>();
        stage->addChild(holder);
        auto big = std::make_shared<Bitmap>(Picture::solid(200, 200, GREEN));
        big->rotation = turn; // still covers the mask's square
        holder->addChild(big);
        // The mask is a white shape: it clips and is never drawn itself.
        auto mask = std::make_shared<Shape>(Rect{0, 0, 10, 10}, 0xFFFFFF);
        mask->x = 40.5, mask->y = 60.5;
        stage->addChild(mask);
        holder->setMask(mask);
        draw();
        EXPECT_EQ(at(45, 65), 0x00FF00u);
        EXPECT_EQ(at(40, 60), 0x00FF00u) << "a partly covered pixel is inside";
        EXPECT_EQ(at(50, 70), 0x00FF00u);
        EXPECT_EQ(at(39, 65), 0u);
        EXPECT_EQ(at(51, 65), 0u);
        EXPECT_EQ(at(45, 71), 0u);
        EXPECT_EQ(at(150, 150), 0u);
    }
}

TEST_F(SdlRender, AlphaMultipliesDownTheTree) {
    auto outer = std::make_shared<Sprite>();
    outer->alpha = 0.5;
    stage->addChild(outer);
    auto inner = std::make_shared<Bitmap>(Picture::solid(50, 50, WHITE));
    inner->alpha = 0.5;
    outer->addChild(inner);
    auto shape = std::make_shared<Shape>(Rect{0, 0, 50, 50}, 0xFF0000, 0.5);
    shape->x = 100;
    outer->addChild(shape);
    auto half = std::make_shared<Bitmap>(Picture::solid(50, 50, 0x80FFFFFF)); // the picture's own alpha too
    half->y = 100;
    outer->addChild(half);
    draw();
    EXPECT_NEAR(static_cast<int>(redAt(25, 25)), 64, 3);
    EXPECT_NEAR(static_cast<int>(redAt(125, 25)), 64, 3);
    EXPECT_NEAR(static_cast<int>(redAt(25, 125)), 64, 3);
}

TEST_F(SdlRender, PicturesCoverOrBlendAsTheirPixelsAndAlphaSay) {
    // Where each path of the canvas's rasteriser puts a picture, and how it blends, probed in a few places.
    auto halves = Picture::solid(20, 20, RED);
    for (int y = 0; y < 20; ++y)
        std::fill_n(halves->editPixels().begin() + y * 20 + 10, 10, 0xFF0000FFu); // right half blue
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Picture> picture;
        double x, y, alpha, scaleX;
        std::vector<Probe> probes;
        double rotation = 0;
    };
    const std::uint32_t HALF_RED_ON_GREEN = 0x807F00;
    for (const Case& c : {
             Case{"opaque covers, to the pixel",
                  Picture::solid(20, 20, RED),
                  13,
                  7,
                  1,
                  1,
                  {{13, 7, 0xFF0000},
                   {32, 26, 0xFF0000},
                   {12, 7, 0x00FF00},
                   {33, 26, 0x00FF00},
                   {13, 27, 0x00FF00}}},
             Case{"translucent pixels blend",
                  Picture::solid(20, 20, 0x80FF0000),
                  0,
                  0,
                  1,
                  1,
                  {{10, 10, HALF_RED_ON_GREEN}}},
             Case{"opaque at half opacity blends",
                  Picture::solid(20, 20, RED),
                  0,
                  0,
                  0.5,
                  1,
                  {{10, 10, HALF_RED_ON_GREEN}}},
             Case{"partly off the canvas",
                  Picture::solid(20, 20, RED),
                  -10,
                  -5,
                  1,
                  1,
                  {{0, 0, 0xFF0000}, {9, 14, 0xFF0000}, {10, 10, 0x00FF00}}},
             Case{"mirrored",
                  halves,
                  40,
                  0,
                  1,
                  -1,
                  {{22, 10, 0x0000FF}, {37, 10, 0xFF0000}, {41, 10, 0x00FF00}}},
             // Turned: a quarter turn clockwise puts the picture's width down the screen, left of x.
             Case{"turned, each texel where it belongs",
                  halves,
                  40,
                  0,
                  1,
                  1,
                  {{30, 5, 0xFF0000}, {21, 1, 0xFF0000}, {30, 15, 0x0000FF}, {39, 19, 0x0000FF},
                   {41, 10, 0x00FF00}, {18, 10, 0x00FF00}, {30, 21, 0x00FF00}},
                  90},
             Case{"turned translucent pixels blend",
                  Picture::solid(20, 20, 0x80FF0000),
                  100,
                  50,
                  1,
                  1,
                  {{100, 64, HALF_RED_ON_GREEN}, {100, 48, 0x00FF00}, {117, 64, 0x00FF00}},
                  45},
             Case{"turned and shrunk at half opacity",
                  Picture::solid(20, 20, RED),
                  100,
                  100,
                  0.5,
                  0.5,
                  {{103, 108, HALF_RED_ON_GREEN}, {112, 108, 0x00FF00}},
                  30},
             Case{"turned, partly off the canvas",
                  Picture::solid(20, 20, RED),
                  5,
                  -5,
                  1,
                  1,
                  {{0, 0, 0xFF0000}, {0, 10, 0xFF0000}, {6, 8, 0x00FF00}},
                  90},
         }) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        stage->addChild(std::make_shared<Bitmap>(Picture::solid(200, 200, GREEN)));
        auto bitmap = std::make_shared<Bitmap>(c.picture);
        bitmap->x = c.x, bitmap->y = c.y, bitmap->alpha = c.alpha, bitmap->scaleX = c.scaleX;
        bitmap->rotation = c.rotation;
        stage->addChild(bitmap);
        draw();
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(static_cast<int>((at(p.x, p.y) >> shift) & 0xFF),
                            static_cast<int>((p.rgb >> shift) & 0xFF), 2);
        }
    }

    // A picture that stops being opaque is blended from then on, by the same renderer.
    stage->removeChildren();
    stage->addChild(std::make_shared<Bitmap>(Picture::solid(200, 200, GREEN)));
    auto picture = Picture::solid(20, 20, RED);
    stage->addChild(std::make_shared<Bitmap>(picture));
    sdl::Canvas canvas(200, 200);
    canvas.draw(*stage);
    EXPECT_EQ(canvas.pixels()[10 * 200 + 10], RED);
    std::ranges::fill(picture->editPixels(), 0x00FF0000u);
    ++picture->version;
    canvas.draw(*stage);
    EXPECT_EQ(canvas.pixels()[10 * 200 + 10], GREEN);
}

TEST_F(SdlRender, ChangedPictureAndNewRendererRemakeTheTexture) {
    auto picture = Picture::solid(20, 20, RED);
    stage->addChild(std::make_shared<Bitmap>(picture));
    draw();
    EXPECT_EQ(at(10, 10), 0xFF0000u);

    std::ranges::fill(picture->editPixels(), GREEN);
    ++picture->version;
    // Each call draws with a new renderer; the texture of the one before must not be used (or freed twice).
    draw();
    EXPECT_EQ(at(10, 10), 0x00FF00u);

    sdl::Canvas canvas(200, 200);
    canvas.draw(*stage);
    std::ranges::fill(picture->editPixels(), RED);
    ++picture->version;
    canvas.draw(*stage);
    EXPECT_EQ(canvas.pixels()[10 * 200 + 10], RED);
}

TEST_F(SdlRender, TextLandsInItsBoxAsAligned) {
    struct Case {
        TextAlign align;
        const char* name;
    };
    for (Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "center"},
                   Case{TextAlign::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto field = text("Æ Mi", c.align);
        field->x = 20, field->y = 100, field->boxWidth = 160, field->boxHeight = 24;
        stage->addChild(field);
        draw();
        auto [l, r] = litColumns(100, 124);
        ASSERT_LE(l, r) << "nothing drawn";
        EXPECT_EQ(litColumns(0, 100).second, -1) << "drawn above the box";
        int leftGap = l - 20, rightGap = 180 - 1 - r;
        switch (c.align) {
        case TextAlign::Left:
            EXPECT_LE(leftGap, 3);
            break;
        case TextAlign::Right:
            EXPECT_LE(rightGap, 3);
            break;
        case TextAlign::Center:
            EXPECT_NEAR(leftGap, rightGap, 3);
            break;
        }
        EXPECT_GT(leftGap + rightGap, 60) << "the text is far narrower than its box";
    }
}

TEST_F(SdlRender, TextIsDrawnAtTheDeviceScaleAndFollowsItsChanges) {
    auto main = std::make_shared<Sprite>();
    stage->addChild(main);
    auto field = text("Wide");
    field->boxWidth = 190;
    main->addChild(field);
    // One renderer throughout, so that its cached text is what is being tested.
    sdl::Canvas canvas(200, 200);
    auto drawnWidth = [&] {
        canvas.draw(*stage);
        px = canvas.pixels();
        auto [l, r] = litColumns(0, 200);
        return r - l;
    };
    int small = drawnWidth();
    main->scaleX = main->scaleY = 2;
    int scaled = drawnWidth();
    EXPECT_NEAR(scaled, 2 * small, 3);
    field->setText("W");
    EXPECT_LT(drawnWidth(), scaled / 2);
    TextFormat f = field->format();
    f.align = TextAlign::Right;
    field->setFormat(f);
    drawnWidth(); // right-aligned in a box wider than the canvas: out of sight
    field->boxWidth = 100;
    drawnWidth();
    EXPECT_NEAR(litColumns(0, 200).second, 199, 3) << "a narrower box brings it to the canvas's edge";
}

TEST_F(SdlRender, OutlineIsDrawnUnderTheFill) {
    auto field = text("H", TextAlign::Left, 40);
    TextFormat f = field->format();
    f.color = 0x00FF00;
    f.outlineColor = 0xFF0000;
    f.outlineWidth = 3;
    field->setFormat(f);
    field->x = field->y = 20;
    stage->addChild(field);
    draw();
    int green = 0, red = 0;
    for (std::uint32_t p : px) {
        p &= 0xFFFFFF;
        if (p == 0x00FF00) ++green;
        if (p == 0xFF0000) ++red;
    }
    EXPECT_GT(green, 50) << "fill covered by the outline";
    EXPECT_GT(red, 50) << "no outline";
}

TEST_F(SdlRender, FocusedInputFieldShowsACaret) {
    auto field = text("");
    field->input = true;
    field->x = field->y = 50;
    stage->addChild(field);
    draw();
    EXPECT_TRUE(sdl::isBlank(px));
    stage->setFocus(field.get());
    draw();
    EXPECT_FALSE(sdl::isBlank(px));
    auto [l, r] = litColumns(50, 80);
    EXPECT_LE(l, 53);
}

TEST_F(SdlRender, CachedTextOfADeadFieldIsDropped) {
    sdl::Canvas canvas(200, 200);
    auto field = text("gone soon");
    stage->addChild(field);
    canvas.draw(*stage);
    EXPECT_EQ(canvas.renderer().cachedTextCount(), 1u);
    stage->removeChild(field.get());
    field.reset();
    canvas.draw(*stage);
    EXPECT_EQ(canvas.renderer().cachedTextCount(), 0u);
    // A new field that may take the old one's address starts from its own text.
    auto other = text("W");
    stage->addChild(other);
    canvas.draw(*stage);
    EXPECT_EQ(canvas.renderer().cachedTextCount(), 1u);
}

// Places, sizes and masks far past any canvas, infinite or not numbers at all (a tween or a division
// gone wrong) are drawn or dropped without undefined casts (the sanitizer build checks those), and
// leave the rest of the frame as it was.
TEST_F(SdlRender, WildPlacesSizesAndMasksSpoilNothingElse) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    auto plain = std::make_shared<Bitmap>(Picture::solid(20, 20, RED));
    plain->x = 150, plain->y = 150;
    for (double wild : {3e9, -3e9, 1e300, -1e300, inf, -inf, nan}) {
        SCOPED_TRACE(wild);
        stage->removeChildren();
        for (int kind = 0; kind < 6; ++kind) {
            auto holder = std::make_shared<Sprite>();
            stage->addChild(holder);
            auto bitmap = std::make_shared<Bitmap>(Picture::solid(10, 10, GREEN));
            holder->addChild(bitmap);
            auto shape = std::make_shared<Shape>(Rect{0, 0, 10, 10}, 0x00FF00);
            holder->addChild(shape);
            holder->addChild(text("wild"));
            switch (kind) {
            case 0:
                holder->x = wild;
                break;
            case 1:
                holder->y = wild, holder->rotation = 30;
                break;
            case 2:
                bitmap->scaleX = wild, shape->scaleY = wild;
                break;
            case 3:
                bitmap->scaleX = -wild, bitmap->rotation = 45;
                break;
            case 4:
                holder->rotation = wild;
                break;
            case 5: {
                auto mask = std::make_shared<Shape>(Rect{0, 0, 10, 10}, 0xFFFFFF);
                mask->x = 100, mask->scaleX = wild, mask->y = -wild;
                stage->addChild(mask);
                holder->setMask(mask);
                break;
            }
            }
        }
        stage->addChild(plain);
        sdl::Canvas canvas(200, 200);
        canvas.drawChanged(*stage);
        canvas.drawChanged(*stage);
        canvas.draw(*stage);
        const std::vector<std::uint32_t> seen = canvas.pixels();
        EXPECT_EQ(seen[155 * 200 + 155], RED);
        EXPECT_EQ(seen[199 * 200 + 199], 0xFF000000u);
        draw(); // through textures
        EXPECT_EQ(at(155, 155), 0xFF0000u);
    }
}

// The PNG holds the colours drawn, channel for channel: blends included, whose alpha SDL leaves a little
// short of opaque on the canvas, as a window shows them.
TEST_F(SdlRender, StageWritesAPngOfWhatWasDrawn) {
    stage->addChild(std::make_shared<Bitmap>(Picture::solid(120, 80, RED)));
    auto veil = std::make_shared<Shape>(Rect{40, 20, 120, 120}, 0x2040C0, 0.6);
    stage->addChild(veil);
    stage->addChild(std::make_shared<Shape>(Rect{150, 150, 30, 30}, GREEN));
    auto caption = text("Ab");
    caption->x = 10, caption->y = 150;
    stage->addChild(caption);
    std::string path = ::testing::TempDir() + "sdl_render_stage.png";
    ASSERT_TRUE(sdl::savePng(*stage, path));
    draw();

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    std::remove(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), 200);
    ASSERT_EQ(cairo_image_surface_get_height(png), 200);
    const unsigned char* rows = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            std::uint32_t read = reinterpret_cast<const std::uint32_t*>(rows + y * stride)[x];
            if ((read >> 24) != 0xFF || (read & 0xFFFFFF) != at(x, y)) ++wrong;
        }
    cairo_surface_destroy(png);
    EXPECT_EQ(wrong, 0) << "pixels that are not the opaque colour drawn";
    EXPECT_FALSE(sdl::savePng(*stage, "/nonexistent-dir/x.png"));
}

// A renderer that draws from textures keeps one copy of a picture it can paint again: the texture.
TEST_F(SdlRender, ATexturedPictureThatCanBePaintedAgainGivesUpItsPixels) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    {
        sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target));
        int paints = 0;
        auto picture = std::make_shared<Picture>(20, 20, 20.0, 20.0, [&paints] {
            ++paints;
            return Picture::solid(20, 20, RED);
        });
        auto kept = Picture::solid(20, 20, GREEN);
        auto bitmap = std::make_shared<Bitmap>(picture);
        bitmap->x = 10;
        auto other = std::make_shared<Bitmap>(kept);
        other->x = 50;
        stage->addChild(bitmap);
        stage->addChild(other);
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            renderer.drawFrame(*stage);
            SDL_RenderFlush(renderer.sdl());
            auto* row = static_cast<const std::uint32_t*>(target->pixels) + 5 * (target->pitch / 4);
            EXPECT_EQ(row[15] & 0xFFFFFF, RED & 0xFFFFFF);
            EXPECT_EQ(row[55] & 0xFFFFFF, GREEN & 0xFFFFFF);
            EXPECT_FALSE(picture->hasPixels());
            EXPECT_EQ(paints, 1);
            EXPECT_TRUE(kept->hasPixels()) << "a picture that cannot be painted again keeps its pixels";
        }

        // Over the budget, the texture of a picture not drawn lately goes when another is made, and the
        // picture is painted again when it shows once more; pictures drawn lately stay, past the budget.
        const std::size_t budget = repaintBudget();
        setRepaintBudget(20 * 20 * 4);
        int bluePaints = 0, yellowPaints = 0;
        auto counted = [](int& count, std::uint32_t argb) {
            return std::make_shared<Picture>(20, 20, 20.0, 20.0, [&count, argb] {
                ++count;
                return Picture::solid(20, 20, argb);
            });
        };
        auto blue = std::make_shared<Bitmap>(counted(bluePaints, 0xFF0000FF));
        auto yellow = std::make_shared<Bitmap>(counted(yellowPaints, 0xFFFFFF00));
        blue->x = 100, yellow->x = 150;
        bitmap->visible = false;
        stage->addChild(blue);
        auto frame = [&] {
            renderer.drawFrame(*stage);
            SDL_RenderFlush(renderer.sdl());
            return static_cast<const std::uint32_t*>(target->pixels) + 5 * (target->pitch / 4);
        };
        frame();
        EXPECT_EQ(frame()[105] & 0xFFFFFF, 0x0000FFu);
        stage->addChild(yellow);
        EXPECT_EQ(frame()[155] & 0xFFFFFF, 0xFFFF00u);
        EXPECT_EQ(paints, 1);
        bitmap->visible = true;
        for (int again = 0; again < 2; ++again) {
            const std::uint32_t* row = frame();
            EXPECT_EQ(row[15] & 0xFFFFFF, RED & 0xFFFFFF);
            EXPECT_EQ(row[105] & 0xFFFFFF, 0x0000FFu);
            EXPECT_EQ(row[155] & 0xFFFFFF, 0xFFFF00u);
            EXPECT_EQ(paints, 2) << "its texture had gone";
            EXPECT_EQ(bluePaints, 1);
            EXPECT_EQ(yellowPaints, 1);
        }
        setRepaintBudget(budget);
    }
    SDL_FreeSurface(target);
}

// The software canvas draws pictures with our own rasteriser (platform/sdl/raster.h); a window's renderer
// draws textured quads. The cases below go through every path of the rasteriser: one texel a pixel, the
// linear stretch, mirrored, turned, clipped by a mask, translucent, partly off the canvas.
struct PictureCase {
    const char* name;
    int pw, ph;
    double w, h;
    bool opaque;
    double x, y, scaleX, scaleY, alpha;
    bool masked = false;
    double rotation = 0;
};

const PictureCase PICTURE_CASES[] = {
    {"one texel a pixel", 40, 30, 40, 30, false, 10, 10, 1, 1, 1},
    {"one texel a pixel, translucent", 40, 30, 40, 30, false, 10, 10, 1, 1, 0.6},
    {"opaque, one texel a pixel", 40, 30, 40, 30, true, 10, 10, 1, 1, 1},
    {"a rounding wider and taller", 51, 38, 51.4, 38.4, false, 10.3, 20.3, 1, 1, 1},
    {"a rounding narrower", 51, 38, 50.6, 37.6, false, 10.5, 20.5, 1, 1, 1},
    {"scaled up", 20, 16, 20, 16, false, 30, 30, 2.5, 1.7, 1},
    {"scaled down, translucent", 64, 50, 64, 50, false, 30, 30, 0.6, 0.45, 0.75},
    {"opaque and scaled", 40, 30, 40, 30, true, 12, 14, 1.3, 1.1, 1},
    {"opaque, scaled, translucent", 40, 30, 40, 30, true, 12, 14, 1.3, 1.1, 0.5},
    {"mirrored", 40, 30, 40, 30, false, 90, 10, -1, 1, 1},
    {"mirrored, a rounding wider", 51, 38, 51.4, 38, false, 90.3, 10, -1, 1, 1},
    {"mirrored and scaled, translucent", 40, 30, 40, 30, false, 120, 20, -1.4, 1.2, 0.6},
    {"mirrored opaque", 40, 30, 40, 30, true, 90, 10, -1, 1, 1},
    {"mirrored opaque, scaled", 40, 30, 40, 30, true, 90, 10, -1.2, 1.3, 1},
    {"upside down", 40, 30, 40, 30, false, 20, 100, 1, -1, 1},
    {"upside down and mirrored, scaled", 40, 30, 40, 30, false, 100, 100, -0.8, -1.5, 1},
    {"turned right round past the top edge", 40, 30, 40, 30, false, 60, 20, -1.1, -1.3, 0.9},
    {"mirrored past the left edge", 40, 30, 40, 30, false, 15, 10, -1.2, 1, 1},
    {"scaled past the bottom edge", 40, 30, 40, 30, false, 15, 140, 1.2, 1.1, 1},
    {"scaled, cut by a mask", 40, 30, 40, 30, false, 15, 40, 1.2, 1.1, 1, true},
    {"scaled, a mask inside it", 90, 60, 90, 60, false, 30.4, 35.6, 1.07, 1.13, 0.7, true},
    {"opaque, scaled, a mask inside it", 90, 60, 90, 60, true, 30.4, 35.6, 0.93, 1.13, 1, true},
    {"a rounding wider, past both sides", 170, 40, 170.4, 40, true, -5.3, 60, 1, 1, 1},
    {"mirrored, cut by a mask", 40, 30, 40, 30, false, 80, 40, -1.2, 1.1, 0.8, true},
    {"turned", 40, 30, 40, 30, false, 70, 30, 1, 1, 1, false, 33},
    {"turned opaque, at two texels a unit", 80, 60, 40, 30, true, 70, 30, 1.3, 1.3, 1, false, -20},
    {"turned, mirrored and shrunk, translucent", 40, 30, 40, 30, false, 80, 60, -0.7, 0.8, 0.6, false, 117},
    {"turned, cut by a mask", 40, 30, 40, 30, false, 50, 30, 1.1, 1.1, 1, true, 25},
    {"turned past the right edge", 40, 30, 40, 30, true, 150, 40, 1, 1, 1, false, 60},
};

constexpr int CANVAS = 160;
// The mask of the masked cases, in device pixels.
constexpr int MASK_LEFT = 40, MASK_TOP = 50, MASK_RIGHT = 90, MASK_BOTTOM = 80;

// Rough: every alpha and colour jumps from texel to texel, so that a texel taken from the wrong place
// shows. Smooth: ramps across and down (red and green, alpha for a translucent one), so that a texel a
// place apart is only a few levels off.
std::shared_ptr<Picture> casePicture(const PictureCase& c, bool smooth) {
    auto p = std::make_shared<Picture>(c.pw, c.ph, c.w, c.h);
    for (int y = 0; y < c.ph; ++y)
        for (int x = 0; x < c.pw; ++x) {
            const auto across = static_cast<std::uint32_t>(x * 255 / (c.pw - 1));
            const auto down = static_cast<std::uint32_t>(y * 255 / (c.ph - 1));
            std::uint32_t a = smooth ? 96 + (across + down) * 159 / 510
                                     : static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
            if (c.opaque) a = 255;
            const std::uint32_t blue = smooth ? 64 : static_cast<std::uint32_t>((x ^ y) & 0xFF);
            p->editPixels()[static_cast<size_t>(y) * c.pw + x] = a << 24 | across << 16 | down << 8 | blue;
        }
    return p;
}

// Rough, or a smooth blue and grey ramp that no picture pixel is like.
std::shared_ptr<Picture> backdropPicture(bool smooth) {
    auto p = std::make_shared<Picture>(CANVAS, CANVAS, double(CANVAS), double(CANVAS));
    for (int y = 0; y < CANVAS; ++y)
        for (int x = 0; x < CANVAS; ++x) {
            const auto i = static_cast<std::uint32_t>(y * CANVAS + x);
            const auto ramp = static_cast<std::uint32_t>((x + y) * 127 / (2 * CANVAS));
            p->editPixels()[i] =
                0xFF000000u | (smooth ? ramp << 16 | ramp << 8 | (128 + ramp) : i * 2654435761u >> 8);
        }
    return p;
}

// The case drawn on the backdrop, straight (the canvas's rasteriser) or textured (SDL's software renderer),
// twice: the second time from whatever the first one kept.
std::vector<std::uint32_t> drawCase(const PictureCase& c, const std::shared_ptr<Picture>& picture,
                                    const std::shared_ptr<Picture>& backdrop, bool straight) {
    std::vector<std::uint32_t> seen;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, CANVAS, CANVAS, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return seen;
    {
        sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target));
        if (straight) renderer.setDirectTarget(target);
        auto root = std::make_shared<Sprite>();
        root->addChild(std::make_shared<Bitmap>(backdrop));
        auto holder = std::make_shared<Sprite>();
        root->addChild(holder);
        auto bitmap = std::make_shared<Bitmap>(picture);
        bitmap->x = c.x, bitmap->y = c.y, bitmap->scaleX = c.scaleX, bitmap->scaleY = c.scaleY;
        bitmap->alpha = c.alpha, bitmap->rotation = c.rotation;
        holder->addChild(bitmap);
        if (c.masked) {
            auto mask =
                std::make_shared<Shape>(Rect{0, 0, MASK_RIGHT - MASK_LEFT, MASK_BOTTOM - MASK_TOP}, 0xFFFFFF);
            mask->x = MASK_LEFT, mask->y = MASK_TOP;
            root->addChild(mask);
            holder->setMask(mask);
        }
        for (int frame = 0; frame < 2; ++frame) {
            renderer.drawFrame(*root);
            SDL_RenderFlush(renderer.sdl());
        }
        auto* px = static_cast<const std::uint32_t*>(target->pixels);
        seen.assign(px, px + CANVAS * CANVAS);
    }
    SDL_FreeSurface(target);
    return seen;
}

std::uint32_t channel(std::uint32_t argb, int shift) {
    return argb >> shift & 0xFF;
}

// Texel s over pixel d at opacity o (0-255), straight alpha, each result rounded to the nearest level.
std::uint32_t over(std::uint32_t s, std::uint32_t d, int o) {
    const long sa = std::lround(channel(s, 24) * o / 255.0);
    std::uint32_t out = static_cast<std::uint32_t>(sa + std::lround(channel(d, 24) * (255 - sa) / 255.0))
                        << 24;
    for (int shift : {16, 8, 0})
        out |= static_cast<std::uint32_t>(
                   std::lround((channel(s, shift) * sa + channel(d, shift) * (255 - sa)) / 255.0))
               << shift;
    return out;
}

// Output pixel k of n across a picture `size` texels long samples it at u = (k + 1/2) size / n - 1/2,
// kept within the first and last texels' centres: texel `first`, and `next` weighing weight / 256.
struct Tap {
    int first, next, weight;
};
Tap tap(int k, int n, int size) {
    const long num = std::max(0L, static_cast<long>(2 * k + 1) * size - n), den = 2L * n; // u = num / den
    if (num >= (size - 1) * den) return {size - 1, size - 1, 0};
    const int first = static_cast<int>(num / den);
    return {first, first + 1, static_cast<int>(num % den * 256 / den)};
}

// What the canvas must hold: the backdrop, and over it the case's picture as the rasteriser defines it,
// worked out pixel by pixel.
std::vector<std::uint32_t> expectedCanvas(const PictureCase& c, const Picture& pic, const Picture& backdrop) {
    std::vector<std::uint32_t> out(backdrop.pixels().begin(), backdrop.pixels().end());
    const int opacity = static_cast<int>(std::lround(c.alpha * 255));
    auto put = [&](int x, int y, std::uint32_t s) {
        if (x < 0 || y < 0 || x >= CANVAS || y >= CANVAS) return;
        if (c.masked && (x < MASK_LEFT || y < MASK_TOP || x >= MASK_RIGHT || y >= MASK_BOTTOM)) return;
        std::uint32_t& d = out[static_cast<size_t>(y) * CANVAS + x];
        d = over(s, d, opacity);
    };
    if (c.rotation == 0) {
        // Unturned: the corners on whole pixels; a linear stretch from the picture's own top-left corner.
        const int x0 = static_cast<int>(std::round(c.x)),
                  x1 = static_cast<int>(std::round(c.x + c.w * c.scaleX));
        const int y0 = static_cast<int>(std::round(c.y)),
                  y1 = static_cast<int>(std::round(c.y + c.h * c.scaleY));
        const int w = std::abs(x1 - x0), h = std::abs(y1 - y0);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const Tap tx = tap(x1 < x0 ? w - 1 - i : i, w, pic.pixelWidth);
                const Tap ty = tap(y1 < y0 ? h - 1 - j : j, h, pic.pixelHeight);
                std::uint32_t s = 0;
                for (int shift : {24, 16, 8, 0}) {
                    auto texel = [&](int tx, int ty) {
                        return static_cast<long>(channel(pic.pixelAt(tx, ty), shift));
                    };
                    const long sum = texel(tx.first, ty.first) * (256 - tx.weight) * (256 - ty.weight) +
                                     texel(tx.next, ty.first) * tx.weight * (256 - ty.weight) +
                                     texel(tx.first, ty.next) * (256 - tx.weight) * ty.weight +
                                     texel(tx.next, ty.next) * tx.weight * ty.weight;
                    s |= static_cast<std::uint32_t>(std::lround(sum / 65536.0)) << shift;
                }
                put(std::min(x0, x1) + i, std::min(y0, y1) + j, s);
            }
        return out;
    }
    // Turned: each pixel's centre taken back into the picture, nearest texel.
    const double turn = c.rotation * M_PI / 180, cs = std::cos(turn), sn = std::sin(turn);
    for (int y = 0; y < CANVAS; ++y)
        for (int x = 0; x < CANVAS; ++x) {
            const double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
            const double lx = (dx * cs + dy * sn) / c.scaleX, ly = (dy * cs - dx * sn) / c.scaleY;
            const double u = lx * c.pw / c.w, v = ly * c.ph / c.h;
            if (u >= 0 && v >= 0 && u < c.pw && v < c.ph)
                put(x, y, pic.pixelAt(static_cast<int>(u), static_cast<int>(v)));
        }
    return out;
}

std::string hex(std::uint32_t v) {
    char s[12];
    std::snprintf(s, sizeof s, "%08x", v);
    return s;
}

TEST_F(SdlRender, PicturesDrawnStraightAreExactlyTheRasterisersDefinition) {
    auto backdrop = backdropPicture(false);
    for (const PictureCase& c : PICTURE_CASES) {
        SCOPED_TRACE(c.name);
        auto picture = casePicture(c, false);
        const std::vector<std::uint32_t> seen = drawCase(c, picture, backdrop, true);
        const std::vector<std::uint32_t> want = expectedCanvas(c, *picture, *backdrop);
        ASSERT_EQ(seen.size(), want.size());
        int differ = 0, first = -1;
        for (int i = 0; i < CANVAS * CANVAS; ++i)
            if (seen[i] != want[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0) << "first at " << first % CANVAS << "," << first / CANVAS << ": drawn "
                             << hex(seen[std::max(first, 0)]) << ", defined "
                             << hex(want[std::max(first, 0)]);
    }
}

// A window draws the same pictures through SDL's textured quads, whose rounding, filtering and edge rules
// are each SDL release's own. They must stay close to the rasteriser's, on smooth pictures over a smooth
// backdrop: every pixel SDL draws lies, in each channel, within the range the rasteriser drew around that
// place (the pixel and its 8 neighbours) widened by CLOSE levels. That allows a texel or an edge a pixel
// apart, and rounding; not a picture out of place, mirrored the wrong way, blended wrongly or cut by the
// wrong clip. The worst seen: 6 levels with SDL 2.26 and 2.32 (a mirrored, scaled picture, which their
// triangles draw from the nearest texel, unfiltered), 3 with SDL 2 over SDL 3.
TEST_F(SdlRender, PicturesDrawnStraightStayCloseToTheTexturedDraw) {
    constexpr int CLOSE = 8;
    auto backdrop = backdropPicture(true);
    for (const PictureCase& c : PICTURE_CASES) {
        SCOPED_TRACE(c.name);
        auto picture = casePicture(c, true);
        const std::vector<std::uint32_t> ours = drawCase(c, picture, backdrop, true);
        const std::vector<std::uint32_t> sdls = drawCase(c, picture, backdrop, false);
        ASSERT_EQ(ours.size(), sdls.size());
        int far = 0, first = -1, worst = 0;
        for (int y = 0; y < CANVAS; ++y)
            for (int x = 0; x < CANVAS; ++x) {
                const std::uint32_t p = sdls[static_cast<size_t>(y) * CANVAS + x];
                int beyond = 0;
                for (int shift : {24, 16, 8, 0}) {
                    int lo = 255, hi = 0;
                    for (int ny = std::max(0, y - 1); ny <= std::min(CANVAS - 1, y + 1); ++ny)
                        for (int nx = std::max(0, x - 1); nx <= std::min(CANVAS - 1, x + 1); ++nx) {
                            const int v =
                                static_cast<int>(channel(ours[static_cast<size_t>(ny) * CANVAS + nx], shift));
                            lo = std::min(lo, v), hi = std::max(hi, v);
                        }
                    const int v = static_cast<int>(channel(p, shift));
                    beyond = std::max({beyond, lo - v, v - hi});
                }
                worst = std::max(worst, beyond);
                if (beyond > CLOSE && far++ == 0) first = y * CANVAS + x;
            }
        EXPECT_EQ(far, 0) << "first at " << first % CANVAS << "," << first / CANVAS << ": textured "
                          << hex(sdls[std::max(first, 0)]) << ", straight " << hex(ours[std::max(first, 0)])
                          << "; " << worst << " levels out at worst";
    }
}

} // namespace
