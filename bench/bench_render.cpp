// One frame drawn with the software renderer at the default window size: a backdrop, a masked board of
// blocks, a few turned and mirrored figures and some text, about what a battle screen shows; the game's
// real title screen, once its intro has played; and the real battle screen a few seconds into a battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "art/art.h"
#include "bench_game.h"
#include "game/Main.h"
#include "game/event/DataEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/tarnhookAPI.h"
#include "game/util/StageReference.h"
#include "game/util/TestHooks.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/sdl/snapshot.h"
#include "platform/services/local.h"
#include "platform/store.h"

namespace {

constexpr double SCALE = 1.6; // 1280x768 over the 800x480 design

// A soft-edged round picture, so that blending does real work at the edges.
std::shared_ptr<pf::Picture> blob(double size, std::uint32_t rgb) {
    auto p = pf::Picture::solid(size, size, 0, SCALE, SCALE);
    double r = p->pixelWidth / 2.0;
    for (int y = 0; y < p->pixelHeight; ++y)
        for (int x = 0; x < p->pixelWidth; ++x) {
            double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            double a = std::clamp((r - d) / 3, 0.0, 1.0);
            p->editPixels()[static_cast<size_t>(y) * p->pixelWidth + x] =
                (static_cast<std::uint32_t>(a * 255) << 24) | rgb;
        }
    return p;
}

std::shared_ptr<pf::Sprite> scene() {
    auto main = std::make_shared<pf::Sprite>();
    main->scaleX = main->scaleY = SCALE;
    main->addChild(std::make_shared<pf::Bitmap>(pf::Picture::solid(800, 480, 0xFF3A6EA5, SCALE, SCALE)));

    auto board = std::make_shared<pf::Sprite>();
    board->x = 8, board->y = 160;
    std::uint32_t colors[] = {0x4caf50, 0xe53935, 0x8e44ad, 0x26a69a, 0x1e88e5};
    std::shared_ptr<pf::Picture> blocks[5];
    for (int i = 0; i < 5; ++i)
        blocks[i] = blob(64, colors[i]);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col) {
            auto b = std::make_shared<pf::Bitmap>(blocks[(row * 6 + col) % 5]);
            b->x = col * 64, b->y = row * 64 - 20; // the top row hangs over the mask
            board->addChild(b);
        }
    main->addChild(board);
    auto mask = std::make_shared<pf::Shape>(pf::Rect{0, 0, 384, 320}, 0);
    mask->x = 8, mask->y = 160;
    main->addChild(mask);
    board->setMask(mask);

    auto figure = blob(48, 0xffc107);
    for (int i = 0; i < 8; ++i) {
        auto f = std::make_shared<pf::Bitmap>(figure);
        f->x = 60 + i * 90, f->y = 20;
        f->rotation = i * 12;
        f->scaleX = i % 2 ? -1 : 1;
        f->alpha = 0.6 + 0.05 * i;
        main->addChild(f);
    }

    const char* texts[] = {"Æ : 1250", "Score : 48200", "Level 3", "Tap two blocks to swap them"};
    for (int i = 0; i < 4; ++i) {
        auto t = std::make_shared<pf::TextField>();
        pf::TextFormat f;
        f.size = i == 3 ? 14 : 20;
        f.color = 0xFFFFFF;
        f.outlineColor = 0x2b1d14;
        f.outlineWidth = i == 3 ? 0 : 2;
        f.align = i == 1 ? pf::TextAlign::Right : pf::TextAlign::Left;
        t->setFormat(f);
        t->setText(texts[i]);
        t->boxWidth = i == 3 ? 180 : 200;
        t->wordWrap = i == 3;
        t->x = 410 + (i % 2) * 190, t->y = 110 + (i / 2) * 30;
        main->addChild(t);
    }
    return main;
}

void BM_RenderFrame(benchmark::State& state) {
    pf::sdl::initForTests();
    auto stage = std::make_shared<pf::Stage>(1280, 768);
    stage->addChild(scene());
    pf::sdl::Canvas canvas(1280, 768);
    canvas.draw(*stage); // textures made once, as after the first frame of a screen
    for (auto _ : state)
        canvas.draw(*stage);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The title as the program shows it at its default size, all pictures drawn one pixel per texel: the
// argument is the time run before the frame, 17 ms (the first frame, the logo fading in over the
// backdrop) or 2 s (the intro over: backdrop, logo and play button at full opacity).
void BM_TitleFrame(benchmark::State& state) {
    pf::sdl::initForTests();
    BenchGame game;
    if (!game.ok()) {
        state.SkipWithError("no folder for the saves");
        return;
    }
    pf::Clock::instance().advance(static_cast<double>(state.range(0)));
    pf::sdl::Canvas canvas(1280, 768);
    canvas.draw(*game.stage);
    for (auto _ : state)
        canvas.draw(*game.stage);
}
BENCHMARK(BM_TitleFrame)->Arg(17)->Arg(2000)->Unit(benchmark::kMillisecond);

// The battle screen as the program shows it at its default size: the game started (without the start-up
// advertisement over it), the battle asked for at map point 1 through the bus like the map asks for it,
// and the clock run on for the argument's milliseconds, so that units are out on the lane.
void BM_BattleFrame(benchmark::State& state) {
    pf::sdl::initForTests();
    BenchGame game(false);
    if (!game.ok()) {
        state.SkipWithError("no folder for the saves");
        return;
    }
    pf::Clock::instance().advance(2000); // the publisher's splash lasts at most 2 seconds
    if (!StageReference::stage) {
        state.SkipWithError("the game did not start");
        return;
    }
    sendEvent(DataEvent(DataEvent::SET_CURRENT_LEVEL, std::make_shared<Params>(Params{{"currentLevel", 1}})));
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::GAME_SCREEN));
    pf::Clock::instance().advance(static_cast<double>(state.range(0)));
    pf::sdl::Canvas canvas(1280, 768);
    canvas.draw(*game.stage);
    for (auto _ : state)
        canvas.draw(*game.stage);
}
BENCHMARK(BM_BattleFrame)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
