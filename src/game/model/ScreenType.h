#pragma once
// The numbers of the ten screens, as carried by a ScreenEvent.
class ScreenType {
  public:
    static constexpr int TITLE_SCREEN = 1;
    static constexpr int MAP_SCREEN = 2;
    static constexpr int GAME_SCREEN = 3;
    static constexpr int SHOP_SCREEN = 4;
    static constexpr int HIGHSCORE_SCREEN = 5;
    static constexpr int ACHIEVEMENT_SCREEN = 6;
    static constexpr int CREDIT_SCREEN = 7;
    static constexpr int UPGRADE_SCREEN = 8;
    static constexpr int SUBMIT_SCORE_SCREEN = 9;
    static constexpr int HELP_SCREEN = 10;
};
