/*
 * Ties the sprites of the layout "AchievementScreen" to a fixed table of texts. The constructor
 * goes from table to sprite: it looks up a child by the row's item name, sets its dark cover from
 * the manager's lock flag and listens for clicks. A click goes the other way, from the sprite's
 * name back to the row, and fills one shared dialog box that is added to the screen and taken off
 * on OK. The exit destroys that box before it asks for the map screen.
 */
#include "game/view/Achievement.h"

#include <array>
#include <string>

#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/view/frame/Layout.h"
#include "game/view/frame/DialogBox.h"
#include "platform/trace.h"

namespace {

struct AchievementText {
    // Both the name of the layout's child and the key by which a click finds its row, so it must
    // match the layout exactly.
    const char* item;
    int id;
    const char* title;
    const char* text;
};

// The titles do not all follow the achievement's own name (`conqueror` reads "Overwhelming",
// `overwhelming` "Lightning Fast"): players know them by these titles, so they stay.
const std::array<AchievementText, 14> ENTRIES = {{
    {"threeCombo", AchievementManager::THREE_COMBO, "Three Combo", "Create three matching combos."},
    {"sixCombo", AchievementManager::SIX_COMBO, "Six Combo", "Create six matching combos."},
    {"tenCombo", AchievementManager::TEN_COMBO, "Ten Combo", "Create ten matching combos."},
    {"fiveMatch", AchievementManager::FIVE_MATCH, "Five Matching", "Matching five or more units."},
    {"thousandFeat", AchievementManager::TEN_THOUSAND_FEAT, "Hundred Thousand Feat",
     "Get a score of 100,000 in one battle."},
    {"fatigued", AchievementManager::FATIGUED, "Fatigued", "Play more than 5 minutes in one battle."},
    {"elusive", AchievementManager::ELUSIVE, "Elusive", "Don't lose any units for an entire battle."},
    {"addictive", AchievementManager::ADDICTIVE, "Tactician", "Complete the campaign."},
    {"conqueror", AchievementManager::CONQUEROR, "Overwhelming",
     "Kill more than 50 enemy units while keep the casualties below 10 units."},
    {"overwhelming", AchievementManager::OVERWHELMING, "Lightning Fast",
     "Win a battle in less than 60 seconds."},
    {"sword", AchievementManager::SWORD, "Sword Adept",
     "Match three or more Sword blocks\n20 times in one battle."},
    {"armor", AchievementManager::ARMOR, "Armor Adept",
     "Match three or more Armor blocks\n20 times in one battle."},
    {"potion", AchievementManager::POTION, "Potion Adept",
     "Match three or more Potion blocks\n20 times in one battle."},
    {"statue", AchievementManager::STATUE, "Statue Adept",
     "Match three or more Statue blocks\n20 times in one battle."},
}};

// Compares by content, case included. The pointer returned aims into the constant table, so it
// stays valid as long as the program runs; an unknown name gives null.
const AchievementText* entryOf(const std::string& item) {
    for (const AchievementText& e : ENTRIES)
        if (item == e.item) return &e;
    return nullptr;
}

} // namespace

Achievement::Achievement() : Screen("Achievement") {
    // Without the layout the constructor ends here and achievementInfo stays null, which
    // onAchievementClick tests.
    if (!adoptLayout(*this, "AchievementScreen")) return;

    const AchievementManager& manager = AchievementManager::getInstance();
    for (const AchievementText& e : ENTRIES) {
        auto item = childShared<pf::Sprite>(e.item);
        // A row with no sprite in the layout is passed over; the others still work.
        if (!item) continue;
        if (auto* black = item->getChildByName("black")) black->visible = manager.isAchievementLocked(e.id);
        item->buttonMode = true;
        item->addEventListener(pf::EventType::CLICK, this, &Achievement::onAchievementClick);
        achievementItemArr.push_back(item);
    }

    exitBtn = childShared<pf::Sprite>("exitBtn");
    if (exitBtn) {
        exitBtn->buttonMode = true;
        exitBtn->addEventListener(pf::EventType::CLICK, this, &Achievement::onClick);
    }

    achievementInfo = std::make_shared<DialogBox>(DialogBox::OK);
}

void Achievement::onAchievementClick(pf::MouseEvent& e) {
    if (m_leaving || !achievementInfo) return;
    // The listener sits on the item, so currentTarget names the item even when the press lands on
    // a child such as "black".
    auto* item = dynamic_cast<pf::DisplayObject*>(e.currentTarget);
    const AchievementText* entry = item ? entryOf(item->name) : nullptr;
    if (!entry) return;
    pf::trace("achievement click " + item->name);
    achievementInfo->initContent(entry->title, entry->text,
                                 DialogBox::ClickHandler::of(this, &Achievement::onOkClick));
    addChild(achievementInfo);
}

void Achievement::onOkClick(pf::MouseEvent&) {
    // Tests the parent first, so the box is removed only while it hangs on this screen.
    if (achievementInfo && achievementInfo->parent() == this) removeChild(achievementInfo.get());
}

void Achievement::onClick(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    // Resetting the pointer makes the null tests in the other two handlers hold from here on.
    if (achievementInfo) {
        achievementInfo->destroy();
        achievementInfo.reset();
    }
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
}
