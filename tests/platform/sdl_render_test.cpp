// The SDL renderer, drawn through the software canvas: where things land, what masks and alpha do, and
// that cached textures follow the pictures and fields they were made from.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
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
    // Unturned pictures drawn one pixel per texel are blitted from their own pixels, opaque ones copied;
    // the others go through textures. Either way the same screen must come out.
    auto halves = Picture::solid(20, 20, RED);
    for (int y = 0; y < 20; ++y)
        std::fill_n(halves->pixels.begin() + y * 20 + 10, 10, 0xFF0000FFu); // right half blue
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
    std::fill(picture->pixels.begin(), picture->pixels.end(), 0x00FF0000u);
    ++picture->version;
    canvas.draw(*stage);
    EXPECT_EQ(canvas.pixels()[10 * 200 + 10], GREEN);
}

TEST_F(SdlRender, ChangedPictureAndNewRendererRemakeTheTexture) {
    auto picture = Picture::solid(20, 20, RED);
    stage->addChild(std::make_shared<Bitmap>(picture));
    draw();
    EXPECT_EQ(at(10, 10), 0xFF0000u);

    std::fill(picture->pixels.begin(), picture->pixels.end(), GREEN);
    ++picture->version;
    // Each call draws with a new renderer; the texture of the one before must not be used (or freed twice).
    draw();
    EXPECT_EQ(at(10, 10), 0x00FF00u);

    sdl::Canvas canvas(200, 200);
    canvas.draw(*stage);
    std::fill(picture->pixels.begin(), picture->pixels.end(), RED);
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

// The software canvas draws most pictures straight from their pixels, where a window's renderer draws
// textured quads. Both must give the same picture: every case here is drawn both ways on the same
// backdrop and compared pixel for pixel.
TEST_F(SdlRender, PicturesDrawnStraightMatchTheTexturedDrawExactly) {
    constexpr int SIZE = 160;
    // Every alpha and colour varies, so that a texel taken from the wrong place shows.
    auto pattern = [](int pw, int ph, double w, double h, bool opaque) {
        auto p = std::make_shared<Picture>(pw, ph, w, h);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                std::uint32_t a = opaque ? 255u : static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
                p->pixels[static_cast<size_t>(y) * pw + x] =
                    a << 24 | static_cast<std::uint32_t>(x * 255 / pw) << 16 |
                    static_cast<std::uint32_t>(y * 255 / ph) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF);
            }
        return p;
    };
    auto backdrop = std::make_shared<Picture>(SIZE, SIZE, double(SIZE), double(SIZE));
    for (size_t i = 0; i < backdrop->pixels.size(); ++i)
        backdrop->pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    struct Case {
        const char* name;
        int pw, ph;
        double w, h;
        bool opaque;
        double x, y, scaleX, scaleY, alpha;
        bool masked = false;
    };
    for (const Case& c : {
             Case{"one texel a pixel", 40, 30, 40, 30, false, 10, 10, 1, 1, 1},
             Case{"a rounding wider and taller", 51, 38, 51.4, 38.4, false, 10.3, 20.3, 1, 1, 1},
             Case{"a rounding narrower", 51, 38, 50.6, 37.6, false, 10.5, 20.5, 1, 1, 1},
             Case{"scaled up", 20, 16, 20, 16, false, 30, 30, 2.5, 1.7, 1},
             Case{"scaled down, translucent", 64, 50, 64, 50, false, 30, 30, 0.6, 0.45, 0.75},
             Case{"opaque and scaled", 40, 30, 40, 30, true, 12, 14, 1.3, 1.1, 1},
             Case{"opaque, scaled, translucent", 40, 30, 40, 30, true, 12, 14, 1.3, 1.1, 0.5},
             Case{"mirrored", 40, 30, 40, 30, false, 90, 10, -1, 1, 1},
             Case{"mirrored, a rounding wider", 51, 38, 51.4, 38, false, 90.3, 10, -1, 1, 1},
             Case{"mirrored and scaled, translucent", 40, 30, 40, 30, false, 120, 20, -1.4, 1.2, 0.6},
             Case{"mirrored opaque", 40, 30, 40, 30, true, 90, 10, -1, 1, 1},
             Case{"mirrored opaque, scaled", 40, 30, 40, 30, true, 90, 10, -1.2, 1.3, 1},
             Case{"upside down", 40, 30, 40, 30, false, 20, 100, 1, -1, 1},
             Case{"upside down and mirrored, scaled", 40, 30, 40, 30, false, 100, 100, -0.8, -1.5, 1},
             Case{"turned right round past the top edge", 40, 30, 40, 30, false, 60, 20, -1.1, -1.3, 0.9},
             Case{"mirrored past the left edge", 40, 30, 40, 30, false, 15, 10, -1.2, 1, 1},
             Case{"scaled past the bottom edge", 40, 30, 40, 30, false, 15, 140, 1.2, 1.1, 1},
             Case{"scaled, cut by a mask", 40, 30, 40, 30, false, 15, 40, 1.2, 1.1, 1, true},
             Case{"scaled, a mask inside it", 90, 60, 90, 60, false, 30.4, 35.6, 1.07, 1.13, 0.7, true},
             Case{"opaque, scaled, a mask inside it", 90, 60, 90, 60, true, 30.4, 35.6, 0.93, 1.13, 1, true},
             Case{"a rounding wider, past both sides", 170, 40, 170.4, 40, true, -5.3, 60, 1, 1, 1},
             Case{"mirrored, cut by a mask", 40, 30, 40, 30, false, 80, 40, -1.2, 1.1, 0.8, true},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> seen[2];
        for (int straight = 0; straight < 2; ++straight) {
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(target, nullptr);
            {
                sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target));
                if (straight) renderer.setDirectTarget(target);
                auto root = std::make_shared<Sprite>();
                root->addChild(std::make_shared<Bitmap>(backdrop));
                auto holder = std::make_shared<Sprite>();
                root->addChild(holder);
                auto bitmap = std::make_shared<Bitmap>(pattern(c.pw, c.ph, c.w, c.h, c.opaque));
                bitmap->x = c.x, bitmap->y = c.y, bitmap->scaleX = c.scaleX, bitmap->scaleY = c.scaleY;
                bitmap->alpha = c.alpha;
                holder->addChild(bitmap);
                if (c.masked) {
                    auto mask = std::make_shared<Shape>(Rect{0, 0, 50, 30}, 0xFFFFFF);
                    mask->x = 40, mask->y = 50;
                    root->addChild(mask);
                    holder->setMask(mask);
                }
                // Drawn twice: the second time from whatever the first one kept.
                for (int frame = 0; frame < 2; ++frame) {
                    renderer.drawFrame(*root);
                    SDL_RenderFlush(renderer.sdl());
                }
                auto* px = static_cast<const std::uint32_t*>(target->pixels);
                seen[straight].assign(px, px + SIZE * SIZE);
            }
            SDL_FreeSurface(target);
        }
        int differ = 0, first = -1;
        for (int i = 0; i < SIZE * SIZE; ++i)
            if (seen[0][i] != seen[1][i]) {
                if (first < 0) first = i;
                ++differ;
            }
        EXPECT_EQ(differ, 0) << "first at " << first % SIZE << "," << first / SIZE << ": textured " << std::hex
                             << (first < 0 ? 0 : seen[0][first]) << ", straight " << (first < 0 ? 0 : seen[1][first]);
    }
}

} // namespace
