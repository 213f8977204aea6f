/*
 * The player record is copied to and from a JSON store opened by init. Saving replaces the store's
 * whole content and flushes it. Loading starts from a new record and passes each value through a
 * helper that checks its type, so damaged values end in defaults or in range instead of
 * exceptions. Callers get a null record when nothing was saved or init has not run.
 */
#include "game/util/RecordData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/trace.h"

namespace {

using nlohmann::json;

// A stored number as an int: fractions cut, values beyond int held at its ends, anything that is not a
// number gives the fallback.
int toInt(const json& v, int fallback) {
    if (v.is_number_integer()) {
        // Unsigned values are read as unsigned, since one above the signed 64-bit range would turn
        // negative if read as int64.
        if (v.is_number_unsigned()) return int(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT_MAX));
        return int(std::clamp<std::int64_t>(v.get<std::int64_t>(), INT_MIN, INT_MAX));
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isnan(d)) return fallback;
        // The clamp comes before the cast because converting an out-of-range double to int is
        // undefined: 2.9 becomes 2, -2.9 becomes -2 and 3e9 becomes INT_MAX. NaN cannot be
        // clamped, so it is turned away above.
        return int(std::clamp(std::trunc(d), double(INT_MIN), double(INT_MAX)));
    }
    return fallback;
}

int readInt(const json& data, const char* key, int fallback) {
    // The key is tested first because the const [] of the JSON library must not be used on a
    // missing key; the bool fields below do the same.
    return data.contains(key) ? toInt(data[key], fallback) : fallback;
}

bool readBool(const json& v, bool fallback) {
    return v.is_boolean() ? v.get<bool>() : fallback;
}

int unitLevel(const json& data, const char* key) {
    // A missing or non-numeric level counts as 1, and a number outside the range moves to its
    // nearer end.
    return std::clamp(readInt(data, key, 1), PlayerData::MIN_UNIT_LEVEL, PlayerData::MAX_UNIT_LEVEL);
}

} // namespace

void RecordData::init(const std::string& name) {
    s_store = pf::Store::getLocal(name);
}

void RecordData::saveGameData(const PlayerData& record) {
    // Before init there is nowhere to write, so the save is dropped silently.
    if (!s_store) return;
    // Whatever else a hand-edited file held goes: the store holds the record and nothing more.
    s_store->clear();
    json& d = s_store->data();
    d["money"] = record.money;
    d["health"] = record.health;
    d["maxArcherLevel"] = record.maxArcherLevel;
    d["maxBerserkerLevel"] = record.maxBerserkerLevel;
    d["maxMageLevel"] = record.maxMageLevel;
    d["maxRogueLevel"] = record.maxRogueLevel;
    d["maxWarriorLevel"] = record.maxWarriorLevel;
    d["isArmorBought"] = record.isArmorBought;
    d["isPotionBought"] = record.isPotionBought;
    d["isStatueBought"] = record.isStatueBought;
    d["isSwordBought"] = record.isSwordBought;
    d["levelArr"] = record.levelArr;
    d["levelScoreArr"] = record.levelScoreArr;
    s_store->flush();
}

std::shared_ptr<PlayerData> RecordData::loadGameData() {
    // The "money" key alone decides whether a record exists, so every save has to write it.
    if (!s_store || !s_store->has("money")) return nullptr;
    const json& d = s_store->data();
    auto record = std::make_shared<PlayerData>();
    // Debts are not kept: a stored -50 loads as 0.
    record->money = std::max(0, readInt(d, "money", 0));
    // A headquarters without health would lose every battle at its first tick.
    record->health = readInt(d, "health", 100);
    if (record->health <= 0) record->health = 100;
    record->maxArcherLevel = unitLevel(d, "maxArcherLevel");
    record->maxBerserkerLevel = unitLevel(d, "maxBerserkerLevel");
    record->maxMageLevel = unitLevel(d, "maxMageLevel");
    record->maxRogueLevel = unitLevel(d, "maxRogueLevel");
    record->maxWarriorLevel = unitLevel(d, "maxWarriorLevel");
    record->isArmorBought = d.contains("isArmorBought") && readBool(d["isArmorBought"], false);
    record->isPotionBought = d.contains("isPotionBought") && readBool(d["isPotionBought"], false);
    record->isStatueBought = d.contains("isStatueBought") && readBool(d["isStatueBought"], false);
    record->isSwordBought = d.contains("isSwordBought") && readBool(d["isSwordBought"], false);

    // Every campaign point has its entry, whatever length was stored.
    record->levelArr.assign(PlayerData::LEVEL_COUNT, false);
    record->levelScoreArr.assign(PlayerData::LEVEL_COUNT, 0);
    if (d.contains("levelArr") && d["levelArr"].is_array()) {
        const json& won = d["levelArr"];
        // The loop stops at the shorter of the two lengths: extra stored entries are ignored, and
        // missing ones keep the false assigned above.
        for (size_t i = 0; i < std::min<size_t>(won.size(), PlayerData::LEVEL_COUNT); ++i)
            record->levelArr[i] = readBool(won[i], false);
    }
    if (d.contains("levelScoreArr") && d["levelScoreArr"].is_array()) {
        const json& scores = d["levelScoreArr"];
        for (size_t i = 0; i < std::min<size_t>(scores.size(), PlayerData::LEVEL_COUNT); ++i)
            record->levelScoreArr[i] = std::max(0, toInt(scores[i], 0));
    }

    // The trace shows the repaired flags, not the raw stored ones, as in "true,false,false".
    std::string won;
    for (size_t i = 0; i < record->levelArr.size(); ++i)
        won += (i ? "," : "") + std::string(record->levelArr[i] ? "true" : "false");
    pf::trace(won);
    return record;
}
