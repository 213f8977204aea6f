/*
 * Runs particle bursts one step at a time: the clock says how many to make, the initialisers fill
 * each in, the actions change all of them, and the dead are swept out before the renderers copy
 * the results to the pictures. Speeds and lifetimes are therefore counted in steps, not seconds.
 * Emitters and renderers hold bare pointers to each other, so linking, unlinking and both
 * destructors must keep the two lists matched.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pf {

namespace {

// Initialisers: the picture first, so that the others may already see it.
constexpr int PICTURE_PRIORITY = 100;
// These initialisers draw from one random stream, so their order decides which numbers each gets;
// changing it changes the burst a seed gives.
constexpr int POSITION_PRIORITY = 30;
constexpr int VELOCITY_PRIORITY = 20;
constexpr int LIFETIME_PRIORITY = 10;

// Actions: a particle ages, takes its size and opacity from the life it has left, dies when none is
// left, and is then pushed, moved and turned.
constexpr int AGE_PRIORITY = 70;
constexpr int SCALE_PRIORITY = 60;
constexpr int ALPHA_PRIORITY = 50;
// After the curves, so a particle fading out has reached 0 by the step it dies in.
constexpr int DEATH_PRIORITY = 40;
// Before the move and the turn, so both use the velocity this step's pull has already changed.
constexpr int GRAVITY_PRIORITY = 30;
constexpr int MOVE_PRIORITY = 20;
constexpr int ROTATE_PRIORITY = 10;

// Keeps the list in priority order, higher first; among equals the one added first stays first.
template <class T> void insertByPriority(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item) {
    int p = item->priority();
    // Strictly lower: adding a 40 to 70, 40, 20 puts it just before the 20, behind its equal.
    auto at = std::find_if(list.begin(), list.end(), [p](const auto& other) { return other->priority() < p; });
    list.insert(at, std::move(item));
}

// With lifetime 20, in 5 and out 10, life 18 gives 2/5 of start, life 12 all of it and life 4
// gives 4/10. Where both ranges overlap the fade-in wins. An in or out of 0 turns that fade off
// and avoids dividing by zero.
double curve(double start, double in, double out, const Particle& particle) {
    double age = particle.lifetime - particle.life;
    if (in > 0 && age < in) return start * std::max(0.0, age) / in;
    if (out > 0 && particle.life < out) return start * std::max(0.0, particle.life) / out;
    return start;
}

} // namespace

Random& effectsRandom() {
    static Random r(1);
    return r;
}

// Count 8 and repeat 3 give 8, 8, 8 and then 0 until the next fire(). A negative count emits
// nothing but still uses up its steps.
int ImpulseClock::emitCount() {
    if (m_left <= 0) return 0;
    --m_left;
    return std::max(0, m_count);
}

Point SectorZone::sample(Random& random) {
    // The root favours the outer edge: for radius 3 and variation 1, a draw of 0.25 already gives
    // the middle distance, 3.
    double distance = m_radius - m_variation + 2 * m_variation * std::sqrt(random.next());
    double angle = 2 * std::numbers::pi * random.next();
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

double UniformRandom::sample(Random& random) const {
    // Centre 20, radius 5 and a draw of 0.9 give 24.
    return m_centre + m_radius * 2 * (random.next() - 0.5);
}

int Position::priority() const { return POSITION_PRIORITY; }
void Position::initialize(Emitter2D&, Particle& particle) {
    if (!m_zone) return;
    Point p = m_zone->sample(effectsRandom());
    particle.x = p.x;
    particle.y = p.y;
}

int Velocity::priority() const { return VELOCITY_PRIORITY; }
void Velocity::initialize(Emitter2D&, Particle& particle) {
    if (!m_zone) return;
    Point v = m_zone->sample(effectsRandom());
    particle.velocityX = v.x;
    particle.velocityY = v.y;
}

int Lifetime::priority() const { return LIFETIME_PRIORITY; }
void Lifetime::initialize(Emitter2D&, Particle& particle) {
    // One draw sets both, so the age the curves work out starts at 0.
    particle.life = particle.lifetime = m_life.sample(effectsRandom());
}

int PictureInitializerBase::priority() const { return PICTURE_PRIORITY; }

int Age::priority() const { return AGE_PRIORITY; }
void Age::apply(Emitter2D&, Particle& particle) {
    // Lifetimes may be fractional: 2.5 goes to 1.5, 0.5 and 0, which is three steps.
    particle.life = std::max(0.0, particle.life - 1);
}

int ScaleCurve::priority() const { return SCALE_PRIORITY; }
void ScaleCurve::apply(Emitter2D&, Particle& particle) {
    // Worked out from the start scale, not the current one, or each step's factor would pile on
    // the last.
    particle.scale = curve(particle.startScale, m_in, m_out, particle);
}

int AlphaCurve::priority() const { return ALPHA_PRIORITY; }
void AlphaCurve::apply(Emitter2D&, Particle& particle) {
    particle.alpha = curve(particle.startAlpha, m_in, m_out, particle);
}

int DeathLife::priority() const { return DEATH_PRIORITY; }
void DeathLife::apply(Emitter2D&, Particle& particle) {
    // Only a mark: the remaining actions still run on the particle, and step() removes it
    // afterwards.
    if (particle.life <= 0) particle.dead = true;
}

int Gravity::priority() const { return GRAVITY_PRIORITY; }
void Gravity::apply(Emitter2D&, Particle& particle) {
    for (const auto& f : m_fields) {
        particle.velocityX += f.x;
        particle.velocityY += f.y;
    }
}

int Move::priority() const { return MOVE_PRIORITY; }
void Move::apply(Emitter2D&, Particle& particle) {
    particle.x += particle.velocityX;
    particle.y += particle.velocityY;
}

int RotateToDirection::priority() const { return ROTATE_PRIORITY; }
void RotateToDirection::apply(Emitter2D&, Particle& particle) {
    // With y growing downwards, flight straight up gives 0 and flight to the right 90, so a
    // picture drawn pointing up faces its way. A particle at rest also gets 90.
    particle.rotation = std::atan2(particle.velocityY, particle.velocityX) * 180 / std::numbers::pi + 90;
}

Emitter2D::Emitter2D(std::shared_ptr<ImpulseClock> clock) : m_clock(std::move(clock)) {}

Emitter2D::~Emitter2D() {
    for (auto* r : m_renderers)
        std::erase(r->m_emitters, this);
}

// Without a clock nothing new is emitted, but particles already alive carry on.
void Emitter2D::setClock(std::shared_ptr<ImpulseClock> clock) { m_clock = std::move(clock); }

void Emitter2D::addInitializer(std::shared_ptr<Initializer> initializer) {
    if (initializer) insertByPriority(m_initializers, std::move(initializer));
}

void Emitter2D::removeInitializer(const std::shared_ptr<Initializer>& initializer) {
    // Takes out one entry only; an initialiser added twice stays once.
    auto it = std::find(m_initializers.begin(), m_initializers.end(), initializer);
    if (it != m_initializers.end()) m_initializers.erase(it);
}

void Emitter2D::addAction(std::shared_ptr<Action> action) {
    if (action) insertByPriority(m_actions, std::move(action));
}

void Emitter2D::step() {
    // A display listener woken by a picture may detach a renderer mid-step: each pass walks a copy and
    // skips a renderer that has left since.
    auto eachRenderer = [this](auto&& tell) {
        auto renderers = m_renderers;
        for (auto* r : renderers)
            if (std::find(m_renderers.begin(), m_renderers.end(), r) != m_renderers.end()) tell(*r);
    };

    int count = m_clock ? m_clock->emitCount() : 0;
    for (int i = 0; i < count; ++i) {
        Particle particle;
        for (const auto& init : m_initializers)
            init->initialize(*this, particle);
        // Taken once all initialisers have run, since any of them may have set the scale or alpha
        // the curves start from.
        particle.startScale = particle.scale;
        particle.startAlpha = particle.alpha;
        m_particles.push_back(std::move(particle));
        eachRenderer([&](DisplayRenderer& r) { r.particleBorn(m_particles.back()); });
    }

    for (auto& particle : m_particles)
        for (const auto& action : m_actions)
            action->apply(*this, particle);

    std::vector<Particle> dead;
    // Closes the gaps in place and keeps the order: with A, dead B, C, the C moves into slot 1 and
    // kept ends at 2. The address check avoids moving a particle onto itself.
    size_t kept = 0;
    for (auto& particle : m_particles) {
        if (particle.dead)
            dead.push_back(std::move(particle));
        else if (&m_particles[kept++] != &particle)
            m_particles[kept - 1] = std::move(particle);
    }
    m_particles.resize(kept);
    // Told only after the list is whole again, so a listener woken by a removal finds just the
    // living in it.
    for (auto& particle : dead)
        eachRenderer([&](DisplayRenderer& r) { r.particleDied(particle); });

    eachRenderer([this](DisplayRenderer& r) { r.updatePictures(*this); });
}

DisplayRenderer::DisplayRenderer(std::shared_ptr<DisplayObjectContainer> container)
    : m_container(std::move(container)) {}

DisplayRenderer::~DisplayRenderer() {
    for (auto* e : m_emitters)
        std::erase(e->m_renderers, this);
}

void DisplayRenderer::setContainer(std::shared_ptr<DisplayObjectContainer> container) {
    // Pictures already shown stay in the old container, and particleDied() still finds them there
    // through their parent.
    m_container = std::move(container);
}

void DisplayRenderer::addEmitter(Emitter2D& emitter) {
    if (hasEmitter(emitter)) return;
    m_emitters.push_back(&emitter);
    emitter.m_renderers.push_back(this);
}

void DisplayRenderer::removeEmitter(Emitter2D& emitter) {
    // Pictures already shown stay where they are, but this renderer no longer updates them or
    // removes them at death.
    std::erase(m_emitters, &emitter);
    std::erase(emitter.m_renderers, this);
}

bool DisplayRenderer::hasEmitter(const Emitter2D& emitter) const {
    return std::find(m_emitters.begin(), m_emitters.end(), &emitter) != m_emitters.end();
}

void DisplayRenderer::particleBorn(Particle& particle) {
    if (!particle.picture || !m_container) return;
    // A picture already sitting elsewhere keeps its place unless moving is allowed, yet
    // updatePictures() still positions it.
    if (particle.picture->parent() && !movePicturesWithParent) return;
    int index = m_container->numChildren();
    // With 5 children a draw of 0.5 gives index 2; an empty container gives 0.
    if (randomInsertion) index = static_cast<int>(effectsRandom().next() * m_container->numChildren());
    m_container->addChildAt(particle.picture, index);
}

void DisplayRenderer::particleDied(Particle& particle) {
    if (!particle.picture) return;
    if (auto* parent = particle.picture->parent()) parent->removeChild(particle.picture.get());
}

void DisplayRenderer::updatePictures(const Emitter2D& emitter) {
    for (const auto& particle : emitter.m_particles) {
        auto& picture = particle.picture;
        if (!picture) continue;
        picture->x = particle.x;
        picture->y = particle.y;
        picture->rotation = particle.rotation;
        picture->scaleX = picture->scaleY = particle.scale;
        picture->alpha = particle.alpha;
    }
}

} // namespace pf
