// Analytics and the social links: the escaping, the addresses, and how a link is opened.
#include <utility>

#include "platform/events.h"
#include "platform/trace.h"
#include "support/services_fixture.h"

namespace {

// Checks how texts are escaped for addresses, which address each social control opens, and what
// analytics records about it. The link tests wire three controls in SetUp, click them and read the
// fakes: outside a web page a link goes to the browser, inside one it goes through the page. Each
// click also sends one social interaction, and closing the application sends out the queued hits.
TEST(ServicesEscapeTest, KeepsLettersDigitsAndSevenMarks) {
    struct Case {
        std::string in, out;
    };
    // A byte outside the kept set becomes a percent sign and two upper-case hex digits, so a space
    // turns into %20 and the two UTF-8 bytes C3 86 into %C3%86. The control characters are given
    // with an explicit length of 2.
    for (const Case& c : std::vector<Case>{
             {"AZaz09@*_+-./", "AZaz09@*_+-./"},
             {"I'm Playing #VORRELIN a fun game of @Osmerly",
              "I%27m%20Playing%20%23VORRELIN%20a%20fun%20game%20of%20@Osmerly"},
             {"https://a.b/c?id=x&y=1", "https%3A//a.b/c%3Fid%3Dx%26y%3D1"},
             {"%~!", "%25%7E%21"},
             {std::string("\x01\x7f", 2), "%01%7F"},
             {"\xc3\x86 50", "%C3%86%2050"}, // bytes from 0x80 on, one by one
             {"", ""},
         }) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(tarnhookAPI::escape(c.in), c.out);
    }
}

class LinksTest : public ServicesFixture {
  protected:
    // The base SetUp comes first because build() relies on what it prepares; the controls can be
    // wired only once the services object exists.
    void SetUp() override {
        ServicesFixture::SetUp();
        build();
        for (auto* c : {&fanControl, &tweetControl, &shareControl}) {
            *c = std::make_shared<pf::Shape>(pf::Rect{0, 0, 60, 60}, 0x3b5998);
            stage->addChild(*c);
        }
        // 60-unit controls at 0, 100 and 200 do not overlap, so each click reaches the intended
        // one.
        tweetControl->x = 100, shareControl->x = 200;
        api->setup_like_fanpage(fanControl.get());
        api->setup_share_twitter(tweetControl.get());
        api->setup_share_facebook(shareControl.get());
    }
    std::shared_ptr<pf::Shape> fanControl, tweetControl, shareControl;
    // The text and the store link are escaped separately and joined by a plain space, which stays
    // unescaped in the address.
    const std::string tweet = "https://twitter.com/intent/tweet?source=webclient&text="
                              "I%27m%20Playing%20%23VORRELIN%20a%20fun%20game%20of%20@Osmerly "
                              "https%3A//play.google.com/store/apps/details%3Fid%3Dcom.brackwell.vorrelin";
    const std::string share = "https://www.facebook.com/sharer/sharer.php?t="
                              "I%27m%20Playing%20%23VORRELIN%20a%20fun%20game%20of%20@Osmerly"
                              "&u=https%3A//play.google.com/store/apps/details%3Fid%3Dcom.brackwell.vorrelin";
};

using Opened = std::vector<std::pair<std::string, std::string>>;

TEST_F(LinksTest, WithoutAPageEveryLinkOpensInABlankBrowserWindow) {
    clickOn(*fanControl);
    clickOn(*tweetControl);
    clickOn(*shareControl);
    EXPECT_EQ(services.urls->opened,
              (Opened{{tarnhookAPI::fanpage, "_blank"}, {tweet, "_blank"}, {share, "_blank"}}));
    EXPECT_TRUE(services.page->calls.empty());
    auto& hits = services.analytics->tracker->hits;
    // Only the last three hits are compared, so anything sent earlier does not matter.
    EXPECT_EQ(std::vector<std::string>(hits.end() - 3, hits.end()),
              (std::vector<std::string>{"social Facebook like_fanpage " + tarnhookAPI::fanpage,
                                        "social Twitter share_link " + tarnhookAPI::playstoreLink,
                                        "social Facebook share_link " + tarnhookAPI::playstoreLink}));
}

TEST_F(LinksTest, InsideAPagePopupsOpenThroughThePage) {
    // Set after the controls were wired, so the page has to be looked up at the click, not at
    // set-up.
    services.page->present = true;
    clickOn(*fanControl);
    clickOn(*tweetControl);
    EXPECT_TRUE(services.urls->opened.empty());
    // The two links take different ways: the fan page opens as a blank window, the tweet as a
    // named popup with a fixed size.
    EXPECT_EQ(services.page->windows, (Opened{{tarnhookAPI::fanpage, "_blank"}}));
    EXPECT_EQ(services.page->calls,
              (std::vector<std::vector<std::string>>{
                  {"window.open", tweet, "PopUpWindow", "width=800,height=600,toolbar=yes,scrollbars=yes"}}));
}

TEST_F(LinksTest, EachClickSendsOneInteraction) {
    auto& hits = services.analytics->tracker->hits;
    size_t before = hits.size();
    clickOn(*fanControl);
    clickOn(*fanControl);
    EXPECT_EQ(hits.size(), before + 2);
    // Wiring again must replace the first listener. If it added a second one, the next click would
    // send two hits and the total would be before + 4 instead of before + 3.
    api->setup_like_fanpage(fanControl.get()); // wired again: still one link
    clickOn(*fanControl);
    EXPECT_EQ(hits.size(), before + 3);
}

TEST_F(LinksTest, TrackAnalyticsSendsEventsAndSocialOnly) {
    auto& hits = services.analytics->tracker->hits;
    size_t before = hits.size(), lines = pf::Trace::captured().size();
    // The first argument picks the kind: 1 sends an event, 2 a social interaction, and 3 sends
    // nothing and writes no line.
    api->trackAnalytics(1, "level_started", "4");
    api->trackAnalytics(2, "Twitter", "share_link", "x");
    api->trackAnalytics(3, "a", "b", "c");
    EXPECT_EQ(std::vector<std::string>(hits.begin() + before, hits.end()),
              (std::vector<std::string>{"event level_started 4", "social Twitter share_link x"}));
    EXPECT_EQ(pf::Trace::captured().size(), lines);
}

TEST_F(LinksTest, ClosingTheApplicationSendsTheQueuedHits) {
    // The hits are flushed in response to the stage's exit event, so the test dispatches that
    // event directly.
    pf::Event exiting(pf::EventType::EXITING);
    stage->dispatchEvent(exiting);
    EXPECT_TRUE(logged("Application Close"));
    EXPECT_EQ(services.analytics->tracker->hits.back(), "dispatch");
}

// Not based on LinksTest, whose SetUp already builds the services; here the tracker must be
// switched off before that.
class NoTrackerTest : public ServicesFixture {};

TEST_F(NoTrackerTest, AnalyticsOnlyWritesItsLine) {
    services.analytics->supported = false;
    build();
    // Building without a tracker writes this same line, so the capture is restarted to look at the
    // line from trackAnalytics() alone.
    pf::Trace::stopCapture();
    pf::Trace::startCapture();
    api->trackAnalytics(1, "level_started", "0");
    EXPECT_TRUE(logged("Analytics works only on iOS or Android"));
    pf::Event exiting(pf::EventType::EXITING);
    stage->dispatchEvent(exiting);
    EXPECT_TRUE(logged("Application Close"));
    EXPECT_TRUE(services.analytics->tracker->hits.empty());
}

} // namespace
