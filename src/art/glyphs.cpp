#include "art/effects.h"

namespace art {

void registerGlyphArt() {}

} // namespace art
