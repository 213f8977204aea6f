#pragma once
// A battle opened through the router on the test display: the map point chosen first, the screen
// switch requested, and the tiles waited out when pointer input has to reach the screen.
#include <string>
#include <vector>

#include "game/PostionController.h"
#include "game/controller/BlockController.h"
#include "game/controller/DataController.h"
#include "game/controller/GameController.h"
#include "game/controller/MainController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/AI.h"
#include "game/util/StageReference.h"
#include "game/view/Game.h"
#include "game/view/frame/GameEndBox.h"
#include "game/view/frame/GamePauseBox.h"
#include "support/game_fixture.h"

class BattleFixture : public GameFixture {
  public:
    using Route = GameFixture::Route;

  protected:
    static GameController& controller() { return GameController::getInstance(); }
    static DataController& data() { return DataController::getInstance(); }

    // Builds the battle screen at once; its clock starts unless the point shows the tutorial.
    std::shared_ptr<Game> openBattle(int level = 3, bool quick = false) {
        data().setCurrentLevel(level);
        data().isQuickBattle = quick;
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::GAME_SCREEN));
        auto battle = std::dynamic_pointer_cast<Game>(main->mainController->screen);
        EXPECT_NE(battle, nullptr);
        return battle;
    }
    // The same, with the transition over, so that presses reach the battle screen.
    std::shared_ptr<Game> openBattleShown(int level = 3) {
        auto battle = openBattle(level);
        advance(1000);
        return battle;
    }

    void tick(int n = 1) { advance(n * Game::TICK_MS); }

    // Pointer input at a point of the design canvas.
    void down(double x, double y) {
        stage->pointerDown(x * PostionController::scaleX, y * PostionController::scaleY);
    }
    void move(double x, double y) {
        stage->pointerMove(x * PostionController::scaleX, y * PostionController::scaleY);
    }
    void up(double x, double y) {
        stage->pointerUp(x * PostionController::scaleX, y * PostionController::scaleY);
    }
    // The centre of a cell of the left board, in design units.
    static pf::Point cell(int column, int row) { return {8 + 64.0 * column + 32, 160 + 64.0 * row + 32}; }
    void clickObject(pf::DisplayObject& object) {
        const pf::Rect r = object.getBounds(nullptr);
        stage->pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        stage->pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    }

    // The routed calls of one operation whose first argument is the given side.
    std::vector<Route> routesOf(const std::string& operation, const std::string& side = "") const {
        std::vector<Route> out;
        for (const auto& r : routes)
            if (r.operation == operation && (side.empty() || (!r.args.empty() && r.args[0] == side)))
                out.push_back(r);
        return out;
    }
    std::vector<Route> playerTargets() const {
        std::vector<Route> out;
        for (const auto& r : routes)
            if ((r.operation == "startBlockTarget" || r.operation == "endBlockTarget") && r.args[0] == "1")
                out.push_back(r);
        return out;
    }
};
