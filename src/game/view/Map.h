#pragma once
// The campaign map; for now a stand-in that leads back to the title and keeps what the progress
// controller answered.
#include <memory>
#include <vector>

#include "game/model/map/MapPoint.h"
#include "game/view/StandInScreen.h"

class Map : public StandInScreen {
  public:
    Map() : StandInScreen("Map") {}

    void initMapPoint(const std::vector<bool>& levelArr,
                      const std::vector<std::shared_ptr<MapPoint>>& mapDataArr,
                      const std::vector<int>& levelScoreArr) {
        shownLevels = levelArr;
        shownPoints = mapDataArr;
        shownScores = levelScoreArr;
        ++initMapPointCalls;
    }
    void initMapData(int money, int totalScore) {
        shownMoney = money;
        shownTotalScore = totalScore;
        ++initMapDataCalls;
    }

    std::vector<bool> shownLevels;
    std::vector<std::shared_ptr<MapPoint>> shownPoints;
    std::vector<int> shownScores;
    int shownMoney = 0, shownTotalScore = 0;
    int initMapPointCalls = 0, initMapDataCalls = 0;
};
