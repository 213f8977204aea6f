#pragma once
// Projectiles in flight: the arrow an Archer looses and the fireball a Mage casts. They carry the
// shooter's power at the moment of the shot; pictures are decoded once per process and shared.
#include <memory>
#include <vector>

#include "platform/display.h"

class BaseWeapon : public pf::Sprite {
  public:
    explicit BaseWeapon(int power = 0) : power(power) {}
    int power = 0;
    // Called when the projectile leaves play.
    virtual void dispose() {}
};

class ArrowWeapon : public BaseWeapon {
  public:
    explicit ArrowWeapon(int power = 0);
    static std::shared_ptr<const pf::Picture> arrowData;
};

class FireballWeapon : public BaseWeapon {
  public:
    static constexpr int FRAMES_PER_PICTURE = 5;
    explicit FireballWeapon(int power = 0);
    void dispose() override;

    std::shared_ptr<pf::Bitmap> bitMap;
    int index = 0; // display frames counted
    int frame = 0; // 0 or 1, the picture shown
    static std::vector<std::shared_ptr<const pf::Picture>> fireBallDataArr;

  private:
    void onFrame(pf::Event&);
};

void resetWeaponsForTests();
