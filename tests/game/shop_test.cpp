// The shop and the upgrade screen, played through their controls: purchases by money and item, the
// information box switched between items, leaving with the box open, upgrades by level and money, a
// double click, and the rewarded video's money shown at once.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/controller/DataController.h"
#include "game/controller/MainController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/model/item/ItemType.h"
#include "game/util/RecordData.h"
#include "game/util/StageReference.h"
#include "game/view/Shop.h"
#include "game/view/Upgrade.h"
#include "game/view/frame/ShopInfoBox.h"
#include "support/game_fixture.h"

namespace {

// Drives the shop and upgrade screens by clicking at the centres of their controls and then
// compares three places: the money text, the live record, and the record read back from storage. A
// test first stores a prepared record, then opens the screen, because the screen takes its first
// amounts and item states from that record. Recorded routes show what a click asked for, which
// separates a refused request from one never made. The expected money texts start with this sign.
const std::string SIGN = "\xC3\x86";

class MenuShopTest : public GameFixture {
  protected:
    // This is the live record itself, so a write through it takes effect at once but is not saved.
    PlayerData& record() { return *DataController::getInstance().playerData; }
    // Assigns into the existing record instead of replacing the object, then saves, so the live
    // and the stored copies agree before a screen opens.
    void storeRecord(const PlayerData& r) {
        record() = r;
        DataController::getInstance().saveData();
    }
    // The 800 of advance let the switch between screens finish before the current screen is
    // fetched. The result is null if another kind of screen is showing, which is why callers
    // assert on it. The shared pointer also keeps a screen usable in a test after the game has
    // left it.
    template <class S> std::shared_ptr<S> open(int type) {
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, type));
        advance(800);
        return std::dynamic_pointer_cast<S>(main->mainController->screen);
    }
    // The click is given as a point and not handed to the object, so it tests what really lies at
    // that spot. Bounds are taken relative to main to put them in one coordinate space whatever
    // the object's parent is.
    void clickOn(const pf::DisplayObject& object) {
        pf::Rect r = object.getBounds(main.get());
        click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The box object exists even while hidden; being shown means being a child of the shop. It can
    // therefore be asked before the box was ever opened.
    bool boxShown(const Shop& shop) const { return shop.shopInfoBox->parent() == &shop; }
};

// A type other than sword, armor or potion ends at the statue, so a wrong number is not reported
// here. boughtFlag falls through the same way, which keeps the two in step.
pf::Sprite& itemOf(Shop& shop, int itemType) {
    switch (itemType) {
    case ItemType::SWORD:
        return *shop.swordItem;
    case ItemType::ARMOR:
        return *shop.armorItem;
    case ItemType::POTION:
        return *shop.potionItem;
    }
    return *shop.statueItem;
}

bool boughtFlag(const PlayerData& r, int itemType) {
    switch (itemType) {
    case ItemType::SWORD:
        return r.isSwordBought;
    case ItemType::ARMOR:
        return r.isArmorBought;
    case ItemType::POTION:
        return r.isPotionBought;
    }
    return r.isStatueBought;
}

TEST_F(MenuShopTest, BuyingByMoneyAndItem) {
    struct Case {
        const char* name;
        int money, item;
        bool bought;
        int moneyAfter;
    };
    // The rows fix the prices from both sides: armor costs 350, sword and potion 500, statue 600.
    // So 800 minus a sword leaves 300, while 499 and 599 are one short and must stay untouched.
    const std::vector<Case> cases = {
        {"a fresh record buys nothing", 0, ItemType::SWORD, false, 0},
        {"armor with exactly its price", 350, ItemType::ARMOR, true, 0},
        {"sword one short", 499, ItemType::SWORD, false, 499},
        {"sword with more", 800, ItemType::SWORD, true, 300},
        {"potion", 500, ItemType::POTION, true, 0},
        {"statue one short", 599, ItemType::STATUE, false, 599},
        {"statue", 1000, ItemType::STATUE, true, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData fresh = PlayerData::fresh();
        fresh.money = c.money;
        storeRecord(fresh);
        auto shop = open<Shop>(ScreenType::SHOP_SCREEN);
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->moneyTxt->text(), SIGN + std::to_string(c.money));
        // Money plays no part in how an item looks: even with 0 the four items are neither greyed
        // nor deaf, and a lack of money counts only when OK is pressed.
        for (int type : {ItemType::SWORD, ItemType::ARMOR, ItemType::POTION, ItemType::STATUE}) {
            EXPECT_FALSE(Shop::isGreyed(itemOf(*shop, type))) << type;
            EXPECT_TRUE(itemOf(*shop, type).buttonMode) << type;
        }

        clickOn(itemOf(*shop, c.item));
        ASSERT_TRUE(boxShown(*shop));
        EXPECT_EQ(shop->getChildAt(shop->numChildren() - 1), shop->shopInfoBox.get()) << "above the rest";
        // The item type doubles as the frame number of the box, so the frame tells which item OK
        // would buy.
        EXPECT_EQ(shop->shopInfoBox->currentFrame(), c.item);
        clickOn(*shop->shopInfoBox->okBtn);

        // OK closes the box whether or not the buy succeeded.
        EXPECT_FALSE(boxShown(*shop));
        EXPECT_EQ(boughtFlag(record(), c.item), c.bought);
        // Reads the record back from storage, so a buy that changed only the live copy would fail.
        EXPECT_EQ(RecordData::loadGameData()->money, c.moneyAfter);
        EXPECT_EQ(shop->moneyTxt->text(), SIGN + std::to_string(c.moneyAfter));
        EXPECT_EQ(Shop::isGreyed(itemOf(*shop, c.item)), c.bought);
        // A bought item is deaf to clicks; one not bought opens the box again.
        clickOn(itemOf(*shop, c.item));
        EXPECT_EQ(boxShown(*shop), !c.bought);
    }
}

TEST_F(MenuShopTest, ItemsBoughtBeforeShowGreyAndTheOthersStayBuyable) {
    PlayerData r = PlayerData::fresh();
    // 2000 covers any of the items, so the grey ones can owe their look only to the bought flags.
    r.money = 2000;
    r.isPotionBought = true;
    r.isSwordBought = true;
    storeRecord(r);
    auto shop = open<Shop>(ScreenType::SHOP_SCREEN);
    snapshot("shop-two-bought");
    EXPECT_TRUE(Shop::isGreyed(*shop->swordItem));
    EXPECT_TRUE(Shop::isGreyed(*shop->potionItem));
    EXPECT_FALSE(Shop::isGreyed(*shop->armorItem));
    EXPECT_FALSE(Shop::isGreyed(*shop->statueItem));
    clickOn(*shop->potionItem);
    EXPECT_FALSE(boxShown(*shop));
}

TEST_F(MenuShopTest, AnotherItemClickedWithTheBoxOpenSwitchesItAndOkBuysTheItemOnView) {
    PlayerData r = PlayerData::fresh();
    // Exactly the price of the sword. Armor would also be affordable and would leave 150, so a box
    // that bought the first item clicked would show in the amount.
    r.money = 500;
    storeRecord(r);
    auto shop = open<Shop>(ScreenType::SHOP_SCREEN);
    watchRoutes();

    clickOn(*shop->armorItem);
    EXPECT_EQ(shop->shopInfoBox->currentFrame(), ItemType::ARMOR);
    snapshot("shop-info-armor");
    clickOn(*shop->statueItem);
    EXPECT_EQ(shop->shopInfoBox->currentFrame(), ItemType::STATUE);
    clickOn(*shop->swordItem);
    EXPECT_EQ(shop->shopInfoBox->currentFrame(), ItemType::SWORD);
    clickOn(*shop->shopInfoBox->okBtn);

    EXPECT_EQ(routes, (std::vector<Route>{{"buyItem", {"Shop", std::to_string(ItemType::SWORD)}}}))
        << "one buy, however often the box was switched";
    EXPECT_TRUE(record().isSwordBought);
    EXPECT_FALSE(record().isArmorBought);
    EXPECT_EQ(shop->moneyTxt->text(), SIGN + "0");

    // Cancel closes the box and changes nothing.
    clickOn(*shop->armorItem);
    // With 0 left, a refused buy would also leave the flag unset; the unchanged route count is
    // what shows that Cancel asked for nothing.
    clickOn(*shop->shopInfoBox->cancelBtn);
    EXPECT_FALSE(boxShown(*shop));
    EXPECT_FALSE(record().isArmorBought);
    EXPECT_EQ(routeCount("buyItem"), 1);
}

TEST_F(MenuShopTest, LeavingWithTheBoxOpenLeavesNothingToPress) {
    PlayerData r = PlayerData::fresh();
    r.money = 1000;
    storeRecord(r);
    auto shop = open<Shop>(ScreenType::SHOP_SCREEN);
    watchRoutes();
    clickOn(*shop->armorItem);
    // These copies keep the box and its two buttons alive after the shop lets go of them. Without
    // them the buttons could not be checked below, since the box's own okBtn is null by then.
    auto box = shop->shopInfoBox;
    auto ok = box->okBtn, cancel = box->cancelBtn;
    clickOn(*shop->exitBtn);
    // The two filtered routes are left out of the comparison; what remains must be the one request
    // for the map.
    EXPECT_EQ(routesWithout({"initMapData", "loopSound"}), (std::vector<Route>{{"onChangeScreen", {std::to_string(ScreenType::MAP_SCREEN)}}}));
    EXPECT_FALSE(ok->hasEventListener(pf::EventType::CLICK));
    EXPECT_FALSE(cancel->hasEventListener(pf::EventType::CLICK));
    EXPECT_EQ(box->okBtn, nullptr);

    // Between the growing tiles the old shop still takes the pointer; nothing it does asks for anything.
    advance(20);
    clickOn(*ok);
    clickOn(*shop->swordItem);
    clickOn(*shop->exitBtn);
    EXPECT_EQ(box->currentFrame(), ItemType::ARMOR);
    // Calling init directly goes past the missing listeners and checks the box itself: it must
    // keep the armor frame and not turn to the statue.
    box->init(ItemType::STATUE, {}, {});
    EXPECT_EQ(box->currentFrame(), ItemType::ARMOR) << "a destroyed box does nothing";
    EXPECT_EQ(routesWithout({"initMapData", "loopSound"}).size(), 1u);
    EXPECT_EQ(record().money, 1000);
}

TEST_F(MenuShopTest, RewardedVideoRaisesTheShownMoneyAtOnce) {
    PlayerData r = PlayerData::fresh();
    r.money = 300;
    // 300 is 50 short of armor, and the video pays 50, so the purchase below works only if the
    // reward reached the record and not just the text.
    storeRecord(r);
    auto shop = open<Shop>(ScreenType::SHOP_SCREEN);
    EXPECT_FALSE(shop->earnBtn->visible) << "no video yet";
    services.video->deliverPlayable();
    ASSERT_TRUE(shop->earnBtn->visible);
    clickOn(*shop->earnBtn);
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(shop->moneyTxt->text(), SIGN + "350");
    EXPECT_EQ(RecordData::loadGameData()->money, 350);
    // The purchase uses the new amount.
    clickOn(*shop->armorItem);
    clickOn(*shop->shopInfoBox->okBtn);
    EXPECT_TRUE(record().isArmorBought);
    EXPECT_EQ(shop->moneyTxt->text(), SIGN + "0");

    auto upgrade = open<Upgrade>(ScreenType::UPGRADE_SCREEN);
    ASSERT_TRUE(upgrade);
    // The upgrade screen opens after the video became playable, so it has to pick up that state at
    // opening and cannot wait for another notice.
    EXPECT_TRUE(upgrade->earnBtn->visible);
    clickOn(*upgrade->earnBtn);
    services.video->deliverViewed(30, 30);
    EXPECT_EQ(upgrade->moneyTxt->text(), SIGN + "50");
}

TEST_F(MenuShopTest, TheLargestFortuneStaysOnItsPlate) {
    PlayerData r = PlayerData::fresh();
    // The largest value of a 32-bit int, and with ten digits the widest amount the plate has to
    // hold.
    r.money = 2147483647;
    storeRecord(r);
    const std::string shown = SIGN + "2147483647";
    auto shop = open<Shop>(ScreenType::SHOP_SCREEN);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->moneyTxt->text(), shown);
    EXPECT_LE(shop->moneyTxt->textWidth(), shop->moneyTxt->boxWidth);
    // The shrunken font size is kept for comparison: after the buy, 400 - 350 = 50 has two digits
    // and must be set larger again, so the shrinking may not stick.
    const double small = shop->moneyTxt->format().size;
    // A buy brings the amount back to a size that fits as it is.
    record().money = 400;
    clickOn(*shop->armorItem);
    clickOn(*shop->shopInfoBox->okBtn);
    EXPECT_EQ(shop->moneyTxt->text(), SIGN + "50");
    EXPECT_GT(shop->moneyTxt->format().size, small);

    // Set without saving, which is enough because the screen reads the live record when it opens.
    record().money = 2147483647;
    auto upgrade = open<Upgrade>(ScreenType::UPGRADE_SCREEN);
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->moneyTxt->text(), shown);
    EXPECT_LE(upgrade->moneyTxt->textWidth(), upgrade->moneyTxt->boxWidth);
}

// The order archer, berserker, mage, rogue, warrior is the index called kind in the cases and must
// match levelOf. The pointers are borrowed and hold only while the screen lives.
std::array<pf::MovieClip*, 5> unitItems(const Upgrade& u) {
    return {u.archerItem.get(), u.berserkerItem.get(), u.mageItem.get(), u.rogueItem.get(), u.warriorItem.get()};
}

// Returns a reference to the field inside r, so it serves for setting as well as reading. The
// local array holds just addresses, so its end does no harm. kind must be 0 to 4, as nothing
// checks it.
int& levelOf(PlayerData& r, int kind) {
    int* levels[5] = {&r.maxArcherLevel, &r.maxBerserkerLevel, &r.maxMageLevel, &r.maxRogueLevel,
                      &r.maxWarriorLevel};
    return *levels[kind];
}

TEST_F(MenuShopTest, UpgradeOffersTheNextStepByLevelAndMoney) {
    struct Case {
        const char* name;
        int kind, level, money;
        int frame;        // shown before the click
        bool maxed;       // greyed and deaf
        int unitType;     // asked for by a click, 0 for none
        int levelAfter, moneyAfter;
    };
    // The requested number in these rows is twice the kind plus the current level: berserker at
    // level 2 gives 2 * 1 + 2 = 4, rogue at level 1 gives 2 * 3 + 1 = 7. A stored 0 counts as
    // level 1, so it also asks for 7 and ends at level 2. Too little money does not hold back the
    // request, only the change.
    const std::vector<Case> cases = {
        {"archer 1 without money", 0, 1, 0, 1, false, 1, 1, 0},
        {"archer 1 with 600", 0, 1, 600, 1, false, 1, 2, 0},
        {"berserker 2 one short", 1, 2, 1424, 2, false, 4, 2, 1424},
        {"mage 2", 2, 2, 1500, 2, false, 6, 3, 75},
        {"rogue 1", 3, 1, 525, 1, false, 7, 2, 0},
        {"warrior 3 is maxed", 4, 3, 5000, 2, true, 0, 3, 5000},
        {"a stored level 0 offers the first step", 3, 0, 525, 1, false, 7, 2, 0},
        {"a stored level 7 is maxed", 2, 7, 5000, 2, true, 0, 7, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData r = PlayerData::fresh();
        r.money = c.money;
        levelOf(r, c.kind) = c.level;
        storeRecord(r);
        auto upgrade = open<Upgrade>(ScreenType::UPGRADE_SCREEN);
        ASSERT_TRUE(upgrade);
        const auto items = unitItems(*upgrade);
        // The other four units are at the fresh record's level, so they must show frame 1 and stay
        // clickable whatever the unit under test does.
        for (int k = 0; k < 5; ++k) {
            const bool self = k == c.kind;
            EXPECT_EQ(items[k]->currentFrame(), self ? c.frame : 1) << k;
            EXPECT_EQ(Upgrade::isGreyed(*items[k]), self && c.maxed) << k;
            EXPECT_EQ(items[k]->buttonMode, !(self && c.maxed)) << k;
        }
        watchRoutes();
        // Drops what earlier cases recorded, so the comparison below sees this case's click alone.
        routes.clear();
        clickOn(*items[c.kind]);
        if (c.unitType)
            EXPECT_EQ(routes, (std::vector<Route>{{"upgradeUnit", {"Upgrade", std::to_string(c.unitType)}}}));
        else
            EXPECT_TRUE(routes.empty());
        EXPECT_EQ(levelOf(record(), c.kind), c.levelAfter);
        EXPECT_EQ(upgrade->moneyTxt->text(), SIGN + std::to_string(c.moneyAfter));
        // The stored level may lie outside 1 to 3 and is left as it is; only the display is
        // bounded. Level 7 is judged as 3, giving frame 2 and grey. Levels 2 and 3 share frame 2,
        // so the grey is what tells them apart.
        const int shownLevel = std::clamp(c.levelAfter, 1, 3);
        EXPECT_EQ(items[c.kind]->currentFrame(), shownLevel == 1 ? 1 : 2);
        EXPECT_EQ(Upgrade::isGreyed(*items[c.kind]), shownLevel == 3);

        // The refresh wired the item again: a second click asks once more (or not at all once maxed)
        // and, with the money left, changes nothing.
        clickOn(*items[c.kind]);
        // Archer with 600 ends at level 2 and asks again, 1 + 1 = 2. The mage reaches level 3 and
        // falls silent, 1 + 0 = 1. The maxed warrior gives 0 + 0.
        EXPECT_EQ(routeCount("upgradeUnit"), (c.unitType ? 1 : 0) + (shownLevel < 3 ? 1 : 0));
        EXPECT_EQ(levelOf(record(), c.kind), c.levelAfter);
        EXPECT_EQ(record().money, c.moneyAfter);
    }
}

TEST_F(MenuShopTest, DoubleClickWithMoneyForBothStepsRaisesToLevelThree) {
    PlayerData r = PlayerData::fresh();
    // The archer's two steps cost 600 and 1350. The 10 left over shows that both prices were taken
    // once and that the third click took nothing.
    r.money = 600 + 1350 + 10;
    storeRecord(r);
    auto upgrade = open<Upgrade>(ScreenType::UPGRADE_SCREEN);
    snapshot("upgrade-fresh");
    clickOn(*upgrade->archerItem);
    clickOn(*upgrade->archerItem);
    clickOn(*upgrade->archerItem);
    EXPECT_EQ(record().maxArcherLevel, 3);
    EXPECT_EQ(RecordData::loadGameData()->maxArcherLevel, 3);
    EXPECT_EQ(record().money, 10);
    EXPECT_TRUE(Upgrade::isGreyed(*upgrade->archerItem));
    EXPECT_EQ(upgrade->moneyTxt->text(), SIGN + "10");
    snapshot("upgrade-archer-maxed");

    // Leaving asks once, however often the control is pressed between the tiles.
    watchRoutes();
    clickOn(*upgrade->exitBtn);
    advance(20);
    // The old screen can still be clicked during the switch, so both this press and the one on the
    // mage must be swallowed.
    clickOn(*upgrade->exitBtn);
    clickOn(*upgrade->mageItem);
    EXPECT_EQ(routesWithout({"initMapData", "loopSound"}), (std::vector<Route>{{"onChangeScreen", {std::to_string(ScreenType::MAP_SCREEN)}}}));
}

} // namespace
