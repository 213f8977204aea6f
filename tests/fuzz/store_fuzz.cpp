// Arbitrary bytes as the two store files of a device: the player record and the achievement flags
// must load as sound values whatever the files hold, without a crash or a sanitizer report.
// Input: two bytes giving the length of the player file, then the player file, then the other one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/model/PlayerData.h"
#include "game/util/AchievementManager.h"
#include "game/util/RecordData.h"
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

void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream(folder() + "/" + name + ".json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t first = (data[0] | std::size_t(data[1]) << 8) % (size - 1);
    data += 2;
    size -= 2;
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
    std::filesystem::create_directories(folder(), ignored);
    writeFile("NewVorrelin", data, first);
    writeFile("Vorrelin-Achievement1", data + first, size - first);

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
    return 0;
}
