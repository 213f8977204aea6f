#include "game/util/AchievementManager.h"

namespace {
std::unique_ptr<AchievementManager>& slot() {
    static std::unique_ptr<AchievementManager> inst;
    return inst;
}
} // namespace

AchievementManager& AchievementManager::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<AchievementManager>(Token{});
    return *inst;
}

void AchievementManager::resetForTests() {
    slot().reset();
}
