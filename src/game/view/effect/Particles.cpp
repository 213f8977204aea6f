/*
 * Sets up the battle's particle bursts as emitters that differ in clock, picture, life and field.
 * A constructor hands its clock to the base and then calls setUp, which installs the initializers
 * that prepare new particles and the actions that act on them at each step. Decoded pictures sit
 * in static slots shared by all emitters of a kind, while particles get bitmaps of their own.
 */
#include "game/view/effect/Particles.h"

#include "platform/library.h"

std::shared_ptr<const pf::Picture> SmokeParticle::smokeBitmapData;
std::shared_ptr<const pf::Picture> BloodParticle::bloodData;
std::shared_ptr<const pf::Picture> BuildingParticle::buildData;

namespace {

// Fills a burst's picture slot on first use; the slot then serves every particle of the process.
const std::shared_ptr<const pf::Picture>& decoded(std::shared_ptr<const pf::Picture>& slot,
                                                  const std::string& pictureClass) {
    if (!slot) slot = pf::Library::instance().picture(pictureClass);
    return slot;
}

} // namespace

void PictureInitializer::initialize(pf::Emitter2D&, pf::Particle& particle) {
    // Leaves the particle's picture as it was.
    if (pictureClass.empty()) return;
    std::shared_ptr<const pf::Picture> picture;
    if (pictureClass == SmokeParticle::Smoke)
        picture = decoded(SmokeParticle::smokeBitmapData, pictureClass);
    else if (pictureClass == BloodParticle::Blood)
        picture = decoded(BloodParticle::bloodData, pictureClass);
    else if (pictureClass == BuildingParticle::BuildingBlock)
        picture = decoded(BuildingParticle::buildData, pictureClass);
    else
        picture = pf::Library::instance().picture(pictureClass);
    // The decoded picture is shared but the bitmap is new for each particle, since particles move,
    // turn and scale separately.
    particle.picture = std::make_shared<pf::Bitmap>(std::move(picture));
}

BaseParticle::BaseParticle(std::shared_ptr<pf::ImpulseClock> clock)
    : pf::Emitter2D(std::move(clock)), pos(std::make_shared<pf::PointZone>()) {}

void BaseParticle::setUp(const std::string& pictureClass, double lifeCentre, pf::UniformField field) {
    // The initializer shares the zone `pos` points to, so a burst is moved by changing that zone;
    // pointing `pos` at a new zone would leave the emitter at the old one.
    addInitializer(std::make_shared<pf::Position>(pos));
    if (!pictureClass.empty()) addInitializer(std::make_shared<PictureInitializer>(pictureClass));
    addInitializer(std::make_shared<pf::Velocity>(std::make_shared<pf::SectorZone>(3, 1)));
    addInitializer(std::make_shared<pf::Lifetime>(pf::UniformRandom(lifeCentre, 5)));
    addAction(std::make_shared<pf::Gravity>(std::vector<pf::UniformField>{field}));
    addAction(std::make_shared<pf::Age>());
    addAction(std::make_shared<pf::DeathLife>());
    addAction(std::make_shared<pf::Move>());
    addAction(std::make_shared<pf::RotateToDirection>());
    addAction(std::make_shared<pf::ScaleCurve>(0, 10));
}

SmokeParticle::SmokeParticle() : BaseParticle(std::make_shared<pf::ImpulseClock>(3, 1)) {
    // Filling the slot here means the first fire finds the picture already decoded.
    decoded(smokeBitmapData, Smoke);
    // y grows downwards, so the negative field makes smoke drift up, while the other bursts are
    // pulled down.
    setUp(Smoke, 30, {0, -0.2});
    addAction(std::make_shared<pf::AlphaCurve>(0, 10));
}

BloodParticle::BloodParticle(int player) : BaseParticle(std::make_shared<pf::ImpulseClock>(9, 2)) {
    decoded(bloodData, Blood);
    // The sideways pull is to the left for player 1 and to the right for any other value. Life is
    // 10 to 20, half that of the other bursts.
    setUp(Blood, 15, {player == 1 ? -0.5 : 0.5, 0.2});
}

BuildingParticle::BuildingParticle() : BaseParticle(std::make_shared<pf::ImpulseClock>(9, 1)) {
    decoded(buildData, BuildingBlock);
    setUp(BuildingBlock, 30, {0, 0.2});
}

LightParticle::LightParticle() : BaseParticle(std::make_shared<pf::ImpulseClock>(9, 1)) {
    // The empty name keeps setUp from installing a picture initializer, so particles have no
    // picture until setIntensity adds one.
    setUp({}, 30, {0, 0.2});
}

void LightParticle::setIntensity(int intensity) {
    const std::string* pictureClass = intensity == 1   ? &Light
                                      : intensity == 2 ? &Light2
                                      : intensity == 3 ? &Light3
                                                       : nullptr;
    // Leaves before the clock is touched, so an unknown intensity keeps both the old count and the
    // old picture.
    if (!pictureClass) return;
    setClock(std::make_shared<pf::ImpulseClock>(3, 1));
    // Takes out the picture initializer of the previous call; otherwise they would pile up with
    // each change of intensity.
    if (particleInit) removeInitializer(particleInit);
    particleInit = std::make_shared<PictureInitializer>(*pictureClass);
    addInitializer(particleInit);
}

void effects::resetForTests() {
    // Emptied slots are filled again by the next `decoded` call; bitmaps already made hold their
    // own reference to the old picture.
    SmokeParticle::smokeBitmapData.reset();
    BloodParticle::bloodData.reset();
    BuildingParticle::buildData.reset();
}
