#include "game/view/Title.h"

#include "game/event/ScreenEvent.h"
#include "game/event/SoundEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "platform/library.h"
#include "platform/tween.h"

Title::Title(bool intro) : Screen("Title") {
    sendEvent(SoundEvent(SoundEvent::LOOP_SOUND, "Menu"));

    auto& library = pf::Library::instance();
    auto background = std::make_shared<pf::Bitmap>(library.picture("TitleBackground"));
    background->name = "background";
    addChild(background);

    auto logo = std::make_shared<pf::Bitmap>(library.picture("GameLogo"));
    logo->name = "logo";
    logo->x = (800 - logo->width()) / 2;
    logo->y = 36;
    addChild(logo);

    auto play = library.symbol("PlayButton");
    play->name = "playButton";
    play->x = (800 - play->width()) / 2;
    play->y = 300;
    play->buttonMode = true;
    play->addEventListener(pf::EventType::CLICK, this, &Title::onPlay);
    addChild(play);

    if (intro) {
        pf::Tweens::from(logo, 0.8, {{pf::Prop::Alpha, 0}});
        pf::TweenVars later;
        later.delay = 0.4;
        pf::Tweens::from(play, 0.8, {{pf::Prop::Alpha, 0}}, later);
    }
}

void Title::onPlay(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
}
