/*
 * Runs the rules of a battle between side 1 and side 2. initPlayer() hands over both players, then
 * initGameScreen() builds a board for each on the battle screen; without the players it refuses.
 * Matches on the boards come back as dispatchUnit(), addScore() and addMoney(), which add
 * fighters, fire power-ups or pay the player. updateGame() is the tick: units march and strike,
 * projectiles fly, both boards step, the second counters advance, and a headquarters at 0 health
 * ends the battle. Both sides share one cache of fallen units, while sounds and effects leave as
 * events.
 */
#include "game/controller/GameController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "game/Main.h"
#include "game/controller/BlockController.h"
#include "game/controller/DataController.h"
#include "game/event/EffectEvent.h"
#include "game/event/SoundEvent.h"
#include "game/model/block/BlockType.h"
#include "game/model/character/Characters.h"
#include "game/model/environment/PortraitType.h"
#include "game/model/map/MapPoint.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/AI.h"
#include "game/util/AchievementManager.h"
#include "game/util/PixelCollision.h"
#include "game/util/SoundManager.h"
#include "game/util/StageReference.h"
#include "game/model/weapon/BaseWeapon.h"
#include "game/view/Game.h"
#include "game/view/frame/ArenaT.h"
#include "game/view/frame/DialogBox.h"
#include "game/view/frame/GameEndBox.h"
#include "game/view/frame/GamePauseBox.h"
#include "game/view/frame/PlayerInfoT.h"
#include "platform/clock.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace {

// Returned by reference so that getInstance() can fill the holder on first use and resetForTests()
// can empty it again.
std::unique_ptr<GameController>& slot() {
    static std::unique_ptr<GameController> inst;
    return inst;
}

// Logs only when the step took longer than the limit: with a limit of 5, an elapsed 5 stays silent
// and 6 is traced.
void traceSlowStep(const char* label, int since, int limit) {
    const int elapsed = pf::getTimer() - since;
    if (elapsed > limit) pf::trace(std::string(label) + " ........ " + std::to_string(elapsed));
}

void playSound(const std::string& name) {
    sendEvent(SoundEvent(SoundEvent::PLAY_SOUND, name));
}

void sendEffect(const std::string& type, Params params) {
    sendEvent(EffectEvent(type, std::make_shared<Params>(std::move(params))));
}

// Side 1 captions sit at x 10, those of side 2 at 410. Without data the parameter is left out
// altogether rather than sent as 0.
void caption(int side, int type, int num, std::optional<int> data = std::nullopt) {
    Params p{{"type", type}, {"num", num}, {"posX", side == 1 ? 10 : 410}, {"posY", 0}};
    if (data) p.set("data", *data);
    sendEffect(EffectEvent::CREATE_TEXT_EFFECT, std::move(p));
}

// The test is "at least 20" together with the locked check, so a count past 20 can still unlock
// the achievement, but does not unlock it twice.
void unlockAtTwenty(int count, int id) {
    auto& achievements = AchievementManager::getInstance();
    if (count >= 20 && achievements.isAchievementLocked(id)) achievements.unlockAchievement(id);
}

// Each hit does at least 1, and health stops at 0.
void hit(BaseCharacter& target, int power) {
    // Power 12 against defense 4 costs 8 health; power 5 against defense 8 would give -3 and so
    // costs 1.
    target.health = std::max(0, target.health - std::max(1, power - target.defense));
}

// Side 1 marches right, so its leader has the largest x; side 2 marches left, so its leader has
// the smallest. The sort is stable: units level with each other keep their order, and a newcomer
// at the same x queues behind the earlier one.
template <class List> void frontFirst(List& list, int side) {
    if (side == 1)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->x > b->x; });
    else
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->x < b->x; });
}

template <class List, class T> bool holds(const List& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// Indexing creates an empty reuse list for each of the unit types 1 to 5.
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

// The tick counter and the recording switch are static and outlive the instance, so dropping the
// instance alone would carry them into the next test.
void GameController::resetForTests() {
    slot().reset();
    playIndex = 0;
    recordBoardCalls = false;
}

// Clears the lists, multipliers and counters of the last battle. The reuse cache is left alone, so
// units that fell in an earlier battle can serve in this one.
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

    // Without level data the arena and the enemy portrait stay as the screen made them, and the
    // battle is still set up.
    if (point) {
        game->arenaT->initArena(point->locationBackground, point->locationForeground);
        if (game->portrait2) game->portrait2->gotoAndStop(point->enemyType);
    }
    if (game->portrait1) game->portrait1->gotoAndStop(PortraitType::HERO);
    for (auto* area : {game->gameArea1.get(), game->gameArea2.get()})
        if (auto* ting = area->getChildByName("ting")) ting->visible = false;

    // Both old boards are destroyed before a new one is built. Plain assignment would construct
    // the new board first, while the old one was still alive.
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

// A selection is refused while blocks are moving or the board is stunned, and a player number
// other than 1 or 2 is ignored.
void GameController::startBlockTarget(int player, int idxX, int idxY) {
    BlockController* board = player == 1   ? player1BlockController.get()
                             : player == 2 ? player2BlockController.get()
                                           : nullptr;
    if (board && !board->isBlockMoving() && !board->isStunned) board->startBlockTarget(idxX, idxY);
}

// Needs a block already selected by startBlockTarget(). Here every number other than 1 means side
// 2.
void GameController::endBlockTarget(int player, int idxX, int idxY) {
    BlockController* board = player == 1 ? player1BlockController.get() : player2BlockController.get();
    if (board && board->isBlockSelected()) board->endBlockTarget(idxX, idxY);
}

// Turns a match into a fighter waiting just outside its own edge of the lane, or into a power-up,
// for which createUnit() returns null and nothing is added. The call is recorded ahead of the
// battle check so that board tests without a battle still see it.
void GameController::dispatchUnit(int player, int unitType, int matchingBlock) {
    if (recordBoardCalls) boardCalls.push_back({"dispatchUnit", {player, unitType, matchingBlock}});
    // Board tests run boards without a battle: nothing to send units onto.
    if (!gameScreen || !gameScreen->arenaT || !gameScreen->arenaT->testArena || !player1 || !player2) return;
    auto unit = createUnit(player, unitType, matchingBlock);
    if (!unit) return;
    if (player == 1) {
        player1UnitArr.push_back(unit);
        unit->x = -64;
        unit->y = 13;
        frontFirst(player1UnitArr, 1);
    } else {
        // Side 2 faces left by mirroring, which puts its picture to the left of its x. The
        // position tests further down allow for that.
        unit->scaleX = -1;
        player2UnitArr.push_back(unit);
        unit->x = 864;
        unit->y = 13;
        frontFirst(player2UnitArr, 2);
    }
    gameScreen->arenaT->testArena->addChild(unit);
}

// A run of 4 gives level 2, a run of 5 or 6 gives level 3, and every other count gives level 1.
// Callers use the result minus one as an index into tables of three.
int GameController::runLevel(int matchCount) {
    return matchCount == 5 || matchCount == 6 ? 3 : matchCount == 4 ? 2 : 1;
}

// Power-ups take effect at once and yield null; other block types outside the unit range yield
// null with no effect. Both range checks rely on the block types being numbered without gaps.
std::shared_ptr<BaseCharacter> GameController::createUnit(int player, int blockType, int matchCount) {
    const int side = player == 1 ? 1 : 2;
    int level = runLevel(matchCount);
    if (blockType >= BlockType::HEALTH_UP && blockType <= BlockType::SCORE_UP) {
        firePowerUp(side, blockType, level);
        return nullptr;
    }
    if (blockType < BlockType::ARCHER || blockType > BlockType::WARRIOR) return nullptr;

    const BasePlayer& own = side == 1 ? *player1 : *player2;
    const int sideLevels[] = {own.maxArcherLevel, own.maxBerserkerLevel, own.maxMageLevel, own.maxRogueLevel,
                              own.maxWarriorLevel};
    // The better of the run and the side's own level wins: a run of 3 gives 1, but with
    // maxArcherLevel at 2 the archer comes out at level 2. The table must keep the order of the
    // block types, which start at 1.
    level = std::max(level, sideLevels[blockType - 1]);

    std::shared_ptr<BaseCharacter> unit;
    auto& cached = charaCacheDic[blockType];
    // Takes the unit that has waited longest. The cache is sorted by type but not by level or
    // side, so the level is set anew, and the tilt, fade and mirroring left from its last use are
    // undone.
    if (!cached.empty()) {
        unit = cached.front();
        cached.erase(cached.begin());
        // It may be taken while it still falls from its last battle.
        pf::Tweens::killTweensOf(unit.get());
        unit->startFrame();
        unit->setSubType(level);
        unit->rotation = 0;
        unit->alpha = 1;
        unit->x = unit->y = 0;
        unit->scaleX = 1;
    } else {
        unit = makeCharacter(blockType, level);
    }
    static constexpr int CAPTIONS[] = {4, 7, 8, 9, 10};
    caption(side, CAPTIONS[blockType - 1], level);
    return unit;
}

// The level must be 1 to 3, as it picks from three-entry tables. Both sides get the effect, but
// only side 1 counts towards the achievements.
void GameController::firePowerUp(int side, int blockType, int level) {
    BasePlayer& own = side == 1 ? *player1 : *player2;
    switch (blockType) {
    case BlockType::ATTACK_UP: {
        static constexpr double FRACTIONS[] = {0.2, 0.45, 0.75};
        const double fraction = FRACTIONS[level - 1];
        removeArmy(side, fraction);
        playSound(SoundManager::POWER_UP_SFX);
        // The caption shows the percentage, not the number of units that fell. Rounding keeps a
        // product just under a whole number from losing one when it becomes an int.
        caption(side, 11, static_cast<int>(std::lround(fraction * 100)));
        if (side == 1) unlockAtTwenty(++swordMatchCount, AchievementManager::SWORD);
        break;
    }
    case BlockType::DEFENSE_UP: {
        static constexpr int SECONDS[] = {1, 2, 4};
        BlockController* other = side == 1 ? player2BlockController.get() : player1BlockController.get();
        // The opponent's board is the one stunned, and stepBoard() skips it, its computer player
        // included, until the stun ends.
        if (other) other->stunBlock(SECONDS[level - 1]);
        playSound(SoundManager::POWER_UP_SFX);
        if (side == 1) unlockAtTwenty(++armorMatchCount, AchievementManager::ARMOR);
        break;
    }
    case BlockType::HEALTH_UP: {
        static constexpr int AMOUNTS[] = {5, 10, 20};
        // At 95 of 100 health, an amount of 20 stops at 100, though the caption still says 20. The
        // inner max keeps the upper bound from dropping below the lower one, which std::clamp does
        // not allow.
        const int amount = AMOUNTS[level - 1];
        // A headquarters never holds more than its maximum, nor less than nothing.
        own.curHealth = std::clamp(own.curHealth + amount, 0, std::max(0, own.maxHealth));
        updatePlayerStatus();
        playSound(SoundManager::POWER_UP_SFX);
        caption(side, 12, amount);
        if (side == 1) unlockAtTwenty(++potionMatchCount, AchievementManager::POTION);
        break;
    }
    case BlockType::SCORE_UP: {
        static constexpr int FACTORS[] = {2, 3, 4};
        int& multiplier = side == 1 ? player1ScoreConst : player2ScoreConst;
        const int cooldown = side == 1 ? player1ScoreCooldown : player2ScoreCooldown;
        // Multipliers build on each other: a factor of 2 followed by one of 3 gives 6. The
        // cooldown is not restarted, so the caption shows what is left of the running ten seconds,
        // for example 6 when 4 have passed.
        multiplier *= FACTORS[level - 1];
        playSound(SoundManager::POWER_UP_SFX);
        caption(side, 13, multiplier, 10 - cooldown);
        if (side == 1) unlockAtTwenty(++statueMatchCount, AchievementManager::STATUE);
        break;
    }
    default: break;
    }
}

// Has the board look for a possible move, but only for a side played by the computer; for a human
// side nothing happens.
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

// Points are multiplied by the side's current factor before they are added: 50 points at a factor
// of 3 add 150. Any player number other than 1 means side 2.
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

// Money uses the same factor as the score, so SCORE_UP raises both.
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

// A stunned board stands still entirely: no moving, no block update and no turn for its computer
// player.
void GameController::stepBoard(int side, const std::any& timerEvent) {
    BlockController* board = side == 1 ? player1BlockController.get() : player2BlockController.get();
    BasePlayer* own = side == 1 ? player1.get() : player2.get();
    if (!board || board->isStunned) return;
    board->move();
    // Blocks move on every tick but are updated on one in five: ticks 1, 6, 11 and so on.
    if (playIndex % 5 == 1) board->updateBlock(timerEvent);
    if (own && own->ai) {
        const auto& theirs = side == 1 ? player2UnitArr : player1UnitArr;
        const auto& ours = side == 1 ? player1UnitArr : player2UnitArr;
        // The opponent's unit count goes first, the side's own second; swapping them would still
        // compile.
        own->ai->update(side, static_cast<int>(theirs.size()), static_cast<int>(ours.size()));
    }
}

// Called about once a second for each side. The cooldown runs only while the multiplier is above
// 1; the tenth call puts the multiplier back to 1 and clears the cooldown for the next power-up.
void GameController::countSecond(int& scoreConst, int& cooldown) {
    if (scoreConst <= 1) return;
    if (++cooldown >= 10) {
        scoreConst = 1;
        cooldown = 0;
    }
}

// One battle tick. Until a screen and both players are set it returns before counting the tick.
void GameController::updateGame(std::any timerEvent) {
    if (!gameScreen || !player1 || !player2) return;
    int started = pf::getTimer();
    ++playIndex;

    // Turning showPeople off halts units and projectiles only; the boards, the counters and the
    // end check go on.
    if (Main::showPeople) {
        updateCharacter();
        updateAttack();
    }
    stepBoard(1, timerEvent);
    // Restarting the timer here lets the next trace measure the second board alone. When that
    // board is stunned, the reading still covers the tick from its start.
    if (player2BlockController && !player2BlockController->isStunned) started = pf::getTimer();
    stepBoard(2, timerEvent);
    traceSlowStep("updateTime2", started, 5);

    const int now = pf::getTimer();
    // The mark moves to the current time rather than by exactly 1000, so after a long stall one
    // second is counted, not several.
    if (now - pastTime1 > 1000) {
        countSecond(player1ScoreConst, player1ScoreCooldown);
        pastTime1 = now;
        ++time;
        auto& achievements = AchievementManager::getInstance();
        if (time >= 300 && achievements.isAchievementLocked(AchievementManager::FATIGUED))
            achievements.unlockAchievement(AchievementManager::FATIGUED);
        // The count passes 5 on the sixth second, which shows a hint for side 1 and starts the
        // count again.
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

    // Side 1 is checked first, so if both headquarters are at 0 in the same tick the battle counts
    // as lost. Score, money and combo passed on are those of side 1 in either case.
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
    // The cast comes before the division, as 45 / 60 in ints would give 0 instead of 0.75. A
    // maximum of 0 or less shows as an empty bar instead of dividing by it.
    auto ratio = [](const BasePlayer& p) {
        return p.maxHealth > 0 ? double(p.curHealth) / p.maxHealth : 0.0;
    };
    if (player1 && gameScreen->player1Infot)
        gameScreen->player1Infot->updateStatus(player1->curMoney, player1->curScore, ratio(*player1));
    if (player2 && gameScreen->player2Infot)
        gameScreen->player2Infot->updateStatus(player2->curMoney, player2->curScore, ratio(*player2));
}

// Every unit first steps forward; those reaching the far edge hit the headquarters with their full
// power, with no defense taken off, and leave without counting as killed. Then units within reach
// of the enemy's leader take their step back and, once a second, strike it.
void GameController::updateCharacter() {
    if (!player1 || !player2) return;
    // Work on copies: a unit that strikes a headquarters leaves its list, yet every unit moves once.
    const auto side1 = player1UnitArr;
    for (const auto& unit : side1) {
        unit->x += unit->speed;
        if (unit->x <= 800) continue;
        player2->curHealth = std::max(0, player2->curHealth - unit->power);
        updatePlayerStatus();
        removeCharacter(1, unit);
        playSound(SoundManager::BUILDING_SFX);
        sendEffect(EffectEvent::CREATE_BUILDING_EFFECT, {{"posX", 800}, {"posY", 40}});
        caption(2, 6, player2->curHealth);
    }
    // A side 2 unit is mirrored: its picture lies left of its x, so it leaves one width later.
    const auto side2 = player2UnitArr;
    for (const auto& unit : side2) {
        unit->x -= unit->speed;
        if (unit->x >= -unit->width()) continue;
        player1->curHealth = std::max(0, player1->curHealth - unit->power);
        updatePlayerStatus();
        removeCharacter(2, unit);
        playSound(SoundManager::BUILDING_SFX);
        sendEffect(EffectEvent::CREATE_BUILDING_EFFECT, {{"posX", 0}, {"posY", 40}});
        caption(1, 14, player1->curHealth);
    }

    const int now = pf::getTimer();
    // One clock serves all units of both sides, so they strike in the same tick. It also runs on
    // while no enemies face each other.
    const bool turn = now - pastActionTime > 1000;
    if (!player1UnitArr.empty() && !player2UnitArr.empty()) {
        frontFirst(player1UnitArr, 1);
        frontFirst(player2UnitArr, 2);
        const auto front1 = player1UnitArr.front();
        const auto front2 = player2UnitArr.front();
        auto strikeSounds = [](const BaseCharacter& unit, double clashX) {
            if (unit.type() == BlockType::MAGE) {
                playSound(SoundManager::FIREBALL_SFX);
            } else if (unit.type() == BlockType::ARCHER) {
                playSound(SoundManager::ARROW_SFX);
            } else {
                playSound(SoundManager::BATTLE_SFX);
                sendEffect(EffectEvent::CREATE_CLASH_EFFECT,
                           {{"posX", static_cast<int>(clashX)}, {"posY", static_cast<int>(unit.y)}});
            }
        };
        // attack() may send a projectile that lands in the lists of projectiles, never of units, so
        // these lists stay as they are through both passes.
        for (const auto& unit : player1UnitArr) {
            // The gap runs to the near edge of the mirrored enemy, taken as 64 wide: with the unit
            // at 300 and the enemy leader at 400 it is 36, which is within a radius of 50.
            if (front2->x - unit->x - 64 >= unit->attackRadius) continue;
            // Takes back the step made at the top of this method, so a unit within reach stands
            // still while those behind it close up.
            unit->x -= unit->speed;
            if (!turn) continue;
            unit->attack(1);
            // Every unit within reach hits the enemy leader, so damage beyond its remaining health
            // is not passed on to the next in line.
            hit(*front2, unit->power);
            strikeSounds(*unit, unit->x + unit->width() / 2);
        }
        for (const auto& unit : player2UnitArr) {
            if (unit->x - front1->x - 64 >= unit->attackRadius) continue;
            unit->x += unit->speed;
            if (!turn) continue;
            unit->attack(2);
            hit(*front1, unit->power);
            strikeSounds(*unit, unit->x - unit->width() * 3 / 2);
        }
        // Checked after both passes, so a leader brought to 0 by the first pass still strikes
        // back, and both leaders can fall in one turn. Units further back are not checked until
        // they lead.
        if (front1->health <= 0) {
            ++unit1Killed;
            fall(1, front1, 1, 0);
        }
        if (front2->health <= 0) {
            ++unit2Killed;
            fall(2, front2, 2, 0);
        }
    }
    if (turn) pastActionTime = now;
}

// The fallen unit shows a fixed picture, tips over and sinks away, and waits in the reuse cache.
void GameController::fall(int side, const std::shared_ptr<BaseCharacter>& unit, int picture, double delay) {
    unit->gotoAndStop(picture);
    // Each side falls backwards, away from the enemy: side 1 tips to -90 degrees and slides 20 to
    // the left, side 2 the other way.
    const double sign = side == 1 ? -1 : 1;
    pf::TweenVars tip;
    tip.delay = delay;
    pf::Tweens::to(unit, 0.5,
                   {{pf::Prop::Rotation, 90 * sign}, {pf::Prop::Y, unit->y + 80}, {pf::Prop::X, unit->x + 20 * sign}},
                   tip);
    pf::TweenVars fade;
    // The fade waits for the half-second tip to end, as both tweens drive y. With a delay of 0.3
    // the tip runs from 0.3 to 0.8 and the fade from 0.8 to 1.8.
    fade.delay = delay + 0.5;
    pf::Tweens::to(unit, 1, {{pf::Prop::Y, 0}, {pf::Prop::Alpha, 0}}, fade);
    // Leaves the list at once, so the falling unit neither fights nor blocks the lane while its
    // tweens still play.
    removeCharacter(side, unit);
}

void GameController::updateAttack() {
    // Loops over a copy because removeWeapon() erases from the real list.
    const auto side1 = player1AttackArr;
    for (const auto& weapon : side1) {
        weapon->x += 5;
        if (weapon->x > 800) removeWeapon(1, weapon);
    }
    const auto side2 = player2AttackArr;
    for (const auto& weapon : side2) {
        weapon->x -= 5;
        if (weapon->x < -weapon->width()) removeWeapon(2, weapon);
    }
    // Only each side's front projectile is tested, and only until the first unit it touches.
    auto strike = [this](int side, std::vector<std::shared_ptr<BaseWeapon>>& weapons,
                         const std::vector<std::shared_ptr<BaseCharacter>>& targets) {
        if (weapons.empty()) return;
        frontFirst(weapons, side);
        const auto weapon = weapons.front();
        for (const auto& unit : targets) {
            if (!PixelCollision::isColliding(*unit, *weapon, gameScreen.get(), true, 0)) continue;
            // Only lowers health; updateCharacter() makes the unit fall on a later tick.
            hit(*unit, weapon->power);
            // The burst is placed 64 ahead of the projectile's x in its direction of flight, so to
            // the left for side 2.
            const int px = static_cast<int>(weapon->x + (side == 1 ? 64 : -64));
            const int py = static_cast<int>(weapon->y + 20);
            if (std::dynamic_pointer_cast<ArrowWeapon>(weapon))
                sendEffect(EffectEvent::CREATE_BLOOD_EFFECT, {{"player", side}, {"posX", px}, {"posY", py}});
            else
                sendEffect(EffectEvent::CREATE_SMOKE_EFFECT, {{"posX", px}, {"posY", py}});
            removeWeapon(side, weapon);
            return;
        }
    };
    strike(1, player1AttackArr, player2UnitArr);
    strike(2, player2AttackArr, player1UnitArr);
}

void GameController::shootFireball(int player, int power, int posX, int posY) {
    addWeapon(player, std::make_shared<FireballWeapon>(power));
    auto& list = player == 2 ? player2AttackArr : player1AttackArr;
    // addWeapon() appends, so the last entry is the new projectile. The list must be chosen by the
    // same test as there, or another projectile would be moved.
    list.back()->x = posX;
    list.back()->y = posY;
}

void GameController::shootArrow(int player, int power, int posX, int posY) {
    addWeapon(player, std::make_shared<ArrowWeapon>(power));
    auto& list = player == 2 ? player2AttackArr : player1AttackArr;
    list.back()->x = posX;
    list.back()->y = posY;
}

// Projectiles fly over the lane: above the layout that holds the arena, below any box shown over the
// battle; each new one above those already in flight.
void GameController::addWeapon(int player, std::shared_ptr<BaseWeapon> weapon) {
    if (player == 2) {
        weapon->scaleX = -1;
        player2AttackArr.push_back(weapon);
    } else {
        player1AttackArr.push_back(weapon);
    }
    if (!gameScreen) return;
    // Starts at the top and drops to the lowest box found: with 5 children and a box at index 3
    // the projectile goes in at 3 and the box moves up to 4, where the next projectile will go.
    int index = gameScreen->numChildren();
    const pf::DisplayObject* boxes[] = {gameScreen->tutorialBox.get(), gameScreen->pauseBox.get(),
                                        gameScreen->dialogBox.get()};
    for (const auto* box : boxes) {
        const int at = box ? gameScreen->getChildIndex(box) : -1;
        if (at >= 0) index = std::min(index, at);
    }
    gameScreen->addChildAt(std::move(weapon), index);
}

void GameController::removeWeapon(int side, const std::shared_ptr<BaseWeapon>& weapon) {
    auto& list = side == 1 ? player1AttackArr : player2AttackArr;
    auto it = std::find(list.begin(), list.end(), weapon);
    if (it == list.end()) return;
    // Holds its own reference, since the argument may be the very list entry about to be erased. A
    // projectile no longer in the list was ignored above, so a second removal does nothing.
    const auto keep = *it;
    keep->dispose();
    if (auto* parent = keep->parent()) parent->removeChild(keep.get());
    list.erase(it);
}

// Moves a unit from its side's list to the reuse cache. It stays on the display, because fall() is
// still animating it.
void GameController::removeCharacter(int side, const std::shared_ptr<BaseCharacter>& unit) {
    auto& list = side == 1 ? player1UnitArr : player2UnitArr;
    auto it = std::find(list.begin(), list.end(), unit);
    if (it == list.end()) return;
    const auto keep = *it;
    keep->stopFrame();
    list.erase(it);
    auto& cached = charaCacheDic[keep->type()];
    // A unit cached twice would be handed out twice, and one object would then stand in the lists
    // as two fighters.
    if (!holds(cached, keep)) cached.push_back(keep);
}

// The side given is the one that fires; the losses fall on the other. The number is cut down to a
// whole one: 0.75 of 4 units takes 3, while 0.2 of 3 takes none.
void GameController::removeArmy(int side, double fraction) {
    if (side != 1 && side != 2) return;
    auto& list = side == 2 ? player1UnitArr : player2UnitArr;
    const int victimSide = side == 2 ? 1 : 2;
    const int n = static_cast<int>(static_cast<double>(list.size()) * fraction);
    for (int i = 0; i < n && !list.empty(); ++i) {
        // Always the first entry, because fall() removes it from the list and the next one moves
        // up.
        const auto unit = list.front();
        ++(victimSide == 1 ? unit1Killed : unit2Killed);
        // Aims at the middle of the picture, which for a mirrored side 2 unit lies left of its x.
        // It is worked out before fall() switches the picture.
        const double boltX = victimSide == 1 ? unit->x + unit->width() / 2 : unit->x - unit->width() / 2;
        const int boltY = static_cast<int>(unit->y + unit->height());
        fall(victimSide, unit, 1, 0.3);
        sendEffect(EffectEvent::CREATE_LIGHTNING_EFFECT, {{"posX", static_cast<int>(boltX)}, {"posY", boltY}});
    }
}

void GameController::increaseAllAttack(const std::vector<std::shared_ptr<BaseCharacter>>& units, int n) {
    for (const auto& unit : units) unit->power += n;
}

void GameController::increaseAllDefense(const std::vector<std::shared_ptr<BaseCharacter>>& units, int n) {
    for (const auto& unit : units) unit->defense += n;
}

// Both x values come before both y values, an order that must be kept when passing the hint on.
void GameController::showHint(int player, int x1, int x2, int y1, int y2) {
    BlockController* board = player == 1 ? player1BlockController.get() : player2BlockController.get();
    if (board) board->showHint(x1, x2, y1, y2);
}

// Pausing goes through the screen's own click handler and is ignored once StageEnd is set.
void GameController::setPause() {
    if (gameScreen && !StageEnd) gameScreen->onClick();
}

// Gives side 1's score, or 0 while no player has been handed over.
int GameController::getQuickBattleScore() const {
    return player1 ? player1->curScore : 0;
}
