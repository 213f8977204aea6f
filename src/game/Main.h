#pragma once
// The entry object: the first display object on the display root and the parent of every screen,
// stretched from the 800 x 480 design canvas to the display. It hands its start to the publisher
// services object and silences the game while the application is in the background.
#include <memory>

#include "platform/display.h"

class MainController;
class ScreenContainer;
class tarnhookAPI;

class Main : public pf::Sprite {
  public:
    Main();
    ~Main() override;

    static inline bool canPlaySounds = true; // false while the application is in the background
    static inline bool showPeople = true;    // the battle tick moves and resolves units
    static inline bool showEffect = true;    // match effects are shown
    // A ScreenType to switch to as soon as the game has started (the program's --screen); 0: none.
    static inline int startScreen = 0;
    // The map point a battle opened so is fought at: point 0 would hold the battle behind its tutorial.
    static constexpr int START_BATTLE_POINT = 1;

    std::shared_ptr<ScreenContainer> screenContainer;
    std::unique_ptr<MainController> mainController;

    // The start callback of the services object: sets up scaling and the core, ends with the title shown.
    void init();

  private:
    void initPP(pf::Event& e);
    void onActivate(pf::Event& e);
    void onDeactivate(pf::Event& e);

    std::unique_ptr<tarnhookAPI> m_services;
    std::weak_ptr<pf::DisplayObject> m_root; // the display root whose activation notices are heard
};
