// The battle screen around the battle: music and the tutorial by map point, pause and the application's
// deactivation, the ways out, the achievements tested at the end, and a screen that is replaced.
#include "battle_fixture.h"
#include "game/util/AchievementManager.h"
#include "game/view/frame/DialogBox.h"
#include "platform/random.h"

namespace {

class BattleScreenTest : public BattleFixture {
  protected:
    void deactivate() {
        pf::Event e(pf::EventType::DEACTIVATE);
        stage->dispatchEvent(e);
    }
    // Calls a box's handler directly with a made-up click, so the result depends neither on where
    // the button lies nor on whether presses reach the screen yet.
    static void run(const DialogBox::ClickHandler& handler) {
        pf::Event e(pf::EventType::CLICK);
        handler.call(e);
    }
    // The last child is drawn last and so lies in front. The count is tested first because an
    // empty screen would otherwise be asked for child -1.
    static bool onTop(const Game& battle, const pf::DisplayObject& box) {
        return battle.numChildren() > 0 && battle.getChildAt(battle.numChildren() - 1) == &box;
    }
};

TEST_F(BattleScreenTest, MusicAndTutorialByMapPoint) {
    struct Case {
        int level;
        bool quick;
        std::string loop;
        bool tutorial;
    };
    // Point 14 has its own music in the campaign but not in a quick battle, whereas point 0 shows
    // the tutorial in both.
    const std::vector<Case> cases = {
        {0, false, "Battle", true},       {0, true, "Battle", true},   {7, false, "Battle", false},
        {14, false, "LastBattle", false}, {14, true, "Battle", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.quick ? " quick" : " campaign"));
        watchRoutes();
        routes.clear();
        auto battle = openBattle(c.level, c.quick);
        EXPECT_EQ(routesOf("loopSound"), (std::vector<Route>{{"loopSound", {c.loop}}}));
        EXPECT_EQ(battle->tutorialBox != nullptr, c.tutorial);
        EXPECT_EQ(battle->isTicking(), !c.tutorial);
        if (c.tutorial) {
            ASSERT_EQ(battle->tutorialBox->parent(), battle.get());
            EXPECT_EQ(battle->tutorialBox->x, 0);
            EXPECT_EQ(battle->tutorialBox->titleTxt->text(), "Tutorial");
            // The field is null once the box closes, so this copy is what the parent check after
            // the click goes through.
            auto dialog = battle->tutorialBox;
            advance(1000);
            clickObject(*dialog->okBtn);
            EXPECT_EQ(dialog->parent(), nullptr);
            EXPECT_EQ(battle->tutorialBox, nullptr);
            EXPECT_TRUE(battle->isTicking());
        }
        advance(1000);
    }
}

TEST_F(BattleScreenTest, HintSendsTheCandidateCellsOfTheLeftBoard) {
    struct Case {
        std::string name;
        std::vector<CandidateSwap> candidates;
        std::vector<Route> sent;
    };
    // The leading "1" in the sent call is the side; the candidate's own four numbers follow it in
    // order. An empty list sends nothing, and the null list below is taken the same way.
    const std::vector<Case> cases = {
        {"no move left", {}, {}},
        // Four different numbers, so that a key sent in the wrong place shows.
        {"one move", {{1, 2, 3, 4}}, {{"showHint", {"1", "1", "2", "3", "4"}}}},
    };
    auto battle = openBattle(3);
    watchRoutes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        routes.clear();
        battle->showHint(std::make_shared<const std::vector<CandidateSwap>>(c.candidates));
        EXPECT_EQ(routesOf("showHint"), c.sent);
    }
    routes.clear();
    battle->showHint(nullptr);
    EXPECT_TRUE(routesOf("showHint").empty());
}

TEST_F(BattleScreenTest, DeactivationPausesLikeThePauseControlUntilTheResultIsCounted) {
    GameController::getInstance().setPause(); // before any battle: nothing to pause
    auto battle = openBattleShown();
    ASSERT_TRUE(battle->isTicking());

    clickObject(*battle->exitBtn);
    EXPECT_FALSE(battle->isTicking());
    EXPECT_TRUE(onTop(*battle, *battle->pauseBox));
    run(battle->pauseBox->cancelHandler);
    EXPECT_TRUE(battle->isTicking());
    EXPECT_EQ(battle->pauseBox->parent(), nullptr);

    deactivate();
    EXPECT_FALSE(battle->isTicking());
    EXPECT_TRUE(onTop(*battle, *battle->pauseBox));
    run(battle->pauseBox->cancelHandler);
    EXPECT_TRUE(battle->isTicking());

    // Over the result box during its count, the pause box still comes; once counted, nothing does.
    battle->finishGame(true, 0, 0, 0, 70, 0, 0);
    deactivate();
    EXPECT_TRUE(onTop(*battle, *battle->pauseBox));
    run(battle->pauseBox->cancelHandler);
    // Cancelling resumes a battle that was merely paused, as above, but must not restart the clock
    // of one that has finished.
    EXPECT_FALSE(battle->isTicking());
    // Set by hand in place of waiting for the count. The cancel just before took the pause box
    // off, so a null parent afterwards shows that this deactivation did not put it back.
    controller().StageEnd = true;
    deactivate();
    EXPECT_EQ(battle->pauseBox->parent(), nullptr);
}

TEST_F(BattleScreenTest, WaysOutOfTheBattle) {
    struct Case {
        std::string name;
        bool quick, viaResult;
        Route sent;
    };
    const std::vector<Case> cases = {
        {"quit a campaign battle", false, false, {"onChangeScreen", {"2"}}},
        {"quit a quick battle", true, false, {"onChangeScreen", {"1"}}},
        {"result of a campaign battle", false, true, {"gameComplete", {"true"}}},
        {"result of a quick battle", true, true, {"onChangeScreen", {"9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto battle = openBattleShown(3);
        // Set after opening, so the four battles start alike and the way out has to follow the
        // flag as it stands on leaving.
        data().isQuickBattle = c.quick;
        watchRoutes();
        if (c.viaResult) {
            battle->finishGame(true, 2, 3, 4, 100, 500, 60);
            controller().StageEnd = true;
            // Drops what finishing the battle sent, so that the front of the list is the first
            // call made by the handler itself.
            routes.clear();
            run(battle->dialogBox->okHandler);
            EXPECT_FALSE(controller().StageEnd);
        } else {
            battle->onClick();
            routes.clear();
            run(battle->pauseBox->okHandler);
        }
        EXPECT_FALSE(battle->isTicking());
        EXPECT_EQ(battle->updater, nullptr);
        ASSERT_FALSE(routes.empty());
        EXPECT_EQ(routes.front(), c.sent);
        // A quick battle's result must not count as a completed campaign point, and quitting must
        // not either, so one case of the four expects this call.
        EXPECT_EQ(routeCount("gameComplete"), c.viaResult && !c.quick ? 1 : 0);
        advance(2000);
        data().isQuickBattle = false;
    }
}

TEST_F(BattleScreenTest, FinishTestsThreeAchievementsWonOrLost) {
    using A = AchievementManager;
    struct Case {
        std::string name;
        bool won;
        int lost, killed, seconds;
        std::vector<int> unlocked;
    };
    // The rows sit on the limits. ELUSIVE goes with no losses. OVERWHELMING takes 60 seconds but
    // not 61. CONQUEROR needs fewer than 10 lost and more than 50 killed together: 9 and 51 pass,
    // 10 and 51 or 9 and 50 do not.
    const std::vector<Case> cases = {
        {"none lost in 55 s", true, 0, 0, 55, {A::ELUSIVE, A::OVERWHELMING}},
        {"9 lost, 51 killed", false, 9, 51, 120, {A::CONQUEROR}},
        {"10 lost, 51 killed", true, 10, 51, 61, {}},
        {"9 lost, 50 killed, in 60 s", false, 9, 50, 60, {A::OVERWHELMING}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared between rounds, so an achievement unlocked by one row would still
        // show as unlocked in the next.
        A::getInstance().resetData();
        auto battle = openBattle(3);
        battle->finishGame(c.won, c.lost, c.killed, 5, c.seconds, 100, 20);
        std::vector<int> unlocked;
        // Vectors compare in order, so the expected lists above must name their achievements in
        // the order of this loop.
        for (int id : {A::ELUSIVE, A::OVERWHELMING, A::CONQUEROR})
            if (!A::getInstance().isAchievementLocked(id)) unlocked.push_back(id);
        EXPECT_EQ(unlocked, c.unlocked);
        EXPECT_EQ(battle->isWin, c.won);
        EXPECT_TRUE(onTop(*battle, *battle->dialogBox));
        advance(2000);
    }
}

// However a battle screen goes, its clock never ticks alongside the next one.
TEST_F(BattleScreenTest, AReplacedBattleScreenStopsItsClock) {
    // Holding the pointer keeps the replaced screen alive, so its clock has to be stopped by the
    // replacement itself and not by the object's destruction. No time passes before the check
    // either.
    auto first = openBattle(3);
    tick(3);
    auto second = openBattle(4);
    EXPECT_FALSE(first->isTicking());
    EXPECT_TRUE(second->isTicking());
    // The index is shared by the battle screens, so one tick raises it by exactly 1; a first clock
    // still running would make it 2.
    const auto before = GameController::playIndex;
    tick();
    EXPECT_EQ(GameController::playIndex, before + 1);

    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
    advance(1000);
    EXPECT_FALSE(second->isTicking());
    const auto after = GameController::playIndex;
    // Five ticks on the map leave the index where it was, which catches a clock that runs on
    // although the screen reports it stopped.
    tick(5);
    EXPECT_EQ(GameController::playIndex, after);
}

TEST_F(BattleScreenTest, BattleUnderWayPicture) {
    // Seeded before the battle opens, so that what it draws from this generator repeats from run
    // to run and the picture can be compared.
    pf::Random::instance().seed(7);
    openBattle(5);
    watchRoutes();
    advance(6000);
    // Makes sure the opponent has begun at least one move in the six seconds, so the picture shows
    // a battle in progress and not an untouched opening.
    EXPECT_GT(routesOf("startBlockTarget", "2").size(), 0u);
    snapshot("battle-under-way");
}

} // namespace
