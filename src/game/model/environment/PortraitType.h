#pragma once
// Frames (from 1) of the battle screen's portrait clips; HERO is the player's own.
class PortraitType {
  public:
    PortraitType() = delete;
    static constexpr int HERO = 1;
    static constexpr int HUNTER = 2;
    static constexpr int OGRE = 3;
    static constexpr int GENERAL = 4;
    static constexpr int PRINCE_1 = 5;
    static constexpr int PRINCE_2 = 6;
    static constexpr int DEMON = 7;
    static constexpr int COUNT = 7;
};
