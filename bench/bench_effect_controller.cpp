// The effects of a busy battle: one battle tick's step of 30 live bursts holding about 200 particles,
// and the real battle screen drawn with those bursts, captions, score numbers, sparks and clashes on it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_game.h"
#include "game/controller/EffectController.h"
#include "game/event/DataEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "game/view/Screen.h"
#include "game/view/effect/Particles.h"
#include "platform/clock.h"
#include "platform/sdl/snapshot.h"

namespace {

// 10 debris (90 particles), 15 smoke (45) and 5 blood bursts (90 after their second step): 30 emitters.
void startBursts(EffectController& fx) {
    for (int i = 0; i < 10; ++i) fx.createBuildingEffect(i % 2 ? 800 : 0, 40);
    for (int i = 0; i < 15; ++i) fx.createSmokeEffect(200 + 20 * i, 30);
    for (int i = 0; i < 5; ++i) fx.createBloodEffect(1 + i % 2, 300 + 30 * i, 30);
    fx.update();
    fx.update();
}

void BM_EffectUpdate(benchmark::State& state) {
    BenchGame game;
    if (!game.ok()) {
        state.SkipWithError("no folder for the saves");
        return;
    }
    auto& fx = EffectController::getInstance();
    auto view = std::make_shared<Screen>("GameScreen");
    view->addChild(std::make_shared<pf::Sprite>());
    fx.init(view);
    startBursts(fx);
    int steps = 0;
    long particles = 0;
    for (auto _ : state) {
        // Measured over the first ten steps of each round, while every burst is still alive and full.
        // The round's bursts then die out and retire, so that the next round's come from the pools
        // empty, into the same view, as a long battle's would.
        if (++steps > 10) {
            state.PauseTiming();
            while (!fx.emitterArr.empty()) fx.update();
            startBursts(fx);
            steps = 1;
            state.ResumeTiming();
        }
        fx.update();
        for (const auto& e : fx.emitterArr) particles += e->particleCount();
    }
    state.counters["emitters"] = static_cast<double>(fx.emitterArr.size());
    state.counters["particles"] =
        benchmark::Counter(static_cast<double>(particles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EffectUpdate)->Unit(benchmark::kMicrosecond);

// The battle at map point 1, five seconds in, with a busy moment's effects over it at the default size.
void BM_BattleFrameWithEffects(benchmark::State& state) {
    pf::sdl::initForTests();
    BenchGame game(false);
    if (!game.ok()) {
        state.SkipWithError("no folder for the saves");
        return;
    }
    pf::Clock::instance().advance(2000);
    if (!StageReference::stage) {
        state.SkipWithError("the game did not start");
        return;
    }
    sendEvent(DataEvent(DataEvent::SET_CURRENT_LEVEL, std::make_shared<Params>(Params{{"currentLevel", 1}})));
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::GAME_SCREEN));
    pf::Clock::instance().advance(5000);
    auto& fx = EffectController::getInstance();
    startBursts(fx);
    fx.createTextEffect(4, 2, 10, 0);
    fx.createTextEffect(13, 6, 410, 0, 255, 10);
    fx.createTextEffect(1, 3, 10, 0);
    for (int i = 0; i < 6; ++i) fx.createScoreEffect("150", 40 + 64 * i, 300, i % 2 ? 16737792 : 0);
    for (int i = 0; i < 6; ++i) fx.createMatchEffect(40 + 64 * i, 350, 1 + i % 3);
    fx.createClashEffect(380, 13);
    fx.createLightningEffect(600, 73);
    pf::Clock::instance().advance(100); // the pop-ups on their way, the sparks out
    pf::sdl::Canvas canvas(1280, 768);
    canvas.draw(*game.stage);
    for (auto _ : state)
        canvas.draw(*game.stage);
}
BENCHMARK(BM_BattleFrameWithEffects)->Unit(benchmark::kMillisecond);

} // namespace
