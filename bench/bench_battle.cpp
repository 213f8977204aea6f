// One battle tick in the thick of it: both boards have blocks falling after a cleared run and the
// opponent's check comes due, on a battle screen opened through the router as the game opens it. The
// lane starts empty each round; a crowded lane has its own benchmark. The clock stands still, so the
// pop-ups, captions and sparks of a round would never end: each round retires the last round's at once,
// as their ends would, instead of letting them (and their tweens and frame listeners) pile up.
#include <benchmark/benchmark.h>

#include <any>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "art/art.h"
#include "bench_game.h"
#include "game/Main.h"
#include "game/controller/BlockController.h"
#include "game/controller/DataController.h"
#include "game/controller/EffectController.h"
#include "game/controller/GameController.h"
#include "game/controller/MainController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/AI.h"
#include "game/util/StageReference.h"
#include "game/util/TestHooks.h"
#include "game/view/effect/MyLightManger.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/sdl/snapshot.h"
#include "platform/store.h"

namespace {

// A run of three in the bottom row; the blocks above it fall one row when it clears.
const std::vector<std::string> FALLING = {"MRWMRW", "WMRWMR", "RWMRWM", "MRWMRW", "AAAWMR"};

void BM_BattleTick(benchmark::State& state) {
    BenchGame bench;
    if (!bench.ok()) {
        state.SkipWithError("no folder for the saves");
        return;
    }
    pf::Random::instance().seed(7);
    pf::Clock::instance().advance(2500); // past the services' start-up gate
    DataController::getInstance().setCurrentLevel(5);
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::GAME_SCREEN));
    pf::Clock::instance().advance(1000);

    auto& game = GameController::getInstance();
    auto& fx = EffectController::getInstance();
    if (!fx.effectScreen) {
        state.SkipWithError("the battle did not start");
        return;
    }
    const std::any tick;
    for (auto _ : state) {
        state.PauseTiming();
        // Sparks go back to their pool (the next round's come from it, as in a battle), pop-ups and
        // captions leave with their tweens.
        for (const auto& spark : std::vector(MyLightManger::inFlight)) spark->stopFly();
        while (fx.effectScreen->numChildren() > 0) {
            pf::DisplayObject* shown = fx.effectScreen->getChildAt(0);
            pf::Tweens::killTweensOf(shown);
            fx.effectScreen->removeChild(shown);
        }
        for (auto* board : {game.player1BlockController.get(), game.player2BlockController.get()}) {
            board->isStunned = false;
            board->setGridForTests(FALLING);
            board->checkAndCleanBlockMatch();
            if (!board->isBlockMoving()) state.SkipWithError("the run did not clear");
        }
        // The runs cleared in earlier rounds sent units and shots: take them off again, so every round
        // starts from the same empty lane (the units wait in the reuse cache, as they do in a battle).
        for (int side : {1, 2}) {
            auto units = side == 1 ? game.player1UnitArr : game.player2UnitArr;
            for (const auto& unit : units) game.removeCharacter(side, unit);
            auto shots = side == 1 ? game.player1AttackArr : game.player2AttackArr;
            for (const auto& shot : shots) game.removeWeapon(side, shot);
        }
        game.player2->ai->prevTime = 0;
        game.player1->curHealth = game.player2->curHealth = 100;
        state.ResumeTiming();
        game.updateGame(tick);
    }
    state.counters["tweens"] = static_cast<double>(pf::Tweens::count());
}
// A round's set-up (the clears, their pop-ups painted, a fresh board) costs about a hundred times the tick
// it prepares, so the rounds are counted by a shorter measured time than the default.
BENCHMARK(BM_BattleTick)->Unit(benchmark::kMicrosecond)->MinTime(0.02);

} // namespace
