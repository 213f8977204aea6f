#pragma once
// Match sparks and the lightning bolt. Sparks fly on display frames under a constant downward pull,
// whether or not their layer is still shown, until they leave the canvas; then they wait in a free list
// for the next match.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

class MyLightParticle : public pf::Bitmap {
  public:
    MyLightParticle();
    ~MyLightParticle() override;
    double addSpeedY = 0; // added to speedY every frame
    double speedY = 0, speedX = 0;
    void startFly(); // a second start while flying changes nothing
    void stopFly();  // unhooks, leaves its parent, joins the free list once
    bool isFlying() const { return m_flying; }

  private:
    friend class MyLightManger;
    void onFrame(pf::Event&);
    bool m_flying = false;
};

class MyLightManger {
  public:
    static inline const std::string Light = "Light", Light2 = "Light2", Light3 = "Light3";
    static constexpr double GSpeed = 1;
    // The picture of each kind met so far (1: Light, 2: Light2, anything else: Light3).
    static std::map<int, std::shared_ptr<const pf::Picture>> lightBitmaps;
    // Sparks not in flight: taken from the front, handed back at the end.
    static std::vector<std::shared_ptr<MyLightParticle>> lightParticesHash;
    // Sparks in flight, held here so that they finish their flight after their layer is gone.
    static std::vector<std::shared_ptr<MyLightParticle>> inFlight;

    static std::shared_ptr<MyLightParticle> createLightPartices(double speedX, double speedY, int kind);
    // 2n sparks fanned out upwards.
    static std::vector<std::shared_ptr<MyLightParticle>> createNumsLightPartices(int n, int kind = 1);

    static void resetForTests();
};

// A lightning bolt whose origin is its bottom-left corner.
class LightningParticle : public pf::Sprite {
  public:
    static inline const std::string Lightning = "Lightning";
    static std::shared_ptr<const pf::Picture> lightnBitdata;
    LightningParticle();
    static void resetForTests();
};
