#include "art/battle.h"

namespace art {

// The panels, portraits, controls and boxes are painted here; until then the library shows its
// stand-in squares.
void registerHudArt() {}

} // namespace art
