#include "game/util/SoundManager.h"

namespace {
std::unique_ptr<SoundManager>& slot() {
    static std::unique_ptr<SoundManager> inst;
    return inst;
}
} // namespace

SoundManager& SoundManager::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<SoundManager>(Token{});
    return *inst;
}

void SoundManager::resetForTests() {
    slot().reset();
}

void SoundManager::init() {}
