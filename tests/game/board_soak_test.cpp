/*
 * Drives one board with a fixed-seed stream of 100000 random inputs, running zero to three ticks
 * after each, and checks the board as it goes. The helpers in the unnamed namespace work on a
 * plain grid of block kinds copied from the board, so runs and possible moves are judged apart
 * from the controller's own search. Counters gathered along the way are compared with minimums at
 * the end, so a soak in which hardly anything happened fails too.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <random>

#include "board_fixture.h"
#include "platform/random.h"

namespace {

using Kinds = std::array<std::array<int, 5>, 6>;

// The result is indexed [x][y], 6 columns of 5. blockAt's result is dereferenced without a check,
// so each cell must hold a block when this is called.
Kinds kindsOf(const BlockController& board) {
    Kinds k{};
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y)
            k[x][y] = board.blockAt(x, y)->blockType;
    return k;
}

// Slides a window of three along each column (starting at y 0 to 2) and each row (starting at x 0
// to 3). A longer run contains such a window, so it is found as well.
bool holdsRun(const Kinds& k) {
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y + 2 < 5; ++y)
            if (k[x][y] == k[x][y + 1] && k[x][y] == k[x][y + 2]) return true;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x + 2 < 6; ++x)
            if (k[x][y] == k[x + 1][y] && k[x][y] == k[x + 2][y]) return true;
    return false;
}

// The grid comes by value, so the caller's copy is left unswapped. This tells whether a run exists
// after the swap, not whether the swap made it, so the answer is meaningful only for a grid
// without runs; the test asserts that first.
bool formsRun(Kinds k, int x1, int y1, int x2, int y2) {
    std::swap(k[x1][y1], k[x2][y2]);
    return holdsRun(k);
}

// Every swap of two neighbours, tried one by one.
bool anySwapFormsARun(const Kinds& k) {
    // Pairing a cell with just its right and next-row neighbours covers each adjacent pair once:
    // 25 along the rows and 24 along the columns, 49 swaps at most.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y)
            if ((x + 1 < 6 && formsRun(k, x, y, x + 1, y)) || (y + 1 < 5 && formsRun(k, x, y, x, y + 1)))
                return true;
    return false;
}

} // namespace

using Soak = BoardFixture;

// Random presses and targets through the battle's relay rules, with ticks, stuns and hints between
// them: after every tick the board must still be whole, and at rest every block must stand on its cell,
// no run may be left, and the move search must agree with trying every swap.
TEST_F(Soak, AHundredThousandRandomInputsKeepTheBoardWhole) {
    pf::Random::instance().seed(2027);
    std::mt19937 pick(11);
    // Gives 0 to n - 1, so n must be above zero.
    auto below = [&](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
    BasePlayer side;
    side.maxMageLevel = 3;
    BlockController& board = makeBoard(1, {}, side, {&SwordBlock, &ArmorBlock, &PotionBlock, &StatueBlock});
    board.checkAndCleanBlockMatch();

    int lastX = 0, lastY = 0, swaps = 0, deadBoards = 0, stuns = 0, settles = 0, withoutMove = 0;
    // Holds addresses for comparison only; they are never dereferenced, so blocks that have since
    // gone do no harm here.
    std::vector<const BaseBlock*> checkedGrid;
    for (int i = 0; i < 100000; ++i) {
        // Of 20 values, 8 press and 8 target. A stun needs 16 and then 1 in 40, about 125 in the
        // whole run; a hint needs 17 and then 1 in 20, about 250. Otherwise the turn only ticks.
        const int what = below(20);
        if (what < 8) {
            lastX = below(6), lastY = below(5);
            press(board, lastX, lastY);
        } else if (what < 16) {
            int x = lastX, y = lastY;
            // Seven times in ten the target is one step from the last press, so that real swaps
            // are common. At the edge the clamp can give the pressed cell itself: from x = 5, a
            // step right makes 6 and comes back to 5.
            if (below(10) < 7) {
                const int d = below(4);
                x += d == 0 ? 1 : d == 1 ? -1 : 0;
                y += d == 2 ? 1 : d == 3 ? -1 : 0;
                x = std::clamp(x, 0, 5);
                y = std::clamp(y, 0, 4);
            } else {
                x = below(6), y = below(5);
            }
            const bool wasMoving = board.swapRunning();
            target(board, x, y);
            // Counts a swap only if this very call started it.
            swaps += !wasMoving && board.swapRunning();
        } else if (what == 16 && below(40) == 0) {
            board.stunBlock(below(3) == 0 ? 4 : 1);
            ++stuns;
        } else if (what == 17 && below(20) == 0) {
            board.showHint(below(6), below(6), below(5), below(5));
        }
        // With zero ticks, the next input arrives before the board has advanced at all.
        const int ticks = below(4);
        for (int t = 0; t < ticks; ++t) {
            // Read after the input, so only a stun that begins inside the tick counts as a dead
            // board.
            const bool wasStunned = board.isStunned;
            tick(board);
            deadBoards += !wasStunned && board.isStunned;
            ASSERT_TRUE(wellFormed(board, *area1)) << "after input " << i;
            if (!board.isBlockMoving() && !board.swapRunning()) {
                ASSERT_TRUE(onCells(board)) << "after input " << i;
                std::vector<const BaseBlock*> grid;
                for (int x = 0; x < 6; ++x)
                    for (int y = 0; y < 5; ++y)
                        grid.push_back(board.blockAt(x, y).get());
                // The search over all swaps runs once per new arrangement, not on each tick of a
                // resting board.
                if (grid != checkedGrid) {
                    checkedGrid = grid;
                    ++settles;
                    const Kinds k = kindsOf(board);
                    ASSERT_FALSE(holdsRun(k)) << "a run is left after input " << i;
                    const bool move = anySwapFormsARun(k);
                    withoutMove += !move;
                    CandidateList found = board.getPotentialSolvableBlock();
                    // Checked both ways: the list is empty exactly when no swap forms a run. This
                    // also makes front() valid below.
                    ASSERT_EQ(found->empty(), !move) << "after input " << i;
                    if (move) {
                        const CandidateSwap c = found->front();
                        // A sum of 1 means true neighbours: (2,3) to (3,3) passes, while the
                        // diagonal (2,3) to (3,4) gives 2.
                        ASSERT_EQ(std::abs(c.originX - c.targetX) + std::abs(c.originY - c.targetY), 1);
                        ASSERT_TRUE(formsRun(k, c.originX, c.originY, c.targetX, c.targetY))
                            << "the candidate forms no run after input " << i;
                    }
                }
            }
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 5; ++y) {
                    const BaseBlock& b = *board.blockAt(x, y);
                    // Checked while blocks are moving too, hence the room for negative y.
                    ASSERT_TRUE(b.x >= 0 && b.x <= 320 && b.y >= -320 && b.y <= 256) << "after input " << i;
                }
        }
    }
    // The last input may leave blocks in motion, so the board comes to rest before onCells is
    // expected to hold.
    settle(board);
    EXPECT_TRUE(wellFormed(board, *area1));
    EXPECT_TRUE(onCells(board));
    // The soak must have gone through the paths it is meant to shake.
    EXPECT_GT(swaps, 1000);
    EXPECT_GT(deadBoards, 5);
    EXPECT_GT(board.maxCombo, 1);
    EXPECT_GT(settles, 200);
    EXPECT_GT(withoutMove, 5);
    RecordProperty("swaps", swaps);
    RecordProperty("deadBoards", deadBoards);
    std::printf("soak: %d swaps, %d dead boards, %d Armor stuns, best combo %d, %d settled grids checked\n",
                swaps, deadBoards, stuns, board.maxCombo, settles);
}
