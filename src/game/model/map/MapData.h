#pragma once
// The fifteen campaign points in id order; made once per run and never changed.
#include <memory>
#include <vector>

#include "game/model/map/MapPoint.h"

class MapData {
  public:
    MapData();

    std::vector<std::shared_ptr<MapPoint>> mapDataArr;
};
