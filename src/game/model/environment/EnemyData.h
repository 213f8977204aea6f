#pragma once
// The fifteen campaign enemies, index = map point id. Each is the same record, with the same computer
// opponent, in every battle at its point for the whole run.
#include <memory>
#include <vector>

#include "game/model/player/BasePlayer.h"

class EnemyData {
  public:
    EnemyData();

    std::vector<std::shared_ptr<BasePlayer>> enemyDataArr;
};
