// Costs of the board: the move search on a freshly filled grid (which the idle check, the opponent and
// the hint all lean on), and a match pass that clears a run and cascades twice until the board settles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "art/art.h"
#include "game/controller/BlockController.h"
#include "game/controller/EffectController.h"
#include "game/controller/GameController.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/TestHooks.h"
#include "platform/random.h"

namespace {

struct Boards {
    Boards(int count) {
        resetGameForTests();
        art::init();
        pf::Random::instance().seed(3);
        for (int i = 0; i < count; ++i) {
            areas.push_back(std::make_shared<pf::Sprite>());
            boards.push_back(std::make_unique<BlockController>(
                areas.back(), 1, std::vector<BlockClassRef>{&SwordBlock, &ArmorBlock}, BasePlayer{}));
        }
    }
    ~Boards() {
        boards.clear();
        resetGameForTests();
    }
    std::vector<std::shared_ptr<pf::Sprite>> areas;
    std::vector<std::unique_ptr<BlockController>> boards;
};

void BM_MoveSearchFreshGrid(benchmark::State& state) {
    Boards fixture(64);
    size_t i = 0;
    for (auto _ : state) {
        BlockController& board = *fixture.boards[i++ % fixture.boards.size()];
        board.forgetSearchForTests();
        benchmark::DoNotOptimize(board.getPotentialSolvableBlock());
    }
}
BENCHMARK(BM_MoveSearchFreshGrid);

// A row of three clears; each refill drops another row of three into the top row, so the pass is
// followed by two cascades, every fall step included, until nothing falls.
const std::vector<std::string> CASCADE = {"SPT...", "DDD...", "BBB...", "MRWMRW",
                                          "WMRWMR", "RWMRWM", "MRWMRW", "AAAWMR"};

void BM_MatchPassWithCascade(benchmark::State& state) {
    Boards fixture(1);
    BlockController& board = *fixture.boards[0];
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.setGridForTests(CASCADE);
        GameController::getInstance().boardCalls.clear();
        EffectController::getInstance().effectCalls.clear();
        state.ResumeTiming();
        board.checkAndCleanBlockMatch();
        while (board.isBlockMoving()) {
            board.move();
            ++steps;
        }
    }
    state.counters["fallSteps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchPassWithCascade);

void BM_OneMatchPass(benchmark::State& state) {
    Boards fixture(1);
    BlockController& board = *fixture.boards[0];
    for (auto _ : state) {
        state.PauseTiming();
        board.setGridForTests(CASCADE);
        GameController::getInstance().boardCalls.clear();
        EffectController::getInstance().effectCalls.clear();
        state.ResumeTiming();
        board.checkAndCleanBlockMatch();
    }
}
BENCHMARK(BM_OneMatchPass);

} // namespace
