// Arbitrary bytes as the files of a device's data folder: the player record, the achievement flags, the
// high-score list and the service settings must load as sound values whatever the files hold, without
// a crash or a sanitizer report.
// Input: three lengths of two bytes each (little-endian; each taken modulo what is left), then the
// player file, the achievement file and the high-score file of those lengths, then the settings file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/model/PlayerData.h"
#include "game/tarnhookAPI.h"
#include "game/util/AchievementManager.h"
#include "game/util/RecordData.h"
#include "game/view/HighscoreList.h"
#include "platform/store.h"

namespace {

const std::string& folder() {
    static const std::string dir = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vorrelin-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        pf::Store::setFolder(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(pf::Store::folder(), ignored);
        });
        return pattern;
    }();
    return dir;
}

void writeFile(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
    std::ofstream(folder() + "/" + fileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool lowerHex(const std::string& s, std::size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    std::size_t lengths[3];
    std::size_t left = size - 6;
    for (int i = 0; i < 3; ++i) {
        lengths[i] = (data[2 * i] | std::size_t(data[2 * i + 1]) << 8) % (left + 1);
        left -= lengths[i];
    }
    data += 6;
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
    std::filesystem::create_directories(folder(), ignored);
    const char* const files[] = {"NewVorrelin.json", "Vorrelin-Achievement1.json",
                                 "com.brackwell.vorrelin.json"};
    for (int i = 0; i < 3; ++i) {
        writeFile(files[i], data, lengths[i]);
        data += lengths[i];
    }
    writeFile(ServiceSettings::FILE_NAME, data, left);

    pf::Store::resetForTests();
    RecordData::init("NewVorrelin");
    if (auto record = RecordData::loadGameData()) {
        check(record->money >= 0 && record->health > 0);
        check(record->levelArr.size() == PlayerData::LEVEL_COUNT);
        check(record->levelScoreArr.size() == PlayerData::LEVEL_COUNT);
        for (int level : {record->maxArcherLevel, record->maxBerserkerLevel, record->maxMageLevel,
                          record->maxRogueLevel, record->maxWarriorLevel})
            check(level >= PlayerData::MIN_UNIT_LEVEL && level <= PlayerData::MAX_UNIT_LEVEL);
        for (int score : record->levelScoreArr)
            check(score >= 0);
    }
    RecordData::resetForTests();

    AchievementManager::resetForTests();
    auto& achievements = AchievementManager::getInstance();
    check(AchievementManager::flags().size() == AchievementManager::COUNT);
    for (int id = -1; id <= AchievementManager::COUNT; ++id)
        (void)achievements.isAchievementLocked(id);
    AchievementManager::resetForTests();

    // The table is never empty, and what it read is what a new run reads back.
    auto& highscores = *pf::Store::getLocal(HighscoreList::STORE_NAME);
    std::vector<HighscoreEntry> list = HighscoreList::read(highscores);
    check(!list.empty());
    HighscoreList::write(highscores, list);
    pf::Store::resetForTests();
    check(HighscoreList::read(*pf::Store::getLocal(HighscoreList::STORE_NAME)) == list);
    pf::Store::resetForTests();

    // Every setting is empty or of its form.
    ServiceSettings s = ServiceSettings::load(folder(), [](const std::string&) {});
    for (const std::string* v :
         {&s.interstitialAppIdAndroid, &s.interstitialAppIdIOS, &s.videoKeyAndroid, &s.videoKeyIOS})
        check(v->empty() || lowerHex(*v, 24));
    for (const std::string* v : {&s.interstitialSignatureAndroid, &s.interstitialSignatureIOS})
        check(v->empty() || lowerHex(*v, 40));
    check(s.analyticsPropertyId.empty() || s.analyticsPropertyId.size() == 13);
    return 0;
}
