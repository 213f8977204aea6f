#include "platform/particles.h"

// Placeholder bodies: the engine is being written.
namespace pf {

Random& effectsRandom() {
    static Random r(1);
    return r;
}
int ImpulseClock::emitCount() { return 0; }
Point SectorZone::sample(Random&) { return {}; }
double UniformRandom::sample(Random&) const { return m_centre; }
int Position::priority() const { return 0; }
void Position::initialize(Emitter2D&, Particle&) {}
int Velocity::priority() const { return 0; }
void Velocity::initialize(Emitter2D&, Particle&) {}
int Lifetime::priority() const { return 0; }
void Lifetime::initialize(Emitter2D&, Particle&) {}
int PictureInitializerBase::priority() const { return 100; }
int Age::priority() const { return 0; }
void Age::apply(Emitter2D&, Particle&) {}
int ScaleCurve::priority() const { return 0; }
void ScaleCurve::apply(Emitter2D&, Particle&) {}
int AlphaCurve::priority() const { return 0; }
void AlphaCurve::apply(Emitter2D&, Particle&) {}
int DeathLife::priority() const { return 0; }
void DeathLife::apply(Emitter2D&, Particle&) {}
int Gravity::priority() const { return 0; }
void Gravity::apply(Emitter2D&, Particle&) {}
int Move::priority() const { return 0; }
void Move::apply(Emitter2D&, Particle&) {}
int RotateToDirection::priority() const { return 0; }
void RotateToDirection::apply(Emitter2D&, Particle&) {}

Emitter2D::Emitter2D(std::shared_ptr<ImpulseClock> clock) : m_clock(std::move(clock)) {}
Emitter2D::~Emitter2D() = default;
void Emitter2D::setClock(std::shared_ptr<ImpulseClock> clock) { m_clock = std::move(clock); }
void Emitter2D::addInitializer(std::shared_ptr<Initializer> i) { m_initializers.push_back(std::move(i)); }
void Emitter2D::removeInitializer(const std::shared_ptr<Initializer>&) {}
void Emitter2D::addAction(std::shared_ptr<Action> a) { m_actions.push_back(std::move(a)); }
void Emitter2D::step() {}

DisplayRenderer::DisplayRenderer(std::shared_ptr<DisplayObjectContainer> container)
    : m_container(std::move(container)) {}
DisplayRenderer::~DisplayRenderer() = default;
void DisplayRenderer::setContainer(std::shared_ptr<DisplayObjectContainer> c) { m_container = std::move(c); }
void DisplayRenderer::addEmitter(Emitter2D&) {}
void DisplayRenderer::removeEmitter(Emitter2D&) {}
bool DisplayRenderer::hasEmitter(const Emitter2D&) const { return false; }
void DisplayRenderer::particleBorn(Particle&) {}
void DisplayRenderer::particleDied(Particle&) {}
void DisplayRenderer::updatePictures(const Emitter2D&) {}

} // namespace pf
