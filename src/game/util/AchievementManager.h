#pragma once
// Keeps the sixteen achievement flags in their store and unlocks them with the banner. Made on its
// first use; start-up makes it before the first screen exists. The flags are read once, then written
// whole at every unlock and reset.
#include <memory>
#include <vector>

namespace pf {
class Store;
}

class AchievementManager {
    struct Token {
        explicit Token() = default;
    };

  public:
    static constexpr int THREE_COMBO = 0;
    static constexpr int SIX_COMBO = 1;
    static constexpr int TEN_COMBO = 2;
    static constexpr int ELUSIVE = 3;
    static constexpr int FIVE_MATCH = 4;
    static constexpr int CONQUEROR = 5;
    static constexpr int TEN_THOUSAND_FEAT = 6;
    static constexpr int FATIGUED = 7;
    static constexpr int OVERWHELMING = 8;
    static constexpr int CHEATER = 9;
    static constexpr int ADDICTIVE = 10;
    static constexpr int RETURNER = 11;
    static constexpr int SWORD = 12;
    static constexpr int ARMOR = 13;
    static constexpr int POTION = 14;
    static constexpr int STATUE = 15;
    static constexpr int COUNT = 16;

    explicit AchievementManager(Token);
    static AchievementManager& getInstance();

    // True while the flag at id is not set (an id beyond the list counts as locked).
    bool isAchievementLocked(int id) const;
    // Shows the banner, plays the sound, sets the flag and writes the whole list at once. It does not ask
    // whether the flag was set: callers test isAchievementLocked first.
    void unlockAchievement(int id);
    // Locks all sixteen again and stores them.
    void resetData();

    // The flags, index = id, true = unlocked.
    static const std::vector<bool>& flags() { return achievementArr; }

    static void resetForTests();

  private:
    static inline std::vector<bool> achievementArr;
    static inline std::shared_ptr<pf::Store> s_store;
};
