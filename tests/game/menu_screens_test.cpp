// The achievement page, score submission and the high-score table on their store, credits and help:
// driven by clicks on the screens' own controls.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <set>
#include <utility>

#include "game/PostionController.h"
#include "game/controller/DataController.h"
#include "game/controller/GameController.h"
#include "game/controller/MainController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/PlayerData.h"
#include "game/model/ScreenType.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/view/Achievement.h"
#include "game/view/Credit.h"
#include "game/view/Highscore.h"
#include "game/view/HighscoreList.h"
#include "game/view/SubmitScore.h"
#include "game/view/frame/DialogBox.h"
#include "platform/store.h"
#include "platform/trace.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

// Each test opens a screen through the same event the game uses, then clicks its controls by their
// place on the canvas. Helpers for the high-score store let a test plant a list before a screen
// reads it and compare what is left there afterwards.
class MenuScreensTest : public GameFixture {
  protected:
    // Opens a screen and waits until the switch is over. The shared pointer keeps the screen alive
    // after it has been left, which the tests of second clicks depend on. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value; a screen of another type gives null.
    template <class T> std::shared_ptr<T> open(int type) {
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, type));
        advance(800);
        auto screen = std::dynamic_pointer_cast<T>(main->mainController->screen);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    pf::Point centreOf(pf::DisplayObject& object) const {
        pf::Rect r = object.getBounds(main.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void clickOn(pf::DisplayObject& object) {
        pf::Point p = centreOf(object);
        click(p.x, p.y);
    }
    // True when the pointer would find a control in the object's centre. controlAt works in
    // display coordinates, so the canvas point is scaled first: at a factor of 1.6 the canvas x of
    // 400 becomes 640.
    bool handAt(pf::DisplayObject& object) {
        pf::Point p = centreOf(object);
        return stage->controlAt(p.x * PostionController::scaleX, p.y * PostionController::scaleY);
    }
    std::string current() const { return main->mainController->screen->name; }
    // Gives null when the key is absent, so a test can tell an untouched store from one that holds
    // an empty list.
    json storedList() {
        return pf::Store::getLocal(HighscoreList::STORE_NAME)->data().value(HighscoreList::KEY, json());
    }
    // Replaces the list outright and flushes it, so it is on the disk as well as in memory.
    void storeList(json list) {
        auto store = pf::Store::getLocal(HighscoreList::STORE_NAME);
        store->data()[HighscoreList::KEY] = std::move(list);
        store->flush();
    }
    static json entries(std::initializer_list<std::pair<const char*, std::int64_t>> rows) {
        // Begins as an array on purpose: a default json is null and would not equal an empty list.
        json out = json::array();
        for (auto& [name, score] : rows)
            out.push_back({{"name", name}, {"score", score}});
        return out;
    }
    // What a list holds when it is started afresh: ten entries named "-" with a score of 0.
    static json initialList() {
        json out = json::array();
        for (int i = 0; i < 10; ++i)
            out.push_back({{"name", "-"}, {"score", 0}});
        return out;
    }
};

// --- Achievements -------------------------------------------------------------------------------

pf::DisplayObject& item(Achievement& screen, const std::string& name) {
    // Looks the item up by its child name. The failure is reported with that name, since ASSERT is
    // not possible in a function returning a reference.
    auto* found = screen.getChildByName(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// The child "black" darkens a locked item. A missing overlay is a failure of its own and counts as
// not shown.
bool overlayShown(Achievement& screen, const std::string& name) {
    auto* black = static_cast<pf::DisplayObjectContainer&>(item(screen, name)).getChildByName("black");
    EXPECT_NE(black, nullptr) << name;
    return black && black->visible;
}

// The names of the sixteen items as children of the screen. They are not the titles a player
// reads: "overwhelming", for one, is titled Lightning Fast.
const std::vector<std::string> ALL_ITEMS = {
    "threeCombo", "sixCombo", "tenCombo",     "fiveMatch", "thousandFeat", "addictive", "cheater", "elusive",
    "conqueror",  "fatigued", "overwhelming", "returner",  "sword",        "armor",     "potion",  "statue"};

TEST_F(MenuScreensTest, OverlaysFollowTheFlagsAtBuildingExceptTheTwoNothingUnlocks) {
    auto fresh = open<Achievement>(ScreenType::ACHIEVEMENT_SCREEN);
    for (const auto& name : ALL_ITEMS)
        EXPECT_TRUE(overlayShown(*fresh, name)) << name;
    snapshot("achievement-screen");

    auto& manager = AchievementManager::getInstance();
    // Cheater and returner are unlocked here too, so the check below shows that their overlays
    // ignore the flag and are not just waiting for it.
    for (int id : {AchievementManager::FIVE_MATCH, AchievementManager::STATUE, AchievementManager::CHEATER,
                   AchievementManager::RETURNER})
        manager.unlockAchievement(id);
    EXPECT_TRUE(overlayShown(*fresh, "fiveMatch")); // read once, when built

    advance(4100); // the banners have risen away
    auto next = open<Achievement>(ScreenType::ACHIEVEMENT_SCREEN);
    snapshot("achievement-screen-some-unlocked");
    for (const auto& name : ALL_ITEMS) {
        // Only these two of the four unlocked items lose their overlay; the other fourteen stay
        // dark.
        const bool unlockedNow = name == "fiveMatch" || name == "statue";
        EXPECT_EQ(overlayShown(*next, name), !unlockedNow) << name;
    }
}

// Every card's title is set in one size, within the card's column beside the medallion and on at most
// two lines, in the card's middle.
TEST_F(MenuScreensTest, TitlesShareOneSizeAndFitTheirCards) {
    auto screen = open<Achievement>(ScreenType::ACHIEVEMENT_SCREEN);
    std::set<double> sizes;
    for (const auto& name : ALL_ITEMS) {
        auto& holder = static_cast<pf::DisplayObjectContainer&>(item(*screen, name));
        auto* caption = dynamic_cast<pf::TextField*>(holder.getChildByName("caption"));
        ASSERT_NE(caption, nullptr) << name;
        auto* card = holder.getChildByName("card");
        ASSERT_NE(card, nullptr) << name;
        // Collects the distinct sizes. They are compared exactly, so even one title set slightly
        // smaller adds a second member and fails the last check.
        sizes.insert(caption->format().size);
        EXPECT_LE(caption->lines().size(), 2u) << name;
        EXPECT_LE(caption->textWidth(), caption->boxWidth) << name;
        // The caption's y is the top of its text. For a card 100 high with a text of 36 starting
        // at 30, the space is 30 above and 34 below; a difference of up to 8 is let through.
        const double top = caption->y, bottom = caption->y + caption->textHeight();
        EXPECT_GE(top, 0) << name;
        EXPECT_LE(bottom, card->height()) << name;
        EXPECT_NEAR(top, card->height() - bottom, 8) << name;
    }
    EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(MenuScreensTest, EachItemTellsItsTitleAndTextLockedOrNot) {
    struct Case {
        const char* item;
        const char* title;
        const char* text;
    };
    // One item is unlocked and the rest are not, so the loop covers both states with the same
    // expectations.
    AchievementManager::getInstance().unlockAchievement(AchievementManager::SIX_COMBO);
    advance(4100); // the banner has risen away
    auto screen = open<Achievement>(ScreenType::ACHIEVEMENT_SCREEN);
    // Capture has to run before the first click, or the trace lines checked in the loop would be
    // missed.
    pf::Trace::startCapture();
    for (const Case& c : std::vector<Case>{
             {"threeCombo", "Three Combo", "Create three matching combos."},
             {"sixCombo", "Six Combo", "Create six matching combos."},
             {"tenCombo", "Ten Combo", "Create ten matching combos."},
             {"fiveMatch", "Five Matching", "Matching five or more units."},
             {"elusive", "Elusive", "Don't lose any units for an entire battle."},
             {"fatigued", "Fatigued", "Play more than 5 minutes in one battle."},
             // The four whose titles are not their achievements' names.
             {"conqueror", "Overwhelming",
              "Kill more than 50 enemy units while keep the casualties below 10 units."},
             {"overwhelming", "Lightning Fast", "Win a battle in less than 60 seconds."},
             {"addictive", "Tactician", "Complete the campaign."},
             {"thousandFeat", "Hundred Thousand Feat", "Get a score of 100,000 in one battle."},
             {"sword", "Sword Adept", "Match three or more Sword blocks\n20 times in one battle."},
             {"armor", "Armor Adept", "Match three or more Armor blocks\n20 times in one battle."},
             {"potion", "Potion Adept", "Match three or more Potion blocks\n20 times in one battle."},
             {"statue", "Statue Adept", "Match three or more Statue blocks\n20 times in one battle."},
         }) {
        SCOPED_TRACE(c.item);
        auto& target = item(*screen, c.item);
        EXPECT_TRUE(handAt(target));
        clickOn(target);
        // Taken anew in each round, after the click that fills it. The dialog belongs to the
        // screen and is only hung into it while it shows.
        auto& info = *screen->achievementInfo;
        ASSERT_EQ(info.parent(), screen.get());
        // The last child is drawn on top, so no item can cover the dialog, whichever one was
        // clicked.
        EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), &info);
        EXPECT_EQ(info.x, 0);
        EXPECT_EQ(info.y, 0);
        EXPECT_EQ(info.titleTxt->text(), c.title);
        EXPECT_EQ(info.descriptionTxt->text(), c.text);
        EXPECT_TRUE(pf::Trace::contains(std::string("achievement click ") + c.item));
        if (std::string(c.item) == "statue") snapshot("achievement-info");
        clickOn(*info.okBtn);
        // OK takes the dialog out of the screen but does not destroy it, which is why its parent
        // can still be asked for.
        EXPECT_EQ(info.parent(), nullptr);
    }
}

TEST_F(MenuScreensTest, AnotherItemWhileTheDialogShowsReplacesItsContent) {
    auto screen = open<Achievement>(ScreenType::ACHIEVEMENT_SCREEN);
    clickOn(item(*screen, "statue"));
    clickOn(item(*screen, "potion")); // both lie outside the dialog
    EXPECT_EQ(screen->achievementInfo->parent(), screen.get());
    // There is one dialog for the screen and the second click only changes its text. A single OK
    // is then enough to close it; a second dialog stacked on the first would leave one behind.
    EXPECT_EQ(screen->achievementInfo->titleTxt->text(), "Potion Adept");
    clickOn(*screen->achievementInfo->okBtn);
    EXPECT_EQ(screen->achievementInfo->parent(), nullptr);
}

TEST_F(MenuScreensTest, CheaterAndReturnerAreInert) {
    auto screen = open<Achievement>(ScreenType::ACHIEVEMENT_SCREEN);
    pf::Trace::startCapture();
    for (const char* name : {"cheater", "returner"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(handAt(item(*screen, name)));
        clickOn(item(*screen, name));
        // The dialog object exists from the start without a parent, so a null parent means that
        // the click did not show it.
        EXPECT_EQ(screen->achievementInfo->parent(), nullptr);
    }
    EXPECT_FALSE(pf::Trace::contains("achievement click"));
}

TEST_F(MenuScreensTest, ExitWithTheDialogOpenLeadsToTheMapOnce) {
    auto screen = open<Achievement>(ScreenType::ACHIEVEMENT_SCREEN);
    clickOn(item(*screen, "statue"));
    // Watching begins after the screen is open, so the route that opened it is not counted.
    watchRoutes();
    clickOn(*screen->exitBtn);
    // Leaving drops the dialog at once, while the old screen is still there to be clicked. The
    // later click on an item must cope with the null pointer and do nothing.
    EXPECT_EQ(screen->achievementInfo, nullptr);
    clickOn(*screen->exitBtn); // the screen is being left
    clickOn(item(*screen, "sword"));
    // The new map sends initMapData and loopSound by itself; they are filtered out so that the one
    // screen change, to the map, is all that remains of three clicks.
    EXPECT_EQ(routesWithout({"initMapData", "loopSound"}), (std::vector<Route>{{"onChangeScreen", {"2"}}}));
    advance(800);
    EXPECT_EQ(current(), "Map");
}

// --- Score submission and the high-score table ----------------------------------------------------

TEST_F(MenuScreensTest, SubmissionShowsTheCampaignTotalOrTheQuickBattleScoreOutOfFullScreen) {
    // A reference to the stage's own state, so both the assignments and the later checks act on
    // the live value.
    auto& display = StageReference::stage->displayState;
    display = pf::Stage::DisplayState::FullScreen;
    auto& data = DataController::getInstance();
    // All fifteen scores are set to 0 first, so the total is just the first and the last point:
    // 1200 + 34 = 1234.
    data.playerData->levelScoreArr.assign(15, 0);
    data.playerData->levelScoreArr[0] = 1200;
    data.playerData->levelScoreArr[14] = 34;
    auto campaign = open<SubmitScore>(ScreenType::SUBMIT_SCORE_SCREEN);
    EXPECT_EQ(campaign->scoreTxt->text(), "1234");
    EXPECT_EQ(display, pf::Stage::DisplayState::Normal);
    EXPECT_TRUE(handAt(*campaign->okBtn));
    EXPECT_TRUE(handAt(*campaign->cancelBtn));

    data.isQuickBattle = true;
    // No battle has been fought here, so the player whose score is shown has to be made by hand.
    GameController::getInstance().player1 = std::make_shared<BasePlayer>();
    GameController::getInstance().player1->curScore = 987;
    // The first screen has already left full screen. Set again, the state shows that the second
    // one does so too.
    display = pf::Stage::DisplayState::FullScreen;
    EXPECT_EQ(open<SubmitScore>(ScreenType::SUBMIT_SCORE_SCREEN)->scoreTxt->text(), "987");
    EXPECT_EQ(display, pf::Stage::DisplayState::Normal);
}

TEST_F(MenuScreensTest, OkEntersTheScoreAfterEveryEqualOrHigherEntryAndCancelStoresNothing) {
    struct Case {
        const char* what;
        json before; // null: the key is absent
        std::string shown;
        bool ok;
        json after; // null: still absent
    };
    // The expected list after a first score of 500: the new entry, named with a single space,
    // ahead of the ten initial ones, eleven in all.
    json first = initialList();
    first.insert(first.begin(), json{{"name", " "}, {"score", 500}});
    const json ranks = entries({{"a", 300}, {"b", 200}, {"c", 200}, {"d", 100}});
    // A score goes in just before the first entry that is lower. With 300, 200, 200, 100 a score
    // of 200 lands fourth, behind its equals. Where nothing is lower, nothing is added: 99 leaves
    // the ranks alone, and 0 leaves the ten initial zeros. Text that is empty, holds other
    // characters or exceeds 64 bits enters nothing, yet OK still leaves the screen.
    for (const Case& c : std::vector<Case>{
             {"first use", json(), "500", true, first},
             {"score 0", json(), "0", true, initialList()},
             {"equal scores", ranks, "200", true,
              entries({{"a", 300}, {"b", 200}, {"c", 200}, {" ", 200}, {"d", 100}})},
             {"above all", ranks, "301", true,
              entries({{" ", 301}, {"a", 300}, {"b", 200}, {"c", 200}, {"d", 100}})},
             {"below every entry", ranks, "99", true, ranks},
             {"beyond 32 bits", ranks, "5000000000", true,
              entries({{" ", 5000000000}, {"a", 300}, {"b", 200}, {"c", 200}, {"d", 100}})},
             {"not a number", ranks, "12abc", true, ranks},
             {"too big for 64 bits", ranks, "99999999999999999999", true, ranks},
             {"empty", ranks, "", true, ranks},
             {"cancel", ranks, "500", false, ranks},
             {"cancel on first use", json(), "500", false, json()},
         }) {
        SCOPED_TRACE(c.what);
        pf::Store::getLocal(HighscoreList::STORE_NAME)->clear();
        // A null row leaves the key absent, so the screen meets the store as on first use.
        if (!c.before.is_null()) storeList(c.before);
        auto screen = open<SubmitScore>(ScreenType::SUBMIT_SCORE_SCREEN);
        // OK reads the score back from this text, so setting it is enough to submit any value,
        // including ones no battle could produce.
        screen->scoreTxt->setText(c.shown);
        watchRoutes();
        // The observer keeps adding to one list over all rows; emptied here, it holds only the
        // routes of this row's clicks.
        routes.clear();
        clickOn(c.ok ? *screen->okBtn : *screen->cancelBtn);
        clickOn(*screen->okBtn); // the screen is being left: nothing more is entered or asked for
        EXPECT_EQ(storedList(), c.after);
        EXPECT_EQ(routesWithout({"initMapData", "loopSound"}), (std::vector<Route>{{"onChangeScreen", {"2"}}}));
        advance(800);
        EXPECT_EQ(current(), "Map");
    }
}

TEST_F(MenuScreensTest, OneTotalSubmittedTwiceStandsTwiceAndTheListOutlivesARestart) {
    for (int visit = 0; visit < 2; ++visit) {
        auto screen = open<SubmitScore>(ScreenType::SUBMIT_SCORE_SCREEN);
        screen->scoreTxt->setText("700");
        clickOn(*screen->okBtn);
        advance(800);
    }
    pf::Store::resetForTests(); // a new run reads the file afresh
    // Ten initial entries plus one for each visit. The same total is not recognised as a repeat,
    // and neither score pushes an old entry out.
    ASSERT_EQ(storedList().size(), 12u);
    auto table = open<Highscore>(ScreenType::HIGHSCORE_SCREEN);
    // Each name ends with a line break, so the two submitted entries appear as single spaces,
    // followed by the first three of the initial ones.
    EXPECT_EQ(table->highscore1TxtPlayer->text(), " \n \n-\n-\n-\n");
    EXPECT_EQ(table->highscore1TxtSocre->text(), "700\n700\n0\n0\n0\n");
    snapshot("highscore-table");
}

TEST_F(MenuScreensTest, TableShowsTheFiveBestInAStableOrderAndLeadsToTheTitle) {
    // Six entries out of order, with two pairs of equal scores. The table has five rows, so u with
    // 10 is the one left out.
    storeList(entries({{"p", 100}, {"q", 300}, {"r", 100}, {"s", 300}, {"t", 50}, {"u", 10}}));
    auto table = open<Highscore>(ScreenType::HIGHSCORE_SCREEN);
    // Equal scores keep their stored order: q stays ahead of s and p ahead of r. An unstable sort
    // could swap them.
    EXPECT_EQ(table->highscore1TxtPlayer->text(), "q\ns\np\nr\nt\n");
    EXPECT_EQ(table->highscore1TxtSocre->text(), "300\n300\n100\n100\n50\n");
    EXPECT_TRUE(handAt(*table->exitBtn));
    clickOn(*table->exitBtn);
    clickOn(*table->exitBtn);
    advance(800);
    EXPECT_EQ(current(), "Title");
    EXPECT_EQ(storedList().size(), 6u); // showing writes nothing back
}

TEST_F(MenuScreensTest, DamagedListIsStartedAfreshOrLosesOnlyItsBadEntries) {
    struct Case {
        const char* what;
        json stored;
        json read;
    };
    // A value that is not a list, or a list with no usable entry, is replaced by the ten initial
    // entries. Otherwise only the bad ones go. An entry needs a text as name and a whole number
    // that fits a signed 64-bit score: "7", 1.5 and 18446744073709551615 fall out, while -4 stays,
    // since a negative score is still valid.
    for (const Case& c : std::vector<Case>{
             {"absent", json(), initialList()},
             {"not a list", "garbage", initialList()},
             {"a record", json{{"name", "a"}, {"score", 3}}, initialList()},
             {"only bad entries", json::array({42, json{{"name", "x"}}}), initialList()},
             {"bad entries among good ones",
              json::array({json{{"name", "a"}, {"score", 300}}, json{{"name", 5}, {"score", 1}},
                           json{{"score", 2}}, json{{"name", "x"}, {"score", "7"}},
                           json{{"name", "y"}, {"score", 1.5}},
                           json{{"name", "z"}, {"score", 18446744073709551615ull}}, 42, nullptr,
                           json{{"name", "b"}, {"score", -4}}}),
              entries({{"a", 300}, {"b", -4}})},
         }) {
        SCOPED_TRACE(c.what);
        auto store = pf::Store::getLocal(HighscoreList::STORE_NAME);
        // Rows share one store, so the previous list is removed; for the first row this is also
        // what makes the key absent.
        store->clear();
        if (!c.stored.is_null()) storeList(c.stored);
        auto list = HighscoreList::read(*store);
        json got = json::array();
        for (auto& e : list)
            got.push_back({{"name", e.name}, {"score", e.score}});
        EXPECT_EQ(got, c.read);
    }
    // A list started afresh is on the disk at once.
    pf::Store::getLocal(HighscoreList::STORE_NAME)->clear();
    open<Highscore>(ScreenType::HIGHSCORE_SCREEN);
    // Drops the copy in memory, so storedList() has to read the file and proves that the new list
    // was written.
    pf::Store::resetForTests();
    EXPECT_EQ(storedList(), initialList());
}

TEST_F(MenuScreensTest, ReturnToTitleTracesItsValue) {
    auto screen = open<SubmitScore>(ScreenType::SUBMIT_SCORE_SCREEN);
    pf::Trace::startCapture();
    // Called directly, as a caller from outside would. Besides tracing the value it has to lead to
    // the title like an ordinary exit.
    screen->returnToTitle("x");
    EXPECT_TRUE(pf::Trace::contains("param=x"));
    advance(800);
    EXPECT_EQ(current(), "Title");
}

// --- Credits and help -----------------------------------------------------------------------------

TEST_F(MenuScreensTest, CreditsLogoOpensTheSiteEveryTimeAndTheScreenStays) {
    auto urls = std::make_shared<FakeUrls>();
    // The screen opens links through this shared member and not through the services object, so
    // the fake is put in before the screen is opened.
    Credit::browser = urls;
    auto screen = open<Credit>(ScreenType::CREDIT_SCREEN);
    EXPECT_TRUE(handAt(*screen->logo));
    EXPECT_TRUE(handAt(*screen->exitBtn));
    clickOn(*screen->logo);
    clickOn(*screen->logo);
    using Opened = std::vector<std::pair<std::string, std::string>>;
    // Two clicks open the address twice in a new window: unlike the exit, the logo has no guard
    // against repeats while the screen stays.
    EXPECT_EQ(urls->opened, (Opened{{Credit::SITE, "_blank"}, {Credit::SITE, "_blank"}}));
    EXPECT_TRUE(services.urls->opened.empty()); // not through the services object
    EXPECT_EQ(current(), "Credit");
    snapshot("credit-screen");

    watchRoutes();
    clickOn(*screen->exitBtn);
    clickOn(*screen->logo);
    clickOn(*screen->exitBtn);
    // Still two: once the exit has been clicked, the logo is dead although it can be seen during
    // the switch. The second exit click adds no route either.
    EXPECT_EQ(urls->opened.size(), 2u);
    EXPECT_EQ(routeCount("onChangeScreen"), 1);
    advance(800);
    EXPECT_EQ(current(), "Title");
}

TEST_F(MenuScreensTest, HelpExitLeadsToTheTitleOnce) {
    // Opened as the base class, since the test needs nothing beyond the screen's children and
    // finds the exit by name.
    open<Screen>(ScreenType::HELP_SCREEN);
    auto* exitBtn = main->mainController->screen->getChildByName("exitBtn");
    ASSERT_NE(exitBtn, nullptr);
    EXPECT_TRUE(handAt(*exitBtn));
    watchRoutes();
    clickOn(*exitBtn);
    clickOn(*exitBtn);
    // The second click comes before any time has passed, so the first must have marked the screen
    // as being left.
    EXPECT_EQ(routeCount("onChangeScreen"), 1);
    advance(800);
    EXPECT_EQ(current(), "Title");
}

} // namespace
