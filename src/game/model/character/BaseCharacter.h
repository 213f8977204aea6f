#pragma once
// One soldier on the lane: a picture cycling through its kind and level's three walking pictures on
// display frames (so it goes on while the battle is paused), and the stats it fights with.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

class BaseCharacter : public pf::Bitmap {
  public:
    static constexpr int FRAMES_PER_PICTURE = 10;

    BaseCharacter();
    ~BaseCharacter() override;

    int health = 0;
    int power = 0;
    int defense = 0;
    int speed = 0;        // lane units per battle tick
    int attackRadius = 0; // lane units ahead to the nearest enemy
    int _subType = 1;     // the level whose pictures it shows; fixed at construction
    std::string typeRes = "Archer";
    int tempIndex = 0; // display frames since the picture last changed
    int tempFrame = 0; // 0 to 2, the picture shown

    void startFrame();
    void stopFrame();
    bool animating() const;
    // The three decoded pictures of this unit's kind at a level, in picture order.
    std::vector<std::shared_ptr<const pf::Picture>> getDataArr(int level) const;
    // The ranged kinds ask for their projectile; the others do nothing.
    virtual void attack(int side);
    int type() const { return _type; }
    void setType(int kind);
    // Shows picture 1, 2 or 3 and starts its count again; the animation keeps running.
    void gotoAndStop(int picture);
    // Sets the five stats for the kind at that level; the pictures stay those of _subType.
    virtual void setSubType(int level);

    // Picture names by kind (1-5), level (1-3) and picture (1-3), and the pictures decoded from them:
    // each kind and level is decoded once and shared by every unit of it, on both sides.
    using NameTable = std::array<std::array<std::array<std::string, 4>, 4>, 6>;
    using PictureList = std::vector<std::shared_ptr<const pf::Picture>>;
    static NameTable classArr;
    static std::array<std::array<std::unique_ptr<PictureList>, 4>, 6> dataArr;
    static void resetForTests();

  protected:
    // Fills classArr for the kind from its name: "Mage2_3" is Mage, level 2, picture 3.
    static void fillClassArr(int kind, const std::string& name);
    void setStats(int level, const int (&table)[3][5]);

  private:
    void onFrame(pf::Event&);
    void show(int position);
    int _type = 0;
};
