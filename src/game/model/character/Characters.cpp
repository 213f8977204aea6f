/*
 * Turns a kind number and a level into a unit with its stats and pictures. The five constructors
 * follow the same steps and differ in kind, name and stat table. Archers and mages also override
 * attack, which sends a request with the shooter's side, power and position; the projectile itself
 * is not made here. The other three inherit the attack that does nothing.
 */
#include "game/model/character/Characters.h"

#include "game/event/GameEvent.h"
#include "game/model/block/BlockType.h"
#include "game/util/StageReference.h"

namespace {

// health, power, defense, speed, attackRadius; one row per level
constexpr int ARCHER[3][5] = {{20, 4, 3, 2, 192}, {20, 6, 3, 3, 256}, {20, 8, 4, 4, 312}};
// The tables grow alike: each level adds 2 power and 1 speed, and level 3 adds 1 defense. Only the
// two shooting kinds gain radius; the others stay at 70.
constexpr int BERSERKER[3][5] = {{20, 9, 5, 1, 70}, {20, 11, 5, 2, 70}, {20, 13, 6, 3, 70}};
constexpr int MAGE[3][5] = {{20, 7, 2, 1, 192}, {20, 9, 2, 2, 256}, {20, 11, 3, 3, 312}};
constexpr int ROGUE[3][5] = {{20, 2, 3, 3, 70}, {20, 4, 3, 4, 70}, {20, 6, 4, 5, 70}};
constexpr int WARRIOR[3][5] = {{20, 5, 3, 2, 70}, {20, 7, 3, 3, 70}, {20, 9, 4, 4, 70}};

// The payload takes copies of the values, so a later move or stat change of the unit does not
// alter a shot already requested. The casts store the positions as ints, dropping any fraction.
void shoot(const std::string& type, int side, const BaseCharacter& unit) {
    sendEvent(GameEvent(type, std::make_shared<Params>(Params{{"player", side},
                                                              {"power", unit.power},
                                                              {"posX", static_cast<int>(unit.x)},
                                                              {"posY", static_cast<int>(unit.y)}})));
}

} // namespace

// The order matters: setType reads _subType and the names written by fillClassArr. A level 2
// archer gets the names Archer2_1 to Archer2_3 and the stats 20, 6, 3, 3, 256.
ArcherCharacter::ArcherCharacter(int level) {
    typeRes = "Archer";
    _subType = level;
    fillClassArr(BlockType::ARCHER, typeRes);
    setType(BlockType::ARCHER);
    // Named with its class because a virtual call in a constructor does not reach further derived
    // classes anyway.
    ArcherCharacter::setSubType(level);
}
void ArcherCharacter::attack(int side) {
    shoot(GameEvent::SHOOT_ARROW, side, *this);
}
void ArcherCharacter::setSubType(int level) {
    setStats(level, ARCHER);
}

BerserkerCharacter::BerserkerCharacter(int level) {
    typeRes = "Berserker";
    _subType = level;
    fillClassArr(BlockType::BERSERKER, typeRes);
    setType(BlockType::BERSERKER);
    BerserkerCharacter::setSubType(level);
}
// Health is part of the row, so calling this on a wounded unit brings it back to 20.
void BerserkerCharacter::setSubType(int level) {
    setStats(level, BERSERKER);
}

MageCharacter::MageCharacter(int level) {
    typeRes = "Mage";
    _subType = level;
    fillClassArr(BlockType::MAGE, typeRes);
    setType(BlockType::MAGE);
    MageCharacter::setSubType(level);
}
// Differs from the archer's shot only in the event type; the power sent is the mage's own.
void MageCharacter::attack(int side) {
    shoot(GameEvent::SHOOT_FIREBALL, side, *this);
}
void MageCharacter::setSubType(int level) {
    setStats(level, MAGE);
}

RogueCharacter::RogueCharacter(int level) {
    typeRes = "Rogue";
    _subType = level;
    fillClassArr(BlockType::ROGUE, typeRes);
    setType(BlockType::ROGUE);
    RogueCharacter::setSubType(level);
}
// At equal level the rogue is the fastest kind and has the least power.
void RogueCharacter::setSubType(int level) {
    setStats(level, ROGUE);
}

WarriorCharacter::WarriorCharacter(int level) {
    typeRes = "Warrior";
    _subType = level;
    fillClassArr(BlockType::WARRIOR, typeRes);
    setType(BlockType::WARRIOR);
    WarriorCharacter::setSubType(level);
}
void WarriorCharacter::setSubType(int level) {
    setStats(level, WARRIOR);
}

// The level is passed on unchecked and must be 1 to 3; the stats and pictures are not filled in
// for another one. Callers have to expect null for an unknown kind.
std::shared_ptr<BaseCharacter> makeCharacter(int kind, int level) {
    switch (kind) {
    case BlockType::ARCHER:
        return std::make_shared<ArcherCharacter>(level);
    case BlockType::BERSERKER:
        return std::make_shared<BerserkerCharacter>(level);
    case BlockType::MAGE:
        return std::make_shared<MageCharacter>(level);
    case BlockType::ROGUE:
        return std::make_shared<RogueCharacter>(level);
    case BlockType::WARRIOR:
        return std::make_shared<WarriorCharacter>(level);
    default:
        return nullptr;
    }
}
