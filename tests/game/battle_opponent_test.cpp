// The computer opponent: its pace by difficulty and odds, and a move played over the bus that forms a
// line on its own board.
#include "battle_fixture.h"
#include "platform/clock.h"

namespace {

class BattleOpponentTest : public BattleFixture {};

TEST_F(BattleOpponentTest, DelayByDifficultyAndOdds) {
    struct Case {
        int difficulty, opponentUnits, ownUnits, delay;
    };
    // The quicker pace needs strictly more than three times the units: 6 against 2 keeps HARD at
    // 1500, while 7 against 2 is over 6 and gives 900.
    const std::vector<Case> cases = {
        {AI::TOOEASY, 0, 0, 7000}, {AI::TOOEASY, 9, 0, 7000}, // never changes pace
        {AI::EASY, 0, 0, 3500},    {AI::EASY, 1, 0, 2500},    // 0 > 0 is false, 1 > 0 is true
        {AI::NORMAL, 3, 1, 2500},  {AI::NORMAL, 4, 1, 1500},  // exactly three times is not outnumbered
        {AI::HARD, 6, 2, 1500},    {AI::HARD, 7, 2, 900},     //
        {AI::TOOHARD, 0, 0, 800},  {AI::TOOHARD, 9, 1, 800},
    };
    watchRoutes();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + ": " + std::to_string(c.opponentUnits) + " against " +
                     std::to_string(c.ownUnits));
        routes.clear();
        AI ai(c.difficulty);
        ai.update(2, c.opponentUnits, c.ownUnits); // a new opponent checks at once
        EXPECT_EQ(ai.updateDelay, c.delay);
        // One millisecond short of the delay the second update must send nothing, and at the full
        // delay it must: for 3500, silence at 3499 and a check at 3500.
        advance(c.delay - 1);
        ai.update(2, c.opponentUnits, c.ownUnits);
        EXPECT_EQ(routeCount("AICheckSolution"), 1);
        advance(1);
        ai.update(2, c.opponentUnits, c.ownUnits);
        EXPECT_EQ(routesOf("AICheckSolution"), (std::vector<Route>(2, Route{"AICheckSolution", {"2"}})));
    }

    AI easy(AI::EASY);
    easy.update(1, 2, 0);
    EXPECT_EQ(easy.updateDelay, 2500);
    easy.update(1, 0, 0); // no check due, and the pace is back at once
    EXPECT_EQ(easy.updateDelay, 3500);
}

TEST_F(BattleOpponentTest, MoveOverTheBusFormsALineOnTheRightBoard) {
    openBattle(3);
    auto& game = controller();
    auto& board = *game.player2BlockController;
    auto& opponent = *game.player2->ai;
    // Stamped now, the opponent waits a full delay instead of checking at once while the opening
    // board settles. The cap of 300 ticks turns a board that never rests into a failed assertion,
    // not a hang.
    opponent.prevTime = pf::getTimer();
    for (int i = 0; i < 300 && (board.isBlockMoving() || board.swapRunning()); ++i)
        tick();
    ASSERT_FALSE(board.isBlockMoving());

    // Exchanging columns 2 and 3 of the first row turns AAWA into AAAW, and no line stands
    // beforehand. The expected move is read from the board now, because playing it changes the
    // grid.
    board.setGridForTests({"AAWARW", "WMRWMR", "RWMRWM", "MRWMRW", "WMRWMR"});
    const CandidateSwap move = board.getPotentialSolvableBlock()->at(0);
    const int scoreBefore = game.player2->curScore;
    watchRoutes();

    board.isStunned = true; // a stunned board's opponent is not asked
    // Back-dated by one delay, the check is due on the very next tick, so its absence is down to
    // the stun. It stays due, which is why a single tick after the stun suffices.
    opponent.prevTime = pf::getTimer() - opponent.updateDelay;
    tick();
    EXPECT_EQ(routeCount("AICheckSolution"), 0);
    board.isStunned = false;
    tick();

    auto text = [](int v) { return std::to_string(v); };
    std::vector<Route> opponentRoutes;
    for (const auto& r : routes)
        if (!r.args.empty() && r.args[0] == "2") opponentRoutes.push_back(r);
    EXPECT_EQ(opponentRoutes,
              (std::vector<Route>{{"AICheckSolution", {"2"}},
                                  {"AISolveProblem", {"2", "object"}},
                                  {"startBlockTarget", {"2", text(move.originX), text(move.originY)}},
                                  {"endBlockTarget", {"2", text(move.targetX), text(move.targetY)}}}));
    EXPECT_TRUE(board.swapRunning());
    advance(500);
    EXPECT_GT(game.player2->curScore, scoreBefore);
}

TEST_F(BattleOpponentTest, ACheckWhileBlocksFallTakesTheStampAndMakesNoMove) {
    openBattle(3);
    auto& board = *controller().player2BlockController;
    auto& opponent = *controller().player2->ai;
    // The last row already holds a line, AAA. Clearing it leaves the blocks above to fall, which
    // is the state the check has to meet.
    board.setGridForTests({"MRWMRW", "WMRWMR", "RWMRWM", "MRWMRW", "AAAWMR"});
    board.checkAndCleanBlockMatch();
    opponent.prevTime = pf::getTimer() - opponent.updateDelay;
    watchRoutes();
    tick();
    ASSERT_TRUE(board.isBlockMoving());
    EXPECT_EQ(routesOf("AICheckSolution", "2").size(), 1u);
    EXPECT_EQ(routeCount("AISolveProblem"), 0);
    const int checkedAt = opponent.prevTime;
    EXPECT_EQ(checkedAt, pf::getTimer());

    // Stops at the last tick before the next check falls due, so the tick after the loop is the
    // first to reach it. That check finds the blocks at rest and sends the single move.
    while (pf::getTimer() + Game::TICK_MS < checkedAt + opponent.updateDelay)
        tick();
    EXPECT_FALSE(board.isBlockMoving());
    EXPECT_EQ(routesOf("AICheckSolution", "2").size(), 1u);
    tick();
    EXPECT_EQ(routesOf("AICheckSolution", "2").size(), 2u);
    EXPECT_EQ(routesOf("startBlockTarget", "2").size(), 1u);
}

} // namespace
