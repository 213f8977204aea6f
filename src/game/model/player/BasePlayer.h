#pragma once
// One side of a battle: what the battle needs to know before it starts (headquarters health, the level
// of each unit kind, the item blocks it may draw, the computer opponent) and what it accumulates while it
// runs (health, money, score). A plain record; the controllers read and write its fields.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/model/block/BlockClass.h"
#include "platform/display.h"

class AI;

class BasePlayer {
  public:
    std::optional<std::string> name;
    int curMoney = 0;
    int curScore = 0;
    int curHealth = 100;
    int maxHealth = 100;
    // Each is the side's unit level of that kind, 1 to 3: it picks the block class on the board and is
    // the least level of every unit of that kind the side sends.
    int maxArcherLevel = 1;
    int maxBerserkerLevel = 1;
    int maxMageLevel = 1;
    int maxRogueLevel = 1;
    int maxWarriorLevel = 1;
    // The computer opponent playing this side; none for the player.
    std::shared_ptr<AI> ai;
    // Item block classes (SwordBlock, ArmorBlock, PotionBlock, StatueBlock), each at most once.
    std::vector<BlockClassRef> boughtItems;

    void buildImage(const std::vector<std::shared_ptr<pf::DisplayObject>>&) {}
    // Nothing calls it; it answers nothing.
    const std::vector<int>* getAllBlockType() const { return nullptr; }

  private:
    std::shared_ptr<pf::Sprite> _image;
};
