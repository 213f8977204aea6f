#pragma once
// The publisher services object: it gates the game's start behind its start-up and is reached by the
// screens through `instance`. For now it starts the game as soon as it is made.
#include <functional>

#include "platform/display.h"

class tarnhookAPI {
  public:
    // Sets `instance`, then calls `callback` (the game's start).
    tarnhookAPI(std::function<void()> callback, pf::Stage* stage);
    ~tarnhookAPI();
    tarnhookAPI(const tarnhookAPI&) = delete;
    tarnhookAPI& operator=(const tarnhookAPI&) = delete;

    static inline tarnhookAPI* instance = nullptr;

    // Test hooks: with holdStartForTests set, the constructor keeps the callback until releaseStart(),
    // so a test can look at the game between its placement on the display and its start.
    static inline bool holdStartForTests = false;
    void releaseStart();
    static void resetForTests();

  private:
    std::function<void()> m_start;
    pf::Stage* m_stage;
};
