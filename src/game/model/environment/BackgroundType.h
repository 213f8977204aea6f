#pragma once
// Frames (from 1) of the battle arena's background clip.
class BackgroundType {
  public:
    BackgroundType() = delete;
    static constexpr int MORNING = 1;
    static constexpr int EVENING = 2;
    static constexpr int NIGHT = 3;
    static constexpr int SNOW_EVENING = 4;
    static constexpr int STORM = 5;
    static constexpr int CAVE = 6;
    static constexpr int COUNT = 6;
};
