/*
 * Checks the search for a possible move and the hint that shows one. The search draws a random
 * start cell, visits cells in a fixed order and keeps its answer until the grid changes, so the
 * tests control the seed and the cache: they either run many seeds and accept each valid answer,
 * or pick seeds for a chosen start cell and expect one exact swap. Boards come from fixed grids,
 * and the last tests make sure that searching and hinting leave the blocks where they were.
 */
#include "board_fixture.h"
#include <cmath>
#include <cstdint>

#include "platform/random.h"
#include "platform/trace.h"

namespace {
const std::vector<std::string> DEAD = {"RBRSTA", "TARDDW", "MSSMAA", "PWTRBW", "STTMMS"};

// True for two cells that share an edge; a diagonal pair or a cell with itself fails both halves.
bool neighbours(const CandidateSwap& c) {
    return (c.originX == c.targetX && std::abs(c.originY - c.targetY) == 1) ||
           (c.originY == c.targetY && std::abs(c.originX - c.targetX) == 1);
}

// Seeds whose first two draws pick the start cell (c0, r0): a column int(5 x random), a row int(4 x random).
std::vector<std::uint64_t> seedsStartingAt(int c0, int r0, size_t wanted) {
    std::vector<std::uint64_t> out;
    // The upper limit ends the loop for a cell that no seed reaches, such as column 5, since int(5
    // * c) stops at 4. The list is then short, so callers check its size.
    for (std::uint64_t seed = 1; out.size() < wanted && seed < 100000; ++seed) {
        pf::Random::instance().seed(seed);
        // The column must be drawn before the row, as the search does; swapping the two would pick
        // seeds for other cells.
        const double c = pf::random(), r = pf::random();
        if (static_cast<int>(5 * c) == c0 && static_cast<int>(4 * r) == r0) out.push_back(seed);
    }
    return out;
}
} // namespace

using Search = BoardFixture;

TEST_F(Search, ADeadBoardHasNoCandidateAndSaysSoOnce) {
    BlockController& board = makeBoard(1, DEAD);
    pf::Trace::startCapture();
    CandidateList first = board.getPotentialSolvableBlock();
    EXPECT_TRUE(first->empty());
    EXPECT_TRUE(pf::Trace::contains("Solvable = 0"));
    pf::Trace::stopCapture();
    pf::Trace::startCapture();
    // The same list object comes back, not just an equal one, and the second call traces nothing.
    EXPECT_EQ(board.getPotentialSolvableBlock(), first);
    EXPECT_TRUE(pf::Trace::captured().empty());
    pf::Trace::stopCapture();
}

TEST_F(Search, TheOnlyMoveIsFoundFromEitherOfItsCellsWhateverTheStart) {
    // Only (1,4)-(2,4) makes a run on this board.
    const std::vector<std::string> rows = {"SRMTBB", "TATRWA", "WBSAMA", "SRRTMP", "ASRSSR"};
    for (int seed = 1; seed <= 40; ++seed) {
        pf::Random::instance().seed(seed);
        BlockController& board = makeBoard(1, rows);
        CandidateList found = board.getPotentialSolvableBlock();
        ASSERT_EQ(found->size(), 1u);
        const CandidateSwap c = found->front();
        // The fields run originX, targetX, originY, targetY. Exchanging S and R in the bottom row
        // A S R S S R gives A R S S S R, a run in columns 2 to 4, and either cell may be named as
        // the origin.
        EXPECT_TRUE(c == (CandidateSwap{1, 2, 4, 4}) || c == (CandidateSwap{2, 1, 4, 4})) << "seed " << seed;
        boards.clear();
    }
}

TEST_F(Search, TheFirstMoveInTheVisitingOrderFromTheStartCellIsTheCandidate) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int c0, r0;
        CandidateSwap expected;
    };
    // The last two grids are DEAD with (2,1) changed from R to T. Moving that T down to (2,2) puts
    // it on top of the T at (2,3) and (2,4), which makes a column of three.
    const Case cases[] = {
        // (0,0) with (1,0) stacks three mages in column 1; in the first grid (0,0) with (0,1) also lines
        // three up in row 1: below comes before right.
        {"below and right", {"MRWMRW", "WMMWMR", "RMMRWM", "MRWMRW", "WMRWMR"}, 0, 0, {0, 0, 0, 1}},
        {"right only", {"MRWMRW", "WMRWMR", "RMMRWM", "MRWMRW", "WMRWMR"}, 0, 0, {0, 1, 0, 0}},
        // The only move exchanges (2,1) and (2,2). The start row is visited before the rows above it, so
        // the move is found at the start cell, with the cell above.
        {"above, across the start row", {"RBRSTA", "TATDDW", "MSSMAA", "PWTRBW", "STTMMS"}, 2, 2, {2, 2, 2, 1}},
        // Starting one row higher, the upper cell comes first and finds it with the cell below.
        {"below, from the row above", {"RBRSTA", "TATDDW", "MSSMAA", "PWTRBW", "STTMMS"}, 2, 1, {2, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto seeds = seedsStartingAt(c.c0, c.r0, 6);
        ASSERT_EQ(seeds.size(), 6u);
        for (std::uint64_t seed : seeds) {
            BlockController& board = makeBoard(1, c.rows);
            // The order matters: the cache is dropped so that the search really runs, and the seed
            // is set last so that its first two draws are the start cell. seedsStartingAt leaves
            // the generator at an unrelated point.
            board.forgetSearchForTests();
            pf::Random::instance().seed(seed);
            CandidateList found = board.getPotentialSolvableBlock();
            ASSERT_EQ(found->size(), 1u);
            EXPECT_EQ(found->front(), c.expected) << "seed " << seed;
            boards.clear();
        }
    }
}

TEST_F(Search, OnAGridThatHoldsARunTheCandidateIsTheStartCellAndTheCellBelow) {
    // Two full rows are needed. An exchange with the cell below touches rows r and r + 1 and so
    // can break row 0 or row 4 but not both; the other still holds a run, and the first exchange
    // tried counts as a move.
    auto rows = DEAD;
    rows[0] = "AAAAAA";
    rows[4] = "BBBBBB";
    for (int seed = 1; seed <= 20; ++seed) {
        pf::Random::instance().seed(seed);
        BlockController& board = makeBoard(1, rows);
        const CandidateSwap c = board.getPotentialSolvableBlock()->front();
        EXPECT_EQ(c.targetX, c.originX);
        EXPECT_EQ(c.targetY, c.originY + 1);
        EXPECT_LE(c.originX, 4);
        EXPECT_LE(c.originY, 3);
        boards.clear();
    }
}

TEST_F(Search, AnUnchangedGridAnswersFromTheCacheWithoutDrawingAStartCell) {
    auto rows = baseRows();
    rows[4] = "AAWAMR";
    BlockController& board = makeBoard(1, rows);
    CandidateList first = board.getPotentialSolvableBlock();
    ASSERT_EQ(first->size(), 1u);
    EXPECT_TRUE(neighbours(first->front()));

    pf::Random::instance().seed(77);
    EXPECT_EQ(board.getPotentialSolvableBlock(), first);
    // Had the cached answer drawn a number, this would be the second one after seed 77 and differ
    // from the first one drawn below.
    const double next = pf::random();
    pf::Random::instance().seed(77);
    EXPECT_EQ(next, pf::random()) << "the cached answer drew a number";

    // Any change of the grid makes it search again.
    press(board, 0, 0);
    // No clock step is needed, because the swap changes the grid at once and only its animation
    // takes time.
    target(board, 1, 0);
    EXPECT_NE(board.getPotentialSolvableBlock(), first);
}

TEST_F(Search, ASearchChangesNothingOnTheBoard) {
    auto rows = baseRows();
    rows[4] = "AAWAMR";
    BlockController& board = makeBoard(1, rows);
    std::vector<const BaseBlock*> before;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y)
            before.push_back(board.blockAt(x, y).get());
    for (int i = 0; i < 5; ++i) {
        // Without this the later rounds would be answered from the cache and test nothing.
        board.forgetSearchForTests();
        board.getPotentialSolvableBlock();
    }
    std::vector<const BaseBlock*> after;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y)
            after.push_back(board.blockAt(x, y).get());
    EXPECT_EQ(before, after);
    EXPECT_TRUE(onCells(board));
    EXPECT_EQ(board.combo(), 0);
    EXPECT_TRUE(GameController::getInstance().boardCalls.empty());
    EXPECT_TRUE(EffectController::getInstance().effectCalls.empty());
    EXPECT_TRUE(bus.empty());
}

TEST_F(Search, AHintPulsesBothBlocksOnceAndLeavesThemInPlace) {
    BlockController& board = makeBoard(1, baseRows());
    BaseBlock* a = board.blockAt(1, 4).get();
    BaseBlock* b = board.blockAt(2, 4).get();
    // The arguments are both columns, then both rows: the cells (1, 4) and (2, 4).
    board.showHint(1, 2, 4, 4);
    advance(500);
    EXPECT_NEAR(a->scaleX, 1.1, 1e-9);
    EXPECT_NEAR(b->scaleY, 1.1, 1e-9);
    advance(500);
    for (BaseBlock* block : {a, b}) {
        // Compared exactly, since a hint that ended at almost 1 would leave the block slightly off
        // size.
        EXPECT_EQ(block->scaleX, 1);
        EXPECT_EQ(block->scaleY, 1);
    }
    EXPECT_TRUE(onCells(board));
    EXPECT_FALSE(board.isBlockSelected());
}
