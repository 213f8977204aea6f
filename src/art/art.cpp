/*
 * Hands the shared pf::Library functions that make pictures and symbols, keyed by the class name
 * the game asks for. Fonts and sounds are set up first, then entries are added directly or through
 * the register functions of the other art headers.
 */
#include "art/art.h"

#include <string>

#include "art/battle.h"
#include "art/blocks.h"
#include "art/effects.h"
#include "art/button.h"
#include "art/fonts.h"
#include "art/frames.h"
#include "art/menus.h"
#include "art/services.h"
#include "art/sounds.h"
#include "art/title.h"
#include "art/units.h"
#include "platform/library.h"

namespace art {

void init() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a repeated call returns at once, even one made while the
    // first is still running.
    done = true;
    initFonts();
    registerSounds();

    auto& lib = pf::Library::instance();
    lib.registerPicture("TitleBackground", paintTitleBackground);
    lib.registerPicture("GameLogo", paintGameLogo);
    lib.registerPicture("MenuBackground", paintMenuBackground);
    registerBlockArt();
    lib.registerPicture("DialogBox", paintDialogBox);
    lib.registerPicture("AchievementUnlocked", paintAchievementBanner);
    // Ids count from 0 but names from 1: id 0 becomes "AchievementIcon1". The lambda copies id
    // because the loop variable is gone when it runs later.
    for (int id = 0; id < ACHIEVEMENT_ICONS; ++id)
        lib.registerPicture("AchievementIcon" + std::to_string(id + 1),
                            [id](double sx, double sy) { return paintAchievementIcon(id, sx, sy); });
    // The factory makes a new Button on each call, so instances share no state.
    lib.registerSymbol("PlayButton",
                       [] { return std::make_shared<Button>("PLAY", ButtonStyle::play(200, 70)); });
    lib.registerSymbol("BackButton",
                       [] { return std::make_shared<Button>("BACK", ButtonStyle::wood(140, 50)); });
    registerServiceArt();
    registerArenaArt();
    registerHudArt();
    // These layouts show pictures registered by the two calls above.
    registerBattleLayouts();
    registerUnitArt();
    registerTitleArt();
    registerMapArt();
    registerShopArt();
    registerMenuArt();
    registerGlyphArt();
    registerParticleArt();
    registerSparkArt();
}

} // namespace art
