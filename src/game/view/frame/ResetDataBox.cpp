/*
 * Serves three buttons with one click handler, which tells them apart by the object the listener
 * sits on. Game data is reset by sending a DataEvent, achievements by a direct call to their
 * manager. destroy() takes the handler off before it drops the buttons.
 */
#include "game/view/frame/ResetDataBox.h"

#include "game/event/DataEvent.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/view/frame/Layout.h"

ResetDataBox::ResetDataBox() {
    name = "dialogBox";
    // The result is not checked: without the layout the lookups below find no child, and each use
    // tests for null.
    adoptLayout(*this, "ResetDataBox");
    resetGameBtn = childShared<pf::Sprite>("resetGameBtn");
    resetAchievementBtn = childShared<pf::Sprite>("resetAchievementBtn");
    cancelBtn = childShared<pf::Sprite>("cancelBtn");
    resultTxt = childShared<pf::TextField>("resultTxt");
    for (auto* button : {resetGameBtn.get(), resetAchievementBtn.get(), cancelBtn.get()}) {
        if (!button) continue;
        button->buttonMode = true;
        button->addEventListener(pf::EventType::CLICK, this, &ResetDataBox::onClick);
    }
}

void ResetDataBox::onClick(pf::MouseEvent& e) {
    // currentTarget is the button that holds the listener, even when the click landed on something
    // inside it.
    auto* target = e.currentTarget;
    std::string result;
    if (resetGameBtn && target == resetGameBtn.get()) {
        sendEvent(DataEvent(DataEvent::RESET_DATA));
        result = "Game data cleared!";
    } else if (resetAchievementBtn && target == resetAchievementBtn.get()) {
        AchievementManager::getInstance().resetData();
        result = "Achievement data cleared!";
    } else if (cancelBtn && target == cancelBtn.get()) {
        // The result stays empty on this path, so the shared last line wipes the message of an
        // earlier reset.
        visible = false;
    } else {
        return;
    }
    if (resultTxt) resultTxt->setText(result);
}

void ResetDataBox::destroy() {
    for (auto* button : {resetGameBtn.get(), resetAchievementBtn.get(), cancelBtn.get()})
        if (button) button->removeEventListener(pf::EventType::CLICK, this, &ResetDataBox::onClick);
    resetGameBtn.reset();
    resetAchievementBtn.reset();
    cancelBtn.reset();
}
