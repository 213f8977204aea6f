/*
 * One function resets the platform services, then the game's classes one after another, and last
 * the switches in Main. Much of the game's state is static and would otherwise carry over from one
 * test to the next. It builds nothing anew: a test has to run the set-up it needs afterwards.
 */
#include "game/util/TestHooks.h"

#include "game/Main.h"
#include "game/PostionController.h"
#include "game/controller/DataController.h"
#include "game/controller/EffectController.h"
#include "game/controller/GameController.h"
#include "game/controller/MainController.h"
#include "game/model/block/BaseBlock.h"
#include "game/model/character/BaseCharacter.h"
#include "game/model/weapon/BaseWeapon.h"
#include "game/controller/SoundController.h"
#include "game/tarnhookAPI.h"
#include "game/util/AchievementManager.h"
#include "game/util/RecordData.h"
#include "game/util/SoundManager.h"
#include "game/util/StageReference.h"
#include "game/util/Transition.h"
#include "game/view/Credit.h"
#include "game/view/Map.h"
#include "game/view/effect/FontTextBitmap.h"
#include "game/view/effect/MyLightManger.h"
#include "game/view/effect/Particles.h"
#include "game/view/ScreenContainer.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/particles.h"
#include "platform/random.h"

void resetGameForTests() {
    pf::Clock::instance().reset();
    pf::Library::instance().setDisplayScale(1, 1);
    pf::Library::instance().clearPictures();
    // Fixed seeds make both random generators give the same sequence in every test.
    pf::Random::instance().seed(1);
    pf::effectsRandom().seed(1);

    // With the stage null, sendEvent drops its requests, so nothing sent during the resets below
    // reaches a router.
    StageReference::stage = nullptr;
    PostionController::resetForTests();
    Transition::resetForTests();
    ScreenContainer::achievementUnlocked.reset();
    MainController::setRouteObserver(nullptr);
    tarnhookAPI::resetForTests();

    DataController::resetForTests();
    GameController::resetForTests();
    EffectController::resetForTests();
    SoundController::resetForTests();
    // The manager goes before the audio output does; its destructor stops and unhooks the timed
    // loop.
    SoundManager::resetForTests();
    pf::setAudio(nullptr);
    AchievementManager::resetForTests();
    // This only lets go of the open store. Loading gives no record and saving does nothing until
    // RecordData::init runs again.
    RecordData::resetForTests();
    BaseBlock::resetForTests();
    Credit::resetForTests();
    Map::resetForTests();
    BaseCharacter::resetForTests();
    resetWeaponsForTests();
    FontTextBitmap::resetForTests();
    ScoreBitmap::resetForTests();
    MyLightManger::resetForTests();
    LightningParticle::resetForTests();
    effects::resetForTests();

    // These are plain statics without a reset of their own, so a new switch in Main needs a line
    // here.
    Main::canPlaySounds = true;
    Main::showPeople = true;
    Main::showEffect = true;
    Main::startScreen = 0;
}
