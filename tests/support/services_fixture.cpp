/*
 * Runs the services object without the rest of the game. SetUp prepares stores, assets and doubles
 * but creates no services object; a test adjusts the doubles first and then calls build(). From
 * there the start callback notes how often, when and under what display it ran, and the other
 * helpers click, move time and read the recorded lines.
 */
#include "support/services_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "art/art.h"
#include "game/util/TestHooks.h"
#include "platform/clock.h"
#include "platform/store.h"
#include "platform/trace.h"

void ServicesFixture::SetUp() {
    resetGameForTests();
    pf::Store::resetForTests();
    std::string pattern = (std::filesystem::temp_directory_path() / "vorrelin-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    ASSERT_TRUE(pf::Store::setFolder(folder));
    art::init();
    tarnhookAPI::makeServices = [this](pf::Stage&) { return services.bundle(); };
    // Started last, so lines traced during the preparation stay out of the capture.
    pf::Trace::startCapture();
}

void ServicesFixture::TearDown() {
    pf::Trace::stopCapture();
    // Released before the stage, because it was given a plain pointer to it.
    api.reset();
    stage.reset();
    resetGameForTests();
    pf::Store::resetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void ServicesFixture::build() {
    stage = std::make_shared<pf::Stage>(stageWidth, stageHeight);
    // Taken before construction, so a start made inside the constructor would measure 0. For the
    // same reason the callback goes through tarnhookAPI::instance: api is not assigned until the
    // constructor returns.
    builtAt = pf::Clock::instance().now();
    api = std::make_unique<tarnhookAPI>(
        [this] {
            ++starts;
            startedAt = pf::Clock::instance().now() - builtAt;
            splashUpAtStart = tarnhookAPI::instance && tarnhookAPI::instance->spScreen &&
                              tarnhookAPI::instance->spScreen->parent() == stage.get();
        },
        stage.get());
}

void ServicesFixture::advance(double ms) {
    pf::Clock::instance().advance(ms);
}

void ServicesFixture::clickOn(pf::DisplayObject& target) {
    // Measured once, so the release lands where the press did even if the press moves the target.
    pf::Rect r = target.getBounds(nullptr);
    stage->pointerDown(r.x + r.width / 2, r.y + r.height / 2);
    stage->pointerUp(r.x + r.width / 2, r.y + r.height / 2);
}

std::vector<std::pair<double, std::string>> ServicesFixture::gateLines() const {
    std::vector<std::pair<double, std::string>> out;
    for (auto& [at, line] : services.interstitial->nativeLines)
        if (line.rfind("Next Start N ", 0) == 0) out.emplace_back(at - builtAt, line);
    return out;
}

bool ServicesFixture::logged(const std::string& line) const {
    return pf::Trace::contains(line);
}
