#pragma once
// The unit upgrade screen; for now a stand-in that leads back to the title and keeps what the progress
// controller answered.
#include <array>

#include "game/view/StandInScreen.h"

class Upgrade : public StandInScreen {
  public:
    Upgrade() : StandInScreen("Upgrade") {}

    void initUpgrade(int archerLevel, int berserkerLevel, int mageLevel, int rogueLevel, int warriorLevel,
                     int money) {
        levels = {archerLevel, berserkerLevel, mageLevel, rogueLevel, warriorLevel};
        shownMoney = money;
        ++initUpgradeCalls;
    }

    std::array<int, 5> levels{}; // Archer, Berserker, Mage, Rogue, Warrior
    int shownMoney = 0;
    int initUpgradeCalls = 0;
};
