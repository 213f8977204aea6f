/*
 * Stacks backdrop, caption and back control in that order, so the control lies on top, and the
 * control's click asks the router for the title.
 */
#include "game/view/StandInScreen.h"

#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "platform/library.h"

StandInScreen::StandInScreen(std::string screenName) : Screen(screenName) {
    auto& library = pf::Library::instance();
    auto background = std::make_shared<pf::Bitmap>(library.picture("MenuBackground"));
    background->name = "background";
    addChild(background);

    auto caption = std::make_shared<pf::TextField>();
    caption->name = "caption";
    pf::TextFormat format;
    format.font = "ui";
    format.size = 64;
    format.color = 0xffffff;
    format.align = pf::TextAlign::Center;
    format.outlineColor = 0x2b1d14;
    format.outlineWidth = 3;
    caption->setFormat(format);
    caption->boxWidth = 800;
    caption->boxHeight = 90;
    caption->y = 170;
    caption->mouseEnabled = false;
    // The caption shows the same string that the base class took as the screen's name.
    caption->setText(screenName);
    addChild(caption);

    auto back = library.symbol("BackButton");
    back->name = "backButton";
    back->x = 24;
    // Keeps the lower edge 24 units above the bottom of the 480-unit canvas: a control 60 high
    // gets y = 396.
    back->y = 480 - 24 - back->height();
    back->buttonMode = true;
    back->addEventListener(pf::EventType::CLICK, this, &StandInScreen::onBack);
    addChild(back);
}

void StandInScreen::onBack(pf::MouseEvent&) {
    if (m_leaving) return;
    // Set before the event goes out, so a second click during the switch sends no second request.
    m_leaving = true;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::TITLE_SCREEN));
}
