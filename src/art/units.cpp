#include "art/units.h"

#include <cstdint>
#include <string>

#include "platform/library.h"
#include "platform/picture.h"

namespace art {

namespace {
const char* const KINDS[] = {"Archer", "Berserker", "Mage", "Rogue", "Warrior"};
const std::uint32_t COLOURS[] = {0xff3c8c3c, 0xffb43c28, 0xff4050c8, 0xff505050, 0xffc8a030};
} // namespace

// First version: plain blocks of colour, so the lane works before the soldiers are drawn.
void registerUnitArt() {
    auto& lib = pf::Library::instance();
    for (int k = 0; k < 5; ++k)
        for (int level = 1; level <= 3; ++level)
            for (int pic = 1; pic <= 3; ++pic) {
                std::uint32_t colour = COLOURS[k];
                double h = 40 + 6 * level;
                lib.registerPicture(std::string(KINDS[k]) + std::to_string(level) + "_" + std::to_string(pic),
                                    [colour, h](double sx, double sy) {
                                        return pf::Picture::solid(40, h, colour, sx, sy);
                                    });
            }
    lib.registerPicture("ARROW", [](double sx, double sy) { return pf::Picture::solid(24, 4, 0xff6b4a2a, sx, sy); });
    lib.registerPicture("FIREBALL1",
                        [](double sx, double sy) { return pf::Picture::solid(20, 14, 0xffff7a1a, sx, sy); });
    lib.registerPicture("FIREBALL2",
                        [](double sx, double sy) { return pf::Picture::solid(20, 14, 0xffffc23a, sx, sy); });
}

} // namespace art
