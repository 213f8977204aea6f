/*
 * Links the pause box's four controls to their handlers. The constructor finds them by name, sets
 * the toggles from SoundController and attaches their clicks; init then supplies the OK and Cancel
 * handlers. A toggle click goes through flip, which sends a SoundEvent and turns the frame, and
 * that frame alone decides what the next click asks for. destroy() undoes both sets of listeners
 * before letting the controls go.
 */
#include "game/view/frame/GamePauseBox.h"

#include <utility>

#include "art/battle.h"
#include "game/controller/SoundController.h"
#include "game/event/SoundEvent.h"
#include "game/util/StageReference.h"

namespace {

// Frame numbers of the two toggles.
constexpr int ON = 1, MUTED = 2;

// Swaps one handler of a button for another, so that a second init leaves one handler per button.
void attach(const std::shared_ptr<pf::Sprite>& button, const DialogBox::ClickHandler& old,
            const DialogBox::ClickHandler& handler) {
    // The old handler goes first. An empty new one only detaches, which is how destroy() uses this
    // function.
    if (!button) return;
    if (old) button->removeEventListener(pf::EventType::CLICK, old.key);
    if (handler) button->addEventListener(pf::EventType::CLICK, handler.key, handler.call);
}

// Sends the request that the toggle's frame stands for and shows the other frame.
void flip(pf::MovieClip& toggle, const std::string& mute, const std::string& unmute) {
    // The frame is the toggle's memory: a click on frame 1 sends the mute request and shows 2, the
    // next sends unmute and shows 1. A frame other than 1 counts as muted.
    if (toggle.currentFrame() == ON) {
        sendEvent(SoundEvent(mute));
        toggle.gotoAndStop(MUTED);
    } else {
        sendEvent(SoundEvent(unmute));
        toggle.gotoAndStop(ON);
    }
}

} // namespace

GamePauseBox::GamePauseBox() {
    name = "gamePauseBox";
    art::buildGamePauseBox(*this);
    okBtn = childShared<pf::Sprite>("okBtn");
    cancelBtn = childShared<pf::Sprite>("cancelBtn");
    musicBtn = childShared<pf::MovieClip>("musicBtn");
    soundBtn = childShared<pf::MovieClip>("soundBtn");

    const auto& sound = SoundController::getInstance();
    if (musicBtn) {
        musicBtn->gotoAndStop(sound.isMusicMute() ? MUTED : ON);
        musicBtn->addEventListener(pf::EventType::CLICK, this, &GamePauseBox::onMusicClick);
    }
    if (soundBtn) {
        soundBtn->gotoAndStop(sound.isSoundMute() ? MUTED : ON);
        soundBtn->addEventListener(pf::EventType::CLICK, this, &GamePauseBox::onSoundClick);
    }
    // The casts give the list one element type; Sprite and MovieClip pointers side by side would
    // not deduce one.
    for (pf::DisplayObject* control : {static_cast<pf::DisplayObject*>(okBtn.get()),
                                       static_cast<pf::DisplayObject*>(cancelBtn.get()),
                                       static_cast<pf::DisplayObject*>(musicBtn.get()),
                                       static_cast<pf::DisplayObject*>(soundBtn.get())})
        if (control) control->buttonMode = true;
}

void GamePauseBox::init(DialogBox::ClickHandler ok, DialogBox::ClickHandler cancel) {
    // Both calls need the members to hold the previous handlers still, so the moves follow them.
    attach(okBtn, okHandler, ok);
    attach(cancelBtn, cancelHandler, cancel);
    okHandler = std::move(ok);
    cancelHandler = std::move(cancel);
}

void GamePauseBox::onMusicClick(pf::MouseEvent&) {
    if (musicBtn) flip(*musicBtn, SoundEvent::MUTE_MUSIC, SoundEvent::UNMUTE_MUSIC);
}

void GamePauseBox::onSoundClick(pf::MouseEvent&) {
    if (soundBtn) flip(*soundBtn, SoundEvent::MUTE_SOUND, SoundEvent::UNMUTE_SOUND);
}

void GamePauseBox::destroy() {
    // Listeners come off while the pointers and keys are still held; after the resets below there
    // would be nothing to remove them with.
    attach(okBtn, okHandler, {});
    attach(cancelBtn, cancelHandler, {});
    if (musicBtn) musicBtn->removeEventListener(pf::EventType::CLICK, this, &GamePauseBox::onMusicClick);
    if (soundBtn) soundBtn->removeEventListener(pf::EventType::CLICK, this, &GamePauseBox::onSoundClick);
    okBtn.reset();
    cancelBtn.reset();
    musicBtn.reset();
    soundBtn.reset();
    okHandler = {};
    cancelHandler = {};
}
