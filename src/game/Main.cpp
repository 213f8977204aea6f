#include "game/Main.h"

#include "game/PostionController.h"
#include "game/controller/MainController.h"
#include "game/event/DataEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/tarnhookAPI.h"
#include "game/util/AchievementManager.h"
#include "game/util/RecordData.h"
#include "game/util/SoundManager.h"
#include "game/util/StageReference.h"
#include "game/util/Transition.h"
#include "game/view/ScreenContainer.h"
#include "platform/library.h"

Main::Main() {
    canPlaySounds = true;
    addEventListener(pf::EventType::ADDED_TO_STAGE, this, &Main::initPP);
}

Main::~Main() {
    if (auto root = m_root.lock()) {
        root->removeEventListener(pf::EventType::ACTIVATE, this, &Main::onActivate);
        root->removeEventListener(pf::EventType::DEACTIVATE, this, &Main::onDeactivate);
    }
}

void Main::initPP(pf::Event&) {
    removeEventListener(pf::EventType::ADDED_TO_STAGE, this, &Main::initPP);
    pf::Stage* root = stage();
    if (!root) return;
    m_root = root->weak_from_this();
    root->addEventListener(pf::EventType::ACTIVATE, this, &Main::onActivate);
    root->addEventListener(pf::EventType::DEACTIVATE, this, &Main::onDeactivate);
    m_services = std::make_unique<tarnhookAPI>([this] { init(); }, root);
}

void Main::init() {
    pf::Stage* root = stage();
    if (mainController || !root) return;

    // The order matters: the transition's canvas needs the factors, the title needs the sound table,
    // and the title's own requests need the router listening. Our display root already reports device
    // units from its top-left corner; its size is read this once, so a later resize keeps the layout.
    PostionController::scaleX = root->stageWidth() / PostionController::swfW;
    PostionController::scaleY = root->stageHeight() / PostionController::swfH;
    pf::Library::instance().setDisplayScale(PostionController::scaleX, PostionController::scaleY);

    scaleX = PostionController::scaleX;
    scaleY = PostionController::scaleY;

    // No overwrite mode to switch on: our tweens always take properties over from older ones.
    StageReference::stage = root;
    Transition::init(root);
    RecordData::init("NewVorrelin");
    AchievementManager::getInstance();
    SoundManager::getInstance().init();

    screenContainer = std::make_shared<ScreenContainer>();
    addChild(screenContainer);
    mainController = std::make_unique<MainController>(screenContainer);

    if (startScreen) {
        if (startScreen == ScreenType::GAME_SCREEN)
            sendEvent(DataEvent(DataEvent::SET_CURRENT_LEVEL,
                                std::make_shared<Params>(Params{{"currentLevel", START_BATTLE_POINT}})));
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, startScreen));
    }
}

// A failure while silencing or restoring the sound must not take the application down with it.
void Main::onDeactivate(pf::Event&) {
    canPlaySounds = false;
    if (!mainController) return;
    try {
        mainController->stopSound();
    } catch (...) {
    }
}

void Main::onActivate(pf::Event&) {
    canPlaySounds = true;
    if (!mainController) return;
    try {
        mainController->startSound();
    } catch (...) {
    }
}
