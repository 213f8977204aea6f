/*
 * Defines the one object that stands for each block class, and two ways to find it: the full list,
 * or a unit kind with a level. Other code keeps pointers to these objects, as BaseBlock's picture
 * cache and the enemies' item lists do, so a copy of a descriptor would count as a different
 * class.
 */
#include "game/model/block/BlockClass.h"

#include <algorithm>

#include "game/model/block/BlockType.h"

// All the initialisers are constants, so the descriptors are ready before any static object that
// needs code to run at startup.
const BlockClass SwordBlock{"SwordBlock", BlockType::ATTACK_UP, 0, "Sword", "SwordFilter"};
const BlockClass StatueBlock{"StatueBlock", BlockType::SCORE_UP, 0, "Statue", "StatueFilter"};
const BlockClass PotionBlock{"PotionBlock", BlockType::HEALTH_UP, 0, "Potion", "PotionFilter"};
const BlockClass ArmorBlock{"ArmorBlock", BlockType::DEFENSE_UP, 0, "Armor", "ArmorFilter"};
// The three classes of a unit kind share one blockType; only the level and the pictures tell them
// apart as pieces.
const BlockClass ArcherBlock{"ArcherBlock", BlockType::ARCHER, 1, "Archer", "ArcherFilter"};
const BlockClass Archer2Block{"Archer2Block", BlockType::ARCHER, 2, "Archer2", "Archer2Filter"};
const BlockClass Archer3Block{"Archer3Block", BlockType::ARCHER, 3, "Archer3", "Archer3Filter"};
// The selected picture of the first berserker block really is spelled "Fliter".
const BlockClass BerserkerBlock{"BerserkerBlock", BlockType::BERSERKER, 1, "Berserker", "BerserkerFliter"};
const BlockClass Berserker2Block{"Berserker2Block", BlockType::BERSERKER, 2, "Berserker2", "Berserker2Filter"};
const BlockClass Berserker3Block{"Berserker3Block", BlockType::BERSERKER, 3, "Berserker3", "Berserker3Filter"};
const BlockClass MageBlock{"MageBlock", BlockType::MAGE, 1, "Mage", "MageFilter"};
const BlockClass Mage2Block{"Mage2Block", BlockType::MAGE, 2, "Mage2", "Mage2Filter"};
const BlockClass Mage3Block{"Mage3Block", BlockType::MAGE, 3, "Mage3", "Mage3Filter"};
const BlockClass RogueBlock{"RogueBlock", BlockType::ROGUE, 1, "Rogue", "RogueFilter"};
const BlockClass Rogue2Block{"Rogue2Block", BlockType::ROGUE, 2, "Rogue2", "Rogue2Filter"};
const BlockClass Rogue3Block{"Rogue3Block", BlockType::ROGUE, 3, "Rogue3", "Rogue3Filter"};
const BlockClass WarriorBlock{"WarriorBlock", BlockType::WARRIOR, 1, "Warrior", "WarriorFilter"};
const BlockClass Warrior2Block{"Warrior2Block", BlockType::WARRIOR, 2, "Warrior2", "Warrior2Filter"};
const BlockClass Warrior3Block{"Warrior3Block", BlockType::WARRIOR, 3, "Warrior3", "Warrior3Filter"};

namespace blocks {
// The size is part of the type here and in the header. A new class needs both raised, and a size
// larger than the list would leave null pointers at its end.
const std::array<BlockClassRef, 19>& allClasses() {
    static const std::array<BlockClassRef, 19> all{
        &SwordBlock,     &StatueBlock,     &PotionBlock,     &ArmorBlock,   &ArcherBlock,
        &Archer2Block,   &Archer3Block,    &BerserkerBlock,  &Berserker2Block, &Berserker3Block,
        &MageBlock,      &Mage2Block,      &Mage3Block,      &RogueBlock,   &Rogue2Block,
        &Rogue3Block,    &WarriorBlock,    &Warrior2Block,   &Warrior3Block};
    return all;
}

// Rows follow the kind numbers and columns the levels, both shifted down by one: kind 3 at level 5
// is clamped to level 3 and reads table[2][2], Mage3Block.
BlockClassRef unitClass(int blockType, int level) {
    static const BlockClassRef table[5][3] = {
        {&ArcherBlock, &Archer2Block, &Archer3Block},
        {&BerserkerBlock, &Berserker2Block, &Berserker3Block},
        {&MageBlock, &Mage2Block, &Mage3Block},
        {&RogueBlock, &Rogue2Block, &Rogue3Block},
        {&WarriorBlock, &Warrior2Block, &Warrior3Block}};
    // This relies on the unit kinds running without a gap from 1 to 5. The item kinds, 6 to 9,
    // would index past the last row.
    if (blockType < BlockType::ARCHER || blockType > BlockType::WARRIOR) return nullptr;
    return table[blockType - 1][std::clamp(level, 1, 3) - 1];
}
} // namespace blocks
