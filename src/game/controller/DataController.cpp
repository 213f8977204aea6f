/*
 * Keeps the single player record and carries it between saved progress, menu screens and battles.
 * The record is loaded once at construction, or made fresh, and a purchase, an upgrade, a reward
 * or a battle result is written back as soon as it is applied. initPlayerData prepares both sides
 * from the record and the campaign tables, or from random draws in a quick battle, and hands them
 * to GameController. gameComplete later reads the money and score from GameController's player1
 * and banks them. The selected level links the two steps, so changing it during a battle would
 * credit the result to another point.
 */
#include "game/controller/DataController.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "game/controller/GameController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/model/item/ItemType.h"
#include "game/model/item/UnitType.h"
#include "game/util/AI.h"
#include "game/util/AchievementManager.h"
#include "game/util/RecordData.h"
#include "game/util/StageReference.h"
#include "game/view/Map.h"
#include "game/view/Screen.h"
#include "game/view/Shop.h"
#include "game/view/Upgrade.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace {

std::unique_ptr<DataController>& slot() {
    static std::unique_ptr<DataController> inst;
    return inst;
}

// A purse near the end of int stays there rather than wrapping round to a debt.
int addSaturating(int a, int b) {
    // The sum is taken in long long because int overflow is undefined. 2147483640 plus 50 gives
    // 2147483690, which the clamp brings down to 2147483647.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

} // namespace

// Token is private to the class, so outside code can't name it to build a second controller, while
// std::make_unique can still call this public constructor.
DataController::DataController(Token) {
    player = std::make_shared<BasePlayer>();
    mapData = std::make_shared<MapData>();
    enemyData = std::make_shared<EnemyData>();
    // Copies pointers, not sides: enemyArr and enemyData share the same enemy objects, which live
    // on from battle to battle.
    enemyArr = enemyData->enemyDataArr;
    loadData();
    // loadData can leave playerData null. The other methods dereference it unchecked, so a record
    // has to be in place before construction ends.
    if (!playerData) {
        playerData = std::make_shared<PlayerData>(PlayerData::fresh());
        saveData();
    }
}

DataController& DataController::getInstance() {
    auto& inst = slot();
    // The slot stays empty until the constructor returns, so nothing the constructor runs may call
    // getInstance(): that would start a second construction inside the first.
    if (!inst) inst = std::make_unique<DataController>(Token{});
    return *inst;
}

void DataController::resetForTests() {
    slot().reset();
}

int DataController::tableIndex() const {
    // With 10 points, a selection of 10 gives 9 and one of -3 gives 0. The table must hold at
    // least one point, since std::clamp needs its upper bound not to be below the lower.
    return std::clamp(currentLevel, 0, static_cast<int>(mapData->mapDataArr.size()) - 1);
}

void DataController::initPlayerData() {
    BasePlayer& p = *player;
    p.curMoney = 0;
    p.curScore = 0;
    std::shared_ptr<BasePlayer> enemy;
    if (!isQuickBattle) {
        const PlayerData& record = *playerData;
        p.maxHealth = record.health;
        p.curHealth = p.maxHealth;
        p.maxArcherLevel = record.maxArcherLevel;
        p.maxBerserkerLevel = record.maxBerserkerLevel;
        p.maxMageLevel = record.maxMageLevel;
        p.maxRogueLevel = record.maxRogueLevel;
        p.maxWarriorLevel = record.maxWarriorLevel;
        // The same player object serves battle after battle, so without the clear, items from the
        // last one would stay in the list.
        p.boughtItems.clear();
        if (record.isSwordBought) p.boughtItems.push_back(&SwordBlock);
        if (record.isArmorBought) p.boughtItems.push_back(&ArmorBlock);
        if (record.isPotionBought) p.boughtItems.push_back(&PotionBlock);
        if (record.isStatueBought) p.boughtItems.push_back(&StatueBlock);

        // The index is clamped to the map table, so the enemy table must be at least as long. The
        // enemy object is shared and still carries the last battle's damage, money and score,
        // hence the resets.
        enemy = enemyArr[tableIndex()];
        enemy->curHealth = enemy->maxHealth;
        enemy->curMoney = 0;
        enemy->curScore = 0;
    } else {
        p.maxHealth = 100;
        p.curHealth = 100;
        p.boughtItems.clear();
        // Each item gets its own draw, so the player may start with none, some or all four.
        for (BlockClassRef item : {&SwordBlock, &ArmorBlock, &PotionBlock, &StatueBlock})
            if (pf::random() > 0.7) p.boughtItems.push_back(item);

        enemy = std::make_shared<BasePlayer>();
        // A draw of 0.5 gives 120 health here and int(2.5) = 2 for the AI argument below. With
        // draws from 0 up to but excluding 1, health runs from 70 to 169 and the argument from 1
        // to 3.
        enemy->maxHealth = int(pf::random() * 100 + 70);
        enemy->curHealth = enemy->maxHealth;
        enemy->curScore = 0;
        enemy->curMoney = 0;
        enemy->ai = std::make_shared<AI>(int(pf::random() * 3 + 1));
    }
    GameController::getInstance().initPlayer(player, enemy);
}

void DataController::initMapData(std::shared_ptr<Screen> screen) {
    // The cast gives null for a null screen or one of another kind, and the call then does
    // nothing. The shop and upgrade versions work the same way.
    auto map = std::dynamic_pointer_cast<Map>(screen);
    if (!map) return;
    map->initMapPoint(playerData->levelArr, mapData->mapDataArr, playerData->levelScoreArr);
    map->initMapData(playerData->money, getTotalPlayerScore());
}

void DataController::initShopData(std::shared_ptr<Screen> screen) {
    auto shop = std::dynamic_pointer_cast<Shop>(screen);
    if (!shop) return;
    const PlayerData& r = *playerData;
    shop->initShop(r.isSwordBought, r.isArmorBought, r.isPotionBought, r.isStatueBought, r.money);
}

void DataController::initUpgradeData(std::shared_ptr<Screen> screen) {
    auto upgrade = std::dynamic_pointer_cast<Upgrade>(screen);
    if (!upgrade) return;
    const PlayerData& r = *playerData;
    upgrade->initUpgrade(r.maxArcherLevel, r.maxBerserkerLevel, r.maxMageLevel, r.maxRogueLevel,
                         r.maxWarriorLevel, r.money);
}

void DataController::setCurrentLevel(int level) {
    currentLevel = level;
}

std::shared_ptr<MapPoint> DataController::getCurrentLevelData() const {
    if (isQuickBattle) {
        // Each call builds a new point, so two calls in one quick battle can disagree; a caller
        // needing one location must keep the pointer. The campaign branch returns the table's own
        // shared object.
        auto point = std::make_shared<MapPoint>();
        point->setRandom();
        return point;
    }
    return mapData->mapDataArr[tableIndex()];
}

void DataController::saveData() {
    RecordData::saveGameData(*playerData);
}

void DataController::loadData() {
    playerData = RecordData::loadGameData();
    pf::trace("playerData=" + (playerData ? playerData->toString() : std::string("null")));
}

void DataController::resetData() {
    playerData = std::make_shared<PlayerData>(PlayerData::fresh());
    saveData();
}

void DataController::buyItem(std::shared_ptr<Screen> shop, int itemType) {
    PlayerData& r = *playerData;
    const int price = ItemType::getItemPrice(itemType);
    // A purse equal to the price is enough and ends at 0.
    if (r.money >= price) {
        r.money -= price;
        switch (itemType) {
        case ItemType::SWORD:
            r.isSwordBought = true;
            break;
        case ItemType::ARMOR:
            r.isArmorBought = true;
            break;
        case ItemType::POTION:
            r.isPotionBought = true;
            break;
        case ItemType::STATUE:
            r.isStatueBought = true;
            break;
        }
        saveData();
    }
    // Runs after a refused purchase too, so the shop always shows the record as it now stands.
    initShopData(std::move(shop));
}

void DataController::upgradeUnit(std::shared_ptr<Screen> upgrade, int unitType) {
    PlayerData& r = *playerData;
    const int cost = UnitType::getUnitUpgradeCost(unitType);
    if (r.money >= cost) {
        r.money -= cost;
        switch (unitType) {
        case UnitType::ARCHER_2:
        case UnitType::ARCHER_3:
            // The unit type names the level reached, so the record is set to 2 or 3 directly
            // rather than raised by one.
            r.maxArcherLevel = unitType == UnitType::ARCHER_2 ? 2 : 3;
            break;
        case UnitType::BERSERKER_2:
        case UnitType::BERSERKER_3:
            r.maxBerserkerLevel = unitType == UnitType::BERSERKER_2 ? 2 : 3;
            break;
        case UnitType::MAGE_2:
        case UnitType::MAGE_3:
            r.maxMageLevel = unitType == UnitType::MAGE_2 ? 2 : 3;
            break;
        case UnitType::ROGUE_2:
        case UnitType::ROGUE_3:
            r.maxRogueLevel = unitType == UnitType::ROGUE_2 ? 2 : 3;
            break;
        case UnitType::WARRIOR_2:
        case UnitType::WARRIOR_3:
            r.maxWarriorLevel = unitType == UnitType::WARRIOR_2 ? 2 : 3;
            break;
        }
        saveData();
    }
    initUpgradeData(std::move(upgrade));
}

void DataController::gameComplete(bool isWin) {
    PlayerData& r = *playerData;
    const auto& side1 = GameController::getInstance().player1;
    const int battleMoney = side1 ? side1->curMoney : 0;
    const int battleScore = side1 ? side1->curScore : 0;

    // A negative battle balance can't leave a debt: 30 in the purse and -50 from the battle end at
    // 0.
    r.money = std::max(0, addSaturating(r.money, battleMoney));
    r.isArmorBought = false;
    r.isPotionBought = false;
    r.isStatueBought = false;
    r.isSwordBought = false;
    const int points = static_cast<int>(r.levelArr.size());
    // Both arrays are indexed with this level, so levelScoreArr must be as long as levelArr. A
    // lower score leaves the best one: 700 against a stored 900 keeps 900.
    if (isWin && currentLevel >= 0 && currentLevel < points) {
        r.levelArr[currentLevel] = true;
        if (battleScore > r.levelScoreArr[currentLevel]) r.levelScoreArr[currentLevel] = battleScore;
        currentLevel += 1;
    }
    saveData();

    // With 5 points, winning at index 4 moves the selection to 5 and leads to the score screen;
    // winning or losing earlier returns to the map.
    if (currentLevel < points) {
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
        return;
    }
    auto& achievements = AchievementManager::getInstance();
    if (achievements.isAchievementLocked(AchievementManager::ADDICTIVE))
        achievements.unlockAchievement(AchievementManager::ADDICTIVE);
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::SUBMIT_SCORE_SCREEN));
}

void DataController::addMoney() {
    playerData->money = addSaturating(playerData->money, 50);
    saveData();
}

int DataController::getTotalPlayerScore() const {
    // The 0LL start makes accumulate add in long long; a plain 0 would add in int and could
    // overflow before the clamp.
    long long total =
        std::accumulate(playerData->levelScoreArr.begin(), playerData->levelScoreArr.end(), 0LL);
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

int DataController::getCurrentLevelScore() const {
    const auto& scores = playerData->levelScoreArr;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(scores.size())) return 0;
    return scores[currentLevel];
}
