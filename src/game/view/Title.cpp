/*
 * Wires the title's controls in the constructor and turns their clicks into screen and sound
 * events. The play control asks for the map, while the two toggles flip their own frame and send
 * the matching mute or unmute event. The play box and the high-score box are built and given
 * handlers but not added to the screen here; the play box's two choices also set isQuickBattle,
 * which decides the kind of game. m_leaving lets only the first request for another screen
 * through.
 */
#include "game/view/Title.h"

#include "game/controller/DataController.h"
#include "game/controller/SoundController.h"
#include "game/event/ScreenEvent.h"
#include "game/event/SoundEvent.h"
#include "game/model/ScreenType.h"
#include "game/tarnhookAPI.h"
#include "game/util/StageReference.h"
#include "game/view/frame/ChoiceBox.h"
#include "game/view/frame/Layout.h"
#include "game/view/frame/ResetDataBox.h"
#include "platform/tween.h"

namespace {

// Frame numbers of the music and sound toggles: frame 1 shows sound on, frame 2 shows it muted.
constexpr int ON = 1, MUTED = 2;

// The toggle's current frame is the state that decides which event is sent, so it must match the
// real mute state beforehand; the constructor sees to that. Any frame other than ON counts as
// muted.
void flip(pf::MovieClip& toggle, const std::string& mute, const std::string& unmute) {
    if (toggle.currentFrame() == ON) {
        sendEvent(SoundEvent(mute));
        toggle.gotoAndStop(MUTED);
    } else {
        sendEvent(SoundEvent(unmute));
        toggle.gotoAndStop(ON);
    }
}

// Tweens from alpha 0 up to the alpha the control has now, over half a second after the delay. A
// control the layout lacks is skipped.
void fadeIn(const std::shared_ptr<pf::DisplayObject>& control, double delay) {
    if (!control) return;
    pf::TweenVars vars;
    vars.delay = delay;
    vars.ease = pf::Ease::SineOut;
    pf::Tweens::from(control, 0.5, {{pf::Prop::Alpha, 0}}, vars);
}

} // namespace

Title::Title(bool intro) : Screen("Title") {
    // The result is not checked: if the layout is missing, the lookups below find nothing there,
    // which is why each control is tested before use.
    adoptLayout(*this, "TitleScreen");
    background = childShared<pf::Sprite>("background");
    playBtn = childShared<pf::Sprite>("playBtn");
    twitterShare = childShared<pf::Sprite>("twitterShare");
    facebookLike = childShared<pf::Sprite>("facebookLike");
    facebookBtn = childShared<pf::DisplayObject>("facebookBtn");
    twitterBtn = childShared<pf::DisplayObject>("twitterBtn");
    musicBtn = childShared<pf::MovieClip>("musicBtn");
    soundBtn = childShared<pf::MovieClip>("soundBtn");

    // The mute flags belong to SoundController and outlast this screen, so a new title has to pick
    // its frames from them.
    if (musicBtn) musicBtn->gotoAndStop(SoundController::_isMusicMute ? MUTED : ON);
    if (soundBtn) soundBtn->gotoAndStop(SoundController::_isSoundMute ? MUTED : ON);

    for (pf::DisplayObject* control : {static_cast<pf::DisplayObject*>(playBtn.get()),
                                       static_cast<pf::DisplayObject*>(musicBtn.get()),
                                       static_cast<pf::DisplayObject*>(soundBtn.get())}) {
        if (!control) continue;
        control->buttonMode = true;
        control->addEventListener(pf::EventType::CLICK, this, &Title::onClick);
    }

    playBox = std::make_shared<PlayGameBox>();
    // Centres the box on the 800 x 480 canvas: a box 400 wide and 300 high lands at 200, 90.
    playBox->x = (800 - playBox->width()) / 2;
    playBox->y = (480 - playBox->height()) / 2;
    playBox->init(DialogBox::ClickHandler::of(this, &Title::onCampaignClick),
                  DialogBox::ClickHandler::of(this, &Title::onQuickClick),
                  DialogBox::ClickHandler::of(this, &Title::onCancelPlayClick));

    highscoreBox = std::make_shared<ShowHighscoreBox>();
    highscoreBox->x = playBox->x;
    highscoreBox->y = playBox->y;
    highscoreBox->init(DialogBox::ClickHandler::of(this, &Title::onCampaignHighscoreClick),
                       DialogBox::ClickHandler::of(this, &Title::onQuickHighscoreClick),
                       DialogBox::ClickHandler::of(this, &Title::onCancelPlayClick));

    sendEvent(SoundEvent(SoundEvent::LOOP_SOUND, "Menu"));

    // Each delay counts from the same start, so the sound toggle is done at 0.7 seconds and the
    // play control, last of all, at 1.9.
    if (intro) {
        fadeIn(soundBtn, 0.2);
        fadeIn(musicBtn, 0.4);
        fadeIn(twitterShare, 0.6);
        fadeIn(facebookLike, 0.8);
        fadeIn(playBtn, 1.4);
    }

    dialogBox = std::make_shared<ResetDataBox>();
    addChild(dialogBox);
    // The box is a child from the start but stays hidden, unlike the other two boxes, which have
    // no parent yet.
    dialogBox->visible = false;

    if (auto* api = tarnhookAPI::instance) {
        if (facebookLike) api->setup_like_fanpage(facebookLike.get());
        if (twitterShare) api->setup_share_twitter(twitterShare.get());
    }
}

// Stops fades that may still be running when the screen goes away early, for instance on a click
// during the intro. The list matches the controls passed to fadeIn().
Title::~Title() {
    for (auto* control : {static_cast<pf::DisplayObject*>(soundBtn.get()), static_cast<pf::DisplayObject*>(musicBtn.get()),
                          static_cast<pf::DisplayObject*>(twitterShare.get()),
                          static_cast<pf::DisplayObject*>(facebookLike.get()),
                          static_cast<pf::DisplayObject*>(playBtn.get())})
        if (control) pf::Tweens::killTweensOf(control);
}

// Only the play control sets m_leaving; the toggles keep the screen open and can be clicked again
// and again.
void Title::onClick(pf::MouseEvent& e) {
    if (m_leaving) return;
    auto* target = e.currentTarget;
    if (playBtn && target == playBtn.get()) {
        m_leaving = true;
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
    } else if (musicBtn && target == musicBtn.get()) {
        flip(*musicBtn, SoundEvent::MUTE_MUSIC, SoundEvent::UNMUTE_MUSIC);
    } else if (soundBtn && target == soundBtn.get()) {
        flip(*soundBtn, SoundEvent::MUTE_SOUND, SoundEvent::UNMUTE_SOUND);
    }
}

void Title::onCampaignClick(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    destroy();
    // Set before the switch is requested, so the flag already holds when the next screen is built.
    DataController::getInstance().isQuickBattle = false;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
}

void Title::onQuickClick(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    destroy();
    DataController::getInstance().isQuickBattle = true;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::GAME_SCREEN));
}

// The high-score lists are chosen in the high-score screen itself: these choices lead nowhere.
void Title::onCampaignHighscoreClick(pf::MouseEvent&) {}
void Title::onQuickHighscoreClick(pf::MouseEvent&) {}

// Serves as the cancel handler of both boxes, so it checks each one and removes whichever is
// showing.
void Title::onCancelPlayClick(pf::MouseEvent&) {
    if (playBox && playBox->parent() == this) removeChild(playBox.get());
    if (highscoreBox && highscoreBox->parent() == this) removeChild(highscoreBox.get());
}

// Takes the click listeners off before dropping the pointers, because afterwards the controls
// could not be reached through them. Later code must expect null here, as the destructor and
// onClick() do.
void Title::destroy() {
    for (auto* control : {static_cast<pf::DisplayObject*>(playBtn.get()),
                          static_cast<pf::DisplayObject*>(musicBtn.get()),
                          static_cast<pf::DisplayObject*>(soundBtn.get())})
        if (control) control->removeEventListener(pf::EventType::CLICK, this, &Title::onClick);
    playBtn.reset();
    musicBtn.reset();
    soundBtn.reset();
    if (playBox) playBox->destroy();
    if (highscoreBox) highscoreBox->destroy();
    playBox.reset();
    highscoreBox.reset();
}
