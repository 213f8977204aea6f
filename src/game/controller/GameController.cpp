#include "game/controller/GameController.h"

#include <stdexcept>

#include "game/Main.h"
#include "game/controller/BlockController.h"
#include "game/controller/DataController.h"
#include "game/model/environment/PortraitType.h"
#include "game/model/map/MapPoint.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/AI.h"
#include "game/util/AchievementManager.h"
#include "game/view/Game.h"
#include "game/view/frame/ArenaT.h"
#include "game/view/frame/PlayerInfoT.h"
#include "platform/clock.h"
#include "platform/trace.h"

namespace {

std::unique_ptr<GameController>& slot() {
    static std::unique_ptr<GameController> inst;
    return inst;
}

void traceSlowStep(const char* label, int since, int limit) {
    const int elapsed = pf::getTimer() - since;
    if (elapsed > limit) pf::trace(std::string(label) + " ........ " + std::to_string(elapsed));
}

} // namespace

GameController::GameController(Token) {
    for (int kind = 1; kind <= 5; ++kind)
        charaCacheDic[kind];
}

GameController::GameController() {
    throw std::logic_error(
        "GameController is a singleton class.  Access via ''GameController.getInstance()''.");
}

GameController::~GameController() = default;

GameController& GameController::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<GameController>(Token{});
    return *inst;
}

void GameController::resetForTests() {
    slot().reset();
    playIndex = 0;
    recordBoardCalls = false;
}

void GameController::initPlayer(std::shared_ptr<BasePlayer> p1, std::shared_ptr<BasePlayer> p2) {
    player1 = std::move(p1);
    player2 = std::move(p2);
    player1UnitArr.clear();
    player1AttackArr.clear();
    player2UnitArr.clear();
    player2AttackArr.clear();
    player1ScoreConst = player2ScoreConst = 1;
    player1ScoreCooldown = player2ScoreCooldown = 0;
    unit1Killed = unit2Killed = 0;
    time = 0;
    swordMatchCount = armorMatchCount = potionMatchCount = statueMatchCount = 0;
}

void GameController::initGameScreen(std::shared_ptr<Screen> screen) {
    auto game = std::dynamic_pointer_cast<Game>(screen);
    // Only a battle screen that has laid itself out, with both sides handed over, can hold a battle.
    if (!game || !game->arenaT || !game->gameArea1 || !game->gameArea2 || !player1 || !player2) {
        pf::trace("initGameScreen: no battle to set up");
        return;
    }
    std::shared_ptr<MapPoint> point = DataController::getInstance().getCurrentLevelData();

    // The screen this one replaces may still be on the display during the transition: its clock must
    // not tick the new battle.
    if (gameScreen && gameScreen != game) gameScreen->stopBattle();
    gameScreen = game;

    if (point) {
        game->arenaT->initArena(point->locationBackground, point->locationForeground);
        if (game->portrait2) game->portrait2->gotoAndStop(point->enemyType);
    }
    if (game->portrait1) game->portrait1->gotoAndStop(PortraitType::HERO);
    for (auto* area : {game->gameArea1.get(), game->gameArea2.get()})
        if (auto* ting = area->getChildByName("ting")) ting->visible = false;

    player1BlockController.reset();
    player2BlockController.reset();
    player1BlockController =
        std::make_unique<BlockController>(game->gameArea1, 1, player1->boughtItems, *player1);
    player2BlockController =
        std::make_unique<BlockController>(game->gameArea2, 2, player2->boughtItems, *player2);
    player1BlockController->checkAndCleanBlockMatch();
    player2BlockController->checkAndCleanBlockMatch();
    updatePlayerStatus();
}

void GameController::startBlockTarget(int player, int idxX, int idxY) {
    BlockController* board = player == 1   ? player1BlockController.get()
                             : player == 2 ? player2BlockController.get()
                                           : nullptr;
    if (board && !board->isBlockMoving() && !board->isStunned) board->startBlockTarget(idxX, idxY);
}

void GameController::endBlockTarget(int player, int idxX, int idxY) {
    BlockController* board = player == 1 ? player1BlockController.get() : player2BlockController.get();
    if (board && board->isBlockSelected()) board->endBlockTarget(idxX, idxY);
}

void GameController::dispatchUnit(int player, int unitType, int matchingBlock) {
    if (recordBoardCalls) boardCalls.push_back({"dispatchUnit", {player, unitType, matchingBlock}});
}

void GameController::AICheckSolution(int player) {
    if (player == 1 && player1 && player1->ai && player1BlockController)
        player1BlockController->checkSolvable();
    else if (player == 2 && player2 && player2->ai && player2BlockController)
        player2BlockController->checkSolvable();
}

// The list the request carries is not read: the search answers again from the unchanged grid.
void GameController::AISolveProblem(int player, std::any) {
    if (player == 1 && player1 && player1->ai && player1BlockController)
        player1->ai->solveBlock(1, player1BlockController->getPotentialSolvableBlock());
    else if (player == 2 && player2 && player2->ai && player2BlockController)
        player2->ai->solveBlock(2, player2BlockController->getPotentialSolvableBlock());
}

void GameController::addScore(int player, int score) {
    if (recordBoardCalls) boardCalls.push_back({"addScore", {player, score}});
    if (player == 1) {
        if (!player1) return;
        player1->curScore += score * player1ScoreConst;
        auto& achievements = AchievementManager::getInstance();
        if (player1->curScore >= 100000 &&
            achievements.isAchievementLocked(AchievementManager::TEN_THOUSAND_FEAT))
            achievements.unlockAchievement(AchievementManager::TEN_THOUSAND_FEAT);
    } else {
        if (!player2) return;
        player2->curScore += score * player2ScoreConst;
    }
    updatePlayerStatus();
}

void GameController::addMoney(int player, int money) {
    if (recordBoardCalls) boardCalls.push_back({"addMoney", {player, money}});
    if (player == 1) {
        if (!player1) return;
        player1->curMoney += money * player1ScoreConst;
    } else {
        if (!player2) return;
        player2->curMoney += money * player2ScoreConst;
    }
    updatePlayerStatus();
}

void GameController::stepBoard(int side, const std::any& timerEvent) {
    BlockController* board = side == 1 ? player1BlockController.get() : player2BlockController.get();
    BasePlayer* own = side == 1 ? player1.get() : player2.get();
    if (!board || board->isStunned) return;
    board->move();
    if (playIndex % 5 == 1) board->updateBlock(timerEvent);
    if (own && own->ai) {
        const auto& theirs = side == 1 ? player2UnitArr : player1UnitArr;
        const auto& ours = side == 1 ? player1UnitArr : player2UnitArr;
        own->ai->update(side, static_cast<int>(theirs.size()), static_cast<int>(ours.size()));
    }
}

void GameController::countSecond(int& scoreConst, int& cooldown) {
    if (scoreConst <= 1) return;
    if (++cooldown >= 10) {
        scoreConst = 1;
        cooldown = 0;
    }
}

void GameController::updateGame(std::any timerEvent) {
    if (!gameScreen || !player1 || !player2) return;
    int started = pf::getTimer();
    ++playIndex;

    if (Main::showPeople) {
        updateCharacter();
        updateAttack();
    }
    stepBoard(1, timerEvent);
    if (player2BlockController && !player2BlockController->isStunned) started = pf::getTimer();
    stepBoard(2, timerEvent);
    traceSlowStep("updateTime2", started, 5);

    const int now = pf::getTimer();
    if (now - pastTime1 > 1000) {
        countSecond(player1ScoreConst, player1ScoreCooldown);
        pastTime1 = now;
        ++time;
        auto& achievements = AchievementManager::getInstance();
        if (time >= 300 && achievements.isAchievementLocked(AchievementManager::FATIGUED))
            achievements.unlockAchievement(AchievementManager::FATIGUED);
        if (++gameScreen->hintCount > 5) {
            if (player1BlockController)
                gameScreen->showHint(player1BlockController->getPotentialSolvableBlock());
            gameScreen->hintCount = 0;
        }
    }
    traceSlowStep("updateTime3", started, 10);
    if (now - pastTime2 > 1000) {
        countSecond(player2ScoreConst, player2ScoreCooldown);
        pastTime2 = now;
    }

    const int maxCombo = player1BlockController ? player1BlockController->maxCombo : 0;
    if (player1->curHealth <= 0)
        gameScreen->finishGame(false, unit1Killed, unit2Killed, maxCombo, time, player1->curScore,
                               player1->curMoney);
    else if (player2->curHealth <= 0)
        gameScreen->finishGame(true, unit1Killed, unit2Killed, maxCombo, time, player1->curScore,
                               player1->curMoney);
    traceSlowStep("updateTime", started, 10);
}

void GameController::updatePlayerStatus() {
    if (!gameScreen) return;
    auto ratio = [](const BasePlayer& p) {
        return p.maxHealth > 0 ? double(p.curHealth) / p.maxHealth : 0.0;
    };
    if (player1 && gameScreen->player1Infot)
        gameScreen->player1Infot->updateStatus(player1->curMoney, player1->curScore, ratio(*player1));
    if (player2 && gameScreen->player2Infot)
        gameScreen->player2Infot->updateStatus(player2->curMoney, player2->curScore, ratio(*player2));
}

// Marching, combat and projectiles arrive with the units.
void GameController::updateCharacter() {}
void GameController::updateAttack() {}
void GameController::shootFireball(int, int, int, int) {}
void GameController::shootArrow(int, int, int, int) {}

void GameController::showHint(int player, int x1, int x2, int y1, int y2) {
    BlockController* board = player == 1 ? player1BlockController.get() : player2BlockController.get();
    if (board) board->showHint(x1, x2, y1, y2);
}

void GameController::setPause() {
    if (gameScreen && !StageEnd) gameScreen->onClick();
}

int GameController::getQuickBattleScore() const {
    return player1 ? player1->curScore : 0;
}
