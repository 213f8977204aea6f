/*
 * Builds the record a new game starts from and writes a record out as one line of text. The two
 * per-point lists are empty in a plain PlayerData; fresh is what gives them an entry for each
 * campaign point.
 */
#include "game/model/PlayerData.h"

PlayerData PlayerData::fresh() {
    // Health 100, the unit levels of 1 and the unbought items come from the member defaults.
    PlayerData record;
    record.money = 0;
    record.levelArr.assign(LEVEL_COUNT, false);
    record.levelScoreArr.assign(LEVEL_COUNT, 0);
    return record;
}

std::string PlayerData::toString() const {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    std::string won, scores;
    // The comma goes before each entry but the first, so an empty list prints as [].
    for (size_t i = 0; i < levelArr.size(); ++i)
        won += (i ? "," : "") + std::string(flag(levelArr[i]));
    for (size_t i = 0; i < levelScoreArr.size(); ++i)
        scores += (i ? "," : "") + std::to_string(levelScoreArr[i]);
    return "{money:" + std::to_string(money) + ", health:" + std::to_string(health) +
           ", levels:" + std::to_string(maxArcherLevel) + "/" + std::to_string(maxBerserkerLevel) + "/" +
           std::to_string(maxMageLevel) + "/" + std::to_string(maxRogueLevel) + "/" +
           std::to_string(maxWarriorLevel) + ", sword:" + flag(isSwordBought) +
           ", armor:" + flag(isArmorBought) + ", potion:" + flag(isPotionBought) +
           ", statue:" + flag(isStatueBought) + ", levelArr:[" + won + "], levelScoreArr:[" + scores + "]}";
}
