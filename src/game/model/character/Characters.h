#pragma once
// The five unit kinds; each fixes its kind number, its pictures and its stats by level.
#include "game/model/character/BaseCharacter.h"

class ArcherCharacter : public BaseCharacter {
  public:
    explicit ArcherCharacter(int level);
    void attack(int side) override;
    void setSubType(int level) override;
};

class BerserkerCharacter : public BaseCharacter {
  public:
    explicit BerserkerCharacter(int level);
    void setSubType(int level) override;
};

class MageCharacter : public BaseCharacter {
  public:
    explicit MageCharacter(int level);
    void attack(int side) override;
    void setSubType(int level) override;
};

class RogueCharacter : public BaseCharacter {
  public:
    explicit RogueCharacter(int level);
    void setSubType(int level) override;
};

class WarriorCharacter : public BaseCharacter {
  public:
    explicit WarriorCharacter(int level);
    void setSubType(int level) override;
};

// A new unit of a kind (1-5) at a level; none for any other kind.
std::shared_ptr<BaseCharacter> makeCharacter(int kind, int level);
