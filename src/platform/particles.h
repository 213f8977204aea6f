#pragma once
// A small 2D particle engine for the battle's bursts. An emitter has a clock that says how many
// particles to make on each step, initialisers that set up every new particle, and actions that run on
// every particle on every step in a fixed order (not the order they were added). A display renderer
// shows each particle's picture in a container. Emitters are stepped by the game (the battle tick), not
// by display frames, and draw from the effects' own random stream, so a burst never changes a board.
#include <memory>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/geometry.h"
#include "platform/random.h"

namespace pf {

// The random stream of every effect (seeded with the game's seed by whoever seeds the game).
Random& effectsRandom();

struct Particle {
    double x = 0, y = 0;
    double velocityX = 0, velocityY = 0;
    double rotation = 0; // degrees
    double scale = 1, alpha = 1;
    double startScale = 1, startAlpha = 1; // as the initialisers left them: where the curves start
    double life = 0, lifetime = 0; // steps left, and steps at birth
    bool dead = false;
    DisplayObjectPtr picture; // may stay empty: such a particle lives but is not drawn
};

// After fire(), each of the next `repeat` steps emits `count` particles; a fire before the count has run
// out starts it again; never fired, it emits nothing.
class ImpulseClock {
  public:
    ImpulseClock(int count, int repeat) : m_count(count), m_repeat(repeat) {}
    void fire() { m_left = m_repeat; }
    int emitCount(); // called once per step
    int count() const { return m_count; }
    int repeat() const { return m_repeat; }

  private:
    int m_count, m_repeat, m_left = 0;
};

class Zone {
  public:
    virtual ~Zone() = default;
    virtual Point sample(Random& random) = 0;
};

class PointZone : public Zone {
  public:
    PointZone(double x = 0, double y = 0) : x(x), y(y) {}
    double x, y;
    Point sample(Random&) override { return {x, y}; }
};

// A point at distance radius - variation + 2 variation sqrt(u) from the origin (2 to 4 for radius 3 and
// variation 1), in a direction uniform over the full turn.
class SectorZone : public Zone {
  public:
    SectorZone(double radius, double variation) : m_radius(radius), m_variation(variation) {}
    Point sample(Random& random) override;

  private:
    double m_radius, m_variation;
};

// centre + radius * 2 * (u - 0.5): uniform in [centre - radius, centre + radius).
class UniformRandom {
  public:
    UniformRandom(double centre, double radius) : m_centre(centre), m_radius(radius) {}
    double sample(Random& random) const;

  private:
    double m_centre, m_radius;
};

class Emitter2D;

// Initialisers run on each new particle, higher priority first (the picture before everything else).
class Initializer {
  public:
    virtual ~Initializer() = default;
    virtual int priority() const { return 0; }
    virtual void initialize(Emitter2D& emitter, Particle& particle) = 0;
};

class Position : public Initializer {
  public:
    explicit Position(std::shared_ptr<Zone> zone) : m_zone(std::move(zone)) {}
    int priority() const override;
    void initialize(Emitter2D& emitter, Particle& particle) override;

  private:
    std::shared_ptr<Zone> m_zone;
};

class Velocity : public Initializer {
  public:
    explicit Velocity(std::shared_ptr<Zone> zone) : m_zone(std::move(zone)) {}
    int priority() const override;
    void initialize(Emitter2D& emitter, Particle& particle) override;

  private:
    std::shared_ptr<Zone> m_zone;
};

class Lifetime : public Initializer {
  public:
    explicit Lifetime(UniformRandom life) : m_life(life) {}
    int priority() const override;
    void initialize(Emitter2D& emitter, Particle& particle) override;

  private:
    UniformRandom m_life;
};

// The picture initialiser's slot: runs before every other initialiser.
class PictureInitializerBase : public Initializer {
  public:
    int priority() const override;
};

// Actions run on every particle each step, in the fixed order of their priorities (higher first):
// ageing, scale and alpha curves, death by life, fields, move, orientation.
class Action {
  public:
    virtual ~Action() = default;
    virtual int priority() const = 0;
    virtual void apply(Emitter2D& emitter, Particle& particle) = 0;
};

class Age : public Action { // life - 1, not below 0
  public:
    int priority() const override;
    void apply(Emitter2D&, Particle& particle) override;
};
// Over the first `in` steps of life the scale grows from 0 to its start value; below `out` steps of life
// left it falls back to 0 as start scale x life / out.
class ScaleCurve : public Action {
  public:
    ScaleCurve(double in, double out) : m_in(in), m_out(out) {}
    int priority() const override;
    void apply(Emitter2D&, Particle& particle) override;

  private:
    double m_in, m_out;
};
class AlphaCurve : public Action { // the same rule for alpha
  public:
    AlphaCurve(double in, double out) : m_in(in), m_out(out) {}
    int priority() const override;
    void apply(Emitter2D&, Particle& particle) override;

  private:
    double m_in, m_out;
};
class DeathLife : public Action { // life 0 or less: dies in this step
  public:
    int priority() const override;
    void apply(Emitter2D&, Particle& particle) override;
};
struct UniformField {
    double x = 0, y = 0;
};
class Gravity : public Action { // adds each field to the velocity
  public:
    explicit Gravity(std::vector<UniformField> fields) : m_fields(std::move(fields)) {}
    int priority() const override;
    void apply(Emitter2D&, Particle& particle) override;

  private:
    std::vector<UniformField> m_fields;
};
class Move : public Action { // position += velocity
  public:
    int priority() const override;
    void apply(Emitter2D&, Particle& particle) override;
};
class RotateToDirection : public Action { // rotation = direction of flight in degrees + 90
  public:
    int priority() const override;
    void apply(Emitter2D&, Particle& particle) override;
};

class DisplayRenderer;

class Emitter2D {
  public:
    explicit Emitter2D(std::shared_ptr<ImpulseClock> clock);
    virtual ~Emitter2D();
    Emitter2D(const Emitter2D&) = delete;
    Emitter2D& operator=(const Emitter2D&) = delete;

    void setClock(std::shared_ptr<ImpulseClock> clock);
    ImpulseClock* clock() const { return m_clock.get(); }
    // New initialisers apply to particles made afterwards; new actions to every particle.
    void addInitializer(std::shared_ptr<Initializer> initializer);
    void removeInitializer(const std::shared_ptr<Initializer>& initializer);
    void addAction(std::shared_ptr<Action> action);

    // Emit by the clock, act on every particle (the new ones too), drop the dead, then update the
    // pictures of the renderers it is attached to.
    void step();
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

  private:
    friend class DisplayRenderer;
    std::shared_ptr<ImpulseClock> m_clock;
    std::vector<std::shared_ptr<Initializer>> m_initializers; // kept in priority order
    std::vector<std::shared_ptr<Action>> m_actions;           // kept in priority order
    std::vector<Particle> m_particles;
    std::vector<DisplayRenderer*> m_renderers;
};

// Shows the particles of its emitters in one container.
class DisplayRenderer {
  public:
    explicit DisplayRenderer(std::shared_ptr<DisplayObjectContainer> container);
    ~DisplayRenderer();
    DisplayRenderer(const DisplayRenderer&) = delete;
    DisplayRenderer& operator=(const DisplayRenderer&) = delete;

    void setContainer(std::shared_ptr<DisplayObjectContainer> container);
    const std::shared_ptr<DisplayObjectContainer>& container() const { return m_container; }
    // A new picture goes in at child index int(random x number of children), else on top: anywhere from
    // the bottom up to just below the container's topmost child, so a picture may land beneath an opaque
    // child and stay hidden there.
    bool randomInsertion = false;
    // Also take pictures that already sit in another container.
    bool movePicturesWithParent = false;

    void addEmitter(Emitter2D& emitter); // an attached emitter is not attached twice
    void removeEmitter(Emitter2D& emitter);
    bool hasEmitter(const Emitter2D& emitter) const;

  private:
    friend class Emitter2D;
    void particleBorn(Particle& particle);
    void particleDied(Particle& particle);
    void updatePictures(const Emitter2D& emitter);
    std::shared_ptr<DisplayObjectContainer> m_container;
    std::vector<Emitter2D*> m_emitters;
};

} // namespace pf
