#include "art/art.h"

#include "art/button.h"
#include "art/fonts.h"
#include "art/sounds.h"
#include "art/title.h"
#include "platform/library.h"

namespace art {

void init() {
    static bool done = false;
    if (done) return;
    done = true;
    initFonts();
    registerSounds();

    auto& lib = pf::Library::instance();
    lib.registerPicture("TitleBackground", paintTitleBackground);
    lib.registerPicture("GameLogo", paintGameLogo);
    lib.registerPicture("MenuBackground", paintMenuBackground);
    lib.registerSymbol("PlayButton",
                       [] { return std::make_shared<Button>("PLAY", ButtonStyle::play(200, 70)); });
    lib.registerSymbol("BackButton",
                       [] { return std::make_shared<Button>("BACK", ButtonStyle::wood(140, 50)); });
}

} // namespace art
