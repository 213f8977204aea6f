// One battle tick's share of the particle engine: 30 bursts in flight (23 debris, 7 smoke) holding about
// 200 particles between them, each emitter stepped once, the pictures at random depths of a battle view.
// An emitter whose particles have all died is fired again at once, as a busy battle would, so the count
// of particles stays level from round to round and the births' cost is in the figure too.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "art/effects.h"
#include "game/util/TestHooks.h"
#include "game/view/effect/Particles.h"
#include "platform/display.h"
#include "platform/library.h"
#include "platform/random.h"

namespace {

void BM_EmitterStep(benchmark::State& state) {
    resetGameForTests();
    pf::Library::instance().setDisplayScale(1.6, 1.6);
    art::registerParticleArt();
    pf::effectsRandom().seed(7);

    auto view = std::make_shared<pf::Sprite>();
    for (int i = 0; i < 12; ++i) // the battle view's layout and effect layer
        view->addChild(std::make_shared<pf::Sprite>());
    pf::DisplayRenderer renderer(view);
    renderer.randomInsertion = true;
    renderer.movePicturesWithParent = true;

    std::vector<std::shared_ptr<BaseParticle>> emitters;
    for (int i = 0; i < 30; ++i) {
        std::shared_ptr<BaseParticle> e;
        if (i % 4 == 3)
            e = std::make_shared<SmokeParticle>();
        else
            e = std::make_shared<BuildingParticle>();
        e->pos->x = 20 + i * 25;
        e->pos->y = 40;
        renderer.addEmitter(*e);
        emitters.push_back(std::move(e));
    }
    // Started one a step, so that the bursts die and start again at different ticks.
    size_t started = 0;
    auto tick = [&] {
        int alive = 0;
        for (size_t i = 0; i < started; ++i) {
            auto& e = *emitters[i];
            e.step();
            if (e.particleCount() == 0) e.clock()->fire();
            alive += e.particleCount();
        }
        return alive;
    };
    for (int step = 0; step < 90; ++step) {
        if (started < emitters.size()) emitters[started++]->clock()->fire();
        tick();
    }

    long particles = 0;
    for (auto _ : state)
        particles += tick();
    state.counters["particles"] =
        benchmark::Counter(static_cast<double>(particles), benchmark::Counter::kAvgIterations);
    emitters.clear();
    resetGameForTests();
}
BENCHMARK(BM_EmitterStep);

} // namespace
