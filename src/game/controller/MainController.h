#pragma once
// The router of the event bus and the screen switcher: the only listener on the display root, it turns
// every request into one call on a controller or into a screen switch behind the tile transition.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/event/DataEvent.h"
#include "game/event/EffectEvent.h"
#include "game/event/GameEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/event/SoundEvent.h"

class Screen;
class ScreenContainer;

class MainController {
  public:
    // Listens on StageReference::stage for all request types, then shows the title without a transition.
    explicit MainController(std::shared_ptr<ScreenContainer> container);
    ~MainController();
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    void onChangeScreen(ScreenEvent& request);
    // The application leaves the foreground: remember both mute settings, mute all, pause a battle.
    void stopSound();
    // Back in the foreground: unmute what the player had not muted.
    void startSound();

    // Test hook: hears every routed call, with its operation name and arguments as text, just before it.
    using RouteObserver =
        std::function<void(const std::string& operation, const std::vector<std::string>& args)>;
    static void setRouteObserver(RouteObserver observer);

    std::shared_ptr<ScreenContainer> screenContainer;
    std::shared_ptr<Screen> screen;     // the current screen, built by the latest switch
    std::shared_ptr<Screen> nextScreen; // the latest replaced screen, until the tiles cover it
    int screenType = 0;                 // the number of the latest switch request
    bool tempSound = false;             // the effects-mute setting at the last deactivation
    bool tempMusic = false;             // the music-mute setting at the last deactivation

  private:
    void onDataEvent(DataEvent& request);
    void onGameEvent(GameEvent& request);
    void onEffectEvent(EffectEvent& request);
    void onSoundEvent(SoundEvent& request);
    void changeActualScreen();

    template <class E>
    void listen(const std::vector<std::string>& types, void (MainController::*handler)(E&));

    // Every screen replaced since the last completed switch: a second switch during the grow-in adds
    // to them, and all go when the tiles have covered the display.
    std::vector<std::shared_ptr<Screen>> m_replaced;
    std::weak_ptr<pf::DisplayObject> m_root;
    std::vector<std::pair<std::string, pf::ListenerKey>> m_listening;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
