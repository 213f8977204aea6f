// The desktop's stand-ins for the device services: they report later, on the clock, show their panels
// over the whole display root and keep analytics in a JSON-lines file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "art/art.h"
#include "platform/clock.h"
#include "platform/services/local.h"
#include "platform/tween.h"

namespace {

// Shared ground for the tests of the local services: a 1280 by 720 stage to hang panels on, a list
// that collects the handlers' reports as text, and a clock moved by hand, so no test waits in real
// time.
class LocalServicesTest : public ::testing::Test {
  protected:
    // The clock is one instance for the whole process, so it is reset before and after each test;
    // time left over from one test would shift the exact millisecond checks of the next.
    void SetUp() override {
        pf::Clock::instance().reset();
        art::init();
        stage = std::make_shared<pf::Stage>(1280, 720);
    }
    void TearDown() override { pf::Clock::instance().reset(); }
    void advance(double ms) { pf::Clock::instance().advance(ms); }
    // Presses a named control as a player would, with pointer down and up at the centre of its
    // bounds. The controls sit in the panel's second child, so the lookup starts there. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    void clickChild(pf::DisplayObject* panel, const std::string& name) {
        auto* sprite = dynamic_cast<pf::Sprite*>(panel);
        ASSERT_NE(sprite, nullptr);
        auto* inner = dynamic_cast<pf::Sprite*>(sprite->getChildAt(1));
        ASSERT_NE(inner, nullptr);
        pf::DisplayObject* control = inner->getChildByName(name);
        ASSERT_NE(control, nullptr);
        // These bounds are used directly as stage coordinates, so the press lands right even if
        // the inner sprite is moved or scaled.
        pf::Rect r = control->getBounds(nullptr);
        stage->pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        stage->pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::shared_ptr<pf::Stage> stage;
    std::vector<std::string> reports;
};

TEST_F(LocalServicesTest, InterstitialCachesAMomentLaterShowsAndCloses) {
    auto ads = std::make_shared<pf::LocalInterstitial>(*stage);
    pf::InterstitialHandlers h;
    h.cached = [&](const std::string& l) { reports.push_back("cached " + l); };
    h.displayed = [&](const std::string& l) { reports.push_back("displayed " + l); };
    h.dismissed = [&](const std::string& l) { reports.push_back("dismissed " + l); };
    h.closed = [&](const std::string& l) { reports.push_back("closed " + l); };
    ads->setHandlers(h);

    // A show with nothing cached is dropped, not queued: no panel opens now, and the exact list
    // checked after caching holds no "displayed" entry.
    ads->showInterstitial("Startup"); // nothing cached yet
    EXPECT_EQ(ads->panel(), nullptr);
    ads->cacheInterstitial("Startup");
    EXPECT_TRUE(reports.empty());
    // Stops one millisecond short of the delay and then takes the last one, which pins the report
    // to exactly CACHE_MS.
    advance(pf::LocalInterstitial::CACHE_MS - 1);
    EXPECT_TRUE(reports.empty());
    advance(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"cached Startup"}));

    ads->showInterstitial("Startup");
    ASSERT_NE(ads->panel(), nullptr);
    // The last child is drawn over the others, so the panel must be added at the end of the
    // display list.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), ads->panel());
    pf::Rect r = ads->panel()->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(r.width, 1280);
    EXPECT_DOUBLE_EQ(r.height, 720);
    // The one entry is still "cached Startup". The panel is up already, but its "displayed" report
    // waits for the next clock step, and advance(0) is enough to deliver it.
    EXPECT_EQ(reports.size(), 1u); // not from inside the call
    advance(0);
    EXPECT_EQ(reports.back(), "displayed Startup");

    // The veil takes the pointer: nothing beneath the advertisement can be pressed.
    EXPECT_TRUE(ads->panel()->getBounds(nullptr).contains(10, 700));
    EXPECT_NE(stage->hitTest(10, 700), nullptr);

    // Closing takes the panel off the stage at once, while "dismissed" and "closed" wait for the
    // clock and then arrive in that order.
    clickChild(ads->panel(), "closeButton");
    EXPECT_EQ(ads->panel(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(reports.size(), 2u);
    advance(0);
    EXPECT_EQ(reports, (std::vector<std::string>{"cached Startup", "displayed Startup", "dismissed Startup",
                                                 "closed Startup"}));
    ads->showInterstitial("Startup"); // shown once per cache
    EXPECT_EQ(ads->panel(), nullptr);
}

// A run that opens a screen for a look keeps the start-up advertisement off it; it still reports the
// cache that opens the game's start, and other locations still show.
TEST_F(LocalServicesTest, WithoutTheStartUpAdvertisementOnlyOtherLocationsShow) {
    // With false as the second argument, showing "Startup" opens no panel and reports nothing, yet
    // caching it still reports.
    auto ads = std::make_shared<pf::LocalInterstitial>(*stage, false);
    pf::InterstitialHandlers h;
    h.cached = [&](const std::string& l) { reports.push_back("cached " + l); };
    h.displayed = [&](const std::string& l) { reports.push_back("displayed " + l); };
    ads->setHandlers(h);
    ads->cacheInterstitial("Startup");
    advance(pf::LocalInterstitial::CACHE_MS);
    ads->showInterstitial("Startup");
    advance(0);
    EXPECT_EQ(ads->panel(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    // The same object must still show another location, so the block applies to the start-up one
    // and not to the whole service.
    ads->cacheInterstitial("Level Complete");
    advance(pf::LocalInterstitial::CACHE_MS);
    ads->showInterstitial("Level Complete");
    advance(0);
    EXPECT_NE(ads->panel(), nullptr);
    EXPECT_EQ(reports, (std::vector<std::string>{"cached Startup", "cached Level Complete",
                                                 "displayed Level Complete"}));
}

TEST_F(LocalServicesTest, VideoBecomesAvailableAndReportsWhatWasWatched) {
    auto video = std::make_shared<pf::LocalRewardedVideo>(*stage);
    std::vector<std::pair<double, double>> viewed;
    int playable = 0;
    pf::VideoHandlers h;
    h.viewed = [&](double w, double l) { viewed.emplace_back(w, l); };
    h.playable = [&] { ++playable; };
    h.log = [](const std::string&) {};
    video->setHandlers(h);
    // Availability is not immediate: begin() only starts the wait, and the playable handler is
    // called once when READY_MS has passed.
    video->begin();
    EXPECT_FALSE(video->isAvailable());
    advance(pf::LocalRewardedVideo::READY_MS);
    EXPECT_TRUE(video->isAvailable());
    EXPECT_EQ(playable, 1);

    // Playing uses up the ready video, so isAvailable() turns false while the panel is open.
    video->play();
    ASSERT_NE(video->panel(), nullptr);
    EXPECT_FALSE(video->isAvailable());
    auto* inner = dynamic_cast<pf::Sprite*>(dynamic_cast<pf::Sprite*>(video->panel())->getChildAt(1));
    ASSERT_NE(inner, nullptr);
    // Ten seconds into a video of fifteen: the countdown reads 15 - 10 = 5 and the bar is scaled
    // to 10 / 15, about 0.67.
    advance(10000);
    EXPECT_EQ(inner->child<pf::TextField>("timeLeft")->text(), "5");
    EXPECT_NEAR(inner->getChildByName("progressFill")->scaleX, 10.0 / 15, 1e-6);
    EXPECT_FALSE(inner->getChildByName("doneText")->visible);
    // Leaving early still reports, with the seconds watched and the full length, here 10 and 15.
    // As with the advertisement, the report comes on the next clock step and not from inside the
    // click.
    clickChild(video->panel(), "closeButton");
    EXPECT_EQ(video->panel(), nullptr);
    EXPECT_TRUE(viewed.empty());
    advance(0);
    EXPECT_EQ(viewed, (std::vector<std::pair<double, double>>{{10, 15}}));

    // Closing the first video starts the wait for another, so the playable count goes from 1 to 2
    // without a second begin().
    advance(pf::LocalRewardedVideo::READY_MS);
    EXPECT_EQ(playable, 2);
    video->play();
    // The second play() has its own panel, so the inner sprite is looked up again; the old pointer
    // belonged to the panel that was closed.
    inner = dynamic_cast<pf::Sprite*>(dynamic_cast<pf::Sprite*>(video->panel())->getChildAt(1));
    // Twenty seconds pass, but the time watched stops at the length, so the pair reported after
    // closing is 15 and 15, not 20 and 15. Reaching the end adds no report by itself.
    advance(20000); // the end of the video: it waits for the close control
    EXPECT_TRUE(inner->getChildByName("doneText")->visible);
    EXPECT_EQ(viewed.size(), 1u);
    clickChild(video->panel(), "closeButton");
    advance(0);
    EXPECT_EQ(viewed.back(), (std::pair<double, double>{15, 15}));
}

TEST_F(LocalServicesTest, AGoneServiceReportsNothing) {
    auto video = std::make_shared<pf::LocalRewardedVideo>(*stage);
    int playable = 0;
    pf::VideoHandlers h;
    h.playable = [&] { ++playable; };
    video->setHandlers(h);
    video->begin();
    // No clock time passes between begin() and this release, so readiness could only be reported
    // after the service is gone. The handler must then stay uncalled.
    video.reset();
    advance(5000);
    EXPECT_EQ(playable, 0);
}

TEST_F(LocalServicesTest, AnalyticsAppendsOneJsonLinePerCall) {
    // mkdtemp overwrites the six X characters in place, so it gets the string's own buffer and dir
    // then holds the real folder name.
    std::string dir = (std::filesystem::temp_directory_path() / "vorrelin-analytics-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    pf::DeviceServices s = pf::localServices(*stage, nullptr, dir);
    ASSERT_TRUE(s.analytics->isSupported());
    EXPECT_FALSE(s.page->available());
    auto tracker = s.analytics->createTracker("UA-12345678-1");
    tracker->trackScreen("game");
    tracker->trackEvent("ADS", "video_x");
    tracker->trackSocial("Twitter", "share_link", "https://example.org/a b");
    tracker->dispatch();

    // The log is read while the tracker is still alive, so every record must already have reached
    // the file and not wait for a destructor.
    std::ifstream in(dir + "/" + pf::ANALYTICS_LOG);
    std::vector<nlohmann::json> lines;
    // Each line is parsed alone, and parse throws on malformed text, so a record split over two
    // lines would fail the test.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // Four tracker calls follow a "start" record, which makes five lines in call order.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["type"], "start");
    EXPECT_EQ(lines[1]["name"], "game");
    EXPECT_EQ(lines[2]["action"], "video_x");
    EXPECT_EQ(lines[3]["target"], "https://example.org/a b");
    EXPECT_EQ(lines[4]["type"], "dispatch");
    for (auto& l : lines)
        EXPECT_EQ(l.dump().find("12345678"), std::string::npos); // the account stays out of the log
    std::filesystem::remove_all(dir);
}

} // namespace
