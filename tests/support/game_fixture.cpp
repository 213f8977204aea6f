/*
 * Builds a whole game around a test and takes it down again. SetUp clears leftover state, opens a
 * temporary store folder, installs the service factory and only then creates Main on the stage.
 * The helpers after it act as the player, the clock and an observer of routed calls.
 */
#include "support/game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "art/art.h"
#include "game/PostionController.h"
#include "game/controller/MainController.h"
#include "game/tarnhookAPI.h"
#include "game/util/TestHooks.h"
#include "platform/clock.h"
#include "platform/services/local.h"
#include "platform/sdl/snapshot.h"
#include "platform/store.h"

void GameFixture::SetUp() {
    resetGameForTests();
    pf::Store::resetForTests();
    std::string pattern = (std::filesystem::temp_directory_path() / "vorrelin-game-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name. A
    // failed ASSERT here leaves SetUp, and GoogleTest skips the test body but still runs TearDown.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    storeFolder = pattern;
    ASSERT_TRUE(pf::Store::setFolder(storeFolder));
    art::init();

    if (localServices)
        tarnhookAPI::makeServices = [this](pf::Stage& root) {
            // The recording double for addresses is kept even with the local services, so opened
            // addresses still land in services.urls.
            return pf::localServices(root, services.urls, storeFolder);
        };
    else
        tarnhookAPI::makeServices = [this](pf::Stage&) { return services.bundle(); };
    stage = std::make_shared<pf::Stage>(stageWidth, stageHeight);
    main = std::make_shared<Main>();
    stage->addChild(main);
    if (!holdStart && !localServices && tarnhookAPI::instance) tarnhookAPI::instance->releaseStart();
}

void GameFixture::TearDown() {
    resetGameForTests();
    main.reset();
    stage.reset();
    pf::Store::resetForTests();
    // Passing an error code makes a failed removal a returned value instead of an exception.
    std::error_code ignored;
    std::filesystem::remove_all(storeFolder, ignored);
}

void GameFixture::click(double x, double y) {
    // The scale is read at each click: with a scale of 2, (100, 50) is pressed at (200, 100).
    const double dx = x * PostionController::scaleX, dy = y * PostionController::scaleY;
    stage->pointerDown(dx, dy);
    stage->pointerUp(dx, dy);
}

void GameFixture::advance(double ms) {
    pf::Clock::instance().advance(ms);
}

void GameFixture::watchRoutes() {
    // The observer holds a pointer to this fixture and appends to routes; watching again does not
    // empty the list.
    MainController::setRouteObserver(
        [this](const std::string& operation, const std::vector<std::string>& args) {
            routes.push_back(Route{operation, args});
        });
}

// Returns copies in recorded order, matching operation names exactly and ignoring arguments.
std::vector<GameFixture::Route> GameFixture::routesWithout(std::initializer_list<std::string> operations) const {
    std::vector<Route> kept;
    for (const auto& r : routes)
        if (std::find(operations.begin(), operations.end(), r.operation) == operations.end()) kept.push_back(r);
    return kept;
}

int GameFixture::routeCount(const std::string& operation) const {
    int n = 0;
    for (const auto& r : routes)
        n += r.operation == operation;
    return n;
}

void GameFixture::snapshot(const std::string& name) {
    const char* dir = std::getenv("VORRELIN_SNAPSHOTS");
    if (!dir || !*dir) return;
    pf::sdl::initForTests();
    // A failed write marks the test as failed but lets it go on.
    EXPECT_TRUE(pf::sdl::savePng(*stage, std::string(dir) + "/" + name + ".png"));
}
