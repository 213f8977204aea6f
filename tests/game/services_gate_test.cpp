// The services object's construction: the splash, the order of set-up, and the start-up gate that
// starts the game at its third signal and at most 2 seconds after construction.
#include <algorithm>

#include "platform/trace.h"
#include "platform/tween.h"
#include "support/services_fixture.h"

namespace {

using Lines = std::vector<std::pair<double, std::string>>;

// One row of the gate test: the reports to deliver and what must follow from them. Times are
// milliseconds after construction, and the reports must be in ascending order because the test
// advances by the difference between neighbours.
struct GateCase {
    const char* name;
    // Reports of the interstitial service, at times after construction.
    std::vector<std::pair<double, std::string>> reports; // "cached", "failed", "failedElsewhere"
    double startsAt;
    // The gate's complete log for the run, including signals that arrive after the start.
    Lines gate;
    bool adShown;
};

// googletest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class GateTest : public ServicesFixture, public ::testing::WithParamInterface<GateCase> {};

// Plays the reports at their times and checks the number of starts after each, then stops just
// short of the 2-second limit, then runs far past it. A start that is early, late or repeated is
// therefore caught, and the final checks compare the whole gate log.
TEST_P(GateTest, StartsAtTheThirdSignal) {
    const GateCase& c = GetParam();
    build();
    double now = 0;
    for (auto& [at, report] : c.reports) {
        advance(at - now);
        now = at;
        if (report == "cached") services.interstitial->deliverCached();
        if (report == "failed") services.interstitial->deliverFailed();
        if (report == "failedElsewhere") services.interstitial->deliverFailed("Level Complete");
        // Checked with no time in between, so a report that is the third signal must start the
        // game within its own delivery.
        EXPECT_EQ(starts, c.startsAt <= now ? 1 : 0) << "at " << now;
    }
    // Half a millisecond before the limit only an early start may have happened. The step is
    // skipped when the last report came later, as in the case at 2500, because the clock cannot go
    // back.
    if (now < 1999.5) {
        advance(1999.5 - now);
        EXPECT_EQ(starts, c.startsAt < 2000 ? 1 : 0);
    }
    advance(3000);
    EXPECT_EQ(starts, 1);
    EXPECT_DOUBLE_EQ(startedAt, c.startsAt);
    // The splash must still be up when the start callback runs and be removed only afterwards, so
    // that the display is not left bare in between.
    EXPECT_TRUE(splashUpAtStart);
    EXPECT_EQ(gateLines(), c.gate);
    EXPECT_EQ(api->spScreen, nullptr);
    EXPECT_EQ(stage->numChildren(), 0); // the splash is gone
    // The screen view goes out with the start, once.
    EXPECT_EQ(std::count(services.analytics->tracker->hits.begin(), services.analytics->tracker->hits.end(),
                         "screen game"),
              1);
    EXPECT_EQ(
        std::count(services.interstitial->calls.begin(), services.interstitial->calls.end(), "show(Default)"),
        c.adShown ? 1 : 0);
}

// Construction itself gives signals 1 and 2, so the next one starts the game. With a cached report
// at 300, that report is number 3 and starts it; the limit at 2000 still counts as number 4 but
// starts nothing. With failures at 100 and 200, the first is number 3, the second number 4 and the
// limit number 5. A failure at another location is not counted, which leaves the limit as number
// 3.
INSTANTIATE_TEST_SUITE_P(
    Reports, GateTest,
    ::testing::Values(
        GateCase{"NoReport",
                 {},
                 2000,
                 {{0, "Next Start N 1"}, {0, "Next Start N 2"}, {2000, "Next Start N 3"}},
                 false},
        GateCase{
            "CachedAt300",
            {{300, "cached"}},
            300,
            {{0, "Next Start N 1"}, {0, "Next Start N 2"}, {300, "Next Start N 3"}, {2000, "Next Start N 4"}},
            true},
        GateCase{"FailureAfterTheStart",
                 {{2500, "failed"}},
                 2000,
                 {{0, "Next Start N 1"},
                  {0, "Next Start N 2"},
                  {2000, "Next Start N 3"},
                  {2500, "Next Start N 4"}},
                 false},
        GateCase{"TwoEarlyFailures",
                 {{100, "failed"}, {200, "failed"}},
                 100,
                 {{0, "Next Start N 1"},
                  {0, "Next Start N 2"},
                  {100, "Next Start N 3"},
                  {200, "Next Start N 4"},
                  {2000, "Next Start N 5"}},
                 false},
        GateCase{"FailureElsewhereIsNoSignal",
                 {{100, "failedElsewhere"}},
                 2000,
                 {{0, "Next Start N 1"}, {0, "Next Start N 2"}, {2000, "Next Start N 3"}},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

class ServicesBuildTest : public ServicesFixture {};

TEST_F(ServicesBuildTest, SetsUpTheServicesInOrder) {
    build();
    EXPECT_EQ(tarnhookAPI::instance, api.get());
    // Two signals are in already, yet nothing starts: the third must come from a report or from
    // the time limit.
    EXPECT_EQ(api->countStart, 2);
    // No Android or iOS device: empty account, then the handlers, then the start-up interstitial.
    EXPECT_EQ(services.interstitial->calls,
              (std::vector<std::string>{"start(,)", "setHandlers", "cache(Default)"}));
    EXPECT_TRUE(
        logged("The interstitial service is not supported on this platform (neither Android nor iOS)"));
    EXPECT_EQ(services.video->createdWith, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(services.video->config.soundOn);
    // Auto-rotation is an Android device's setting; it is passed whatever the device reports.
    EXPECT_TRUE(services.video->config.autoRotateOnAndroid);
    EXPECT_EQ(services.analytics->createdWith, "");
    EXPECT_EQ(starts, 0);
}

// The device log gets every line of the services object, the ones written before the interstitial
// service was held among them, in the order of the trace.
TEST_F(ServicesBuildTest, EveryLineReachesTheDeviceLogInOrder) {
    build();
    advance(2000);
    // Adds a line after the start, so the comparison covers more than the set-up.
    services.interstitial->deliverFailed("Level Complete");
    std::vector<std::string> device;
    for (const auto& [at, line] : services.interstitial->nativeLines) device.push_back(line);
    // An ASSERT, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(device.front(), "Setting up the interstitial service");
    // Equality with the trace checks content, order and number of lines at once.
    EXPECT_EQ(device, pf::Trace::captured());
    EXPECT_EQ(device.back(), "Interstitial failed to load at Level Complete: no fill");
}

TEST_F(ServicesBuildTest, SecondConstructionChangesNothing) {
    build();
    int secondStarts = 0;
    // Uses the same stage as the first object, so a second splash would show up in the child count
    // below.
    tarnhookAPI second([&] { ++secondStarts; }, stage.get());
    EXPECT_TRUE(logged("Already Created"));
    EXPECT_EQ(tarnhookAPI::instance, api.get());
    EXPECT_EQ(stage->numChildren(), 1); // the first splash only
    EXPECT_EQ(api->countStart, 2);
    // The second object takes no signals of its own, so its callback cannot run at the limit
    // either.
    EXPECT_EQ(second.countStart, 0);
    advance(2000);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(secondStarts, 0);
    EXPECT_EQ(api->countStart, 3);
}

TEST_F(ServicesBuildTest, WithoutVideoOrAnalyticsTheGameStillStarts) {
    // Both settings have to precede build(), which looks for these services.
    services.videoMissing = true;
    services.analytics->supported = false;
    build();
    EXPECT_TRUE(logged("The video service is not supported on this platform (neither Android nor iOS)"));
    EXPECT_TRUE(logged("Analytics works only on iOS or Android"));
    // No interstitial report is delivered here, so the time limit gives the third signal.
    advance(2000);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(services.analytics->tracker->hits.empty());
}

TEST_F(ServicesBuildTest, DyingBeforeTheGateLeavesNothingBehind) {
    build();
    // Destroyed while the time limit is still pending: the instance pointer and the splash must go
    // with it.
    api.reset();
    EXPECT_EQ(tarnhookAPI::instance, nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    // Goes past the 2-second limit; a timer that survived the object would call the start callback
    // here.
    advance(3000);
    EXPECT_EQ(starts, 0);
}

struct SplashCase {
    double width, height, x, y, scale;
};
void PrintTo(const SplashCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class SplashTest : public ServicesFixture, public ::testing::WithParamInterface<SplashCase> {};

// The position is half the display in each direction and the scale is the shorter side over 720.
// For 800 x 480 that gives (400, 240) and 480 / 720, about 0.67; for 2560 x 1080 it gives (1280,
// 540) and 1.5.
TEST_P(SplashTest, IsCentredAndScaledToTheShorterSide) {
    // The size is read during construction, so it is set before build().
    stageWidth = GetParam().width, stageHeight = GetParam().height;
    build();
    ASSERT_NE(api->spScreen, nullptr);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), api->spScreen.get());
    EXPECT_DOUBLE_EQ(api->spScreen->x, GetParam().x);
    EXPECT_DOUBLE_EQ(api->spScreen->y, GetParam().y);
    EXPECT_DOUBLE_EQ(api->spScreen->scaleX, GetParam().scale);
    EXPECT_DOUBLE_EQ(api->spScreen->scaleY, GetParam().scale);
    // The splash covers the whole display.
    pf::Rect r = api->spScreen->getBounds(nullptr);
    // Scaling by the shorter side leaves the longer one to the artwork's own width: at 2560 x 1080
    // it must be at least 2560 / 1.5, about 1707 units wide, to reach both edges.
    EXPECT_LE(r.x, 0);
    EXPECT_LE(r.y, 0);
    EXPECT_GE(r.right(), stageWidth);
    EXPECT_GE(r.bottom(), stageHeight);
}

INSTANTIATE_TEST_SUITE_P(Displays, SplashTest,
                         ::testing::Values(SplashCase{800, 480, 400, 240, 480.0 / 720},
                                           SplashCase{1280, 720, 640, 360, 1},
                                           SplashCase{2560, 1080, 1280, 540, 1.5}),
                         [](const auto& info) {
                             // Cast to int because std::to_string on a double adds decimals, and a
                             // test name may not contain a point.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

} // namespace
