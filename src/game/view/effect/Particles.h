#pragma once
// The battle's bursts: debris when a headquarters is struck, smoke where a fireball lands, blood where an
// arrow hits, and a light burst that nothing fires. Each is an emitter of the particle engine with a
// movable emission point; the effect controller pools them, fires them and steps them on battle ticks.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/particles.h"

// Gives every new particle a bitmap of one picture class. The three burst pictures are decoded once per
// process and shared; any other class is looked up in the library.
class PictureInitializer : public pf::PictureInitializerBase {
  public:
    explicit PictureInitializer(std::string pictureClass = {}) : pictureClass(std::move(pictureClass)) {}
    void initialize(pf::Emitter2D& emitter, pf::Particle& particle) override;
    std::string pictureClass; // empty: the particle gets no picture
};

class BaseParticle : public pf::Emitter2D {
  public:
    explicit BaseParticle(std::shared_ptr<pf::ImpulseClock> clock);
    std::shared_ptr<pf::PointZone> pos; // the emission point, set before each fire

  protected:
    // The set-up every burst shares: position from `pos`, the picture (when named), velocity 2 to 4
    // units per step in any direction, life 30 +- 5 (or `lifeCentre` +- 5), the field, ageing, death,
    // move, orientation and the scale curve.
    void setUp(const std::string& pictureClass, double lifeCentre, pf::UniformField field);
};

class SmokeParticle : public BaseParticle {
  public:
    static inline const std::string Smoke = "Smoke";
    static std::shared_ptr<const pf::Picture> smokeBitmapData;
    SmokeParticle();
};

class BloodParticle : public BaseParticle {
  public:
    static inline const std::string Blood = "Blood";
    static std::shared_ptr<const pf::Picture> bloodData;
    explicit BloodParticle(int player);
};

class BuildingParticle : public BaseParticle {
  public:
    static inline const std::string BuildingBlock = "BuildingBlock";
    static std::shared_ptr<const pf::Picture> buildData;
    BuildingParticle();
};

class LightParticle : public BaseParticle {
  public:
    static inline const std::string Light = "Light", Light2 = "Light2", Light3 = "Light3";
    LightParticle();
    // 1, 2 or 3: three particles per fire with the picture of that intensity; other values change nothing.
    void setIntensity(int intensity);
    std::shared_ptr<PictureInitializer> particleInit; // the one installed last
};

namespace effects {
void resetForTests(); // forgets the decoded pictures
}
