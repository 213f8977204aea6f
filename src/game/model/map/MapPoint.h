#pragma once
// One campaign location, or the random location of a quick battle. It derives from a bitmap only by
// descent: no map point is ever shown; it is a record.
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

class MapPoint : public pf::Bitmap {
  public:
    MapPoint() = default;

    // Makes this a random battle location. The caves, the stalactites and the demon stay reserved for
    // the campaign; the hero's own portrait may come up.
    void setRandom();

    int id = 0;
    std::optional<std::string> locationName;
    std::optional<std::string> locationDetail;
    int locationBackground = 0; // a BackgroundType frame
    int locationForeground = 0; // a ForegroundType frame
    int enemyType = 0;          // a PortraitType frame
    std::vector<int> network;   // points opened by winning this one
};
