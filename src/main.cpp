// The game's program: the SDL shell with the game's entry object on its display root.
#include <chrono>
#include <cstdio>
#include <memory>

#include "art/art.h"
#include "game/Main.h"
#include "game/tarnhookAPI.h"
#include "game/view/Credit.h"
#include "platform/random.h"
#include "platform/services/local.h"
#include "platform/sdl/shell.h"
#include "platform/sdl/url_opener.h"
#include "platform/store.h"
#include "platform/particles.h"
#include "platform/trace.h"

namespace {

void configure(const pf::sdl::Options& options) {
    pf::Trace::setEcho(options.trace);
    if (options.seed) {
        pf::Random::instance().seed(*options.seed);
        pf::effectsRandom().seed(*options.seed);
    } else if (!options.headless) {
        // A played game differs from run to run; a headless run stays repeatable.
        pf::Random::instance().seed(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        pf::effectsRandom().seed(static_cast<std::uint64_t>(pf::Random::instance().next() * 4294967296.0));
    }
    if (!pf::Store::setFolder(options.dataDir))
        std::fprintf(stderr, "vorrelin: cannot write the save folder %s; progress will not be kept\n",
                     options.dataDir.c_str());
    art::init();
    // A screen opened for a look is not covered by the start-up advertisement.
    const bool startupAdvertisement = options.screen == 0;
    tarnhookAPI::makeServices = [startupAdvertisement](pf::Stage& root) {
        return pf::localServices(root, std::make_shared<pf::sdl::SdlUrlOpener>(), pf::Store::folder(),
                                 startupAdvertisement);
    };
    Credit::browser = std::make_shared<pf::sdl::SdlUrlOpener>();
    Main::startScreen = options.screen;
}

} // namespace

int main(int argc, char** argv) {
    pf::sdl::AppHooks hooks;
    hooks.configure = configure;
    hooks.makeEntry = [] { return std::make_shared<Main>(); };
    return pf::sdl::run(argc, argv, hooks);
}
