#include "game/controller/EffectController.h"

#include "game/view/Screen.h"

namespace {
std::unique_ptr<EffectController>& slot() {
    static std::unique_ptr<EffectController> inst;
    return inst;
}
} // namespace

EffectController& EffectController::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<EffectController>(Token{});
    return *inst;
}

void EffectController::resetForTests() {
    slot().reset();
}

void EffectController::init(std::shared_ptr<Screen>) {}
void EffectController::update() {}
void EffectController::createScreenTextInformation(std::shared_ptr<Screen>, std::string, int, int, int) {}
void EffectController::createTextEffect(int type, int num, int posX, int posY, int textColor, int data) {
    effectCalls.push_back({"createTextEffect", {type, num, posX, posY, textColor, data}, ""});
}
void EffectController::createScoreEffect(std::string message, int posX, int posY, int textColor) {
    effectCalls.push_back({"createScoreEffect", {posX, posY, textColor}, std::move(message)});
}
void EffectController::createClashEffect(int, int) {}
void EffectController::createMatchEffect(int posX, int posY, int intensity) {
    effectCalls.push_back({"createMatchEffect", {posX, posY, intensity}, ""});
}
void EffectController::createBuildingEffect(int, int) {}
void EffectController::createBloodEffect(int, int, int) {}
void EffectController::createSmokeEffect(int, int) {}
void EffectController::createLightningEffect(int, int) {}
