#include "art/effects.h"

namespace art {

void registerParticleArt() {}

} // namespace art
