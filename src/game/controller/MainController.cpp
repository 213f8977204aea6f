/*
 * Turns requests sent through the stage into direct controller calls and swaps the visible screen.
 * The constructor registers one handler per event class through listen; a data, game, effect or
 * sound handler picks the operation by type string, reads the arguments from the request and hands
 * both to route, which tells the observer and then calls the controller. onChangeScreen builds the
 * new screen at once but leaves the old one in the container until the fade-in callback runs
 * changeActualScreen. stopSound and startSound work as a pair: the first saves the mute settings
 * that the second restores.
 */
#include "game/controller/MainController.h"

#include <sstream>

#include "game/controller/DataController.h"
#include "game/controller/EffectController.h"
#include "game/controller/GameController.h"
#include "game/controller/SoundController.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "game/util/Transition.h"
#include "game/view/Achievement.h"
#include "game/view/Credit.h"
#include "game/view/Game.h"
#include "game/view/Help.h"
#include "game/view/Highscore.h"
#include "game/view/Map.h"
#include "game/view/ScreenContainer.h"
#include "game/view/Shop.h"
#include "game/view/SubmitScore.h"
#include "game/view/Title.h"
#include "game/view/Upgrade.h"
#include "platform/trace.h"

namespace {

// One observer shared by the whole process. It starts as an empty function, which tests false, so
// calls go unreported until setRouteObserver fills it.
MainController::RouteObserver& observer() {
    static MainController::RouteObserver o;
    return o;
}

std::string argText(int v) {
    return std::to_string(v);
}
// A string literal passed to argText would land here, because a pointer converts to bool in
// preference to std::string; pass a real std::string.
std::string argText(bool v) {
    return v ? "true" : "false";
}
std::string argText(const std::string& v) {
    return v;
}
std::string argText(const std::shared_ptr<Screen>& v) {
    return v ? v->name : "null";
}
// The held value is not opened, so the observer can tell only whether timerEvent or solvableArr
// was present.
std::string argText(const std::any& v) {
    return v.has_value() ? "object" : "null";
}

// Tells the observer, then makes the call; arguments pass exactly as read from the payload.
template <class C, class... P, class... A>
void route(const char* operation, C& target, void (C::*member)(P...), A... args) {
    // The texts are made while args still hold their values, because the call below moves them
    // out. P and A are separate packs so that a parameter declared as a const reference still
    // accepts an argument held by value.
    if (auto& o = observer()) o(operation, std::vector<std::string>{argText(args)...});
    (target.*member)(std::move(args)...);
}

// onChangeScreen has already refused numbers outside TITLE_SCREEN to HELP_SCREEN when it calls
// here.
std::shared_ptr<Screen> buildScreen(int type) {
    switch (type) {
    case ScreenType::TITLE_SCREEN:
        return std::make_shared<Title>();
    case ScreenType::MAP_SCREEN:
        return Map::create();
    case ScreenType::GAME_SCREEN:
        return Game::create();
    case ScreenType::SHOP_SCREEN:
        return Shop::create();
    case ScreenType::HIGHSCORE_SCREEN:
        return std::make_shared<Highscore>();
    case ScreenType::ACHIEVEMENT_SCREEN:
        return std::make_shared<Achievement>();
    case ScreenType::CREDIT_SCREEN:
        return std::make_shared<Credit>();
    case ScreenType::UPGRADE_SCREEN:
        return Upgrade::create();
    case ScreenType::SUBMIT_SCORE_SCREEN:
        return std::make_shared<SubmitScore>();
    case ScreenType::HELP_SCREEN:
        return std::make_shared<Help>();
    }
    return nullptr;
}

} // namespace

// Setting an empty function turns reporting off again.
void MainController::setRouteObserver(RouteObserver o) {
    observer() = std::move(o);
}

// Registers one handler for several event types, under one key made from this controller and the
// handler. Without a stage it registers nothing. The body can stay in this source file because the
// constructor below instantiates it; a call from another source file would not link.
template <class E>
void MainController::listen(const std::vector<std::string>& types, void (MainController::*handler)(E&)) {
    pf::Stage* root = StageReference::stage;
    if (!root) return;
    const pf::ListenerKey key = pf::keyOf(this, handler);
    // Captured weakly, so the flag expires with the controller. A shared copy inside the listener
    // would keep it alive and the check would never stop a late call.
    std::weak_ptr<bool> alive = m_alive;
    for (const auto& type : types) {
        root->addEventListener(type, key, [this, alive, handler](pf::Event& e) {
            if (alive.expired()) return;
            // An event of another class that happens to carry the same type string fails this cast
            // and is ignored.
            if (auto* typed = dynamic_cast<E*>(&e)) (this->*handler)(*typed);
        });
        // The destructor needs the same type and key pairs to take the listeners off again.
        m_listening.emplace_back(type, key);
    }
}

// The container must not be null, since the title is added to it here. The listeners go on before
// the title is built, so that a request sent while it is being set up is already heard. A new
// event type needs an entry in these lists as well as a branch in its handler.
MainController::MainController(std::shared_ptr<ScreenContainer> container)
    : screenContainer(std::move(container)) {
    // The destructor must reach the stage that was listened on, even if StageReference::stage has
    // changed by then; the weak pointer does so without keeping that stage alive.
    if (StageReference::stage) m_root = StageReference::stage->weak_from_this();
    listen({ScreenEvent::CHANGE_SCREEN}, &MainController::onChangeScreen);
    listen({DataEvent::INIT_PLAYER_GAME_DATA, DataEvent::INIT_MAP_DATA, DataEvent::INIT_SHOP_DATA,
            DataEvent::INIT_UPGRADE_DATA, DataEvent::SET_CURRENT_LEVEL, DataEvent::SAVE_DATA,
            DataEvent::RESET_DATA, DataEvent::BUY_ITEM, DataEvent::UPGRADE_UNIT},
           &MainController::onDataEvent);
    listen({GameEvent::INIT_GAME_SCREEN, GameEvent::START_BLOCK_TARGET, GameEvent::END_BLOCK_TARGET,
            GameEvent::DISPATCH_UNIT, GameEvent::AI_SOLVE_PROBLEM, GameEvent::AI_CHECK_SOLUTION,
            GameEvent::ADD_SCORE, GameEvent::ADD_MONEY, GameEvent::UPDATE_GAME,
            GameEvent::UPDATE_PLAYER_STATUS, GameEvent::GAME_COMPLETE, GameEvent::SHOOT_FIREBALL,
            GameEvent::SHOOT_ARROW, GameEvent::SHOW_HINT},
           &MainController::onGameEvent);
    listen({EffectEvent::INIT_EFFECT, EffectEvent::UPDATE_EFFECT, EffectEvent::CREATE_SCREEN_TEXT_INFORMATION,
            EffectEvent::CREATE_TEXT_EFFECT, EffectEvent::CREATE_SCORE_EFFECT,
            EffectEvent::CREATE_CLASH_EFFECT, EffectEvent::CREATE_MATCH_EFFECT,
            EffectEvent::CREATE_BUILDING_EFFECT, EffectEvent::CREATE_BLOOD_EFFECT,
            EffectEvent::CREATE_SMOKE_EFFECT, EffectEvent::CREATE_LIGHTNING_EFFECT},
           &MainController::onEffectEvent);
    listen({SoundEvent::MUTE_SOUND, SoundEvent::UNMUTE_SOUND, SoundEvent::MUTE_MUSIC,
            SoundEvent::UNMUTE_MUSIC, SoundEvent::PLAY_SOUND, SoundEvent::LOOP_SOUND, SoundEvent::STOP_SOUND},
           &MainController::onSoundEvent);

    // The first screen goes straight into the container, so m_replaced stays empty and there is
    // nothing for a fade to remove.
    screen = std::make_shared<Title>(true);
    screenContainer->addChild(screen);
}

// If the stage has already gone, the lock fails and there is nothing left to detach from.
MainController::~MainController() {
    if (auto root = m_root.lock())
        for (const auto& [type, key] : m_listening)
            root->removeEventListener(type, key);
}

void MainController::onChangeScreen(ScreenEvent& request) {
    const int n = request.screenType;
    // Reported before the range check, so the observer hears refused numbers too.
    if (auto& o = observer()) o("onChangeScreen", {argText(n)});
    if (n < ScreenType::TITLE_SCREEN || n > ScreenType::HELP_SCREEN) {
        pf::trace("no screen of type " + std::to_string(n));
        return;
    }
    // Despite its name, nextScreen takes the outgoing screen. The list is needed because requests
    // can overlap: from the title, a map request followed by a shop request before the callback
    // leaves title and map in m_replaced, and both are removed together while the shop stays.
    nextScreen = screen;
    if (nextScreen) m_replaced.push_back(nextScreen);
    screenType = n;
    screen = buildScreen(n);
    // Index 0 puts the new screen beneath the old one, which keeps covering it until
    // changeActualScreen takes the old one away.
    screenContainer->addChildAt(screen, 0);
    if (pf::Stage* root = StageReference::stage) root->setFocus(root);
    // The fade can finish after the controller is destroyed; the expired flag then stops the
    // callback from using a dangling this.
    std::weak_ptr<bool> alive = m_alive;
    Transition::fadeIn([this, alive] {
        if (!alive.expired()) changeActualScreen();
    });
}

// Runs from the fade-in callback. Clearing the list drops this controller's references to the
// replaced screens, and a further callback from an overlapping switch finds it empty and removes
// nothing.
void MainController::changeActualScreen() {
    pf::trace(std::to_string(screenType));
    for (auto& replaced : m_replaced)
        screenContainer->removeChild(replaced.get());
    m_replaced.clear();
    nextScreen = nullptr;
}

// A request without a payload reads from the shared empty one, so a missing currentLevel, itemType
// or unitType arrives as 0. A type without a branch is dropped silently, as in the other handlers.
void MainController::onDataEvent(DataEvent& request) {
    const Params& p = request.params ? *request.params : Params::none();
    const std::string& t = request.type;
    auto& data = DataController::getInstance();
    if (t == DataEvent::INIT_PLAYER_GAME_DATA)
        route("initPlayerData", data, &DataController::initPlayerData);
    else if (t == DataEvent::INIT_MAP_DATA)
        route("initMapData", data, &DataController::initMapData, p.getObject<Screen>("map"));
    else if (t == DataEvent::INIT_SHOP_DATA)
        route("initShopData", data, &DataController::initShopData, p.getObject<Screen>("shop"));
    else if (t == DataEvent::INIT_UPGRADE_DATA)
        route("initUpgradeData", data, &DataController::initUpgradeData, p.getObject<Screen>("upgrade"));
    else if (t == DataEvent::SET_CURRENT_LEVEL)
        route("setCurrentLevel", data, &DataController::setCurrentLevel, p.getInt("currentLevel"));
    else if (t == DataEvent::SAVE_DATA)
        route("saveData", data, &DataController::saveData);
    else if (t == DataEvent::RESET_DATA)
        route("resetData", data, &DataController::resetData);
    else if (t == DataEvent::BUY_ITEM)
        route("buyItem", data, &DataController::buyItem, p.getObject<Screen>("shop"), p.getInt("itemType"));
    else if (t == DataEvent::UPGRADE_UNIT)
        route("upgradeUnit", data, &DataController::upgradeUnit, p.getObject<Screen>("upgrade"),
              p.getInt("unitType"));
}

void MainController::onGameEvent(GameEvent& request) {
    const Params& p = request.params ? *request.params : Params::none();
    const std::string& t = request.type;
    // Handled before the battle controller is fetched, because the outcome goes to the progress
    // data and getInstance would otherwise create a battle controller just for this request.
    if (t == GameEvent::GAME_COMPLETE) {
        route("gameComplete", DataController::getInstance(), &DataController::gameComplete,
              p.getBool("isWin"));
        return;
    }
    auto& game = GameController::getInstance();
    if (t == GameEvent::INIT_GAME_SCREEN)
        route("initGameScreen", game, &GameController::initGameScreen, p.getObject<Screen>("gameScreen"));
    else if (t == GameEvent::START_BLOCK_TARGET)
        route("startBlockTarget", game, &GameController::startBlockTarget, p.getInt("player"),
              p.getInt("idxX"), p.getInt("idxY"));
    else if (t == GameEvent::END_BLOCK_TARGET)
        route("endBlockTarget", game, &GameController::endBlockTarget, p.getInt("player"), p.getInt("idxX"),
              p.getInt("idxY"));
    else if (t == GameEvent::DISPATCH_UNIT)
        route("dispatchUnit", game, &GameController::dispatchUnit, p.getInt("player"), p.getInt("unitType"),
              p.getInt("matchingBlock"));
    else if (t == GameEvent::AI_SOLVE_PROBLEM)
        route("AISolveProblem", game, &GameController::AISolveProblem, p.getInt("player"),
              p.get("solvableArr"));
    else if (t == GameEvent::AI_CHECK_SOLUTION)
        route("AICheckSolution", game, &GameController::AICheckSolution, p.getInt("player"));
    else if (t == GameEvent::ADD_SCORE)
        route("addScore", game, &GameController::addScore, p.getInt("player"), p.getInt("score"));
    else if (t == GameEvent::ADD_MONEY)
        route("addMoney", game, &GameController::addMoney, p.getInt("player"), p.getInt("money"));
    else if (t == GameEvent::UPDATE_GAME)
        route("updateGame", game, &GameController::updateGame, p.get("timerEvent"));
    else if (t == GameEvent::UPDATE_PLAYER_STATUS)
        route("updatePlayerStatus", game, &GameController::updatePlayerStatus);
    else if (t == GameEvent::SHOOT_FIREBALL)
        route("shootFireball", game, &GameController::shootFireball, p.getInt("player"), p.getInt("power"),
              p.getInt("posX"), p.getInt("posY"));
    else if (t == GameEvent::SHOOT_ARROW)
        route("shootArrow", game, &GameController::shootArrow, p.getInt("player"), p.getInt("power"),
              p.getInt("posX"), p.getInt("posY"));
    else if (t == GameEvent::SHOW_HINT)
        route("showHint", game, &GameController::showHint, p.getInt("player"), p.getInt("x1"), p.getInt("x2"),
              p.getInt("y1"), p.getInt("y2"));
}

// Coordinates and colours are read through getInt, so a fractional position loses its fraction
// before the effect is made: a posX of 120.7 arrives as 120.
void MainController::onEffectEvent(EffectEvent& request) {
    const Params& p = request.params ? *request.params : Params::none();
    const std::string& t = request.type;
    auto& effects = EffectController::getInstance();
    if (t == EffectEvent::INIT_EFFECT)
        route("init", effects, &EffectController::init, p.getObject<Screen>("gameScreen"));
    else if (t == EffectEvent::UPDATE_EFFECT)
        route("update", effects, &EffectController::update);
    else if (t == EffectEvent::CREATE_SCREEN_TEXT_INFORMATION)
        route("createScreenTextInformation", effects, &EffectController::createScreenTextInformation,
              p.getObject<Screen>("screen"), p.getString("message"), p.getInt("posX"), p.getInt("posY"),
              p.getInt("textColor"));
    else if (t == EffectEvent::CREATE_TEXT_EFFECT)
        route("createTextEffect", effects, &EffectController::createTextEffect, p.getInt("type"),
              p.getInt("num"), p.getInt("posX"), p.getInt("posY"), p.getInt("textColor"), p.getInt("data"));
    else if (t == EffectEvent::CREATE_SCORE_EFFECT)
        route("createScoreEffect", effects, &EffectController::createScoreEffect, p.getString("message"),
              p.getInt("posX"), p.getInt("posY"), p.getInt("textColor"));
    else if (t == EffectEvent::CREATE_CLASH_EFFECT)
        route("createClashEffect", effects, &EffectController::createClashEffect, p.getInt("posX"),
              p.getInt("posY"));
    else if (t == EffectEvent::CREATE_MATCH_EFFECT)
        route("createMatchEffect", effects, &EffectController::createMatchEffect, p.getInt("posX"),
              p.getInt("posY"), p.getInt("intensity"));
    else if (t == EffectEvent::CREATE_BUILDING_EFFECT)
        route("createBuildingEffect", effects, &EffectController::createBuildingEffect, p.getInt("posX"),
              p.getInt("posY"));
    else if (t == EffectEvent::CREATE_BLOOD_EFFECT)
        route("createBloodEffect", effects, &EffectController::createBloodEffect, p.getInt("player"),
              p.getInt("posX"), p.getInt("posY"));
    else if (t == EffectEvent::CREATE_SMOKE_EFFECT)
        route("createSmokeEffect", effects, &EffectController::createSmokeEffect, p.getInt("posX"),
              p.getInt("posY"));
    else if (t == EffectEvent::CREATE_LIGHTNING_EFFECT)
        route("createLightningEffect", effects, &EffectController::createLightningEffect, p.getInt("posX"),
              p.getInt("posY"));
}

// Sound requests carry their name directly in soundName and have no Params payload; the mute and
// unmute branches ignore it.
void MainController::onSoundEvent(SoundEvent& request) {
    const std::string& t = request.type;
    auto& sound = SoundController::getInstance();
    if (t == SoundEvent::MUTE_SOUND)
        route("muteSound", sound, &SoundController::muteSound);
    else if (t == SoundEvent::UNMUTE_SOUND)
        route("unmuteSound", sound, &SoundController::unmuteSound);
    else if (t == SoundEvent::MUTE_MUSIC)
        route("muteMusic", sound, &SoundController::muteMusic);
    else if (t == SoundEvent::UNMUTE_MUSIC)
        route("unmuteMusic", sound, &SoundController::unmuteMusic);
    else if (t == SoundEvent::PLAY_SOUND)
        route("playSound", sound, &SoundController::playSound, request.soundName);
    else if (t == SoundEvent::LOOP_SOUND)
        route("loopSound", sound, &SoundController::loopSound, request.soundName);
    else if (t == SoundEvent::STOP_SOUND)
        route("stopSound", sound, &SoundController::stopSound, request.soundName);
}

// Both settings must be saved before the mute calls overwrite them. For the same reason each call
// needs a startSound before the next one, or the forced mutes would be saved as the player's
// choice. These calls bypass route, so the observer does not hear them.
void MainController::stopSound() {
    tempSound = SoundController::_isSoundMute;
    tempMusic = SoundController::_isMusicMute;
    auto& sound = SoundController::getInstance();
    sound.muteSound();
    sound.muteMusic();
    GameController::getInstance().setPause();
}

// With effects on and music muted beforehand, tempSound is false and tempMusic true, so only
// effects come back. unmuteMusic also restarts the remembered loop. A battle paused by stopSound
// is not resumed here.
void MainController::startSound() {
    auto& sound = SoundController::getInstance();
    if (!tempSound) sound.unmuteSound();
    if (!tempMusic) sound.unmuteMusic();
}
