#include "game/controller/GameController.h"

#include "game/model/player/BasePlayer.h"
#include "game/view/Screen.h"

namespace {
std::unique_ptr<GameController>& slot() {
    static std::unique_ptr<GameController> inst;
    return inst;
}
} // namespace

GameController& GameController::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<GameController>(Token{});
    return *inst;
}

void GameController::resetForTests() {
    slot().reset();
}

void GameController::initPlayer(std::shared_ptr<BasePlayer> p1, std::shared_ptr<BasePlayer> p2) {
    player1 = std::move(p1);
    player2 = std::move(p2);
}

void GameController::initGameScreen(std::shared_ptr<Screen>) {}
void GameController::startBlockTarget(int, int, int) {}
void GameController::endBlockTarget(int, int, int) {}
void GameController::dispatchUnit(int player, int unitType, int matchingBlock) {
    boardCalls.push_back({"dispatchUnit", {player, unitType, matchingBlock}});
}
void GameController::AISolveProblem(int, std::any) {}
void GameController::AICheckSolution(int) {}
void GameController::addScore(int player, int score) {
    boardCalls.push_back({"addScore", {player, score}});
}
void GameController::addMoney(int player, int money) {
    boardCalls.push_back({"addMoney", {player, money}});
}
void GameController::updateGame(std::any) {}
void GameController::updatePlayerStatus() {}
void GameController::shootFireball(int, int, int, int) {}
void GameController::shootArrow(int, int, int, int) {}
void GameController::showHint(int, int, int, int, int) {}
void GameController::setPause() {}
