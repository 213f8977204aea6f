#include "art/menus.h"

namespace art {

void registerTitleArt() {}

} // namespace art
