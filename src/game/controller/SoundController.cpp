#include "game/controller/SoundController.h"

#include "game/util/SoundManager.h"

namespace {
std::unique_ptr<SoundController>& slot() {
    static std::unique_ptr<SoundController> inst;
    return inst;
}
} // namespace

SoundController::SoundController(Token) {
    SoundManager::getInstance();
    _isSoundMute = false;
    _isMusicMute = false;
}

SoundController& SoundController::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<SoundController>(Token{});
    return *inst;
}

void SoundController::resetForTests() {
    slot().reset();
    _isSoundMute = false;
    _isMusicMute = false;
}

void SoundController::muteSound() {
    _isSoundMute = true;
}
void SoundController::unmuteSound() {
    _isSoundMute = false;
}
void SoundController::muteMusic() {
    _isMusicMute = true;
}
void SoundController::unmuteMusic() {
    _isMusicMute = false;
}
void SoundController::playSound(const std::string&) {}
void SoundController::loopSound(const std::string&) {}
void SoundController::stopSound(const std::string&) {}
