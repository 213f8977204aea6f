// Costs of the platform core on the game's heaviest paths: a screen transition's 240 tile tweens and
// pointer hit testing on a full battle screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/tween.h"

namespace {

constexpr int COLUMNS = 20, ROWS = 12;
constexpr double STEP_MS = 1000.0 / 60;

// One grow-in phase: 240 tiles each take a 0.4 s from-tween of alpha, rotation and both scales, and the
// clock runs through the phase in 60 Hz steps.
void BM_TileTweenPhase(benchmark::State& state) {
    pf::Clock::instance().reset();
    auto picture = pf::Picture::solid(40, 40, 0xff000000);
    auto canvas = std::make_shared<pf::Sprite>();
    std::vector<std::shared_ptr<pf::Bitmap>> tiles;
    for (int c = 0; c < COLUMNS; ++c)
        for (int r = 0; r < ROWS; ++r) {
            auto t = std::make_shared<pf::Bitmap>(picture);
            t->x = c * 40 + 20, t->y = r * 40 + 20;
            canvas->addChild(t);
            tiles.push_back(t);
        }
    int completions = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            auto& t = tiles[i];
            t->alpha = 1, t->rotation = 0, t->scaleX = 1, t->scaleY = 1;
            pf::TweenVars vars;
            if (i + 1 == tiles.size()) vars.onComplete = [&] { ++completions; };
            pf::Tweens::from(t, 0.4,
                             {{pf::Prop::Alpha, 0},
                              {pf::Prop::Rotation, 270},
                              {pf::Prop::ScaleX, 0.1},
                              {pf::Prop::ScaleY, 0.1}},
                             std::move(vars));
        }
        while (pf::Tweens::count() > 0)
            pf::Clock::instance().advance(STEP_MS);
    }
    benchmark::DoNotOptimize(completions);
    state.counters["steps/phase"] = 400 / STEP_MS;
    pf::Clock::instance().reset();
}
BENCHMARK(BM_TileTweenPhase)->Unit(benchmark::kMicrosecond);

// A battle-sized tree of about 500 nodes: 20 panels, every fourth one masked, each with 24 bitmaps in
// a grid, hit at uniformly random points of the 800 x 480 canvas.
void BM_HitTest500(benchmark::State& state) {
    auto stage = std::make_shared<pf::Stage>(800, 480);
    auto picture = pf::Picture::solid(30, 30, 0xff808080);
    int nodes = 1;
    for (int p = 0; p < 20; ++p) {
        auto panel = std::make_shared<pf::Sprite>();
        panel->x = (p % 5) * 160, panel->y = (p / 5) * 120;
        ++nodes;
        for (int i = 0; i < 24; ++i) {
            auto b = std::make_shared<pf::Bitmap>(picture);
            b->x = (i % 6) * 26, b->y = (i / 6) * 28;
            b->rotation = i % 3 == 0 ? 10 : 0;
            panel->addChild(b);
            ++nodes;
        }
        if (p % 4 == 0) {
            auto mask = std::make_shared<pf::Shape>(pf::Rect{0, 0, 120, 90}, 0xffffff);
            panel->addChild(mask);
            panel->setMask(mask);
            ++nodes;
        }
        stage->addChild(panel);
    }
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> ux(0, 800), uy(0, 480);
    std::vector<pf::Point> points(4096);
    for (auto& pt : points)
        pt = {ux(rng), uy(rng)};
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const pf::Point& pt = points[i++ & 4095];
        pf::DisplayObject* hit = stage->hitTest(pt.x, pt.y);
        hits += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["nodes"] = nodes;
    state.counters["hit ratio"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(1, i));
}
BENCHMARK(BM_HitTest500);

} // namespace
