/*
 * Builds the campaign's opponents from a fixed table, one player record per row. The constructor
 * walks the table in order, so a row's position becomes the index in enemyDataArr and thereby the
 * map point it belongs to. Records and computer opponents are created anew for each EnemyData,
 * while the table is shared.
 */
#include "game/model/environment/EnemyData.h"

#include <utility>

#include "game/util/AI.h"

namespace {

struct EnemyRow {
    int difficulty, health;
    int archer, berserker, mage, rogue, warrior;
    std::vector<BlockClassRef> items;
};

// Row order is the link to the map, not a ranking: HARD at 5 and 6 is followed by NORMAL at 7. Row
// 4, with health 110 and level 3 warriors, belongs to Morrigan Forest, point 4 in MapData.
const std::vector<EnemyRow>& rows() {
    static const std::vector<EnemyRow> table = {
        {AI::TOOEASY, 40, 1, 1, 1, 1, 1, {}},
        {AI::EASY, 80, 1, 1, 1, 1, 1, {}},
        {AI::EASY, 80, 1, 1, 1, 1, 1, {&SwordBlock}},
        {AI::EASY, 95, 2, 2, 2, 1, 2, {&ArmorBlock}},
        {AI::EASY, 110, 2, 2, 2, 2, 3, {&SwordBlock, &ArmorBlock}},
        {AI::HARD, 130, 3, 2, 3, 2, 3, {&SwordBlock}},
        {AI::HARD, 170, 2, 3, 3, 2, 2, {&SwordBlock, &PotionBlock}},
        {AI::NORMAL, 130, 3, 2, 2, 3, 2, {&StatueBlock, &PotionBlock}},
        {AI::NORMAL, 145, 2, 2, 3, 3, 2, {&ArmorBlock}},
        {AI::NORMAL, 165, 3, 2, 2, 2, 3, {&SwordBlock, &PotionBlock}},
        {AI::HARD, 220, 3, 3, 2, 3, 3, {&SwordBlock, &ArmorBlock}},
        {AI::HARD, 180, 3, 2, 2, 3, 2, {&ArmorBlock}},
        {AI::TOOHARD, 200, 2, 2, 2, 2, 2, {&PotionBlock}},
        {AI::TOOHARD, 220, 2, 2, 2, 3, 3, {&ArmorBlock, &PotionBlock}},
        {AI::TOOHARD, 250, 3, 3, 3, 3, 3, {&SwordBlock, &PotionBlock}},
    };
    return table;
}

} // namespace

EnemyData::EnemyData() {
    for (const auto& row : rows()) {
        auto enemy = std::make_shared<BasePlayer>();
        // One computer opponent per enemy, even where the difficulty is the same.
        enemy->ai = std::make_shared<AI>(row.difficulty);
        enemy->maxHealth = row.health;
        enemy->maxArcherLevel = row.archer;
        enemy->maxBerserkerLevel = row.berserker;
        enemy->maxMageLevel = row.mage;
        enemy->maxRogueLevel = row.rogue;
        enemy->maxWarriorLevel = row.warrior;
        enemy->boughtItems = row.items;
        enemyDataArr.push_back(std::move(enemy));
    }
}
