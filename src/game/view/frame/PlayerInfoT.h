#pragma once
// Writes one side's money, score and headquarters health into its status panel of the battle screen.
#include <memory>

#include "platform/display.h"

class PlayerInfoT {
  public:
    static constexpr double BAR_WIDTH = 300; // the health bar at full health

    explicit PlayerInfoT(std::shared_ptr<pf::Sprite> panel);

    // health: current over maximum; the bar keeps a sliver of 1 unit once the headquarters has fallen.
    void updateStatus(int money, int score, double health);

    std::shared_ptr<pf::Sprite> testPlayer; // the layout panel written to
};
