#include "art/battle.h"

namespace art {

// The lane's pictures are painted here; until then the library shows its stand-in squares.
void registerArenaArt() {}

} // namespace art
