#pragma once
// The lane's soldiers and their projectiles: "Archer1_1" .. "Warrior3_3" (kind, level, walking picture),
// "ARROW", "FIREBALL1" and "FIREBALL2". Every picture faces right; bodies are fully opaque and the
// background fully transparent, because hits are tested on solid pixels.
namespace art {

void registerUnitArt();

} // namespace art
