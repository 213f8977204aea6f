/*
 * Shows the layout "HelpScreen" and asks for the title screen on the first click on its exit;
 * m_leaving holds back the rest.
 */
#include "game/view/Help.h"

#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "game/view/frame/Layout.h"
#include "platform/trace.h"

Help::Help() : Screen("Help") {
    // Without the layout exitBtn stays null and no listener is added.
    if (!adoptLayout(*this, "HelpScreen")) return;
    exitBtn = childShared<pf::Sprite>("exitBtn");
    if (exitBtn) {
        exitBtn->buttonMode = true;
        exitBtn->addEventListener(pf::EventType::CLICK, this, &Help::onClick);
    }
}

void Help::onClick(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::TITLE_SCREEN));
}
