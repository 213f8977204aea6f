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
    _currentLoop = "";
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

// Effects already playing are left to finish.
void SoundController::muteSound() {
    _isSoundMute = true;
}

void SoundController::unmuteSound() {
    _isSoundMute = false;
}

// Every channel stops, effects included; the current loop is kept so that unmuting can restart it.
void SoundController::muteMusic() {
    SoundManager::getInstance().stopAllSound();
    _isMusicMute = true;
}

void SoundController::unmuteMusic() {
    _isMusicMute = false;
    if (_currentLoop.empty()) return;
    std::string loop = _currentLoop;
    _currentLoop = "";
    loopSound(loop);
}

void SoundController::playSound(const std::string& name) {
    if (!_isSoundMute) SoundManager::getInstance().playSound(name);
}

// Asking for the loop that is current changes nothing, even while music is muted and it is silent.
void SoundController::loopSound(const std::string& name) {
    if (name == _currentLoop) return;
    auto& manager = SoundManager::getInstance();
    manager.stopSound(_currentLoop);
    _currentLoop = name;
    if (!_isMusicMute) manager.loopSound(name);
}

void SoundController::stopSound(const std::string& name) {
    SoundManager::getInstance().stopSound(name);
    if (name == _currentLoop) _currentLoop = "";
}
