#include "game/util/AchievementManager.h"

namespace {
std::unique_ptr<AchievementManager>& slot() {
    static std::unique_ptr<AchievementManager> inst;
    return inst;
}
} // namespace

// In-memory flags until the store and the banner are wired in.
AchievementManager::AchievementManager(Token) {
    achievementArr.assign(COUNT, false);
}

AchievementManager& AchievementManager::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<AchievementManager>(Token{});
    return *inst;
}

bool AchievementManager::isAchievementLocked(int id) const {
    return id < 0 || id >= static_cast<int>(achievementArr.size()) || !achievementArr[id];
}

void AchievementManager::unlockAchievement(int id) {
    if (id < 0) return;
    if (id >= static_cast<int>(achievementArr.size())) achievementArr.resize(id + 1, false);
    achievementArr[id] = true;
}

void AchievementManager::resetData() {
    achievementArr.assign(COUNT, false);
}

void AchievementManager::resetForTests() {
    slot().reset();
    achievementArr.clear();
}
