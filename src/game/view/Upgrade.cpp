/*
 * Shows the level of five unit kinds and turns a click on one into a request for its next step.
 * The set-up sends the screen out with a data event, and initUpgrade() takes the five levels and
 * the money. Each item's frame then doubles as its stored state: onUpgradeItem() reads the frame
 * back to work out which step to ask for. Items at the top level are greyed and take no clicks.
 */
#include "game/view/Upgrade.h"

#include <algorithm>
#include <string>

#include "art/shop.h"
#include "game/controller/DataController.h"
#include "game/event/DataEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/model/item/UnitType.h"
#include "game/util/StageReference.h"
#include "game/view/VideoReward.h"

namespace {

const std::string MONEY_SIGN = "\xC3\x86";

void setGrey(pf::MovieClip& item, bool grey) {
    if (auto* shade = item.getChildByName("grey")) shade->visible = grey;
}

} // namespace

Upgrade::Upgrade() : Screen("Upgrade") {
    art::buildUpgradeScreen(*this);
    moneyTxt = childShared<pf::TextField>("moneyTxt");
    archerItem = childShared<pf::MovieClip>("archerItem");
    berserkerItem = childShared<pf::MovieClip>("berserkerItem");
    mageItem = childShared<pf::MovieClip>("mageItem");
    rogueItem = childShared<pf::MovieClip>("rogueItem");
    warriorItem = childShared<pf::MovieClip>("warriorItem");
    exitBtn = childShared<pf::Sprite>("exitBtn");
    earnBtn = childShared<pf::Sprite>("earnBtn");
}

std::shared_ptr<Upgrade> Upgrade::create() {
    auto screen = std::make_shared<Upgrade>();
    screen->setUp();
    return screen;
}

void Upgrade::setUp() {
    // Needs an owning shared_ptr, so create() calls this only after make_shared has finished.
    auto self = std::static_pointer_cast<Upgrade>(shared_from_this());
    sendEvent(DataEvent(DataEvent::INIT_UPGRADE_DATA, std::make_shared<Params>(Params{{"upgrade", self}})));

    if (exitBtn) {
        exitBtn->buttonMode = true;
        exitBtn->addEventListener(pf::EventType::CLICK, this, &Upgrade::onClick);
    }
    offerVideoReward(*this, earnBtn.get());
}

// This order is relied on twice: it must match the levels array in initUpgrade() and the order of
// kinds in UnitType, from which onUpgradeItem() computes the step. An entry is null when the
// layout lacks the item.
std::array<pf::MovieClip*, 5> Upgrade::items() const {
    return {archerItem.get(), berserkerItem.get(), mageItem.get(), rogueItem.get(), warriorItem.get()};
}

void Upgrade::initUpgrade(int archerLevel, int berserkerLevel, int mageLevel, int rogueLevel, int warriorLevel,
                          int money) {
    const int levels[5] = {archerLevel, berserkerLevel, mageLevel, rogueLevel, warriorLevel};
    const auto all = items();
    for (int i = 0; i < 5; ++i)
        showLevel(all[i], levels[i]);
    if (moneyTxt) art::setMoneyText(*moneyTxt, MONEY_SIGN + std::to_string(money));
}

void Upgrade::showLevel(pf::MovieClip* item, int level) {
    if (!item) return;
    // A damaged store may hold any number: below 1 still offers the first step, above 3 is maxed.
    level = std::clamp(level, 1, MAX_LEVEL);
    // Level 1 shows frame 1 and level 2 shows frame 2, each offering the step to the next level. A
    // stored 0 is treated as 1, and a stored 7 as 3, which takes the other branch.
    if (level < MAX_LEVEL) {
        item->gotoAndStop(level);
        setGrey(*item, false);
        activateUpgradeItem(*item);
    } else {
        // A maxed item has no frame of its own: it shows the last step again, under the grey
        // shade.
        item->gotoAndStop(2);
        setGrey(*item, true);
        deactivateUpgradeItem(*item);
    }
}

void Upgrade::activateUpgradeItem(pf::MovieClip& item) {
    item.buttonMode = true;
    item.addEventListener(pf::EventType::CLICK, this, &Upgrade::onUpgradeItem);
}

void Upgrade::deactivateUpgradeItem(pf::MovieClip& item) {
    item.buttonMode = false;
    item.removeEventListener(pf::EventType::CLICK, this, &Upgrade::onUpgradeItem);
}

// All the signs of a maxed item must agree; an item without a "grey" child is never reported as
// greyed.
bool Upgrade::isGreyed(const pf::MovieClip& item) {
    auto* shade = item.getChildByName("grey");
    return shade && shade->visible && !item.buttonMode && !item.hasEventListener(pf::EventType::CLICK);
}

void Upgrade::earnDone() {
    auto& data = DataController::getInstance();
    data.addMoney();
    // The total is read back from DataController after the reward is added, so the field shows the
    // stored amount and not a sum made here.
    if (moneyTxt) art::setMoneyText(*moneyTxt, MONEY_SIGN + std::to_string(data.getPlayerMoney()));
}

void Upgrade::onUpgradeItem(pf::MouseEvent& e) {
    if (m_leaving) return;
    const auto all = items();
    int kind = -1;
    // The null test keeps a missing item from being matched with an event that has no target.
    for (int i = 0; i < 5; ++i)
        if (all[i] && e.currentTarget == all[i]) kind = i;
    if (kind < 0) return;
    // Steps run in pairs per kind: ARCHER_2, ARCHER_3, BERSERKER_2, ...
    const int frame = all[kind]->currentFrame() == 2 ? 2 : 1;
    // For the mage, kind 2, on frame 2 this gives ARCHER_2 + 4 + 1, the second mage step; on frame
    // 1 it gives ARCHER_2 + 4, the first.
    const int unitType = UnitType::ARCHER_2 + kind * 2 + (frame - 1);
    auto self = std::static_pointer_cast<Upgrade>(shared_from_this());
    sendEvent(DataEvent(DataEvent::UPGRADE_UNIT,
                        std::make_shared<Params>(Params{{"upgrade", self}, {"unitType", unitType}})));
}

void Upgrade::onClick(pf::MouseEvent&) {
    if (m_leaving) return;
    // Also stops onUpgradeItem(), so no upgrade can be requested once the way back to the map has
    // been chosen.
    m_leaving = true;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
}
