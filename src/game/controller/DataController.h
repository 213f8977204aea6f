#pragma once
// The progress controller: the player record in play, the map, shop and upgrade data, and the end of a
// campaign battle. Made on its first use.
#include <memory>

class Screen;

class DataController {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit DataController(Token) {}
    static DataController& getInstance();

    void initPlayerData();
    void initMapData(std::shared_ptr<Screen> map);
    void initShopData(std::shared_ptr<Screen> shop);
    void initUpgradeData(std::shared_ptr<Screen> upgrade);
    void setCurrentLevel(int currentLevel);
    void saveData();
    void resetData();
    void buyItem(std::shared_ptr<Screen> shop, int itemType);
    void upgradeUnit(std::shared_ptr<Screen> upgrade, int unitType);
    void gameComplete(bool isWin);

    static void resetForTests();
};
