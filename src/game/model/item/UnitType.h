#pragma once
// The ten unit upgrades: each sets one unit kind's level to 2 or 3.
class UnitType {
  public:
    UnitType() = delete;
    static constexpr int ARCHER_2 = 1;
    static constexpr int ARCHER_3 = 2;
    static constexpr int BERSERKER_2 = 3;
    static constexpr int BERSERKER_3 = 4;
    static constexpr int MAGE_2 = 5;
    static constexpr int MAGE_3 = 6;
    static constexpr int ROGUE_2 = 7;
    static constexpr int ROGUE_3 = 8;
    static constexpr int WARRIOR_2 = 9;
    static constexpr int WARRIOR_3 = 10;

    // 0 for a number outside the table.
    static int getUnitUpgradeCost(int id);
};
