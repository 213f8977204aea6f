#include "art/menus.h"

namespace art {

void registerMenuArt() {}

} // namespace art
