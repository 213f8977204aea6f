// Progress and economy: purchases, upgrades, rewards, the banking of a campaign battle and the set-up
// of both sides for a campaign or a quick battle.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/controller/DataController.h"
#include "game/controller/GameController.h"
#include "game/event/DataEvent.h"
#include "game/event/GameEvent.h"
#include "game/model/item/ItemType.h"
#include "game/model/item/UnitType.h"
#include "game/util/AI.h"
#include "game/util/AchievementManager.h"
#include "game/util/RecordData.h"
#include "game/util/StageReference.h"
#include "game/view/Map.h"
#include "game/view/ScreenContainer.h"
#include "game/view/Shop.h"
#include "game/view/Upgrade.h"
#include "platform/random.h"
#include "support/game_fixture.h"
#include "support/store_files.h"

namespace {

// The fixture removes and looks for the file of this store, so the name has to match the one the
// record is saved under; otherwise fileWritten would stay false after a save.
const char* const STORE = "NewVorrelin";

class ProgressTest : public GameFixture {
  protected:
    DataController& data() { return DataController::getInstance(); }
    // Refers to the live record inside the controller, so assigning to it overwrites the record in
    // place without saving it.
    PlayerData& record() { return *data().playerData; }
    // What a new run would load. The controller goes with the old run: hold no reference across this.
    PlayerData stored() {
        storefiles::reopen();
        auto r = RecordData::loadGameData();
        // A load that finds no record gives null, and a default-constructed record takes its place
        // so that the caller can still compare fields.
        return r ? *r : PlayerData{};
    }
    // Takes the file away, so that whether the next step writes shows in whether it comes back.
    void forgetFile() { std::filesystem::remove(storefiles::path(STORE)); }
    bool fileWritten() const { return std::filesystem::exists(storefiles::path(STORE)); }
};

// Numbers 0 and 11 are no upgrade and 5 is no item; such numbers cost 0 instead of failing, which
// the purchase and upgrade tests rely on for their unknown entries.
TEST_F(ProgressTest, PricesByNumber) {
    const std::vector<std::pair<int, int>> upgrades = {{UnitType::ARCHER_2, 600},
                                                       {UnitType::ARCHER_3, 1350},
                                                       {UnitType::BERSERKER_2, 600},
                                                       {UnitType::BERSERKER_3, 1425},
                                                       {UnitType::MAGE_2, 675},
                                                       {UnitType::MAGE_3, 1425},
                                                       {UnitType::ROGUE_2, 525},
                                                       {UnitType::ROGUE_3, 1275},
                                                       {UnitType::WARRIOR_2, 600},
                                                       {UnitType::WARRIOR_3, 1350},
                                                       {0, 0},
                                                       {11, 0}};
    for (auto [id, cost] : upgrades)
        EXPECT_EQ(UnitType::getUnitUpgradeCost(id), cost) << id;
    const std::vector<std::pair<int, int>> items = {{ItemType::ARMOR, 350},
                                                    {ItemType::SWORD, 500},
                                                    {ItemType::POTION, 500},
                                                    {ItemType::STATUE, 600},
                                                    {5, 0}};
    for (auto [id, price] : items)
        EXPECT_EQ(ItemType::getItemPrice(id), price) << id;
}

TEST_F(ProgressTest, PurchasesPayWhenTheMoneyCoversThem) {
    struct Case {
        const char* name;
        int item, money;
        bool bought;
        int moneyAfter;
        bool written;
    };
    // Paying exactly the price is allowed and one less is refused, with money and flags left alone
    // and nothing written. The unknown item 9 costs 0, so any balance covers it: the purchase path
    // runs through to the save, yet no flag is set, and 120 stays 120.
    const std::vector<Case> cases = {
        {"sword with exactly its price", ItemType::SWORD, 500, true, 0, true},
        {"sword one short", ItemType::SWORD, 499, false, 499, false},
        {"armor with more", ItemType::ARMOR, 1000, true, 650, true},
        {"statue one short", ItemType::STATUE, 599, false, 599, false},
        {"potion with nothing", ItemType::POTION, 0, false, 0, false},
        {"an unknown item costs nothing and sets nothing", 9, 120, false, 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record() = PlayerData::fresh();
        record().money = c.money;
        // Saving the prepared record and then removing its file means that a file found after the
        // event can only come from the handling that follows.
        data().saveData();
        forgetFile();
        auto shop = std::make_shared<Shop>();
        // The text is blanked so that the later match proves the request refreshed it, also when
        // the purchase was refused.
        shop->moneyTxt->setText("");
        sendEvent(DataEvent(DataEvent::BUY_ITEM,
                            std::make_shared<Params>(Params{{"shop", shop}, {"itemType", c.item}})));
        const PlayerData& r = record();
        // Picks the flag that belongs to the item. For an unknown number it joins all four, so a
        // wrongly set flag of any kind makes the comparison with false fail.
        const bool flag = c.item == ItemType::SWORD    ? r.isSwordBought
                          : c.item == ItemType::ARMOR  ? r.isArmorBought
                          : c.item == ItemType::POTION ? r.isPotionBought
                          : c.item == ItemType::STATUE
                              ? r.isStatueBought
                              : r.isSwordBought || r.isArmorBought || r.isPotionBought || r.isStatueBought;
        EXPECT_EQ(flag, c.bought);
        EXPECT_EQ(r.money, c.moneyAfter);
        EXPECT_EQ(fileWritten(), c.written);
        // The shop is answered either way, with the values after the purchase.
        EXPECT_EQ(shop->moneyTxt->text(), "\xC3\x86" + std::to_string(c.moneyAfter));
        EXPECT_EQ(Shop::isGreyed(*shop->swordItem), r.isSwordBought);
        EXPECT_EQ(Shop::isGreyed(*shop->armorItem), r.isArmorBought);
        if (c.written) {
            // The copy is taken first because stored() lets the old controller go, and r refers to
            // the record inside it.
            const PlayerData now = r;
            EXPECT_EQ(stored(), now);
        }
    }
}

TEST_F(ProgressTest, UpgradesSetTheLevelWhenTheMoneyCoversThem) {
    struct Case {
        const char* name;
        int upgrade, money;
        std::array<int, 5> levels;
        int moneyAfter;
        bool written;
    };
    // The price is that of the level asked for, and level 2 need not come first: 1350 buys archer
    // 3 straight from level 1 and leaves 0. Rogue 2 leaves 600 - 525 = 75.
    const std::vector<Case> cases = {
        {"archer 3 straight from level 1", UnitType::ARCHER_3, 1350, {3, 1, 1, 1, 1}, 0, true},
        {"archer 3 one short", UnitType::ARCHER_3, 1349, {1, 1, 1, 1, 1}, 1349, false},
        {"rogue 2", UnitType::ROGUE_2, 600, {1, 1, 1, 2, 1}, 75, true},
        {"mage 3", UnitType::MAGE_3, 1425, {1, 1, 3, 1, 1}, 0, true},
        {"warrior 2", UnitType::WARRIOR_2, 2000, {1, 1, 1, 1, 2}, 1400, true},
        {"berserker 2 one short", UnitType::BERSERKER_2, 599, {1, 1, 1, 1, 1}, 599, false},
        {"an unknown upgrade costs nothing and sets nothing", 0, 10, {1, 1, 1, 1, 1}, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record() = PlayerData::fresh();
        record().money = c.money;
        // Removing a file that does not exist is no error, so this also works when nothing has
        // been saved yet.
        forgetFile();
        auto upgrade = std::make_shared<Upgrade>();
        upgrade->moneyTxt->setText("");
        sendEvent(DataEvent(DataEvent::UPGRADE_UNIT,
                            std::make_shared<Params>(Params{{"upgrade", upgrade}, {"unitType", c.upgrade}})));
        const PlayerData& r = record();
        // The order is archer, berserker, mage, rogue, warrior, the same as in the items array
        // below, since both are compared by index with the levels of the case.
        EXPECT_EQ((std::array<int, 5>{r.maxArcherLevel, r.maxBerserkerLevel, r.maxMageLevel, r.maxRogueLevel,
                                      r.maxWarriorLevel}),
                  c.levels);
        EXPECT_EQ(r.money, c.moneyAfter);
        EXPECT_EQ(fileWritten(), c.written);
        // The screen shows each kind's next step: frame 1 offers level 2, frame 2 level 3 (greyed at 3).
        const std::array<pf::MovieClip*, 5> items = {upgrade->archerItem.get(), upgrade->berserkerItem.get(),
                                                     upgrade->mageItem.get(), upgrade->rogueItem.get(),
                                                     upgrade->warriorItem.get()};
        // After the mage 3 case, for example, the mage item stands on frame 2 and is greyed, while
        // the other four stay on frame 1 and are not.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(items[i]->currentFrame(), c.levels[i] == 1 ? 1 : 2) << i;
            EXPECT_EQ(Upgrade::isGreyed(*items[i]), c.levels[i] == 3) << i;
        }
        // The two bytes are the UTF-8 form of U+00C6. The amount is joined on as a separate
        // string, because a \x escape takes in any hex digits that follow it in the literal.
        EXPECT_EQ(upgrade->moneyTxt->text(), "\xC3\x86" + std::to_string(c.moneyAfter));
    }
}

TEST_F(ProgressTest, FirstMapRequestFindsAFreshRecordStored) {
    // Nothing in this test touches the record before this call, so the record found in the store
    // below comes from the map's own request.
    auto map = Map::create(); // its set-up asks for the map data
    EXPECT_EQ(stored(), PlayerData::fresh());
    ASSERT_EQ(map->mapDataArr.size(), 15u);
    ASSERT_EQ(map->pointArr.size(), 15u);
    // No point won and every best score 0: only point 0 is open, and it breathes.
    for (size_t id = 0; id < 15; ++id)
        EXPECT_EQ(map->pointArr[id]->getChildByName("lock")->visible, id != 0) << id;
    EXPECT_EQ(map->animatedIconArr, (std::vector<std::shared_ptr<pf::Sprite>>{map->pointArr[0]}));
    EXPECT_EQ(map->totalMoneyTxt->text(), "\u00c60");
    EXPECT_EQ(map->totalScoreTxt->text(), "0");
}

TEST_F(ProgressTest, GameCompleteBanksTheBattle) {
    struct Case {
        const char* name;
        int level;
        bool win;
        int battleMoney, battleScore, bestBefore;
        bool wonAfter;
        int bestAfter, levelAfter, screen;
        bool ending; // ADDICTIVE announced by this call
    };
    // The rows build on each other, so their order matters. The win in the fourth row marks point
    // 14 as won and unlocks ADDICTIVE; the fifth row is then a repeat without an announcement, and
    // the last one stays won although that battle is lost. Only the best score is set anew for
    // each row.
    const std::vector<Case> cases = {
        {"a loss banks its money and keeps the best", 4, false, 120, 9000, 300, false, 300, 4, 2, false},
        {"a win with a lower score keeps the best", 4, true, 80, 100, 300, true, 300, 5, 2, false},
        {"a win with a higher score raises the best", 4, true, 80, 900, 300, true, 900, 5, 2, false},
        {"the first win at the last point", 14, true, 200, 5000, 0, true, 5000, 15, 9, true},
        {"a second win at the last point", 14, true, 200, 4000, 5000, true, 5000, 15, 9, false},
        {"a loss at the last point", 14, false, 10, 4000, 5000, true, 5000, 14, 2, false},
    };
    watchRoutes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched again in each pass, because stored() at the end of the previous one replaced the
        // controller and the record in it.
        PlayerData& r = record();
        r.money = 1000;
        r.isSwordBought = r.isArmorBought = r.isPotionBought = r.isStatueBought = true;
        r.levelScoreArr[c.level] = c.bestBefore;
        data().setCurrentLevel(c.level);
        // The set-up decides which object player1 is, so the earnings of the battle are written to
        // that side only afterwards.
        data().initPlayerData();
        auto& side1 = *GameController::getInstance().player1;
        side1.curMoney = c.battleMoney;
        side1.curScore = c.battleScore;
        // Requests made during the set-up are dropped here, so the counts below cover the
        // completion alone.
        routes.clear();
        sendEvent(GameEvent(GameEvent::GAME_COMPLETE, std::make_shared<Params>(Params{{"isWin", c.win}})));

        // Battle money is added whether the battle is won or lost: the loss in the first row still
        // turns 1000 into 1120.
        EXPECT_EQ(r.money, 1000 + c.battleMoney);
        // Bought items last for one battle, and a loss uses them up as well.
        EXPECT_FALSE(r.isSwordBought || r.isArmorBought || r.isPotionBought || r.isStatueBought);
        EXPECT_EQ(r.levelArr[c.level], c.wonAfter);
        EXPECT_EQ(r.levelScoreArr[c.level], c.bestAfter);
        // A win moves the selection on by one, so winning point 14 leaves it at 15, one past the
        // last point. A loss leaves it where it was.
        EXPECT_EQ(data().getCurrentLevel(), c.levelAfter);
        // The sound request stands for the announcement of the achievement, so a repeated win at
        // the last point must not make one.
        EXPECT_EQ(routeCount("playSound"), c.ending ? 1 : 0);
        // Still locked in the rows for point 4, unlocked by the fourth row and open from then on,
        // also after the loss that follows.
        EXPECT_EQ(AchievementManager::getInstance().isAchievementLocked(AchievementManager::ADDICTIVE),
                  !c.ending && c.level != 14);
        // The new screen's own requests follow the switch.
        auto change = std::find_if(routes.begin(), routes.end(),
                                   [](const Route& route) { return route.operation == "onChangeScreen"; });
        ASSERT_NE(change, routes.end());
        // A win at the last point leads to screen 9; any other result here, including a loss at
        // that point, leads to screen 2.
        EXPECT_EQ(*change, (Route{"onChangeScreen", {std::to_string(c.screen)}}));
        EXPECT_EQ(routeCount("onChangeScreen"), 1);
        // Saved before the new screen was asked for.
        const PlayerData now = r;
        EXPECT_EQ(stored(), now);
    }
}

TEST_F(ProgressTest, CampaignSetUpFillsBothSidesFromTheRecordAndTheTable) {
    PlayerData& r = record();
    r.health = 130;
    r.maxMageLevel = 3;
    r.maxRogueLevel = 2;
    r.isStatueBought = r.isSwordBought = r.isPotionBought = true;
    data().setCurrentLevel(6);
    auto enemy = data().enemyArr[6];
    // Leftovers of an earlier battle are planted in the table's own enemy. That object itself
    // takes part in the battle, so the set-up has to clear them or a second try would begin with 3
    // health.
    enemy->curHealth = 3;
    enemy->curScore = 999;
    enemy->curMoney = 77;
    // Kept to show that the set-up leaves the enemy with the same AI object instead of making a
    // new one.
    auto opponent = enemy->ai;
    sendEvent(DataEvent(DataEvent::INIT_PLAYER_GAME_DATA));

    auto& game = GameController::getInstance();
    ASSERT_EQ(game.player1, data().player);
    ASSERT_EQ(game.player2, enemy);
    const BasePlayer& p = *game.player1;
    EXPECT_EQ(p.maxHealth, 130);
    EXPECT_EQ(p.curHealth, 130);
    EXPECT_EQ(p.maxMageLevel, 3);
    EXPECT_EQ(p.maxRogueLevel, 2);
    EXPECT_EQ(p.maxArcherLevel, 1);
    // The items come in a fixed order, sword before potion before statue, whatever order the flags
    // were set in. Armor was not bought and leaves no gap.
    EXPECT_EQ(p.boughtItems, (std::vector<BlockClassRef>{&SwordBlock, &PotionBlock, &StatueBlock}));
    EXPECT_EQ(p.ai, nullptr);
    EXPECT_EQ(enemy->curHealth, 170);
    EXPECT_EQ(enemy->curScore, 0);
    EXPECT_EQ(enemy->curMoney, 0);
    EXPECT_EQ(enemy->ai, opponent);
    EXPECT_EQ(data().getCurrentLevelData(), data().mapData->mapDataArr[6]);
}

// The draws come as the items, then the health, then the difficulty; replaying the seed gives them.
TEST_F(ProgressTest, QuickBattleDrawsItsSidesFromTheRandomSource) {
    for (std::uint64_t seed : {3u, 11u, 2024u}) {
        SCOPED_TRACE(seed);
        // Six draws are noted and the source is then seeded again, so the set-up receives the same
        // six numbers. An extra draw ahead of them, or a change in their order, would shift the
        // expected values.
        pf::Random::instance().seed(seed);
        std::vector<double> draws;
        for (int i = 0; i < 6; ++i)
            draws.push_back(pf::random());
        pf::Random::instance().seed(seed);

        // The record's health and armor are set to values that a quick battle must ignore: the
        // player starts with 100 health, and the items come from the draws alone.
        record().health = 60;
        record().isArmorBought = true;
        data().player->maxWarriorLevel = 2; // from an earlier campaign battle of this run
        data().isQuickBattle = true;
        data().initPlayerData();

        auto& game = GameController::getInstance();
        const BasePlayer& p = *game.player1;
        EXPECT_EQ(p.maxHealth, 100);
        EXPECT_EQ(p.curHealth, 100);
        // The set-up for a quick battle leaves the unit levels of the side untouched, so the 2 set
        // above is still there.
        EXPECT_EQ(p.maxWarriorLevel, 2);
        std::vector<BlockClassRef> items;
        const BlockClassRef order[] = {&SwordBlock, &ArmorBlock, &PotionBlock, &StatueBlock};
        for (int i = 0; i < 4; ++i)
            if (draws[i] > 0.7) items.push_back(order[i]);
        EXPECT_EQ(p.boughtItems, items);

        const BasePlayer& enemy = *game.player2;
        // The cast cuts the fraction off: a draw of 0.5 gives 120 health. For draws from 0 up to
        // but not including 1 the result lies between 70 and 169.
        EXPECT_EQ(enemy.maxHealth, int(draws[4] * 100 + 70));
        EXPECT_EQ(enemy.curHealth, enemy.maxHealth);
        ASSERT_NE(enemy.ai, nullptr);
        // A draw of 0.5 gives int(2.5) = 2; draws below 1 give a difficulty of 1, 2 or 3.
        EXPECT_EQ(enemy.ai->difficulty, int(draws[5] * 3 + 1));
        EXPECT_TRUE(enemy.boughtItems.empty());
        EXPECT_EQ(enemy.maxArcherLevel, 1);
        // The opponent is an object of its own, so a quick battle does not change the campaign's
        // enemies.
        for (auto& campaignEnemy : data().enemyArr)
            EXPECT_NE(game.player2, campaignEnemy);

        // Each request for the location is a new random point.
        auto first = data().getCurrentLevelData();
        auto second = data().getCurrentLevelData();
        // This compares the two objects and not their contents, which may happen to be equal. Both
        // are still held, so the second cannot reuse the address of the first.
        EXPECT_NE(first, second);
        EXPECT_EQ(first->id, 0);
        EXPECT_GE(first->locationBackground, 1);
        EXPECT_LE(first->locationBackground, 5);
    }
}

// The selection may stand past the last point, or anywhere a request put it: no table is read
// outside the campaign.
TEST_F(ProgressTest, SelectionOutsideTheCampaignReadsNoTableOutOfRange) {
    // 15 is the value a win at the last point leaves behind; the others lie below or well beyond
    // the fifteen points.
    for (int level : {15, -1, 99, -2147483647}) {
        SCOPED_TRACE(level);
        sendEvent(DataEvent(DataEvent::SET_CURRENT_LEVEL,
                            std::make_shared<Params>(Params{{"currentLevel", level}})));
        // The selection is stored as given, without clamping, so each reader has to check the
        // range itself.
        EXPECT_EQ(data().getCurrentLevel(), level);
        EXPECT_EQ(data().getCurrentLevelScore(), 0);
        auto point = data().getCurrentLevelData();
        ASSERT_NE(point, nullptr);
        data().initPlayerData();
        EXPECT_NE(GameController::getInstance().player2, nullptr);
        // Even a win marks no point as won when the selection names none.
        data().gameComplete(true);
        EXPECT_EQ(record().levelArr, std::vector<bool>(15, false));
    }
}

TEST_F(ProgressTest, RewardsAndResets) {
    // The reward is 50, as the 10 that becomes 60 below shows. Here the sum would be 2147483650,
    // three more than an int holds, so the money stops at the maximum.
    record().money = 2147483600;
    data().addMoney();
    EXPECT_EQ(record().money, 2147483647);
    EXPECT_EQ(stored().money, 2147483647);

    // record() is called anew here because the stored() above replaced the controller.
    record().money = 10;
    data().addMoney();
    EXPECT_EQ(stored().money, 60);

    record().levelArr[3] = true;
    data().setCurrentLevel(7);
    data().isQuickBattle = true;
    auto side = data().player;
    // A reset renews and saves the record only. The selection, the quick battle mode and the
    // player's side belong to the running controller and stay as they were.
    sendEvent(DataEvent(DataEvent::RESET_DATA));
    EXPECT_EQ(record(), PlayerData::fresh());
    EXPECT_EQ(data().getCurrentLevel(), 7);
    EXPECT_TRUE(data().isQuickBattle);
    EXPECT_EQ(data().player, side);
    // This check comes last because stored() drops the controller whose state the lines above
    // compare.
    EXPECT_EQ(stored(), PlayerData::fresh());
}

TEST_F(ProgressTest, TotalScoreAddsEveryPoint) {
    // The assignment replaces the whole list, so it gives a value for each of the fifteen points.
    // The total takes in the last point too: 100 + 200 + 50 = 350, while selection 1 reads the
    // second entry, 200.
    record().levelScoreArr = {100, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50};
    data().setCurrentLevel(1);
    EXPECT_EQ(data().getTotalPlayerScore(), 350);
    EXPECT_EQ(data().getCurrentLevelScore(), 200);
}

} // namespace
