// The whole campaign as a player plays it: every step a pointer gesture on the screen that is showing,
// the battles played on the left board with the moves its own search offers, dragged from cell to cell.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "game/model/item/ItemType.h"
#include "game/model/item/UnitType.h"
#include "game/util/AchievementManager.h"
#include "game/view/Highscore.h"
#include "game/view/Map.h"
#include "game/view/Shop.h"
#include "game/view/SubmitScore.h"
#include "game/view/Title.h"
#include "game/view/Upgrade.h"
#include "game/view/frame/DialogBox.h"
#include "game/view/frame/ShopInfoBox.h"
#include "platform/random.h"

namespace {

constexpr double TILES_MS = 1000; // the transition tiles grow in and out again
constexpr int POINTS = 15;
// The player takes the weaker enemies first, as the map's networks allow, and point 14 last.
const std::array<int, POINTS> ROUTE = {0, 1, 2, 3, 4, 8, 9, 7, 5, 11, 6, 10, 12, 13, 14};
constexpr int TRIES = 6; // a lost battle is fought again, with whatever the banked money upgrades

class RoadTest : public BattleFixture {
  protected:
    template <class S> std::shared_ptr<S> showing() const {
        return std::dynamic_pointer_cast<S>(main->mainController->screen);
    }
    // A press and release at the centre of a control, wherever its screen has put it.
    void clickOn(pf::DisplayObject* control, const std::string& what) {
        ASSERT_NE(control, nullptr) << what;
        ASSERT_TRUE(control->visible) << what;
        clickObject(*control);
    }
    void switchScreen() { advance(TILES_MS); }

    static std::string money(int amount) { return "\xC3\x86" + std::to_string(amount); }
    static bool locked(const Map& map, int id) {
        auto* lock = map.pointArr.at(static_cast<size_t>(id))->getChildByName("lock");
        return lock && lock->visible;
    }
    static bool pulses(const Map& map, int id) {
        const auto& point = map.pointArr.at(static_cast<size_t>(id));
        return std::find(map.animatedIconArr.begin(), map.animatedIconArr.end(), point) !=
               map.animatedIconArr.end();
    }
    // What the map must show after the battles fought so far: a point is open when it is point 0 or a
    // won point leads to it, an open point pulses until it has a best score, and the total adds the
    // best scores.
    void expectMapShows(const Map& map, int banked) {
        std::array<bool, POINTS> open{};
        open[0] = true;
        int total = 0;
        for (size_t i = 0; i < POINTS; ++i) {
            total += best[i];
            if (won[i])
                for (int j : data().mapData->mapDataArr[i]->network)
                    open[static_cast<size_t>(j)] = true;
        }
        for (size_t id = 0; id < POINTS; ++id) {
            EXPECT_EQ(locked(map, static_cast<int>(id)), !open[id]) << "point " << id;
            EXPECT_EQ(pulses(map, static_cast<int>(id)), open[id] && best[id] == 0) << "point " << id;
        }
        EXPECT_EQ(map.totalMoneyTxt->text(), money(banked));
        EXPECT_EQ(map.totalScoreTxt->text(), std::to_string(total));
    }
    std::array<bool, POINTS> won{};
    std::array<int, POINTS> best{};

    // Plays the battle on view until its result box shows: whenever the board is still, its search
    // names a move and the player drags it, as fast as the screen takes presses.
    void playBattle(Game& battle) {
        const double limitMs = 15 * 60 * 1000;
        for (double t = 0; t < limitMs && battle.isTicking(); t += Game::TICK_MS) {
            auto& board = *controller().player1BlockController;
            if (!board.isStunned && !board.swapRunning() && !board.isBlockMoving()) {
                const CandidateList moves = board.getPotentialSolvableBlock();
                if (moves && !moves->empty()) {
                    const pf::Point from = cell(moves->front().originX, moves->front().originY);
                    const pf::Point to = cell(moves->front().targetX, moves->front().targetY);
                    down(from.x, from.y);
                    move(to.x, to.y);
                    up(to.x, to.y);
                }
            }
            tick();
        }
        EXPECT_FALSE(battle.isTicking()) << "the battle is still going after 15 minutes";
    }

    struct Outcome {
        bool won = false;
        int earned = 0; // the battle's money that OK banks
    };
    // From a point's dialog through the battle and its result box to the screen that follows.
    Outcome fightAt(int id) {
        auto map = showing<Map>();
        EXPECT_NE(map, nullptr);
        if (!map) return {};
        clickOn(map->pointArr.at(static_cast<size_t>(id)).get(), "point" + std::to_string(id + 1));
        EXPECT_TRUE(map->dialogBox->visible);
        EXPECT_EQ(map->dialogBox->titleTxt->text(),
                  data().mapData->mapDataArr.at(static_cast<size_t>(id))->locationName.value_or(""));
        clickOn(map->dialogBox->okBtn.get(), "point dialog OK");
        switchScreen();
        auto battle = showing<Game>();
        EXPECT_NE(battle, nullptr) << "point " << id;
        if (!battle) return {};
        EXPECT_EQ(battle->tutorialBox != nullptr, id == 0);
        if (battle->tutorialBox) clickOn(battle->tutorialBox->okBtn.get(), "tutorial OK");
        EXPECT_TRUE(battle->isTicking());

        playBattle(*battle);
        auto result = battle->dialogBox;
        EXPECT_TRUE(result && result->visible && result->parent() == battle.get());
        if (!result) return {};
        const bool victory = result->bgwinLost->currentFrame() == 1;
        advance(GameEndBox::COUNT_MS + 500);
        EXPECT_FALSE(result->isCounting());
        // The box shows the money at the battle's end; a swap still under way then adds to what OK banks.
        const int shown = std::stoi(result->moneyTxt->text());
        const int earned = controller().player1->curMoney;
        EXPECT_GT(shown, 0);
        EXPECT_GE(earned, shown);
        if (victory) {
            won[static_cast<size_t>(id)] = true;
            best[static_cast<size_t>(id)] =
                std::max(best[static_cast<size_t>(id)], controller().player1->curScore);
        }
        clickOn(result->okBtn.get(), "result OK");
        switchScreen();
        return {victory, earned};
    }
    // A won battle back on the map, the map showing the record as it now stands.
    int winBattleAt(int id, int banked) {
        const Outcome outcome = fightAt(id);
        EXPECT_TRUE(outcome.won) << "point " << id << " lost";
        banked += outcome.earned;
        if (auto map = showing<Map>()) expectMapShows(*map, banked);
        return banked;
    }

    // From the map to the upgrade screen and back, buying the cheapest next step as long as the money
    // lasts; every purchase shows at once on its card and in the money text.
    int buyUpgrades(int banked) {
        clickOn(showing<Map>()->upgradeBtn.get(), "upgradeBtn");
        switchScreen();
        auto upgrade = showing<Upgrade>();
        EXPECT_NE(upgrade, nullptr);
        if (!upgrade) return banked;
        EXPECT_EQ(upgrade->moneyTxt->text(), money(banked));
        const std::array<pf::MovieClip*, 5> cards = {upgrade->archerItem.get(), upgrade->berserkerItem.get(),
                                                     upgrade->mageItem.get(), upgrade->rogueItem.get(),
                                                     upgrade->warriorItem.get()};
        for (;;) {
            int best = -1, bestCost = 0;
            for (int kind = 0; kind < 5; ++kind) {
                if (Upgrade::isGreyed(*cards[kind])) continue;
                const int cost = UnitType::getUnitUpgradeCost(UnitType::ARCHER_2 + kind * 2 +
                                                              cards[kind]->currentFrame() - 1);
                if (cost <= banked && (best < 0 || cost < bestCost)) best = kind, bestCost = cost;
            }
            if (best < 0) break;
            const int frame = cards[best]->currentFrame();
            clickOn(cards[best], "upgrade card " + std::to_string(best));
            banked -= bestCost;
            EXPECT_EQ(upgrade->moneyTxt->text(), money(banked));
            if (frame == 1)
                EXPECT_EQ(cards[best]->currentFrame(), 2);
            else
                EXPECT_TRUE(Upgrade::isGreyed(*cards[best]));
        }
        clickOn(upgrade->exitBtn.get(), "upgrade exitBtn");
        switchScreen();
        auto map = showing<Map>();
        EXPECT_NE(map, nullptr);
        if (map) {
            EXPECT_EQ(map->totalMoneyTxt->text(), money(banked));
        }
        return banked;
    }
};

TEST_F(RoadTest, TitleToTheHighScoreTableThroughEveryPointOfTheCampaign) {
    pf::Random::instance().seed(8);

    // Title: the controls fade in, then play opens the first map with its story.
    auto title = showing<Title>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(AchievementManager::getInstance().isAchievementLocked(AchievementManager::ADDICTIVE));
    advance(2000);
    clickOn(title->playBtn.get(), "playBtn");
    switchScreen();
    auto map = showing<Map>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->dialogBox->visible);
    EXPECT_EQ(map->dialogBox->titleTxt->text(), "");
    EXPECT_FALSE(map->dialogBox->cancelBtn->visible);
    clickOn(map->dialogBox->okBtn.get(), "story OK");
    EXPECT_FALSE(map->dialogBox->visible);
    expectMapShows(*map, 0);
    EXPECT_FALSE(locked(*map, 0));
    EXPECT_TRUE(locked(*map, 1));

    // A point's dialog, looked at and cancelled first.
    clickOn(map->pointArr[0].get(), "point1");
    ASSERT_TRUE(map->dialogBox->visible);
    clickOn(map->dialogBox->cancelBtn.get(), "point dialog Cancel");
    EXPECT_FALSE(map->dialogBox->visible);
    EXPECT_EQ(showing<Map>(), map);

    // The first battle, won: its money banked, points 1 and 2 opened, point 0 standing still.
    size_t next = 0;
    int banked = winBattleAt(ROUTE[next++], 0);
    map = showing<Map>();
    ASSERT_NE(map, nullptr);
    EXPECT_GT(banked, 0);
    EXPECT_FALSE(map->dialogBox->visible) << "the story shows once per run";
    EXPECT_FALSE(locked(*map, 1));
    EXPECT_FALSE(locked(*map, 2));
    EXPECT_FALSE(pulses(*map, 0));
    EXPECT_TRUE(pulses(*map, 1));

    // Enough for the cheapest item and the cheapest upgrade comes from a few more battles.
    const int armor = ItemType::getItemPrice(ItemType::ARMOR);
    const int rogue = UnitType::getUnitUpgradeCost(UnitType::ROGUE_2);
    while (banked < armor + rogue && next < 5) {
        banked = winBattleAt(ROUTE[next++], banked);
        ASSERT_FALSE(HasFailure());
    }
    ASSERT_GE(banked, armor + rogue);

    // The shop: the armour bought through its information box, greyed from then on.
    clickOn(showing<Map>()->shopBtn.get(), "shopBtn");
    switchScreen();
    auto shop = showing<Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->moneyTxt->text(), money(banked));
    clickOn(shop->armorItem.get(), "armorItem");
    ASSERT_EQ(shop->shopInfoBox->parent(), shop.get());
    clickOn(shop->shopInfoBox->okBtn.get(), "info box OK");
    banked -= armor;
    EXPECT_EQ(shop->moneyTxt->text(), money(banked));
    EXPECT_TRUE(Shop::isGreyed(*shop->armorItem));
    EXPECT_FALSE(Shop::isGreyed(*shop->swordItem));
    EXPECT_TRUE(data().playerData->isArmorBought);
    clickOn(shop->exitBtn.get(), "shop exitBtn");
    switchScreen();
    ASSERT_NE(showing<Map>(), nullptr);
    EXPECT_EQ(showing<Map>()->totalMoneyTxt->text(), money(banked));

    // The upgrade screen: at least the rogue's first step.
    const int beforeUpgrades = banked;
    banked = buyUpgrades(banked);
    EXPECT_LE(banked, beforeUpgrades - rogue);
    EXPECT_EQ(data().playerData->maxRogueLevel, 2);

    // The rest of the campaign. A lost battle banks its money and leaves the point as it was; the
    // money goes into upgrades after every battle; the last win leads to score submission.
    bool armorUsed = false;
    int battles = static_cast<int>(next), losses = 0;
    for (; next < ROUTE.size(); ++next) {
        const int id = ROUTE[next];
        SCOPED_TRACE("point " + std::to_string(id));
        ASSERT_NE(showing<Map>(), nullptr);
        ASSERT_FALSE(locked(*showing<Map>(), id));
        Outcome outcome;
        for (int attempt = 0; attempt < TRIES && !outcome.won; ++attempt) {
            outcome = fightAt(id);
            ++battles;
            if (!armorUsed) {
                EXPECT_FALSE(data().playerData->isArmorBought) << "an item serves one battle";
                armorUsed = true;
            }
            banked += outcome.earned;
            if (!outcome.won) {
                ++losses;
                EXPECT_FALSE(data().playerData->levelArr[static_cast<size_t>(id)]);
            }
            if (outcome.won && next + 1 == ROUTE.size()) break; // on to score submission
            map = showing<Map>();
            ASSERT_NE(map, nullptr);
            expectMapShows(*map, banked);
            banked = buyUpgrades(banked);
            ASSERT_FALSE(HasFailure());
        }
        ASSERT_TRUE(outcome.won) << "lost " << TRIES << " times";
    }
    EXPECT_EQ(std::count(won.begin(), won.end(), true), POINTS);

    EXPECT_FALSE(AchievementManager::getInstance().isAchievementLocked(AchievementManager::ADDICTIVE));

    // Score submission shows the campaign total; OK enters it and leads back to the map.
    auto submit = showing<SubmitScore>();
    ASSERT_NE(submit, nullptr);
    int total = 0;
    for (int score : best)
        total += score;
    EXPECT_EQ(submit->scoreTxt->text(), std::to_string(total));
    clickOn(submit->okBtn.get(), "submit OK");
    switchScreen();
    map = showing<Map>();
    ASSERT_NE(map, nullptr);
    expectMapShows(*map, banked);
    snapshot("road-map-campaign-won");

    // No control of the game opens the high-score table; it is asked for the way the router is. The
    // submitted entry (its name a blank) heads the list made on first use.
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::HIGHSCORE_SCREEN));
    switchScreen();
    auto table = showing<Highscore>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->highscore1TxtPlayer->text(), " \n-\n-\n-\n-\n");
    EXPECT_EQ(table->highscore1TxtSocre->text(), std::to_string(total) + "\n0\n0\n0\n0\n");
    snapshot("road-highscore");
    clickOn(table->exitBtn.get(), "highscore exitBtn");
    switchScreen();
    EXPECT_NE(showing<Title>(), nullptr);

    RecordProperty("battles", battles);
    RecordProperty("losses", losses);
}

} // namespace
