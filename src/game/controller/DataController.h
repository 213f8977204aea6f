#pragma once
// The progress controller: the player record in play, the campaign tables, the player's battle side,
// the selected point and the quick-battle switch. It answers the map, shop and upgrade screens, sets up
// both sides of every battle and banks a campaign battle once its result is confirmed. Made on its
// first use.
#include <memory>
#include <vector>

#include "game/model/PlayerData.h"
#include "game/model/environment/EnemyData.h"
#include "game/model/map/MapData.h"
#include "game/model/player/BasePlayer.h"

class Screen;

class DataController {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit DataController(Token);
    static DataController& getInstance();

    void initPlayerData();
    void initMapData(std::shared_ptr<Screen> map);
    void initShopData(std::shared_ptr<Screen> shop);
    void initUpgradeData(std::shared_ptr<Screen> upgrade);
    void setCurrentLevel(int currentLevel);
    int getCurrentLevel() const { return currentLevel; }
    // The campaign point in play, or a new random location in a quick battle.
    std::shared_ptr<MapPoint> getCurrentLevelData() const;
    void saveData();
    void loadData();
    void resetData();
    void buyItem(std::shared_ptr<Screen> shop, int itemType);
    void upgradeUnit(std::shared_ptr<Screen> upgrade, int unitType);
    void gameComplete(bool isWin);
    // A rewarded video's reward: 50 more money, saved at once.
    void addMoney();
    int getPlayerMoney() const { return playerData->money; }
    int getTotalPlayerScore() const;
    // The best score at the selected point; 0 when there is none.
    int getCurrentLevelScore() const;

    bool isQuickBattle = false;

    static void resetForTests();

    std::shared_ptr<MapData> mapData;
    std::shared_ptr<EnemyData> enemyData;
    std::shared_ptr<BasePlayer> player;
    std::vector<std::shared_ptr<BasePlayer>> enemyArr;
    std::shared_ptr<PlayerData> playerData;

  private:
    // The point whose tables a battle uses: the selected one, held inside the campaign. The selection
    // itself may stand past the last point (right after winning it) or wherever a request put it.
    int tableIndex() const;

    int currentLevel = 0;
};
