/*
 * Sixteen booleans live in a static list that mirrors one array in a local store. The first
 * getInstance call opens the store and fills the list, so it has to come before any unlock.
 * Unlocks and resets change the list first and then write it out whole through writeFlags, which
 * keeps memory and store in step.
 */
#include "game/util/AchievementManager.h"

#include "game/event/SoundEvent.h"
#include "game/util/StageReference.h"
#include "game/view/ScreenContainer.h"
#include "game/view/frame/AchievementUnlocked.h"
#include "platform/store.h"
#include "platform/trace.h"

namespace {

const char* const STORE_NAME = "Vorrelin-Achievement1";
const char* const KEY = "achievementArr";

std::unique_ptr<AchievementManager>& slot() {
    static std::unique_ptr<AchievementManager> inst;
    return inst;
}

void writeFlags(pf::Store& store, const std::vector<bool>& flags) {
    store.data()[KEY] = flags;
    store.flush();
}

} // namespace

AchievementManager::AchievementManager(Token) {
    s_store = pf::Store::getLocal(STORE_NAME);
    const nlohmann::json& d = s_store->data();
    if (d.contains(KEY) && d[KEY].is_array()) {
        // A list of another length, or with entries that are not flags, keeps what it says about the
        // sixteen ids and counts the rest as locked; the next write stores the clean list.
        const nlohmann::json& stored = d[KEY];
        // Starting from all locked makes a short stored list safe to copy: with 10 stored entries,
        // ids 10 to 15 stay false, and entries past the sixteenth are ignored.
        achievementArr.assign(COUNT, false);
        for (size_t i = 0; i < stored.size() && i < size_t(COUNT); ++i)
            achievementArr[i] = stored[i].is_boolean() && stored[i].get<bool>();
        return;
    }
    achievementArr.assign(COUNT, false);
    writeFlags(*s_store, achievementArr);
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
    if (id < 0 || id >= COUNT) {
        pf::trace("no achievement " + std::to_string(id));
        return;
    }
    // The banner exists only once the screens are built, so it may be null; the flag is still set
    // and stored then. The banner counts from 1, so id 0 shows as achievement 1.
    if (auto& banner = ScreenContainer::achievementUnlocked) banner->showAchievement(id + 1);
    sendEvent(SoundEvent(SoundEvent::PLAY_SOUND, "AchievementSFX"));
    achievementArr[id] = true;
    writeFlags(*s_store, achievementArr);
}

void AchievementManager::resetData() {
    s_store = pf::Store::getLocal(STORE_NAME);
    achievementArr.assign(COUNT, false);
    writeFlags(*s_store, achievementArr);
}

// List and store are static and outlive the instance, so they are cleared separately.
void AchievementManager::resetForTests() {
    slot().reset();
    achievementArr.clear();
    s_store.reset();
}
