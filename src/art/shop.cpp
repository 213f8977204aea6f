#include "art/menus.h"

namespace art {

void registerShopArt() {}

} // namespace art
