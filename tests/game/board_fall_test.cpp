#include <any>
#include <cmath>
#include <map>
#include <utility>

#include "board_fixture.h"

namespace {
const std::vector<std::string> DEAD = {"RBRSTA", "TARDDW", "MSSMAA", "PWTRBW", "STTMMS"};

// A board that settles into DEAD: its top-left run refills with DEAD's own blocks.
std::vector<std::string> fallsIntoDead() {
    std::vector<std::string> rows = {"RBR..."};
    rows.insert(rows.end(), DEAD.begin(), DEAD.end());
    rows[1] = "AAASTA";
    return rows;
}

std::vector<double> ys(const std::vector<BlockController::FallingEntry>& falling) {
    std::vector<double> out;
    for (const auto& e : falling)
        out.push_back(e.block->y);
    return out;
}
} // namespace

using Falls = BoardFixture;

TEST_F(Falls, IntensityCountsEveryBlockThePassClears) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int cleared, intensity;
    };
    auto rowOf3 = baseRows(), rowOf4 = baseRows(), twoRuns = baseRows(), lOfFive = baseRows();
    rowOf3[4].replace(0, 3, "AAA");
    rowOf4[4].replace(0, 4, "AAAA");
    twoRuns[0].replace(0, 3, "AAA");
    twoRuns[4].replace(3, 3, "BBB");
    lOfFive[4].replace(0, 3, "AAA");
    lOfFive[2][0] = lOfFive[3][0] = 'A';
    for (const Case& c : {Case{"one run of 3", rowOf3, 3, 1}, Case{"one run of 4", rowOf4, 4, 2},
                          Case{"two runs of 3", twoRuns, 6, 3}, Case{"an L of five", lOfFive, 5, 3}}) {
        SCOPED_TRACE(c.name);
        BlockController& board = makeBoard(1, c.rows);
        board.checkAndCleanBlockMatch();
        const auto sparks = heard(EffectEvent::CREATE_MATCH_EFFECT);
        EXPECT_EQ(static_cast<int>(sparks.size()), c.cleared); // one per cleared block
        for (const auto& e : sparks)
            EXPECT_EQ(e.params->getInt("intensity"), c.intensity);
        boards.clear();
    }
}

TEST_F(Falls, MatchEffectsStandAtBlockCentresOfTheBattleViewWhereverThatViewIs) {
    auto rows = baseRows();
    rows[4].replace(0, 3, "AAA");
    const std::vector<std::pair<int, int>> centres = {{40, 448}, {104, 448}, {168, 448}};
    auto effectPoints = [this] {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : heard(EffectEvent::CREATE_MATCH_EFFECT))
            out.emplace_back(e.params->getInt("posX"), e.params->getInt("posY"));
        return out;
    };
    // Before the battle view is on the display,
    stage->removeChild(view.get());
    makeBoard(1, rows).checkAndCleanBlockMatch();
    EXPECT_EQ(effectPoints(), centres);
    // and inside a parent that stretches the canvas to a screen twice the design size.
    auto scaled = std::make_shared<pf::Sprite>();
    scaled->scaleX = scaled->scaleY = 2;
    stage->addChild(scaled);
    scaled->addChild(view);
    makeBoard(1, rows).checkAndCleanBlockMatch();
    EXPECT_EQ(effectPoints(), centres);
}

TEST_F(Falls, RefilledColumnsFallEightUnitsATickAndLandTogether) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<double> startYs; // the falling blocks, in the order they are appended
        int ticks;
    };
    auto column = baseRows();
    column[2][0] = column[3][0] = column[4][0] = 'A';
    column.insert(column.begin(), {"B.....", "D.....", "T....."});
    auto top = baseRows();
    top[0].replace(0, 3, "AAA");
    top[1].replace(0, 3, "BBB");
    top.insert(top.begin(), {"SPD...", "TDS..."});
    for (const Case& c : {Case{"a column of 3 at the bottom", column, {64, 0, -64, -128, -192}, 24},
                          Case{"two rows at the top", top, {-64, -128, -64, -128, -64, -128}, 16}}) {
        SCOPED_TRACE(c.name);
        BlockController& board = makeBoard(1, c.rows);
        board.checkAndCleanBlockMatch();
        EXPECT_EQ(ys(board.falling()), c.startYs);
        EXPECT_TRUE(board.isBlockMoving());
        tick(board, c.ticks - 1);
        EXPECT_EQ(board.falling().size(), c.startYs.size()) << "nothing lands early";
        tick(board);
        EXPECT_FALSE(board.isBlockMoving());
        EXPECT_TRUE(onCells(board));
        EXPECT_TRUE(wellFormed(board, *area1));
        EXPECT_EQ(calls("dispatchUnit").size(), c.name[0] == 'a' ? 1u : 2u) << "the refill forms no run";
        boards.clear();
        area1 = makeArea(8, 160);
    }
}

TEST_F(Falls, CascadesCountTheComboAndABestComboOfThreeUnlocksItsAchievement) {
    // The swap makes a row of archers; each refill drops a row of three more into the top row.
    std::vector<std::string> rows = {"SPT...", "DDD...", "BBB...", "MRWMRW", "WMRWMR", "RWMRWM", "MRWMRW", "AAWAMR"};
    BlockController& board = makeBoard(1, rows);
    press(board, 3, 4);
    target(board, 2, 4);
    advance(400);
    settle(board);
    std::vector<int> combos;
    for (const auto& e : effects("createTextEffect"))
        combos.push_back(e.args[1]);
    EXPECT_EQ(combos, (std::vector<int>{2, 3}));
    EXPECT_EQ(busCaptions(), (std::vector<std::vector<int>>{{3, 3, 10, 0}}));
    EXPECT_EQ(calls("dispatchUnit").size(), 3u);
    EXPECT_EQ(board.maxCombo, 3);
    EXPECT_EQ(board.combo(), 0);
    EXPECT_FALSE(AchievementManager::getInstance().isAchievementLocked(AchievementManager::THREE_COMBO));
    EXPECT_TRUE(AchievementManager::getInstance().isAchievementLocked(AchievementManager::SIX_COMBO));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"MatchSFX", "MatchSFX", "MatchSFX", "AchievementSFX"}));
    EXPECT_TRUE(onCells(board));
}

TEST_F(Falls, ASingleRunMoveShowsNoComboCaptions) {
    auto rows = baseRows();
    rows[4] = "AAWAMR";
    rows.insert(rows.begin(), "SPT...");
    BlockController& board = makeBoard(1, rows);
    // Two such moves, one after the other: each counts its combo afresh.
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        if (move) board.setGridForTests(rows);
        press(board, 3, 4);
        target(board, 2, 4);
        advance(400);
        settle(board);
        EXPECT_EQ(calls("dispatchUnit").size(), move + 1u);
        EXPECT_TRUE(effects("createTextEffect").empty());
        EXPECT_TRUE(busCaptions().empty());
        EXPECT_EQ(board.maxCombo, 1);
    }
}

// Until the battle's first fall has ended, the grid is the first fill, which has a move or a run, or that
// fill after swaps that went back: the idle check leaves it alone, even when it is dead.
TEST_F(Falls, TheIdleCheckWaitsForTheFirstFallToEnd) {
    BlockController& board = makeBoard(1, DEAD);
    tick(board, 20);
    press(board, 0, 0);
    target(board, 1, 0);
    advance(800); // the swap and its swap-back
    ASSERT_FALSE(board.swapRunning());
    tick(board, 20);
    EXPECT_FALSE(board.isStunned);
    EXPECT_TRUE(busCaptions().empty());
    EXPECT_TRUE(board.falling().empty());
    EXPECT_TRUE(onCells(board));
}

TEST_F(Falls, ADeadBoardIsCaptionedStunnedLiftedAndFallsBack) {
    BlockController& board = makeBoard(1, fallsIntoDead(), {}, {&SwordBlock, &ArmorBlock, &PotionBlock, &StatueBlock});
    board.checkAndCleanBlockMatch();
    tick(board, 8); // the refill lands: the board is settled and dead
    ASSERT_FALSE(board.isBlockMoving());
    EXPECT_FALSE(board.isStunned);
    std::map<const BaseBlock*, std::pair<int, int>> cellBefore;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y)
            cellBefore[board.blockAt(x, y).get()] = {x, y};
    tick(board, 5);
    EXPECT_EQ(busCaptions(), (std::vector<std::vector<int>>{{2, 0, 10, 155}}));
    EXPECT_TRUE(board.isStunned);
    EXPECT_TRUE(area1->getChildByName("ting")->visible);
    // The same 30 blocks, exchanged all over the board: most change column, most change row, and each
    // stands lifted by the board's height over its new cell's column.
    int otherColumn = 0, otherRow = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y) {
            const BaseBlock* b = board.blockAt(x, y).get();
            ASSERT_EQ(cellBefore.count(b), 1u);
            otherColumn += cellBefore[b].first != x;
            otherRow += cellBefore[b].second != y;
            EXPECT_EQ(b->x, 64 * x);
            EXPECT_EQ(b->y, 64 * y - 320);
        }
    EXPECT_GE(otherColumn, 15);
    EXPECT_GE(otherRow, 15);
    EXPECT_EQ(board.falling().size(), 30u);
    EXPECT_TRUE(wellFormed(board, *area1));

    tick(board, 85); // 2.8 s: still stunned, nothing moves
    EXPECT_TRUE(board.isStunned);
    EXPECT_EQ(board.blockAt(0, 0)->y, -320);
    advance(300); // no tick falls in this time: the battle may be paused when the stun runs out
    EXPECT_FALSE(board.isStunned);
    EXPECT_FALSE(area1->getChildByName("ting")->visible);
    tick(board, 39);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(board.blockAt(x, y)->y, 64 * y - 8);
    tick(board);
    EXPECT_TRUE(onCells(board)); // landed, and snapped even where the landing's pass refilled
    settle(board);
    EXPECT_TRUE(onCells(board));
    EXPECT_TRUE(wellFormed(board, *area1));
}

TEST_F(Falls, TheOpponentsDeadBoardAnswersBySolvableCheck) {
    BlockController& board = makeBoard(2, DEAD);
    board.checkSolvable();
    EXPECT_TRUE(heard(GameEvent::AI_SOLVE_PROBLEM).empty());
    const auto direct = effects("createTextEffect");
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0].args, (std::vector<int>{2, 0, 410, 155, 0, 0}));
    EXPECT_TRUE(board.isStunned);
    advance(3000);
    EXPECT_FALSE(board.isStunned);
    EXPECT_FALSE(area2->getChildByName("ting")->visible);

    auto rows = baseRows();
    rows[4] = "AAWAMR";
    BlockController& live = makeBoard(2, rows);
    live.checkSolvable();
    ASSERT_EQ(heard(GameEvent::AI_SOLVE_PROBLEM).size(), 1u);
    const auto& params = *heard(GameEvent::AI_SOLVE_PROBLEM)[0].params;
    EXPECT_EQ(params.getInt("player"), 2);
    auto list = std::any_cast<CandidateList>(params.get("solvableArr"));
    EXPECT_EQ(list, live.getPotentialSolvableBlock());
}

TEST_F(Falls, TheSolvableCheckWhileBlocksFallDoesNothing) {
    auto rows = baseRows();
    rows[4].replace(0, 3, "AAA");
    BlockController& board = makeBoard(2, rows);
    board.checkAndCleanBlockMatch();
    clearRecords();
    board.checkSolvable();
    EXPECT_TRUE(bus.empty());
    EXPECT_TRUE(GameController::getInstance().boardCalls.empty());
}

TEST_F(Falls, AnArmorStunFreezesAFallAndTakesNoPresses) {
    auto rows = baseRows();
    rows[4].replace(0, 3, "AAA");
    rows.insert(rows.begin(), "SPT...");
    BlockController& board = makeBoard(1, rows);
    board.checkAndCleanBlockMatch();
    tick(board, 3);
    board.stunBlock(2);
    EXPECT_EQ(busCaptions(), (std::vector<std::vector<int>>{{5, 2, 10, 155}}));
    EXPECT_TRUE(area1->getChildByName("ting")->visible);
    const auto frozen = ys(board.falling());
    tick(board, 60);
    EXPECT_EQ(ys(board.falling()), frozen);
    press(board, 4, 1);
    EXPECT_FALSE(board.isBlockSelected());
    tick(board, 1);
    EXPECT_FALSE(board.isStunned);
    EXPECT_FALSE(area1->getChildByName("ting")->visible);
    EXPECT_EQ(settle(board), 4); // 8 steps in all: 3 before the stun, 1 on the tick it ended
    EXPECT_TRUE(onCells(board));
}

TEST_F(Falls, OverlappingStunsEndAtTheEarlierEnd) {
    struct Case {
        const char* name;
        int first;     // seconds; 0 for a dead-board stun (3 s)
        double secondAtMs;
        int second;
        double endMs;
    };
    for (const Case& c : {Case{"a short Armor stun inside a long one", 4, 1000, 1, 2000},
                          Case{"a long Armor stun after a short one", 1, 500, 4, 1000},
                          Case{"an Armor stun during a dead-board stun", 0, 1000, 4, 3000}}) {
        SCOPED_TRACE(c.name);
        BlockController& board = c.first ? makeBoard(1, baseRows()) : makeBoard(2, DEAD);
        auto& area = c.first ? *area1 : *area2;
        if (c.first)
            board.stunBlock(c.first);
        else
            board.checkSolvable();
        ASSERT_TRUE(board.isStunned);
        advance(c.secondAtMs);
        board.stunBlock(c.second);
        advance(c.endMs - c.secondAtMs - 1);
        EXPECT_TRUE(board.isStunned);
        EXPECT_TRUE(area.getChildByName("ting")->visible);
        advance(2);
        EXPECT_FALSE(board.isStunned);
        EXPECT_FALSE(area.getChildByName("ting")->visible);
        advance(5000);
        EXPECT_FALSE(board.isStunned);
        EXPECT_FALSE(area.getChildByName("ting")->visible);
        boards.clear();
    }
}

// The next battle's board takes over the container: the end of a stun of the board it replaced must not
// end its own stun nor hide its overlay.
TEST_F(Falls, AStunEndAfterTheBoardIsGoneDoesNothing) {
    makeBoard(1, baseRows()).stunBlock(1);
    boards.clear();
    BlockController& next = makeBoard(1, baseRows());
    next.stunBlock(4);
    advance(2000);
    EXPECT_TRUE(next.isStunned);
    EXPECT_TRUE(area1->getChildByName("ting")->visible);
    advance(2001);
    EXPECT_FALSE(next.isStunned);
    EXPECT_FALSE(area1->getChildByName("ting")->visible);
}

TEST_F(Falls, AReshuffleDropsASelectionHeldThroughIt) {
    BlockController& board = makeBoard(1, fallsIntoDead());
    board.checkAndCleanBlockMatch();
    tick(board, 8);
    // A press on the board released off it: the selection is held when the dead board is found.
    press(board, 2, 2);
    ASSERT_TRUE(board.isBlockSelected());
    BaseBlock* held = board.blockAt(2, 2).get();
    tick(board, 5);
    ASSERT_TRUE(board.isStunned);
    EXPECT_FALSE(board.isBlockSelected());
    EXPECT_FALSE(held->showsSelectedPicture());
    // The target that comes next (the battle relays only with a selection; the board checks too).
    board.endBlockTarget(2, 3);
    EXPECT_FALSE(board.swapRunning());
    tick(board, 20);
    board.endBlockTarget(3, 3);
    settle(board);
    EXPECT_TRUE(wellFormed(board, *area1));
    EXPECT_TRUE(onCells(board));
}

TEST_F(Falls, AReshuffleWaitsForASwapThatStartsOnTheTickOfTheCheck) {
    // The only move is (1,4)-(2,4); swapping (0,4)-(1,4) instead leaves no move at all.
    std::vector<std::string> rows = {"SRM...", "AAATBB", "TATRWA", "WBSAMA", "SRRTMP", "ASRSSR"};
    BlockController& board = makeBoard(1, rows);
    board.checkAndCleanBlockMatch();
    tick(board, 8);
    ASSERT_FALSE(board.isBlockMoving());
    ASSERT_FALSE(board.getPotentialSolvableBlock()->empty());
    const BaseBlock* pressed = board.blockAt(0, 4).get();
    const BaseBlock* other = board.blockAt(1, 4).get();
    press(board, 0, 4);
    target(board, 1, 4);
    board.updateBlock(); // a dead-board check on the tick the swap starts
    EXPECT_TRUE(board.isStunned);
    EXPECT_TRUE(board.reshuffleWaiting());
    EXPECT_FALSE(board.isBlockMoving());
    advance(800); // the swap and its swap-back
    EXPECT_FALSE(board.swapRunning());
    EXPECT_EQ(board.blockAt(0, 4).get(), pressed);
    EXPECT_EQ(board.blockAt(1, 4).get(), other);
    EXPECT_TRUE(onCells(board));
    EXPECT_TRUE(wellFormed(board, *area1));
    advance(2300);
    EXPECT_FALSE(board.isStunned);
    tick(board); // the waiting reshuffle runs now
    EXPECT_FALSE(board.reshuffleWaiting());
    EXPECT_EQ(board.falling().size(), 30u);
    settle(board);
    EXPECT_TRUE(onCells(board));
    EXPECT_TRUE(wellFormed(board, *area1));
}

TEST_F(Falls, RunsFormedByAReshuffleAreReplacedByBlocksStandingOnTheirCells) {
    // Reshuffles at random until one forms a run; then its new blocks must be in place at the landing.
    for (int attempt = 0; attempt < 200; ++attempt) {
        BlockController& board = makeBoard(1, fallsIntoDead());
        board.checkAndCleanBlockMatch();
        tick(board, 8 + 5);
        ASSERT_TRUE(board.isStunned);
        advance(3000);
        clearRecords();
        tick(board, 39);
        tick(board); // the landing
        if (calls("dispatchUnit").empty()) {
            boards.clear();
            area1 = makeArea(8, 160);
            continue;
        }
        EXPECT_TRUE(onCells(board));
        EXPECT_TRUE(board.isBlockMoving()); // their entries leave at the next step
        tick(board);
        EXPECT_TRUE(wellFormed(board, *area1));
        return;
    }
    FAIL() << "no reshuffle formed a run";
}
