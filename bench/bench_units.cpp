// One battle tick with a crowded lane: 40 units (20 a side, the fronts locked in a melee, the ranged
// units behind them in reach) and 10 projectiles in flight, on an attack turn. Each round starts from
// the same lane; the opponent's move check is kept out so that the tick measures the lane.
#include <benchmark/benchmark.h>

#include <any>
#include <utility>
#include <vector>

#include "bench_game.h"
#include "game/controller/BlockController.h"
#include "game/controller/DataController.h"
#include "game/controller/GameController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/model/character/Characters.h"
#include "game/model/player/BasePlayer.h"
#include "game/model/weapon/BaseWeapon.h"
#include "game/util/AI.h"
#include "game/util/StageReference.h"
#include "game/view/Game.h"
#include "game/view/frame/ArenaT.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Apart, so that a filtered callgrind run (--toggle-collect='*laneTick*') counts the measured ticks only.
[[gnu::noinline]] void laneTick(GameController& game, const std::any& tick) {
    game.updateGame(tick);
}

void BM_LaneTick(benchmark::State& state) {
    BenchGame bench;
    if (!bench.ok()) {
        state.SkipWithError("no folder for the saves");
        return;
    }
    pf::Random::instance().seed(7);
    pf::Clock::instance().advance(2500);
    DataController::getInstance().setCurrentLevel(5);
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::GAME_SCREEN));
    pf::Clock::instance().advance(1000);
    auto& game = GameController::getInstance();
    if (!game.gameScreen) {
        state.SkipWithError("no battle");
        return;
    }
    game.gameScreen->stopBattle(); // the benchmark calls the tick itself

    struct Placed {
        std::shared_ptr<BaseCharacter> unit;
        int side;
        double x;
    };
    std::vector<Placed> lane;
    for (int side : {1, 2})
        for (int i = 0; i < 20; ++i) {
            auto unit = makeCharacter(1 + i % 5, 1 + i % 3);
            unit->scaleX = side == 1 ? 1 : -1;
            unit->y = 13;
            lane.push_back({unit, side, side == 1 ? 330.0 - 12 * i : 470.0 + 12 * i});
        }
    struct Shot {
        int side;
        double x;
        bool arrow;
    };
    std::vector<Shot> shots;
    for (int i = 0; i < 5; ++i) {
        shots.push_back({1, 100.0 + 40 * i, i % 2 == 0});
        shots.push_back({2, 700.0 - 40 * i, i % 2 == 1});
    }
    auto* arena = game.gameScreen->arenaT->testArena.get();
    const std::any tick;
    for (auto _ : state) {
        state.PauseTiming();
        // Time moves on between rounds as it does between ticks, so the tweens a tick starts run out.
        pf::Clock::instance().advance(Game::TICK_MS);
        for (auto* list : {&game.player1UnitArr, &game.player2UnitArr})
            list->clear();
        for (auto& [kind, cached] : game.charaCacheDic)
            cached.clear();
        for (auto* list : {&game.player1AttackArr, &game.player2AttackArr}) {
            for (auto& w : *list)
                game.gameScreen->removeChild(w.get());
            list->clear();
        }
        for (auto& p : lane) {
            p.unit->x = p.x;
            p.unit->setSubType(p.unit->_subType);
            p.unit->startFrame();
            (p.side == 1 ? game.player1UnitArr : game.player2UnitArr).push_back(p.unit);
            if (!p.unit->parent()) arena->addChild(p.unit);
        }
        for (const auto& s : shots)
            s.arrow ? game.shootArrow(s.side, 5, int(s.x), 13) : game.shootFireball(s.side, 5, int(s.x), 13);
        game.pastActionTime = pf::getTimer() - 1001;
        for (auto* side : {game.player1.get(), game.player2.get()}) {
            side->curHealth = side->maxHealth;
            if (side->ai) side->ai->prevTime = pf::getTimer();
        }
        state.ResumeTiming();
        laneTick(game, tick);
    }
}
BENCHMARK(BM_LaneTick)->Unit(benchmark::kMicrosecond);

} // namespace
