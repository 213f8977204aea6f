// The game's program: the SDL shell with the game's entry object on its display root.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "art/art.h"
#include "game/Main.h"
#include "game/tarnhookAPI.h"
#include "game/view/Credit.h"
#include "platform/files.h"
#include "platform/notice_board.h"
#include "platform/random.h"
#include "platform/services/local.h"
#include "platform/sdl/shell.h"
#include "platform/sdl/url_opener.h"
#include "platform/store.h"
#include "platform/particles.h"
#include "platform/trace.h"

namespace {

// Lines about the saves go to stderr and onto the display; the board joins the display with the game,
// and shows then what was said before.
std::vector<std::string> earlyLines;
std::weak_ptr<pf::NoticeBoard> board;

void tell(const std::string& line) {
    std::fprintf(stderr, "vorrelin: %s\n", line.c_str());
    if (auto b = board.lock())
        b->post(line);
    else
        earlyLines.push_back(line);
}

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
    pf::Store::setNoticeHandler(tell);
    if (options.dataDir.empty()) {
        std::string why;
        pf::defaultDataFolder(&why);
        tell("no folder for the saves (" + why + "); progress will not be kept (--data-dir DIR gives one)");
    }
    pf::Store::setFolder(options.dataDir);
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
    hooks.makeEntry = [] {
        auto main = std::make_shared<Main>();
        main->addEventListener(pf::EventType::ADDED_TO_STAGE, pf::ListenerKey{main.get(), 0xB0A2D},
                               [weak = std::weak_ptr<Main>(main)](pf::Event&) {
                                   auto game = weak.lock();
                                   if (!game || !game->stage() || !board.expired()) return;
                                   auto notices = std::make_shared<pf::NoticeBoard>();
                                   board = notices;
                                   for (const auto& line : earlyLines)
                                       notices->post(line);
                                   earlyLines.clear();
                                   game->stage()->addChild(notices);
                               });
        return main;
    };
    return pf::sdl::run(argc, argv, hooks);
}
