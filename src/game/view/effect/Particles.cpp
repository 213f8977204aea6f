#include "game/view/effect/Particles.h"

// Placeholder bodies: the bursts are being written.
std::shared_ptr<const pf::Picture> SmokeParticle::smokeBitmapData;
std::shared_ptr<const pf::Picture> BloodParticle::bloodData;
std::shared_ptr<const pf::Picture> BuildingParticle::buildData;

void PictureInitializer::initialize(pf::Emitter2D&, pf::Particle&) {}
BaseParticle::BaseParticle(std::shared_ptr<pf::ImpulseClock> clock)
    : pf::Emitter2D(std::move(clock)), pos(std::make_shared<pf::PointZone>()) {}
void BaseParticle::setUp(const std::string&, double, pf::UniformField) {}
SmokeParticle::SmokeParticle() : BaseParticle(std::make_shared<pf::ImpulseClock>(3, 1)) {}
BloodParticle::BloodParticle(int) : BaseParticle(std::make_shared<pf::ImpulseClock>(9, 2)) {}
BuildingParticle::BuildingParticle() : BaseParticle(std::make_shared<pf::ImpulseClock>(9, 1)) {}
LightParticle::LightParticle() : BaseParticle(std::make_shared<pf::ImpulseClock>(9, 1)) {}
void LightParticle::setIntensity(int) {}
void effects::resetForTests() {}
