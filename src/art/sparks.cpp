#include "art/effects.h"

namespace art {

void registerSparkArt() {}

} // namespace art
