#include "art/menus.h"

namespace art {

void registerMapArt() {}

} // namespace art
