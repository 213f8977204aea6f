/*
 * Shows the layout "CreditScreen" with one click handler for two sprites: the logo opens SITE, the
 * exit asks for the title screen.
 */
#include "game/view/Credit.h"

#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "game/view/frame/Layout.h"
#include "platform/services/services.h"
#include "platform/trace.h"

Credit::Credit() : Screen("Credit") {
    if (!adoptLayout(*this, "CreditScreen")) return;
    logo = childShared<pf::Sprite>("logo");
    exitBtn = childShared<pf::Sprite>("exitBtn");
    for (auto& b : {logo, exitBtn}) {
        if (!b) continue;
        b->buttonMode = true;
        b->addEventListener(pf::EventType::CLICK, this, &Credit::onClick);
    }
}

void Credit::onClick(pf::MouseEvent& e) {
    if (m_leaving) return;
    // Returns before m_leaving is set, so the logo can be clicked again and the exit still works
    // afterwards.
    if (logo && e.currentTarget == logo.get()) {
        if (browser)
            browser->open(SITE, "_blank");
        else
            pf::trace("No browser to open " + SITE);
        return;
    }
    m_leaving = true;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::TITLE_SCREEN));
}
