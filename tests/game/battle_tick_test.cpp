// The battle controller's tick and bookkeeping: counted seconds, hints, the Statue multiplier's
// cooldown, score and money, the end test, what a new battle starts from, and the relays of presses
// and releases to the boards.
#include <stdexcept>

#include "battle_fixture.h"
#include "game/model/block/BlockType.h"
#include "game/model/character/Characters.h"
#include "game/model/map/MapPoint.h"
#include "game/util/AchievementManager.h"
#include "game/view/frame/ArenaT.h"
#include "game/view/frame/PlayerInfoT.h"

namespace {

// A grid without runs, of three unit kinds.
std::vector<std::string> baseRowsForBattle() {
    // Each row is the one above shifted right by one (MRW, WMR, RWM), so no two neighbours match
    // in a row or a column and no run exists until a test plants one.
    return {"MRWMRW", "WMRWMR", "RWMRWM", "MRWMRW", "WMRWMR"};
}

// Lets a test move by counted seconds, which cooldowns, hints and timed feats go by, while the
// fixture itself steps single ticks.
class BattleTickTest : public BattleFixture {
  protected:
    // Ticks until the next counted second.
    void nextSecond() {
        // A tick is 33 ms, so a second is normally counted after 31 ticks; the bound of 40 ends
        // the loop if the clock has stopped.
        const int before = controller().time;
        for (int i = 0; i < 40 && controller().time == before; ++i)
            tick();
        // A failed ASSERT returns from this helper alone: the calling test runs on, with the
        // failure recorded.
        ASSERT_EQ(controller().time, before + 1);
    }
};

TEST_F(BattleTickTest, OnlyGetInstanceMakesTheController) {
    try {
        // The constructor itself must throw; if it returns, FAIL records that and leaves the test.
        GameController rogue;
        FAIL() << "a second controller was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "GameController is a singleton class.  Access via ''GameController.getInstance()''.");
    }
    EXPECT_EQ(&GameController::getInstance(), &GameController::getInstance());
}

TEST_F(BattleTickTest, SetUpShowsThePointAndBothSides) {
    auto battle = openBattle(3);
    auto point = data().mapData->mapDataArr[3];
    auto* arena = battle->arenaT->testArena.get();
    EXPECT_EQ(arena->child<pf::MovieClip>("background")->currentFrame(), point->locationBackground);
    EXPECT_EQ(arena->child<pf::MovieClip>("foreground")->currentFrame(), point->locationForeground);
    EXPECT_EQ(battle->portrait1->currentFrame(), 1);
    // Side 1's portrait stays on frame 1, while side 2's frame comes from the map point that was
    // opened.
    EXPECT_EQ(battle->portrait2->currentFrame(), point->enemyType);
    ASSERT_NE(controller().player1BlockController, nullptr);
    ASSERT_NE(controller().player2BlockController, nullptr);
    EXPECT_EQ(controller().gameScreen, battle);
    for (auto* area : {battle->gameArea1.get(), battle->gameArea2.get()}) {
        // The overlay shows while a board is stunned, so both sides must start with it hidden.
        EXPECT_FALSE(area->getChildByName("ting")->visible);
        EXPECT_NE(area->mask(), nullptr);
    }
    const auto& side1 = *controller().player1;
    auto* panel = battle->player1Infot->testPlayer.get();
    EXPECT_EQ(panel->child<pf::TextField>("moneyTxt")->text(),
              "\xC3\x86 : " + std::to_string(side1.curMoney));
    EXPECT_EQ(panel->child<pf::TextField>("scoreTxt")->text(), "Score : " + std::to_string(side1.curScore));
}

TEST_F(BattleTickTest, HealthBarFollowsTheHeadquarters) {
    auto battle = openBattle(3);
    // The bar is 300 units wide at full health and scales with the ratio, but never goes below 1:
    // 0.5 gives 150, while 0 and an overshoot of -0.2 both give 1.
    struct Case {
        double ratio, width;
    } cases[] = {{1, 300}, {0.5, 150}, {0, 1}, {-0.2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        for (auto& info : {battle->player1Infot, battle->player2Infot}) {
            info->updateStatus(40, 7, c.ratio);
            EXPECT_DOUBLE_EQ(info->testPlayer->getChildByName("dummyMask")->width(), c.width);
        }
    }
}

TEST_F(BattleTickTest, FirstTickCountsASecondAndALongPauseAddsOnlyOne) {
    auto battle = openBattle(3);
    EXPECT_EQ(controller().time, 0);
    // The first tick counts at once, without waiting for a second to pass, and sets the stamp that
    // the next second is measured from.
    tick();
    EXPECT_EQ(controller().time, 1);
    tick(30); // the stamp is 990 ms old
    EXPECT_EQ(controller().time, 1);
    tick(); // 1023 ms
    EXPECT_EQ(controller().time, 2);

    // The click opens the pause box; the five minutes that follow must not count while it is up.
    battle->onClick();
    advance(5 * 60 * 1000);
    EXPECT_EQ(controller().time, 2);
    pf::Event cancel(pf::EventType::CLICK);
    battle->pauseBox->cancelHandler.call(cancel);
    // The stamp is now far more than a second old, yet one tick adds one second at most: 2 becomes
    // 3, not 302.
    tick();
    EXPECT_EQ(controller().time, 3);
    // Another 900 ms add nothing, so the pause leaves no backlog of seconds to be caught up later.
    advance(900);
    EXPECT_EQ(controller().time, 3);
}

TEST_F(BattleTickTest, HintEverySixthCountedSecondWithoutAPress) {
    auto battle = openBattle(3);
    watchRoutes();
    std::vector<int> hintedAt;
    while (controller().time < 13) {
        // Comparing the number of hints before and after each tick ties a hint to the second
        // counted in that same tick.
        const size_t before = routesOf("showHint").size();
        tick();
        if (routesOf("showHint").size() > before) hintedAt.push_back(controller().time);
    }
    // The count starts again after a hint, so with no press the hints come at 6 and 12, and the
    // loop's end at 13 leaves no room for a third.
    EXPECT_EQ(hintedAt, (std::vector<int>{6, 12}));
    for (const auto& r : routesOf("showHint"))
        EXPECT_EQ(r.args[0], "1");
}

TEST_F(BattleTickTest, StatueMultiplierFallsBackAtTheTenthCountedSecond) {
    openBattle(3);
    // Uses up the second that the first tick counts, so that each later nextSecond() adds exactly
    // one to the cooldowns.
    tick();
    auto& game = controller();
    game.player1ScoreConst = 2;
    game.player2ScoreConst = 3;
    for (int second = 1; second <= 9; ++second) {
        nextSecond();
        // Raising the multiplier halfway does not restart the cooldown: the 4 set after the fifth
        // second still falls back at the tenth.
        if (second == 5) game.player1ScoreConst = 4; // a second Statue: stronger, same count
        EXPECT_EQ(game.player1ScoreCooldown, second);
        EXPECT_EQ(game.player2ScoreCooldown, second);
    }
    EXPECT_EQ(game.player1ScoreConst, 4);
    EXPECT_EQ(game.player2ScoreConst, 3);
    nextSecond();
    EXPECT_EQ(game.player1ScoreConst, 1);
    EXPECT_EQ(game.player1ScoreCooldown, 0);
    EXPECT_EQ(game.player2ScoreConst, 1);
    EXPECT_EQ(game.player2ScoreCooldown, 0);
    nextSecond();
    EXPECT_EQ(game.player1ScoreCooldown, 0); // no count while the multiplier is 1

    // Leaves a multiplier and a running count behind on the shared controller, so that the next
    // openBattle() has something to clear.
    game.player1ScoreConst = 2;
    nextSecond();
    openBattle(4);
    EXPECT_EQ(game.player1ScoreConst, 1);
    EXPECT_EQ(game.player1ScoreCooldown, 0);
    EXPECT_EQ(game.time, 0);
}

TEST_F(BattleTickTest, ScoreAndMoneyTakeTheMultiplierAndTheFeatIsSideOnesOnly) {
    openBattle(3);
    auto& game = controller();
    auto& achievements = AchievementManager::getInstance();
    auto& side1 = *game.player1;
    auto& side2 = *game.player2;
    side1.curScore = side1.curMoney = side2.curScore = side2.curMoney = 0;
    // Only side 1 is multiplied: its 10 points become 30 and its 5 coins 15, while side 2 still
    // has the multiplier 1 of a new battle.
    game.player1ScoreConst = 3;
    game.addScore(1, 10);
    game.addMoney(1, 5);
    game.addScore(2, 10);
    game.addMoney(7, 5); // any number but 1 is side 2
    EXPECT_EQ(side1.curScore, 30);
    EXPECT_EQ(side1.curMoney, 15);
    EXPECT_EQ(side2.curScore, 10);
    EXPECT_EQ(side2.curMoney, 5);
    EXPECT_EQ(game.getQuickBattleScore(), 30);

    // Side 2 goes to 100490, past the feat's mark, and the achievement must stay locked.
    side2.curScore = 99990;
    game.addScore(2, 500);
    EXPECT_TRUE(achievements.isAchievementLocked(AchievementManager::TEN_THOUSAND_FEAT));
    game.player1ScoreConst = 1;
    // The mark itself counts: 99989 + 10 = 99999 leaves the feat locked, and one more point
    // reaches 100000 and unlocks it. The multiplier is back at 1 to keep these sums exact.
    side1.curScore = 99989;
    game.addScore(1, 10);
    EXPECT_TRUE(achievements.isAchievementLocked(AchievementManager::TEN_THOUSAND_FEAT));
    game.addScore(1, 1);
    EXPECT_EQ(side1.curScore, 100000);
    EXPECT_FALSE(achievements.isAchievementLocked(AchievementManager::TEN_THOUSAND_FEAT));
}

TEST_F(BattleTickTest, FatiguedAtTheThreeHundredthCountedSecond) {
    openBattle(3);
    tick();
    auto& achievements = AchievementManager::getInstance();
    // Setting the time directly saves simulating five minutes; the next two counted seconds are
    // then 299, still locked, and 300, which unlocks.
    controller().time = 298;
    nextSecond();
    EXPECT_TRUE(achievements.isAchievementLocked(AchievementManager::FATIGUED));
    nextSecond();
    EXPECT_FALSE(achievements.isAchievementLocked(AchievementManager::FATIGUED));
}

// The press goes through the controller to one board and the release may name another side, so
// each case checks which of the two boards, if either, starts a swap.
TEST_F(BattleTickTest, PressesAndReleasesReachABoardOnlyWhenItCanTakeThem) {
    enum Before { FREE, STUNNED, FALLING };
    struct Case {
        std::string name;
        int pressSide;
        Before board; // the state of the pressed side's board at the press
        bool stunAfterPress;
        int releaseSide;
        int swapping; // the board whose swap runs, 0 for none
    };
    const std::vector<Case> cases = {
        {"side 1", 1, FREE, false, 1, 1},
        {"side 2", 2, FREE, false, 2, 2},
        {"an unknown side presses nothing", 3, FREE, false, 3, 0},
        {"any release but side 1's goes to board 2", 2, FREE, false, 7, 2},
        {"a stunned board drops the press and the release", 1, STUNNED, false, 1, 0},
        {"a board with falling blocks drops the press", 1, FALLING, false, 1, 0},
        {"a selection held through a stun is released", 1, FREE, true, 1, 1},
    };
    const std::vector<std::string> still = {"MRWMRW", "WMRWMR", "RWMRWM", "MRWMRW", "WMRWMR"};
    // The run of A lies at the left of the bottom row, away from the pressed cell (4,4), so a
    // refused press shows that one fall blocks the whole board.
    const std::vector<std::string> falling = {"MRWMRW", "WMRWMR", "RWMRWM", "MRWMRW", "AAAWMR"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openBattle(3);
        auto& game = controller();
        BlockController* boards[] = {game.player1BlockController.get(), game.player2BlockController.get()};
        // An Armor run in a new board's first pass stuns the other board at once; every case starts
        // from boards that take input.
        for (auto* board : boards) {
            board->isStunned = false;
            board->setGridForTests(still);
        }
        // An unknown side picks board 2 here, which has no effect because that case leaves its
        // board free.
        BlockController& pressed = *boards[c.pressSide == 1 ? 0 : 1];
        if (c.board == STUNNED) pressed.stunBlock(3000);
        if (c.board == FALLING) {
            pressed.setGridForTests(falling);
            pressed.checkAndCleanBlockMatch();
            ASSERT_TRUE(pressed.isBlockMoving());
        }
        game.startBlockTarget(c.pressSide, 4, 4);
        if (c.stunAfterPress) pressed.stunBlock(3000);
        game.endBlockTarget(c.releaseSide, 5, 4);
        // Checked right after the release, while a swap would still be running; both boards are
        // tested, so a press or release sent to the wrong one shows up.
        EXPECT_EQ(boards[0]->swapRunning(), c.swapping == 1);
        EXPECT_EQ(boards[1]->swapRunning(), c.swapping == 2);
        // Gives a started swap, and the swap back of a move that makes no run, time to finish
        // before the next case opens its battle.
        advance(3000);
    }
}

// A headquarters that an enemy strike brings to 0 in the unit step is saved by its own side's Potion,
// fired by a cascade that lands later in the same tick: the boards are stepped before the end test.
TEST_F(BattleTickTest, APotionFromACascadeLaterInTheTickSavesItsSide) {
    struct Case {
        const char* name;
        int side;
        char cascade; // the blocks that the refill lines up as the fall lands
        bool ends, won;
        int health; // the struck headquarters' after the tick
    };
    const Case cases[] = {
        {"side 1 saved by its Potion", 1, 'P', false, false, 5},
        {"side 1 falls without one", 1, 'B', true, false, 0},
        {"side 2 saved by its Potion", 2, 'P', false, false, 5},
        {"side 2 falls without one", 2, 'B', true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto battle = openBattle(3);
        auto& gc = controller();
        for (int side : {1, 2}) {
            // Walks a copy, so that removing units cannot upset the loop. With both sides empty,
            // the Warrior placed below is the one unit that can strike.
            const auto units = side == 1 ? gc.player1UnitArr : gc.player2UnitArr;
            for (const auto& unit : units)
                gc.removeCharacter(side, unit);
        }
        // A row of Statues clears at once; the refill drops three blocks of the case into the top row,
        // where they line up when the fall lands, 8 ticks later.
        BlockController& board = *(c.side == 1 ? gc.player1BlockController : gc.player2BlockController);
        // The grid has six rows here: the five of the board, with TTT planted in the bottom one,
        // under a first row that holds the refill.
        auto rows = baseRowsForBattle();
        rows[4].replace(0, 3, "TTT");
        rows.insert(rows.begin(), std::string(3, c.cascade) + "...");
        board.setGridForTests(rows);
        board.checkAndCleanBlockMatch();
        // The refill falls 64 units at 8 a tick, so after 7 ticks it hangs 8 units above its cells
        // and lands in the tick under test.
        tick(7);
        ASSERT_TRUE(board.isBlockMoving());
        ASSERT_TRUE(battle->isTicking());

        // An enemy Warrior passes the end of the lane in the next tick's unit step and strikes for 5.
        BasePlayer& struck = c.side == 1 ? *gc.player1 : *gc.player2;
        struck.curHealth = 5;
        auto warrior = makeCharacter(BlockType::WARRIOR, 1);
        const int enemy = c.side == 1 ? 2 : 1;
        // One step of its speed takes the Warrior just past its end of the lane: to 801 for side
        // 1, which walks right, or to -width - 1 for side 2, which walks left.
        warrior->x = enemy == 1 ? 800 - warrior->speed + 1 : -warrior->width() - 1 + warrior->speed;
        warrior->y = 13;
        if (enemy == 2) warrior->scaleX = -1;
        (enemy == 1 ? gc.player1UnitArr : gc.player2UnitArr).push_back(warrior);
        battle->arenaT->testArena->addChild(warrior);
        // The case needs the strike to take exactly the 5 health left; another power would change
        // the expected results.
        ASSERT_EQ(warrior->power, 5);

        tick();
        // The strike brings 5 down to 0 first. A Potion run then lifts it back to 5 before the end
        // test, while Berserkers heal nothing and the battle ends.
        EXPECT_EQ(struck.curHealth, c.health);
        EXPECT_EQ(battle->isTicking(), !c.ends);
        EXPECT_EQ(battle->isWin, c.won);
    }
}

TEST_F(BattleTickTest, EndTestLooksAtSideOneFirst) {
    struct Case {
        std::string name;
        int health1, health2;
        bool ends, won;
    };
    // With both sides at 0 the battle is lost, since side 1 is tested first. Health below 0 counts
    // as fallen, and 1 is enough to stand.
    const std::vector<Case> cases = {
        {"both headquarters at 0", 0, 0, true, false},
        {"enemy headquarters fallen", 40, -5, true, true},
        {"own headquarters fallen", 0, 40, true, false},
        {"both standing", 1, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto battle = openBattle(3);
        watchRoutes();
        tick();
        // Drops what the opening and first tick recorded, so that the sounds compared below come
        // from the deciding tick.
        routes.clear();
        controller().player1->curHealth = c.health1;
        controller().player2->curHealth = c.health2;
        tick();
        EXPECT_EQ(battle->isTicking(), !c.ends);
        EXPECT_EQ(battle->isWin, c.won);
        EXPECT_EQ(battle->dialogBox->parent() == battle.get(), c.ends);
        std::vector<Route> sounds;
        // The achievement sound is left out because an unlock in the same tick may play it, and
        // the exact list below would then fail.
        for (const auto& r : routes)
            if ((r.operation == "playSound" || r.operation == "stopSound") && r.args[0] != "AchievementSFX")
                sounds.push_back(r);
        if (c.ends) {
            // Both battle tracks are stopped, whichever was playing, and the result's sound
            // follows them; the comparison fixes this order.
            EXPECT_EQ(sounds, (std::vector<Route>{{"stopSound", {"Battle"}},
                                                  {"stopSound", {"LastBattle"}},
                                                  {"playSound", {c.won ? "Win" : "Lose"}}}));
        }
        // The play index grows by one a tick, so three more ticks add 3 in a running battle and
        // nothing once it has ended.
        const int ticks = static_cast<int>(GameController::playIndex);
        tick(3);
        EXPECT_EQ(static_cast<int>(GameController::playIndex) - ticks, c.ends ? 0 : 3);
    }
}

} // namespace
