// What a player sees with the desktop's stand-ins: the splash, the house advertisement over it, the
// title once it is closed, and a video control that plays its video and pays its reward.
#include <fstream>

#include <nlohmann/json.hpp>

#include "art/button.h"
#include "game/controller/MainController.h"
#include "game/tarnhookAPI.h"
#include "game/view/Screen.h"
#include "platform/services/local.h"
#include "support/game_fixture.h"

namespace {

// A stand-in for a menu screen with a video control: its reward adds 50 to its money, shown on it.
class EarnScreen : public pf::Sprite {
  public:
    // Only lays out the control and the text. The reward is registered by the test, which can hold
    // the screen weakly from outside.
    EarnScreen() {
        earnBtn = std::make_shared<art::Button>("FREE \u00c6 50", art::ButtonStyle::blue(200, 60));
        earnBtn->x = 580, earnBtn->y = 400;
        addChild(earnBtn);
        money = std::make_shared<pf::TextField>();
        pf::TextFormat f;
        f.size = 30;
        f.color = 0xffffff;
        f.outlineColor = 0x2b1d14;
        f.outlineWidth = 3;
        money->setFormat(f);
        money->boxWidth = 240, money->boxHeight = 44;
        money->x = 590, money->y = 350;
        money->setText("\u00c6 0");
        addChild(money);
    }
    std::shared_ptr<art::Button> earnBtn;
    std::shared_ptr<pf::TextField> money;
    int amount = 0;
};

// Runs the game against the desktop's local services instead of fakes, so effects are checked
// where a player or the disk would show them: on the stage and in the analytics log.
class PlayerStartTest : public GameFixture {
  protected:
    // Chosen in the constructor, which googletest runs before SetUp.
    PlayerStartTest() { localServices = true; }
    // Reads the log afresh on every call, one JSON object per line, so hits written since the last
    // call are included. If the file cannot be opened the result is empty.
    std::vector<nlohmann::json> analytics() const {
        std::ifstream in(storeFolder + "/" + pf::ANALYTICS_LOG);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    bool sent(const std::string& type, const std::string& key, const std::string& value) const {
        // value() falls back to an empty string when an entry lacks the key, so hits of different
        // kinds can be searched together.
        for (auto& l : analytics())
            if (l["type"] == type && l.value(key, "") == value) return true;
        return false;
    }
    // Bounds relative to nullptr are in display coordinates, as the stage's pointer calls need.
    // Controls of an advertisement lie outside main, so its design units would not fit them.
    void clickDevice(pf::DisplayObject& target) {
        pf::Rect r = target.getBounds(nullptr);
        stage->pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        stage->pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Expects the cover as the topmost child of the stage and its panel at index 1. With any other
    // object on top the casts give nullptr, so callers check the result before using it.
    pf::DisplayObject* topControl(const std::string& name) {
        auto* cover = dynamic_cast<pf::Sprite*>(stage->getChildAt(stage->numChildren() - 1));
        auto* panel = cover ? dynamic_cast<pf::Sprite*>(cover->getChildAt(1)) : nullptr;
        return panel ? panel->getChildByName(name) : nullptr;
    }
};

TEST_F(PlayerStartTest, SplashThenAdvertisementThenTitle) {
    ASSERT_NE(tarnhookAPI::instance, nullptr);
    ASSERT_NE(tarnhookAPI::instance->spScreen, nullptr);
    EXPECT_EQ(main->mainController, nullptr);
    advance(200);
    snapshot("services-splash");

    // Takes the clock to exactly CACHE_MS after the 200 ms already spent on the splash, when the
    // advertisement is reported as cached.
    advance(pf::LocalInterstitial::CACHE_MS - 200);
    ASSERT_NE(main->mainController, nullptr); // the cached advertisement started the game
    EXPECT_EQ(tarnhookAPI::instance->spScreen, nullptr);
    pf::DisplayObject* close = topControl("closeButton");
    ASSERT_NE(close, nullptr);
    advance(100);
    snapshot("services-advertisement");

    clickDevice(*close);
    advance(800);
    // Main on top again shows that closing removed the advertisement's cover.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), main.get());
    EXPECT_EQ(main->mainController->screen->name, "Title");
    snapshot("services-title");
    EXPECT_TRUE(sent("screen", "name", "game"));
    EXPECT_TRUE(sent("event", "action", "cross_promotion_houseads"));

    // A screen's video control: hidden until the service has a video, then it plays and pays.
    auto screen = std::make_shared<EarnScreen>();
    // Main now owns the screen too, and the control must be on the stage for the device click to
    // hit it.
    main->addChild(screen);
    std::weak_ptr<EarnScreen> weak = screen;
    tarnhookAPI::instance->setVideoButton(screen->earnBtn.get(), [weak] {
        // The addition happens inside the call: amount goes from 0 to 50 and the new sum is what
        // gets written.
        if (auto s = weak.lock()) s->money->setText("\u00c6 " + std::to_string(s->amount += 50));
    });
    EXPECT_FALSE(screen->earnBtn->visible);
    advance(pf::LocalRewardedVideo::READY_MS);
    EXPECT_TRUE(screen->earnBtn->visible);
    clickDevice(*screen->earnBtn);
    EXPECT_TRUE(sent("event", "action", "video_rewardvideo"));
    // The progress bar being found proves that the video's cover is open.
    ASSERT_NE(topControl("progressFill"), nullptr);
    advance(6000);
    snapshot("services-video");
    // 6000 + 10000 ms bring the video to its end, so that closing it now earns the reward.
    advance(10000);
    snapshot("services-video-done");
    clickDevice(*topControl("closeButton"));
    // No time passes in this step, so the reward must be paid and the control hidden straight
    // after closing.
    advance(0);
    EXPECT_EQ(screen->money->text(), "\u00c6 50");
    EXPECT_FALSE(screen->earnBtn->visible); // the next video is still loading
    advance(pf::LocalRewardedVideo::READY_MS);
    EXPECT_TRUE(screen->earnBtn->visible);
    snapshot("services-rewarded");

    pf::Event exiting(pf::EventType::EXITING);
    stage->dispatchEvent(exiting);
    // The exit must leave the dispatch as the log's last entry, after every hit it sends out.
    EXPECT_EQ(analytics().back()["type"], "dispatch");
}

} // namespace
