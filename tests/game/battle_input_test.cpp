// The player's pointer on the battle screen: which board requests each gesture sends, and when presses
// are taken again.
#include "battle_fixture.h"
#include "game/util/AchievementManager.h"
#include "platform/trace.h"

namespace {

class BattleInputTest : public BattleFixture {};

struct Step {
    enum Kind { Down, Move, Up, Wait } kind;
    double x = 0, y = 0; // design units, or milliseconds for Wait
};

Step at(Step::Kind kind, pf::Point p) {
    return {kind, p.x, p.y};
}

struct Script {
    std::string name;
    std::vector<Step> steps;
    std::vector<BattleFixture::Route> sent;
    double rearmAfterEnd; // ms after the script's last step at which a press is taken again
    bool banner = false;  // the achievement banner hangs over the lane meanwhile
};

BattleFixture::Route target(const std::string& op, int x, int y) {
    return {op, {"1", std::to_string(x), std::to_string(y)}};
}

TEST_F(BattleInputTest, PointerScriptsSendTheirTargetsAndRearmAfterEightTenths) {
    const auto c = [](int col, int row) { return BattleFixture::cell(col, row); };
    const std::vector<Script> scripts = {
        {"tap",
         {at(Step::Down, c(2, 1)), at(Step::Up, c(2, 1))},
         {target("startBlockTarget", 2, 1), target("endBlockTarget", 2, 1)},
         800},
        // The re-arm counts from the move that sent the target, not from the release.
        {"drag right",
         {at(Step::Down, c(2, 1)), at(Step::Move, c(3, 1)), {Step::Wait, 300}, at(Step::Up, c(3, 1))},
         {target("startBlockTarget", 2, 1), target("endBlockTarget", 3, 1), target("endBlockTarget", 3, 1)},
         500},
        {"two cells in one move",
         {at(Step::Down, c(1, 2)), at(Step::Move, c(3, 2)), at(Step::Up, c(3, 2))},
         {target("startBlockTarget", 1, 2), target("endBlockTarget", 3, 2), target("endBlockTarget", 3, 2)},
         800},
        {"diagonal then released off the board",
         {at(Step::Down, c(2, 1)), at(Step::Move, c(3, 2)), at(Step::Up, {600, 40})},
         {target("startBlockTarget", 2, 1)},
         800},
        {"press in the band left of the board",
         {at(Step::Down, {4, c(0, 2).y}), at(Step::Up, {4, c(0, 2).y})},
         {target("startBlockTarget", 0, 2), target("endBlockTarget", 0, 2)},
         800},
        // Releases that land off the screen itself still end the press.
        {"released beyond the window",
         {at(Step::Down, c(2, 0)), at(Step::Move, {500, -30}), at(Step::Up, {500, -30})},
         {target("startBlockTarget", 2, 0)},
         800},
        {"released on the achievement banner",
         {at(Step::Down, c(5, 0)), at(Step::Move, {400, 30}), at(Step::Up, {400, 30})},
         {target("startBlockTarget", 5, 0)},
         800,
         true},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        auto battle = openBattleShown();
        if (script.banner) {
            AchievementManager::getInstance().unlockAchievement(AchievementManager::FATIGUED);
            advance(1200); // dropped in
        }
        watchRoutes();
        routes.clear();
        for (const auto& s : script.steps) {
            if (s.kind == Step::Down) down(s.x, s.y);
            if (s.kind == Step::Move) move(s.x, s.y);
            if (s.kind == Step::Up) up(s.x, s.y);
            if (s.kind == Step::Wait) advance(s.x);
        }
        EXPECT_EQ(playerTargets(), script.sent);

        // A press inside the window is ignored altogether: not even the idle count restarts.
        advance(script.rearmAfterEnd - 1);
        routes.clear();
        battle->hintCount = 3;
        down(c(4, 4).x, c(4, 4).y);
        EXPECT_TRUE(routesOf("startBlockTarget", "1").empty());
        EXPECT_EQ(battle->hintCount, 3);
        advance(1);
        down(c(4, 4).x, c(4, 4).y);
        EXPECT_EQ(routesOf("startBlockTarget", "1"), std::vector<Route>{target("startBlockTarget", 4, 4)});
        EXPECT_EQ(battle->hintCount, 0);
        up(c(4, 4).x, c(4, 4).y);
        advance(1000);
    }
}

// A press off the board is not taken, so it leaves the next press free; it still restarts the idle count.
TEST_F(BattleInputTest, PressOffTheBoardOnlyRestartsTheIdleCount) {
    auto battle = openBattleShown();
    watchRoutes();
    battle->hintCount = 4;
    pf::Trace::startCapture();
    down(600, 40); // (592, -120) from the board's corner: cut toward zero
    const auto lines = pf::Trace::stopCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{"idx=9", "idy=-1"}));
    up(600, 40);
    EXPECT_EQ(battle->hintCount, 0);
    down(cell(5, 4).x, cell(5, 4).y);
    EXPECT_EQ(playerTargets(), std::vector<Route>{target("startBlockTarget", 5, 4)});
}

// The boxes shown over the boards are part of the screen: a press on them is a press at that point.
TEST_F(BattleInputTest, PressesUnderTheTutorialAndThePauseBoxReachTheBoard) {
    auto battle = openBattle(0);
    advance(1000);
    ASSERT_NE(battle->tutorialBox, nullptr);
    watchRoutes();
    const auto underTutorial = cell(1, 1);
    ASSERT_TRUE(battle->tutorialBox->getBounds(nullptr).contains(
        underTutorial.x * PostionController::scaleX, underTutorial.y * PostionController::scaleY));
    down(underTutorial.x, underTutorial.y);
    up(underTutorial.x, underTutorial.y);
    advance(1000);

    battle->onClick();
    const auto underPause = cell(3, 1);
    ASSERT_TRUE(battle->pauseBox->getBounds(nullptr).contains(underPause.x * PostionController::scaleX,
                                                              underPause.y * PostionController::scaleY));
    down(underPause.x, underPause.y);
    up(underPause.x, underPause.y);
    EXPECT_EQ(playerTargets(),
              (std::vector<Route>{target("startBlockTarget", 1, 1), target("endBlockTarget", 1, 1),
                                  target("startBlockTarget", 3, 1), target("endBlockTarget", 3, 1)}));
}

TEST_F(BattleInputTest, NothingIsSentOnceTheBattleHasEnded) {
    auto battle = openBattleShown();
    watchRoutes();
    down(cell(1, 1).x, cell(1, 1).y);
    ASSERT_EQ(playerTargets().size(), 1u);

    controller().player2->curHealth = 0;
    tick();
    ASSERT_FALSE(battle->isTicking());
    routes.clear();
    move(cell(2, 1).x, cell(2, 1).y);
    up(cell(2, 1).x, cell(2, 1).y);
    advance(2000); // any re-arm still pending comes due
    down(cell(3, 3).x, cell(3, 3).y);
    up(cell(3, 3).x, cell(3, 3).y);
    EXPECT_TRUE(playerTargets().empty());
}

} // namespace
