// The battle's result box (its count, the end flag, the interstitial call, the reward, OK and menu) and
// its pause box (quit, resume and the two sound toggles), built over the title and clicked where a
// player would click them; their pictures are taken over a battle.
#include "battle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/controller/DataController.h"
#include "game/controller/GameController.h"
#include "game/controller/SoundController.h"
#include "game/tarnhookAPI.h"
#include "game/util/RecordData.h"
#include "game/view/frame/GameEndBox.h"
#include "game/view/frame/GamePauseBox.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sdl/snapshot.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace {

// Runs the result and pause boxes on the virtual clock and watches them through their texts, their
// frames, the requests they send, the captured trace and the fake services. The usual path is to
// place a box on the main sprite, start its count, move the clock to an instant measured from t0,
// click a child and compare. Small receivers count the handler calls; boxes hold their addresses,
// so a receiver has to last as long as its box can be clicked. The static mute flags are set
// before a pause box is built, since it takes its frames from them.
struct Clicks {
    int ok = 0, cancel = 0;
    void onOk(pf::MouseEvent&) { ++ok; }
    void onCancel(pf::MouseEvent&) { ++cancel; }
};

// What the battle screen's OK does to the box before it leaves: the count stops.
struct LeavingScreen {
    std::shared_ptr<GameEndBox> box;
    int left = 0;
    // Clearing the flag alone would not do: a count left running would set it again at 3000 ms.
    void onResultOk(pf::MouseEvent&) {
        ++left;
        GameController::getInstance().StageEnd = false;
        box->stopCount();
    }
};

// Every figure differs, so a counter wired to the wrong text shows up in the comparison.
constexpr int UNITS_LOST = 3, KILLED = 51, COMBO = 7, SECONDS = 55, SCORE = 4321, MONEY = 987;

class BattleBoxesTest : public GameFixture {
  protected:
    // The start time is read last, so time spent in the base set-up is not counted.
    void SetUp() override {
        GameFixture::SetUp();
        pf::Trace::startCapture();
        t0 = pf::Clock::instance().now();
    }
    void TearDown() override {
        pf::Trace::stopCapture();
        GameFixture::TearDown();
    }

    // Centred on the design canvas over the title, as the battle screen places its boxes.
    template <class Box> std::shared_ptr<Box> place(std::shared_ptr<Box> box) {
        box->x = (800 - box->width()) / 2;
        box->y = (480 - box->height()) / 2;
        main->addChild(box);
        return box;
    }
    // Frame 1 is the won picture and 2 the lost one. The count starts here, at the present clock
    // time; as long as nothing has advanced the clock since t0 was set, advanceTo counts from the
    // start of the count.
    std::shared_ptr<GameEndBox> countingBox(DialogBox::ClickHandler ok = {}, int frame = 1) {
        auto box = place(std::make_shared<GameEndBox>());
        box->initContent(frame, UNITS_LOST, KILLED, COMBO, SECONDS, SCORE, MONEY, std::move(ok));
        return box;
    }
    // A click at the middle of a child, in design units.
    void clickOn(const pf::DisplayObject& child) {
        // Bounds are taken relative to the main sprite, so a child nested in a box gives the
        // coordinates that click expects.
        pf::Rect r = child.getBounds(main.get());
        click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The clock since the test began.
    void advanceTo(double ms) { advance(t0 + ms - pf::Clock::instance().now()); }
    // Counts every call since the service was set up; a test that loops over cases has to compare
    // differences.
    int interstitialCalls() const {
        auto& lines = services.interstitial->nativeLines;
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                               [](auto& l) { return l.second == "Show Interstitial"; }));
    }
    // Matches whole lines only, spelled exactly as traced.
    static int traced(const std::string& line) {
        auto& lines = pf::Trace::captured();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // The clock reading that advanceTo measures from; a test that builds several boxes sets it
    // again for each.
    double t0 = 0;
};

TEST_F(BattleBoxesTest, CountRunsRoundedCountersDownAndEndsOnTheMoneyFigure) {
    auto box = countingBox();
    EXPECT_EQ(box->bgwinLost->currentFrame(), 1);
    EXPECT_TRUE(box->isCounting());

    advanceTo(100); // the third display frame
    // The shortest count takes 2 s, so at 100 ms it is a twentieth through; the quadratic ease has
    // then covered 9.75 percent and about 902500 is left.
    EXPECT_GT(std::stoi(box->unitLostTxt->text()), 900000);
    EXPECT_GT(std::stoi(box->timeTxt->text()), 900000);
    // The stoi above stops at the first character that is not a digit, so the suffix has to be
    // checked separately.
    EXPECT_TRUE(box->timeTxt->text().ends_with(" seconds.")) << box->timeTxt->text();

    // Mid-count every shown counter is its eased value rounded to the nearest whole number.
    advanceTo(1000);
    struct Shown {
        const pf::TextField* field;
        int figure;
        double seconds;
    };
    // Each counter has its own duration, so they arrive one after another. For the units lost, 1 s
    // of 2 s is half the time and three quarters of the way: 1000000 - 0.75 * 999997 = 250002.25,
    // shown as 250002.
    for (const Shown& s : {Shown{box->unitLostTxt.get(), UNITS_LOST, 2.0}, Shown{box->maxComboTxt.get(), COMBO, 2.4},
                           Shown{box->scoreTxt.get(), SCORE, 2.8}, Shown{box->moneyTxt.get(), MONEY, 3.0}}) {
        SCOPED_TRACE(s.field->name);
        double eased = 1000000 + (s.figure - 1000000) * pf::applyEase(pf::Ease::QuadOut, 1.0 / s.seconds);
        EXPECT_EQ(s.field->text(), std::to_string(std::lround(eased)));
    }
    EXPECT_EQ(box->timeTxt->text(),
              std::to_string(std::lround(1000000 + (SECONDS - 1000000) *
                                                       pf::applyEase(pf::Ease::QuadOut, 1.0 / 2.6))) +
                  " seconds.");

    advanceTo(2800); // the four counters besides the money have arrived; the money is still counting
    EXPECT_EQ(box->unitLostTxt->text(), "3");
    EXPECT_EQ(box->maxComboTxt->text(), "7");
    EXPECT_EQ(box->timeTxt->text(), "55 seconds.");
    EXPECT_EQ(box->scoreTxt->text(), "4321");
    // With 0.2 s of 3 s left, the money still stands near 5427.
    EXPECT_GT(std::stoi(box->moneyTxt->text()), MONEY);
    EXPECT_FALSE(GameController::getInstance().StageEnd);

    // One millisecond before the end the box still counts. The flag and the end of counting come
    // with the money, the last counter to arrive.
    advanceTo(2999);
    EXPECT_TRUE(box->isCounting());
    advanceTo(3000);
    EXPECT_EQ(box->moneyTxt->text(), "987");
    EXPECT_TRUE(GameController::getInstance().StageEnd);
    EXPECT_FALSE(box->isCounting());
    EXPECT_EQ(box->prevTime, 3000);

    // The interstitial follows 500 ms after the count's end, not with it.
    advanceTo(3499);
    EXPECT_EQ(traced("mostrando intertitial"), 0);
    EXPECT_EQ(interstitialCalls(), 0);
    advanceTo(3500);
    EXPECT_EQ(traced("mostrando intertitial"), 1);
    // Must stop the test on failure, since the next check reads the last line of the list.
    ASSERT_EQ(interstitialCalls(), 1);
    // Native lines carry the absolute clock time, hence t0 is added.
    EXPECT_EQ(services.interstitial->nativeLines.back(),
              (std::pair<double, std::string>{t0 + 3500, "Show Interstitial"}));
    advanceTo(10000);
    EXPECT_EQ(interstitialCalls(), 1);
    EXPECT_EQ(box->moneyTxt->text(), "987");
}

// The counters are public: a count runs from whatever they hold when it starts.
TEST_F(BattleBoxesTest, TheCountStartsFromTheCountersPresentValues) {
    auto box = place(std::make_shared<GameEndBox>());
    // Set before initContent, which starts the count. The score now rises from 0, at 1 s to about
    // 2535, and the money starts on its target and so never moves.
    box->tempScore = 0;
    box->tempMoney = MONEY;
    box->initContent(1, UNITS_LOST, KILLED, COMBO, SECONDS, SCORE, MONEY, {});
    advanceTo(1000);
    const double eased = SCORE * pf::applyEase(pf::Ease::QuadOut, 1.0 / 2.8);
    EXPECT_EQ(box->scoreTxt->text(), std::to_string(std::lround(eased)));
    EXPECT_EQ(box->moneyTxt->text(), "987");
    EXPECT_GT(std::stoi(box->unitLostTxt->text()), 100000) << "the others still come down from 1000000";
}

TEST_F(BattleBoxesTest, LeavingBeforeTheCountEndsSetsNoFlagAndCallsNoInterstitial) {
    struct Case {
        const char* name;
        bool menu; // else OK
        double at;
        bool counted; // the count had ended: the interstitial call has been made
    };
    // The first two leave at 1000 ms, well before the count ends at 3000; the third leaves after
    // the interstitial call at 3500.
    const Case cases[] = {
        {"OK at 1 s", false, 1000, false},
        {"menu at 1 s", true, 1000, false},
        {"menu after the count", true, 4000, true},
    };
    watchRoutes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a new box, so its instants count from here.
        t0 = pf::Clock::instance().now();
        routes.clear();
        // Both totals run on across the cases; only the growth within one case is compared.
        const int callsBefore = interstitialCalls(), linesBefore = traced("mostrando intertitial");
        LeavingScreen screen;
        screen.box = countingBox(DialogBox::ClickHandler::of(&screen, &LeavingScreen::onResultOk));
        advanceTo(c.at);
        // Also shows that the case before left the flag cleared.
        EXPECT_EQ(GameController::getInstance().StageEnd, c.counted);
        clickOn(c.menu ? *screen.box->menuBtn : *screen.box->okBtn);
        // Read after the click and compared 5 s later. A count left running at 1000 ms would by
        // then have reached its figure, set the flag and called the interstitial.
        const std::string moneyShown = screen.box->moneyTxt->text();
        advanceTo(c.at + 5000);

        // In the last case the flag was set before the click, so the menu must clear it too.
        EXPECT_FALSE(GameController::getInstance().StageEnd);
        EXPECT_FALSE(screen.box->isCounting());
        EXPECT_EQ(interstitialCalls() - callsBefore, c.counted ? 1 : 0);
        EXPECT_EQ(traced("mostrando intertitial") - linesBefore, c.counted ? 1 : 0);
        EXPECT_EQ(screen.box->moneyTxt->text(), moneyShown) << "the count stood still";
        EXPECT_EQ(screen.left, c.menu ? 0 : 1);
        // The menu goes to the title and banks nothing; OK leaves that to the battle screen.
        EXPECT_EQ(routeCount("onChangeScreen"), c.menu ? 1 : 0);
        if (c.menu) {
            EXPECT_EQ(routes.front(), (Route{"onChangeScreen", {"1"}}));
        }
        EXPECT_EQ(routeCount("gameComplete"), 0);
        // The box's OK handler points at the local receiver, so the box leaves the stage before
        // that goes out of scope.
        main->removeChild(screen.box.get());
    }
}

TEST_F(BattleBoxesTest, RewardsDuringTheCountAreSavedAndAfterItAddToTheMoneyShown) {
    auto& data = DataController::getInstance();
    const int banked = data.getPlayerMoney();
    auto box = countingBox();
    advanceTo(1000);
    const int counter = std::stoi(box->moneyTxt->text());
    box->earnDone();
    // During the count the reward is added to the shown text only, while the bank gets it for
    // good.
    EXPECT_EQ(box->moneyTxt->text(), std::to_string(counter + 50));
    EXPECT_EQ(data.getPlayerMoney(), banked + 50);
    EXPECT_EQ(RecordData::loadGameData()->money, banked + 50);
    // The next step of the count writes its own counter over the text, so the added 50 disappear
    // from view.
    advanceTo(1100);
    EXPECT_LT(std::stoi(box->moneyTxt->text()), counter) << "the counter is shown again";

    advanceTo(3000);
    // The count ends on the battle's money, without the reward from before; from now on nothing
    // rewrites the text and rewards add up.
    EXPECT_EQ(box->moneyTxt->text(), "987");
    box->earnDone();
    EXPECT_EQ(box->moneyTxt->text(), "1037");
    box->earnDone();
    EXPECT_EQ(box->moneyTxt->text(), "1087");
    advanceTo(4000);
    EXPECT_EQ(box->moneyTxt->text(), "1087");
    // Three rewards of 50 so far: one during the count and two after it.
    EXPECT_EQ(RecordData::loadGameData()->money, banked + 150);

    // A money text that is not a whole number counts as 0.
    for (const char* shown : {"", "Æ 12", "12.5", "99999999999"}) {
        SCOPED_TRACE(shown);
        // The last text exceeds the int range and must not throw or wrap; 12.5 must not be read as
        // 12, which would give 62.
        box->moneyTxt->setText(shown);
        box->earnDone();
        EXPECT_EQ(box->moneyTxt->text(), "50");
    }
}

TEST_F(BattleBoxesTest, TheVideoControlIsRegisteredAtConstructionAndPaysItsReward) {
    auto& registered = tarnhookAPI::instance->buttonShowVideo;
    // Other buttons may be registered already, so the checks are relative to this number.
    const size_t before = registered.size();
    auto hidden = place(std::make_shared<GameEndBox>());
    EXPECT_FALSE(hidden->earnBtn->visible) << "no video available yet";
    main->removeChild(hidden.get());

    // Set before the next box is built, which must then show its button from the start.
    services.video->available = true;
    auto box = countingBox();
    // One entry from each box built here; taking the first off the stage did not remove its entry.
    ASSERT_EQ(registered.size(), before + 2);
    EXPECT_EQ(tarnhookAPI::instance->buttonShowVideo.back().lock(), box->earnBtn);
    EXPECT_TRUE(box->earnBtn->visible);
    advanceTo(3000);
    clickOn(*box->earnBtn);
    EXPECT_EQ(services.video->calls.back(), "play");
    // Read after the click, so the 50 must come from the delivered view and not from pressing the
    // button.
    const int banked = DataController::getInstance().getPlayerMoney();
    services.video->deliverViewed(25, 30);
    EXPECT_EQ(box->moneyTxt->text(), "1037");
    EXPECT_EQ(DataController::getInstance().getPlayerMoney(), banked + 50);

    // A view that ends after the box is gone still pays.
    main->removeChild(box.get());
    // The stage's reference went with removeChild; this drops the test's own. The reward must
    // reach the bank without a text to update.
    box.reset();
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(DataController::getInstance().getPlayerMoney(), banked + 100);
}

TEST_F(BattleBoxesTest, LostFrameAndDestroyTakesOkOff) {
    Clicks clicks;
    auto box = countingBox(DialogBox::ClickHandler::of(&clicks, &Clicks::onOk), 2);
    EXPECT_EQ(box->bgwinLost->currentFrame(), 2);
    EXPECT_TRUE(box->okBtn->buttonMode);
    EXPECT_TRUE(box->menuBtn->buttonMode);
    // Kept because destroy clears the box's pointer. The button can still be clicked at its place,
    // and the click must no longer reach the handler.
    auto ok = box->okBtn;
    clickOn(*ok);
    EXPECT_EQ(clicks.ok, 1);
    box->destroy();
    EXPECT_EQ(box->okBtn, nullptr);
    clickOn(*ok);
    EXPECT_EQ(clicks.ok, 1);
}

TEST_F(BattleBoxesTest, PauseTogglesStartFromTheMuteFlagsSendTheirRequestsAndFlip) {
    struct Case {
        bool music; // else the effects toggle
        bool mutedBefore;
        const char* request;
    };
    const Case cases[] = {
        {true, false, "muteMusic"},
        {true, true, "unmuteMusic"},
        {false, false, "muteSound"},
        {false, true, "unmuteSound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        routes.clear();
        (c.music ? SoundController::_isMusicMute : SoundController::_isSoundMute) = c.mutedBefore;
        (c.music ? SoundController::_isSoundMute : SoundController::_isMusicMute) = !c.mutedBefore;
        // Built after the flags are set, because its first frames come from them: frame 1 for
        // sound on, 2 for muted. The two flags are opposite, so toggles wired the wrong way round
        // would show the wrong frames.
        auto box = place(std::make_shared<GamePauseBox>());
        pf::MovieClip& toggle = *(c.music ? box->musicBtn : box->soundBtn);
        pf::MovieClip& other = *(c.music ? box->soundBtn : box->musicBtn);
        EXPECT_EQ(toggle.currentFrame(), c.mutedBefore ? 2 : 1);
        EXPECT_EQ(other.currentFrame(), c.mutedBefore ? 1 : 2);
        EXPECT_TRUE(toggle.buttonMode);

        watchRoutes();
        clickOn(toggle);
        // Exactly one request, and the one that fits the state before the click: a muted toggle
        // asks to unmute.
        EXPECT_EQ(routes, (std::vector<Route>{{c.request, {}}}));
        EXPECT_EQ(toggle.currentFrame(), c.mutedBefore ? 1 : 2);
        EXPECT_EQ(c.music ? SoundController::_isMusicMute : SoundController::_isSoundMute, !c.mutedBefore);
        EXPECT_EQ(other.currentFrame(), c.mutedBefore ? 1 : 2) << "the other toggle stays";
        main->removeChild(box.get());
    }
}

TEST_F(BattleBoxesTest, PauseOkAndCancelRunTheirHandlersUntilDestroyed) {
    Clicks clicks;
    auto box = place(std::make_shared<GamePauseBox>());
    box->init(DialogBox::ClickHandler::of(&clicks, &Clicks::onOk),
              DialogBox::ClickHandler::of(&clicks, &Clicks::onCancel));
    // A second init with the same handlers must not double them: one click on OK below still
    // counts once.
    box->init(DialogBox::ClickHandler::of(&clicks, &Clicks::onOk),
              DialogBox::ClickHandler::of(&clicks, &Clicks::onCancel));
    auto ok = box->okBtn, cancel = box->cancelBtn;
    auto music = box->musicBtn;
    clickOn(*ok);
    clickOn(*cancel);
    // Cancel is clicked twice to show that its handler is not used up by the first click.
    clickOn(*cancel);
    EXPECT_EQ(clicks.ok, 1);
    EXPECT_EQ(clicks.cancel, 2);

    box->destroy();
    EXPECT_EQ(box->okBtn, nullptr);
    EXPECT_EQ(box->musicBtn, nullptr);
    watchRoutes();
    clickOn(*ok);
    clickOn(*cancel);
    clickOn(*music);
    EXPECT_EQ(clicks.ok, 1);
    EXPECT_EQ(clicks.cancel, 2);
    EXPECT_TRUE(routes.empty());
    // A toggle still listening would have gone to frame 2.
    EXPECT_EQ(music->currentFrame(), 1);
}

// The count begins at 1000000: with the real fonts the widest texts it shows stay inside their fields.
TEST_F(BattleBoxesTest, TheWidestCountedTextsFitTheirFields) {
    // Comes before the box is built, so its texts are measured with the real fonts.
    pf::sdl::initForTests();
    auto box = countingBox();
    // This early the counters have lost less than 4 percent of their starting value.
    advanceTo(34);
    for (const auto* field : {box->unitLostTxt.get(), box->maxComboTxt.get(), box->timeTxt.get(),
                              box->scoreTxt.get(), box->moneyTxt.get()}) {
        SCOPED_TRACE(field->name);
        EXPECT_GE(std::stoi(field->text()), 900000); // seven digits
        EXPECT_LE(field->textWidth(), field->boxWidth);
        EXPECT_LE(field->textHeight(), field->boxHeight);
    }
}

// Pictures of the boxes as a player sees them, over a battle under way: the pause, the result box
// counting and counted, the pause box over it, and a loss.
class BattleBoxesPictureTest : public BattleFixture {};

TEST_F(BattleBoxesPictureTest, Snapshots) {
    // A fixed seed makes the battle, and so the pictures, the same on each run.
    pf::Random::instance().seed(7);
    // Set before the battle opens, so the result box can show its video button.
    services.video->available = true;
    SoundController::_isSoundMute = true; // one toggle of each frame
    auto battle = openBattleShown(5);
    advance(6000);
    battle->onClick();
    ASSERT_EQ(battle->pauseBox->parent(), battle.get());
    snapshot("pause");
    // Resumes through the handler itself, without a click on the button.
    pf::Event resume(pf::EventType::CLICK);
    battle->pauseBox->cancelHandler.call(resume);

    battle->finishGame(true, UNITS_LOST, KILLED, COMBO, SECONDS, SCORE, MONEY);
    ASSERT_EQ(battle->dialogBox->parent(), battle.get());
    advance(1000);
    snapshot("result-counting");
    // 3500 ms after the finish, so every counter has arrived; the picture before was taken at 1000
    // ms.
    advance(2500);
    snapshot("result-won");
    battle->onClick();
    snapshot("result-pause");

    auto lost = openBattleShown(5);
    // Other figures than the won battle, with a score that counts all the way down to 0.
    lost->finishGame(false, 12, 1, 3, 48, 0, 15);
    advance(4000);
    snapshot("result-lost");
}

} // namespace
