/*
 * Takes three buttons from a named layout and ties them to handlers supplied by the owner. A
 * button the layout lacks or a handler left empty is passed over.
 */
#include "game/view/frame/ChoiceBox.h"

#include <utility>

#include "game/view/frame/Layout.h"

namespace {

void attach(const std::shared_ptr<pf::Sprite>& button, const DialogBox::ClickHandler& handler) {
    if (button && handler) button->addEventListener(pf::EventType::CLICK, handler.key, handler.call);
}

void detach(const std::shared_ptr<pf::Sprite>& button, const DialogBox::ClickHandler& handler) {
    if (button && handler) button->removeEventListener(pf::EventType::CLICK, handler.key);
}

} // namespace

ChoiceBox::ChoiceBox(const std::string& layout) {
    adoptLayout(*this, layout);
    campaignBtn = childShared<pf::Sprite>("campaignBtn");
    quickBtn = childShared<pf::Sprite>("quickBtn");
    cancelBtn = childShared<pf::Sprite>("cancelBtn");
    for (auto* button : {campaignBtn.get(), quickBtn.get(), cancelBtn.get()})
        if (button) button->buttonMode = true;
}

void ChoiceBox::init(DialogBox::ClickHandler campaign, DialogBox::ClickHandler quick, DialogBox::ClickHandler cancel) {
    // Attaching comes first because the moves below empty the parameters.
    attach(campaignBtn, campaign);
    attach(quickBtn, quick);
    attach(cancelBtn, cancel);
    campaignHandler = std::move(campaign);
    quickHandler = std::move(quick);
    cancelHandler = std::move(cancel);
}

// Detaching needs the stored keys and the buttons, so both are cleared only afterwards. The box
// cannot be wired again: with the buttons gone, a later init attaches nothing.
void ChoiceBox::destroy() {
    detach(campaignBtn, campaignHandler);
    detach(quickBtn, quickHandler);
    detach(cancelBtn, cancelHandler);
    campaignBtn.reset();
    quickBtn.reset();
    cancelBtn.reset();
    campaignHandler = {};
    quickHandler = {};
    cancelHandler = {};
}
