// The start-up interstitial's reports and the rewarded-video controls.
#include <algorithm>

#include "support/services_fixture.h"

namespace {

// Feeds made-up service reports to the services object and checks what it does with them. For the
// interstitial, a cached report at the default location shows the advertisement once, counts it in
// analytics and acts as a start signal. For the rewarded video, controls are registered with a
// reward callback, appear when a video is playable, and pay when the viewed report that follows a
// click says enough was watched. build() creates the object, so settings that matter during
// construction must come before it.
class InterstitialTest : public ServicesFixture {
  protected:
    // Counts exact entries of the fake service's call log, so a show at another location would not
    // be included.
    int shows() const {
        auto& calls = services.interstitial->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "show(Default)"));
    }
    int adEvents() const {
        auto& hits = services.analytics->tracker->hits;
        return static_cast<int>(std::count(hits.begin(), hits.end(), "event ADS cross_promotion_houseads"));
    }
};

TEST_F(InterstitialTest, OnlyTheFirstStartUpCacheShowsTheAd) {
    build();
    // A location other than the start-up one: a line is written, but no ad is shown and the gate
    // stays at the two signals that construction gave.
    services.interstitial->deliverCached("Level Complete");
    EXPECT_TRUE(logged("Interstitial cached at Level Complete"));
    EXPECT_EQ(shows(), 0);
    EXPECT_EQ(api->countStart, 2);

    // The third signal. It shows the ad, sends the event and starts the game in the same call,
    // without any time passing.
    services.interstitial->deliverCached();
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(adEvents(), 1);
    EXPECT_TRUE(api->oneTime);
    EXPECT_EQ(starts, 1);

    // A repeated report is ignored entirely: no second ad, and the gate count stays at 3.
    services.interstitial->deliverCached();
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(adEvents(), 1);
    EXPECT_EQ(api->countStart, 3);
}

TEST_F(InterstitialTest, ACacheAfterTheStartShowsTheAdOverTheGame) {
    build();
    // Well past the 2-second limit, so the game has started without an ad.
    advance(5000);
    EXPECT_EQ(starts, 1);
    services.interstitial->deliverCached();
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(starts, 1);
    // The late report still counts as signal 4, but a count beyond 3 does not start the game
    // again.
    EXPECT_EQ(gateLines().back(), (std::pair<double, std::string>{5000, "Next Start N 4"}));
}

TEST_F(InterstitialTest, OtherReportsAndTheBattleEndOnlyWriteLines) {
    build();
    auto& h = services.interstitial->handlers;
    h.clicked("Default");
    h.closed("Default");
    h.dismissed("Default");
    h.displayed("Default");
    services.interstitial->deliverFailed("Default", "no fill");
    for (const char* line : {"Interstitial clicked at Default", "Interstitial closed at Default",
                             "Interstitial dismissed at Default", "Interstitial shown at Default",
                             "Interstitial failed to load at Default: no fill"})
        EXPECT_TRUE(logged(line)) << line;
    // The number of calls is kept to show that showInterstitial() writes its line without asking
    // the service for anything.
    size_t calls = services.interstitial->calls.size();
    api->showInterstitial();
    EXPECT_TRUE(logged("Show Interstitial"));
    EXPECT_EQ(services.interstitial->calls.size(), calls);
}

// A screen with a video control whose reward pays into the bank even when the screen is gone, and
// shows the new money only while the screen is there.
struct Bank {
    // Kept apart from the screen and shared, so that it outlives the screen that earned the money.
    int money = 0;
};

class VideoScreen : public pf::Sprite {
  public:
    // Built in two steps because shared_from_this() works only once a shared_ptr owns the object,
    // which is not yet so inside the constructor. Create these screens through make(), or the
    // control is left unregistered.
    static std::shared_ptr<VideoScreen> make(const std::string& screenName, std::shared_ptr<Bank> bank) {
        auto screen = std::make_shared<VideoScreen>(screenName, std::move(bank));
        screen->wire();
        return screen;
    }
    VideoScreen(const std::string& screenName, std::shared_ptr<Bank> bank) : m_bank(std::move(bank)) {
        name = screenName;
        earnBtn = std::make_shared<pf::Shape>(pf::Rect{0, 0, 100, 40}, 0x5cbf2a);
        addChild(earnBtn);
        moneyText = std::make_shared<pf::TextField>();
        addChild(moneyText);
    }
    void wire() {
        // The callback holds the screen weakly and the bank strongly. A strong reference to the
        // screen would keep it alive for as long as the callback is stored.
        std::weak_ptr<VideoScreen> self = std::static_pointer_cast<VideoScreen>(shared_from_this());
        std::shared_ptr<Bank> bank = m_bank;
        tarnhookAPI::instance->setVideoButton(earnBtn.get(), [self, bank] {
            // The bank is paid first and unconditionally; only the text depends on the screen
            // still being there.
            bank->money += 50;
            if (auto screen = self.lock()) screen->moneyText->setText(std::to_string(bank->money));
        });
    }
    std::shared_ptr<pf::Shape> earnBtn;
    std::shared_ptr<pf::TextField> moneyText;

  private:
    std::shared_ptr<Bank> m_bank;
};

class VideoTest : public ServicesFixture {
  protected:
    // The screen has to be on the stage for a click to reach its control.
    std::shared_ptr<VideoScreen> show(const std::string& screenName) {
        auto screen = VideoScreen::make(screenName, bank);
        stage->addChild(screen);
        return screen;
    }
    void playable() { services.video->deliverPlayable(); }
    // One bank for every screen of a test, so the money alone does not tell whose reward ran; the
    // screens' texts do.
    std::shared_ptr<Bank> bank = std::make_shared<Bank>();
};

TEST_F(VideoTest, ControlsAreShownOnlyWhileAVideoIsAvailable) {
    build();
    auto map = show("map");
    auto shop = show("shop");
    EXPECT_TRUE(logged("Setting Video Button"));
    EXPECT_FALSE(map->earnBtn->visible);
    EXPECT_FALSE(shop->earnBtn->visible);

    playable();
    EXPECT_TRUE(map->earnBtn->visible);
    EXPECT_TRUE(shop->earnBtn->visible);
    auto upgrade = show("upgrade"); // registered while one is available
    EXPECT_TRUE(upgrade->earnBtn->visible);

    clickOn(*upgrade->earnBtn);
    // With no further video available, the end of this one hides the controls of all three
    // screens, not only the clicked one.
    services.video->available = false;
    services.video->deliverViewed(30, 30);
    for (auto* s : {map.get(), shop.get(), upgrade.get()})
        EXPECT_FALSE(s->earnBtn->visible) << s->name;

    playable();
    for (auto* s : {map.get(), shop.get(), upgrade.get()})
        EXPECT_TRUE(s->earnBtn->visible) << s->name;
}

TEST_F(VideoTest, AClickPlaysAndPaysTheClickedControlsReward) {
    build();
    auto map = show("map");
    auto shop = show("shop");
    playable();
    clickOn(*shop->earnBtn);
    EXPECT_EQ(std::count(services.video->calls.begin(), services.video->calls.end(), "play"), 1);
    EXPECT_EQ(services.analytics->tracker->hits.back(), "event ADS video_rewardvideo");
    // 25 of 30 seconds is about 83 %, enough to be paid.
    services.video->deliverViewed(25, 30);
    EXPECT_EQ(bank->money, 50);
    EXPECT_EQ(shop->moneyText->text(), "50");
    // The map's text was not touched, so only the callback of the clicked control ran.
    EXPECT_EQ(map->moneyText->text(), "");
}

TEST_F(VideoTest, PaysOnlyForMoreThanEightyPercent) {
    struct Case {
        double watched, length;
        int paid;
    };
    build();
    auto map = show("map");
    playable();
    clickOn(*map->earnBtn);
    // The limit is strict: 24 / 30 is exactly 0.8 and pays nothing, while 25 / 30 is about 0.83
    // and pays 50. The single click above survives the unpaid first report, as the second one pays
    // for it. A length of zero or less must pay nothing, although 5 / 0 in floating point is
    // infinity and so above any limit.
    for (Case c : {Case{24, 30, 0}, Case{25, 30, 50}, Case{0, 30, 0}, Case{5, 0, 0}, Case{0, 0, 0},
                   Case{30, -30, 0}}) {
        SCOPED_TRACE(std::to_string(c.watched) + " of " + std::to_string(c.length));
        // The bank adds up over the cases, so each one is judged by its difference.
        int before = bank->money;
        services.video->deliverViewed(c.watched, c.length);
        EXPECT_EQ(bank->money - before, c.paid);
    }
}

TEST_F(VideoTest, NoClickNoRewardAndAnUnavailableClickPlaysNothing) {
    build();
    auto map = show("map");
    // A full viewing without a click before it has no control to pay.
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(bank->money, 0);
    clickOn(*map->earnBtn); // hidden: the click finds nothing
    // Forced visible to get past the first obstacle, so that the second click reaches the handler.
    map->earnBtn->visible = true;
    clickOn(*map->earnBtn); // shown, but the service has no video
    EXPECT_EQ(std::count(services.video->calls.begin(), services.video->calls.end(), "play"), 0);
    // The click that could not play leaves no reward waiting either.
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(bank->money, 0);
}

TEST_F(VideoTest, AScreenThatIsGoneIsStillPaid) {
    build();
    auto map = show("map");
    playable();
    clickOn(*map->earnBtn);
    // The stage and the local pointer both own the screen, so both must let go before it is
    // destroyed.
    stage->removeChild(map.get());
    map.reset(); // the player left the map while the video played
    auto shop = show("shop");
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(bank->money, 50);
    EXPECT_EQ(shop->moneyText->text(), "");
    playable(); // the gone control is skipped
    EXPECT_TRUE(shop->earnBtn->visible);
}

TEST_F(VideoTest, WithoutAVideoServiceControlsStayHidden) {
    // Set before build(), since the services object looks for the video service while it is
    // constructed.
    services.videoMissing = true;
    build();
    auto map = show("map");
    EXPECT_FALSE(map->earnBtn->visible);
    map->earnBtn->visible = true;
    clickOn(*map->earnBtn);
    EXPECT_TRUE(services.video->calls.empty());
}

TEST_F(VideoTest, AServiceThatFailsToAnswerLeavesTheControlHidden) {
    build();
    // Set after build(), so that it is the question asked while registering the control that
    // fails.
    services.video->failQuestions = true;
    auto map = show("map");
    EXPECT_FALSE(map->earnBtn->visible);
}

TEST_F(VideoTest, ServiceLogLinesAreWritten) {
    build();
    services.video->handlers.log("ready");
    EXPECT_TRUE(logged("Video service: ready"));
}

} // namespace
