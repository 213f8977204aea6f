#pragma once
// The lane's soldiers and their projectiles: "Archer1_1" .. "Warrior3_3" (kind, level, walking
// picture), "ARROW", "FIREBALL1" and "FIREBALL2". Every picture faces right; bodies are fully opaque and
// the background fully transparent, because hits are tested on solid pixels.
//
// A soldier's picture is UNIT_H tall, from the units' walking line (y 13 of the arena) down to the road
// (GROUND_Y), with the feet at its bottom edge; a higher level is drawn larger in the same box. Its width
// depends on the kind and level only, never on the walking picture.
//
// Projectiles start at their shooter's top-left corner, so their pictures carry transparent room above
// and behind the visible arrow or fireball: it then leaves from the bow or the staff's hand and flies at
// chest height, where it meets the enemies' solid pixels.
#include <string>

#include "art/battle.h"

namespace art {

inline constexpr double UNIT_Y = 13;
inline constexpr double UNIT_H = GROUND_Y - UNIT_Y;
inline constexpr int UNIT_KINDS = 5, UNIT_LEVELS = 3, UNIT_PICTURES = 3;
inline constexpr double ARROW_W = 34, ARROW_H = 36;
inline constexpr double FIREBALL_W = 34, FIREBALL_H = 40;

// "Archer", "Berserker", "Mage", "Rogue", "Warrior" for kinds 1 to 5.
const char* unitKindName(int kind);
// The library name of a soldier's picture, as "Mage2_3".
std::string unitPictureName(int kind, int level, int picture);

void registerUnitArt();

} // namespace art
