#pragma once
// The player's progress between runs: purse, headquarters health, unit levels, the items bought for the
// next campaign battle, and per campaign point whether it is won and its best score.
#include <string>
#include <vector>

class PlayerData {
  public:
    static constexpr int LEVEL_COUNT = 15; // campaign points
    static constexpr int MIN_UNIT_LEVEL = 1;
    static constexpr int MAX_UNIT_LEVEL = 3;

    // The record of a new game: no money, no point won, every best score 0.
    static PlayerData fresh();

    int money = 0;
    int health = 100;
    std::vector<bool> levelArr;
    std::vector<int> levelScoreArr;
    int maxArcherLevel = 1;
    int maxBerserkerLevel = 1;
    int maxMageLevel = 1;
    int maxRogueLevel = 1;
    int maxWarriorLevel = 1;
    bool isSwordBought = false;
    bool isArmorBought = false;
    bool isPotionBought = false;
    bool isStatueBought = false;

    // One line for the debug trace.
    std::string toString() const;

    bool operator==(const PlayerData&) const = default;
};
