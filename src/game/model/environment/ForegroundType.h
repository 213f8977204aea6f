/*
 * Names the scenery frames that MapData's table assigns to its points as locationForeground.
 */
#pragma once
// Frames (from 1) of the battle arena's foreground clip.
class ForegroundType {
  public:
    ForegroundType() = delete;
    static constexpr int JUNGLE = 1;
    static constexpr int JUNGLE_HILL = 2;
    static constexpr int SNOW_MOUNTAIN = 3;
    static constexpr int RUIN = 4;
    static constexpr int FORTRESS = 5;
    static constexpr int CASTLE = 6;
    static constexpr int TOWN = 7;
    static constexpr int VILLAGE = 8;
    static constexpr int STALACTIC = 9;
    // Equals the highest frame because the numbers run from 1 without a gap.
    static constexpr int COUNT = 9;
};
