#pragma once
// The 19 block classes as descriptors. A descriptor is the class's identity outside the board too: a
// side's bought items are a list of item block classes, each able to make a new block of its class.
#include <array>
#include <memory>
#include <string_view>

class BaseBlock;

struct BlockClass {
    std::string_view name;            // "SwordBlock", "Archer2Block", ...
    int blockType;                    // a BlockType value
    int level;                        // 1 to 3 for unit blocks, 0 for items
    std::string_view picture;         // the normal picture's asset name
    std::string_view selectedPicture; // the selected picture's asset name

    // A new block of this class, showing its normal picture.
    std::shared_ptr<BaseBlock> make() const;
};

// A reference to one of the descriptors below; compare by address.
using BlockClassRef = const BlockClass*;

extern const BlockClass SwordBlock, StatueBlock, PotionBlock, ArmorBlock;
extern const BlockClass ArcherBlock, Archer2Block, Archer3Block;
extern const BlockClass BerserkerBlock, Berserker2Block, Berserker3Block;
extern const BlockClass MageBlock, Mage2Block, Mage3Block;
extern const BlockClass RogueBlock, Rogue2Block, Rogue3Block;
extern const BlockClass WarriorBlock, Warrior2Block, Warrior3Block;

namespace blocks {
// Every class, items first, in the order of the kinds table.
const std::array<BlockClassRef, 19>& allClasses();
// The unit block class of a kind (BlockType 1..5) at a level (1..3, clamped); null for other kinds.
BlockClassRef unitClass(int blockType, int level);
} // namespace blocks
