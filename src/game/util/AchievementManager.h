#pragma once
// Keeps the sixteen achievement flags in their store and unlocks them with the banner. Made on its
// first use; start-up makes it before the first screen exists.
#include <memory>

class AchievementManager {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit AchievementManager(Token) {}
    static AchievementManager& getInstance();

    static void resetForTests();
};
