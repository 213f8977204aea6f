#pragma once
// Block kind numbers. 1 to 5 are also the battle's unit kinds; 6 to 9 are the four items.
struct BlockType {
    BlockType() = delete;
    static constexpr int ARCHER = 1;
    static constexpr int BERSERKER = 2;
    static constexpr int MAGE = 3;
    static constexpr int ROGUE = 4;
    static constexpr int WARRIOR = 5;
    static constexpr int HEALTH_UP = 6;
    static constexpr int DEFENSE_UP = 7;
    static constexpr int ATTACK_UP = 8;
    static constexpr int SCORE_UP = 9;
};
