/*
 * Checks what a board does with runs and with the player's swaps. The table-driven part puts known
 * runs into the run-free base grid, scans once, and compares the recorded controller calls,
 * effects and bus events with each case. The swap tests go through press and target and step the
 * clock to just before and just after the 0.4 second animation ends. Both rely on makeBoard
 * clearing the records, so that what is counted comes from the action under test.
 */
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "board_fixture.h"
#include "game/model/block/BlockType.h"

namespace {

// The base grid with some cells replaced: {x, y, letter}.
struct Put {
    // x is the column and y the row, while the row strings are indexed the other way round, as
    // rows[y][x].
    int x, y;
    char letter;
};
std::vector<std::string> withCells(std::initializer_list<Put> puts) {
    auto rows = baseRows();
    for (const Put& p : puts)
        rows[p.y][p.x] = p.letter;
    return rows;
}
// Fills rows y0 to y0 + n - 1 of column x. Nothing checks the bounds, so y0 + n must not exceed 5;
// withColumn(2, 1, 4, 'B') fills rows 1 to 4.
std::vector<std::string> withColumn(int x, int y0, int n, char letter) {
    auto rows = baseRows();
    for (int y = y0; y < y0 + n; ++y)
        rows[y][x] = letter;
    return rows;
}
// The same for columns x0 to x0 + n - 1 of row y, where x0 + n must not exceed 6.
std::vector<std::string> withRow(int y, int x0, int n, char letter) {
    auto rows = baseRows();
    for (int x = x0; x < x0 + n; ++x)
        rows[y][x] = letter;
    return rows;
}

// One grid and everything a single scan of it must produce. The lists are compared in order, so
// they follow the scan: columns before rows.
struct ScanCase {
    const char* name;
    int player;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> dispatches; // (kind, run length), in scan order
    // In these cases a column pays 1 money per block and a row 2, and a block scores 200. The
    // second run of a scan scores half as much again: 3 * 200 * 1.5 = 900.
    int money, score;
    std::vector<std::pair<std::string, int>> popups; // (text, colour)
    // The combo number of each caption. A lone run shows none; the second run of a scan shows 2.
    std::vector<int> comboCaptions;
    bool fiveMatch;
    // Blocks, not run lengths added up: the L has two runs of 3 but shares its corner at (0, 4),
    // so 5 are cleared.
    int cleared;
};

std::vector<ScanCase> scanCases() {
    // The row fills columns 0 to 4 of row 1 and the column rows 2 to 4 of column 5, so they share
    // no block and 5 + 3 = 8 are cleared.
    auto rowOf5AndColumnOf3 = withRow(1, 0, 5, 'B');
    for (int y = 2; y < 5; ++y)
        rowOf5AndColumnOf3[y][5] = 'A';
    return {
        {"RowOf3", 1, withRow(4, 0, 3, 'A'), {{1, 3}}, 6, 600, {{"600", 26112}}, {}, false, 3},
        {"ColumnOf3", 1, withColumn(5, 0, 3, 'A'), {{1, 3}}, 3, 600, {{"600", 16737792}}, {}, false, 3},
        {"RowOf4", 1, withRow(0, 1, 4, 'B'), {{2, 4}}, 8, 800, {{"800", 16737792}}, {}, false, 4},
        {"ColumnOf4", 1, withColumn(2, 1, 4, 'B'), {{2, 4}}, 4, 800, {{"800", 16711680}}, {}, false, 4},
        {"LOfFive",
         1,
         withCells({{0, 2, 'A'}, {0, 3, 'A'}, {0, 4, 'A'}, {1, 4, 'A'}, {2, 4, 'A'}}),
         {{1, 3}, {1, 3}},
         3 + 6,
         600 + 900,
         {{"600", 16737792}, {"900", 26112}},
         {2},
         false,
         5},
        {"RowOf5", 1, withRow(3, 1, 5, 'A'), {{1, 5}}, 10, 1000, {{"1000", 16711680}}, {}, true, 5},
        {"RowOf6", 1, withRow(2, 0, 6, 'A'), {{1, 6}}, 12, 1200, {{"1200", 16711680}}, {}, true, 6},
        {"ColumnOf5", 1, withColumn(3, 0, 5, 'A'), {{1, 5}}, 5, 1000, {{"1000", 16711680}}, {}, true, 5},
        {"StatueRow", 1, withRow(0, 3, 3, 'T'), {{BlockType::SCORE_UP, 3}}, 6, 600, {{"600", 26112}}, {}, false, 3},
        {"SideTwoUnlocksNothing",
         2,
         rowOf5AndColumnOf3,
         {{1, 3}, {2, 5}},
         3 + 10,
         600 + 1500,
         {{"600", 16737792}, {"1500", 16711680}},
         {2},
         false,
         8},
    };
}

class ScanTable : public BoardFixture, public ::testing::WithParamInterface<ScanCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScanCase; without it a failure would print the case as raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

TEST_P(ScanTable, ScoresPaysAndSendsEveryRun) {
    const ScanCase& c = GetParam();
    BlockController& board = makeBoard(c.player, c.rows);
    board.checkAndCleanBlockMatch();

    // The recorded arguments are the player, the kind and the run length.
    std::vector<std::pair<int, int>> dispatched;
    for (const auto& d : calls("dispatchUnit")) {
        EXPECT_EQ(d.args[0], c.player);
        dispatched.emplace_back(d.args[1], d.args[2]);
    }
    EXPECT_EQ(dispatched, c.dispatches);
    EXPECT_EQ(total("addMoney", c.player), c.money);
    EXPECT_EQ(total("addScore", c.player), c.score);
    EXPECT_EQ(calls("addMoney").size(), 11u); // once per column and per row, runs or not
    EXPECT_EQ(calls("addScore").size(), 11u);

    std::vector<std::pair<std::string, int>> popups;
    for (const auto& e : effects("createScoreEffect"))
        popups.emplace_back(e.message, e.args[2]);
    EXPECT_EQ(popups, c.popups);

    std::vector<int> combos;
    for (const auto& e : effects("createTextEffect")) {
        EXPECT_EQ(e.args[0], 1);
        // The captions of side two stand 400 further right, the same distance as between the two
        // areas.
        EXPECT_EQ(e.args[2], c.player == 1 ? 10 : 410);
        EXPECT_EQ(e.args[3], 0);
        combos.push_back(e.args[1]);
    }
    EXPECT_EQ(combos, c.comboCaptions);
    EXPECT_EQ(!AchievementManager::getInstance().isAchievementLocked(AchievementManager::FIVE_MATCH), c.fiveMatch);
    EXPECT_EQ(static_cast<int>(heard(EffectEvent::CREATE_MATCH_EFFECT).size()), c.cleared);
    // A line of five unlocks its feat during the scan, before the pass plays its sound.
    std::vector<std::string> expected{"MatchSFX"};
    if (c.fiveMatch) expected.insert(expected.begin(), "AchievementSFX");
    EXPECT_EQ(sounds(), expected);
    // The cleared cells must be filled again as soon as the scan returns, before any fall step:
    // wellFormed wants 30 different blocks, all shown in the area.
    EXPECT_TRUE(wellFormed(board, c.player == 1 ? *area1 : *area2));
}

INSTANTIATE_TEST_SUITE_P(Board, ScanTable, ::testing::ValuesIn(scanCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using Swaps = BoardFixture;

TEST_F(Swaps, APopUpStandsAtTheRunsFirstBlockAndEachLineIsPaidAfterItsRuns) {
    BlockController& board = makeBoard(1, withRow(0, 3, 3, 'T'));
    board.checkAndCleanBlockMatch();
    const auto popup = effects("createScoreEffect").at(0);
    // The run starts at column 3 of row 0, so the pop-up stands at 8 + 192 = 200 across and at the
    // area's own 160 down.
    EXPECT_EQ(popup.args[0], 8 + 3 * 64);
    EXPECT_EQ(popup.args[1], 160);
    // A Statue's multiplier must already hold for the money and score of its own row.
    const auto& all = GameController::getInstance().boardCalls;
    auto dispatch = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.operation == "dispatchUnit"; });
    ASSERT_NE(dispatch, all.end());
    EXPECT_EQ(dispatch - all.begin(), 12); // after the 6 columns' pairs, before row 0's money
    EXPECT_EQ(all[13], (GameController::BoardCall{"addMoney", {1, 6}}));
}

TEST_F(Swaps, ASwapThatFormsARunScoresWhenItsAnimationEnds) {
    auto rows = baseRows();
    rows[4] = "AAWAMR";
    BlockController& board = makeBoard(1, rows);
    press(board, 3, 4);
    EXPECT_TRUE(board.blockAt(3, 4)->showsSelectedPicture());
    // Taken before the swap, because afterwards the cell (3, 4) holds the other block.
    BaseBlock* moved = board.blockAt(3, 4).get();
    target(board, 2, 4);
    EXPECT_FALSE(moved->showsSelectedPicture());
    EXPECT_FALSE(board.isBlockSelected());
    EXPECT_EQ(board.blockAt(2, 4).get(), moved); // the grid changes at once
    EXPECT_TRUE(board.swapRunning());

    // Presses and targets during the swap are ignored.
    board.startBlockTarget(0, 0);
    EXPECT_FALSE(board.isBlockSelected());

    // One millisecond short of the end the block is still right of its new place, 2 * 64 = 128,
    // and nothing has been scored; the next 2 ms cross the end.
    advance(399);
    EXPECT_TRUE(calls("dispatchUnit").empty());
    EXPECT_GT(moved->x, 128);
    advance(2);
    EXPECT_EQ(calls("dispatchUnit").size(), 1u);
    EXPECT_EQ(total("addMoney", 1), 6);
    EXPECT_FALSE(board.swapRunning());
    EXPECT_TRUE(board.isBlockMoving());
    settle(board);
    EXPECT_TRUE(wellFormed(board, *area1));
    EXPECT_TRUE(onCells(board));
}

TEST_F(Swaps, ASwapWithoutARunGoesBackAndScoresNothing) {
    BlockController& board = makeBoard(1, baseRows());
    BaseBlock* a = board.blockAt(1, 1).get();
    BaseBlock* b = board.blockAt(2, 1).get();
    press(board, 1, 1);
    target(board, 2, 1);
    // The way out ends here. The exchange leaves at most two alike in a line, so the grid is
    // already restored while the blocks are still sliding home.
    advance(400);
    EXPECT_TRUE(board.swapRunning()); // now going back
    EXPECT_EQ(board.blockAt(1, 1).get(), a);
    EXPECT_EQ(board.blockAt(2, 1).get(), b);
    // Both blocks go back at one pace, over the whole 0.4 seconds.
    for (double ms : {200.0, 199.0}) {
        advance(ms);
        EXPECT_TRUE(board.swapRunning());
        EXPECT_GT(a->x, 64);
        EXPECT_LT(b->x, 128);
        // The homes are 64 and 128, so at equal pace the distances left to go stay equal.
        EXPECT_NEAR(a->x - 64, 128 - b->x, 1e-9);
    }
    advance(2);
    EXPECT_FALSE(board.swapRunning());
    EXPECT_EQ(a->x, 64);
    EXPECT_EQ(b->x, 128);
    EXPECT_TRUE(onCells(board));
    EXPECT_TRUE(calls("dispatchUnit").empty());
    EXPECT_EQ(total("addScore", 1), 0);
    EXPECT_EQ(board.combo(), 0);
    EXPECT_EQ(board.maxCombo, 0);
}

TEST_F(Swaps, ATargetThatIsNoNeighbourOnlyDropsTheSelection) {
    BlockController& board = makeBoard(1, baseRows());
    const std::pair<int, int> targets[] = {{3, 2}, {1, 2}, {2, 3} /* diagonal */, {4, 4}};
    for (auto [tx, ty] : targets) {
        SCOPED_TRACE(testing::Message() << "target " << tx << ", " << ty);
        press(board, 1, 2);
        BaseBlock* selected = board.blockAt(1, 2).get();
        target(board, tx, ty);
        EXPECT_FALSE(board.isBlockSelected());
        EXPECT_FALSE(selected->showsSelectedPicture());
        EXPECT_FALSE(board.swapRunning());
        // Longer than a swap there and back, 800 ms, so one started by mistake would have shown
        // itself in the calls.
        advance(1000);
        EXPECT_TRUE(onCells(board));
        EXPECT_TRUE(GameController::getInstance().boardCalls.empty());
    }
}

TEST_F(Swaps, APressMovesAHeldSelectionAndCellsOffTheBoardAreIgnored) {
    BlockController& board = makeBoard(1, baseRows());
    board.startBlockTarget(0, 0);
    BaseBlock* first = board.blockAt(0, 0).get();
    board.startBlockTarget(4, 3);
    EXPECT_FALSE(first->showsSelectedPicture());
    EXPECT_TRUE(board.blockAt(4, 3)->showsSelectedPicture());

    board.startBlockTarget(6, 0);
    board.startBlockTarget(0, -1);
    EXPECT_TRUE(board.blockAt(4, 3)->showsSelectedPicture());
    // Unlike a cell on the board that is no neighbour, a target off the board keeps the selection.
    // The grid is 6 x 5, so row 5 is the first one outside.
    board.endBlockTarget(4, 5);
    board.endBlockTarget(-1, 3);
    EXPECT_TRUE(board.isBlockSelected());
    EXPECT_TRUE(wellFormed(board, *area1));
}
