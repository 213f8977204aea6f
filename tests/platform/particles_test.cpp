/*
 * Drives the particle engine one step at a time and checks what each step leaves behind. A fired
 * ImpulseClock decides how many particles a step creates, initializers give them their start
 * state, actions then change them in order of priority, and a DisplayRenderer copies the result to
 * display objects in a container. Firing creates nothing by itself; the particles come with the
 * next step. Two process-wide random streams are shared between tests, so a test that compares
 * exact draws seeds its stream first. The last tests cover the object pool, which stands apart
 * from the engine.
 */
#include "platform/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/pool.h"

namespace {

using pf::Emitter2D;
using pf::ImpulseClock;
using pf::Particle;

// Once fired, the clock yields count particles in each of the next repeat steps; before that it
// yields none.
std::shared_ptr<ImpulseClock> clock(int count, int repeat) {
    return std::make_shared<ImpulseClock>(count, repeat);
}

// Lets a test see a particle at the end of every step's actions, after every action of the engine.
class Probe : public pf::Action {
  public:
    explicit Probe(std::function<void(const Particle&)> see) : m_see(std::move(see)) {}
    // Higher priorities run first, so this has to stay below that of every action whose effect a
    // test wants to see.
    int priority() const override { return -1000; }
    // The callback gets a reference to the live particle, which later steps go on changing, so a
    // test that looks at it afterwards must copy it.
    void apply(Emitter2D&, Particle& particle) override { m_see(particle); }

  private:
    std::function<void(const Particle&)> m_see;
};

// Gives every particle a fresh empty display object.
class Pictures : public pf::PictureInitializerBase {
  public:
    // A display object has one parent at a time, so particles drawn side by side cannot share one.
    void initialize(Emitter2D&, Particle& particle) override {
        particle.picture = std::make_shared<pf::DisplayObject>();
    }
};

// An initialiser that must see the picture already made, whatever the order it was added in.
class NeedsPicture : public pf::Initializer {
  public:
    // Set anew for each particle, so the flag speaks of the latest one and a test may clear it
    // between steps.
    void initialize(Emitter2D&, Particle& particle) override { sawPicture = particle.picture != nullptr; }
    bool sawPicture = false;
};

// The spread of 0 makes the lifetime exact. The three parts work together: Lifetime sets the life,
// Age takes 1 off it per step, and DeathLife ends the particle once it is used up.
void addLife(Emitter2D& e, double life) {
    e.addInitializer(std::make_shared<pf::Lifetime>(pf::UniformRandom(life, 0)));
    e.addAction(std::make_shared<pf::Age>());
    e.addAction(std::make_shared<pf::DeathLife>());
}

std::shared_ptr<pf::Sprite> containerWith(int children) {
    auto c = std::make_shared<pf::Sprite>();
    for (int i = 0; i < children; ++i)
        c->addChild(std::make_shared<pf::DisplayObject>());
    return c;
}

TEST(ImpulseClockTest, EmitsCountForRepeatStepsAfterEachFire) {
    struct Case {
        const char* name;
        int count, repeat;
        std::vector<int> firesBefore; // steps (from 1) before which fire() is called
        std::vector<int> emitted;     // per step
    };
    // Firing again restarts the count and does not add to it. With repeat 2, a fire before steps 1
    // and 2 leaves two more steps from step 2 on, so steps 1 to 3 emit and step 4 does not; adding
    // up would have made step 4 emit too.
    const Case cases[] = {
        {"once", 3, 1, {1}, {3, 0, 0}},
        {"twice", 9, 2, {1}, {9, 9, 0, 0}},
        {"again before the end restarts", 9, 2, {1, 2}, {9, 9, 9, 0}},
        {"again after the end", 3, 1, {1, 3}, {3, 0, 3, 0}},
        {"fired late", 9, 1, {3}, {0, 0, 9, 0}},
        {"never fired", 9, 2, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImpulseClock clock(c.count, c.repeat);
        std::vector<int> emitted;
        for (int step = 1; step <= static_cast<int>(c.emitted.size()); ++step) {
            // Fires before the count is read, because a fire takes effect in the very step that
            // follows it.
            if (std::count(c.firesBefore.begin(), c.firesBefore.end(), step)) clock.fire();
            // Reading the count also uses up one of the repeats, so it must happen exactly once
            // per step.
            emitted.push_back(clock.emitCount());
        }
        EXPECT_EQ(emitted, c.emitted);
    }
}

TEST(ParticleLifeTest, DiesInTheStepThatUsesUpItsLife) {
    // The step of death is the life rounded up, and at least 1. After 25 steps a life of 25.3
    // still has 0.3 left, so step 26 ends it; a life of 0 still lasts for the step that creates
    // the particle.
    const struct {
        double life;
        int deathStep;
    } cases[] = {{25.3, 26}, {25, 25}, {10, 10}, {1, 1}, {0.5, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("life " + std::to_string(c.life));
        Emitter2D e(clock(1, 1));
        addLife(e, c.life);
        e.clock()->fire();
        int step = 0;
        // The particle is created in the first step, so the count may only be tested after it; a
        // test up front would end the loop at once. The limit of 100 ends the loop if the particle
        // does not die.
        do {
            e.step();
            ++step;
        } while (e.particleCount() > 0 && step < 100);
        EXPECT_EQ(step, c.deathStep);
    }
}

TEST(ParticleCurvesTest, FullUntilTenStepsAreLeftThenDownToZeroInTheLastStep) {
    Emitter2D e(clock(1, 1));
    addLife(e, 25.3);
    // Full size while the life is 10 or more, then life / 10 down to 0.
    e.addAction(std::make_shared<pf::ScaleCurve>(0, 10));
    e.addAction(std::make_shared<pf::AlphaCurve>(0, 10));
    std::vector<double> scales, alphas, lives;
    e.addAction(std::make_shared<Probe>([&](const Particle& p) {
        scales.push_back(p.scale);
        alphas.push_back(p.alpha);
        lives.push_back(p.life);
    }));
    e.clock()->fire();
    for (int i = 0; i < 30; ++i)
        e.step();

    // Thirty steps give 26 sightings: the particle still goes through all its actions in the step
    // in which it dies, and is gone for the last four.
    ASSERT_EQ(scales.size(), 26u);
    for (size_t k = 0; k < scales.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k + 1) + ", life " + std::to_string(lives[k]));
        // In the last step the life stops at 0 instead of going on to -0.7, so this also holds for
        // the final value.
        double expected = lives[k] < 10 ? lives[k] / 10 : 1.0;
        EXPECT_DOUBLE_EQ(scales[k], expected);
        EXPECT_DOUBLE_EQ(alphas[k], expected);
    }
    EXPECT_EQ(scales[14], 1.0) << "life 10.3 after 15 steps";
    EXPECT_LT(scales[15], 1.0) << "life 9.3 after 16 steps";
    EXPECT_EQ(scales.back(), 0.0);
    EXPECT_EQ(alphas.back(), 0.0);
}

TEST(ParticleActionsTest, RunInTheirOwnOrderWhateverOrderTheyWereAdded) {
    using Make = std::function<std::shared_ptr<pf::Action>()>;
    // Factories instead of finished actions, so that each order below starts with fresh objects in
    // a fresh emitter.
    const std::vector<Make> actions = {
        [] { return std::make_shared<pf::Age>(); },
        [] { return std::make_shared<pf::ScaleCurve>(0, 10); },
        [] { return std::make_shared<pf::AlphaCurve>(0, 10); },
        [] { return std::make_shared<pf::DeathLife>(); },
        [] { return std::make_shared<pf::Gravity>(std::vector<pf::UniformField>{{0, 1}, {0.5, 0}}); },
        [] { return std::make_shared<pf::Move>(); },
        [] { return std::make_shared<pf::RotateToDirection>(); },
    };
    // Indexes into the list above: as written, reversed, and two mixed orders. All four must end
    // in the same particle.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {3, 6, 1, 5, 0, 4, 2}, {5, 3, 6, 2, 4, 0, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Emitter2D e(clock(1, 1));
        e.addInitializer(std::make_shared<pf::Lifetime>(pf::UniformRandom(10, 0)));
        for (int i : order)
            e.addAction(actions[static_cast<size_t>(i)]());
        std::vector<Particle> seen;
        e.addAction(std::make_shared<Probe>([&](const Particle& p) { seen.push_back(p); }));
        e.clock()->fire();
        e.step();

        ASSERT_EQ(seen.size(), 1u);
        // One step from rest at the origin: the life drops from 10 to 9, which gives 0.9; the two
        // fields add up to a velocity of (0.5, 1); the move then adds that to the position. A move
        // before the push would leave the particle at (0, 0), and curves before the ageing would
        // leave 1.
        const Particle& p = seen[0];
        EXPECT_DOUBLE_EQ(p.scale, 0.9) << "aged before the curves";
        EXPECT_DOUBLE_EQ(p.alpha, 0.9);
        EXPECT_DOUBLE_EQ(p.x, 0.5) << "pushed before it moves";
        EXPECT_DOUBLE_EQ(p.y, 1);
        // Rotation 0 means pointing up, while atan2 measures from the x axis, hence the extra 90
        // degrees.
        EXPECT_NEAR(p.rotation, std::atan2(1, 0.5) * 180 / std::numbers::pi + 90, 1e-9)
            << "turned to the velocity it moved with";
        EXPECT_FALSE(p.dead);
        EXPECT_EQ(e.particleCount(), 1);
    }
}

TEST(ParticleActionsTest, AnActionAddedLaterActsOnParticlesAlreadyAlive) {
    Emitter2D e(clock(2, 1));
    e.clock()->fire();
    // The two particles are created while the emitter has no actions. With nothing to age or end
    // them, they are still there for the next step, which gives them a velocity of 2 and moves
    // them by it.
    e.step();
    e.addAction(std::make_shared<pf::Gravity>(std::vector<pf::UniformField>{{0, 2}}));
    e.addAction(std::make_shared<pf::Move>());
    e.step();
    ASSERT_EQ(e.particleCount(), 2);
    for (const auto& p : e.particles())
        EXPECT_EQ(p.y, 2);
}

TEST(ParticleInitializersTest, StartStateThenPictureFirstThenTheRest) {
    Emitter2D e(clock(1, 1));
    auto needs = std::make_shared<NeedsPicture>();
    // Added before the initializer that makes the picture, so it passes only if the emitter
    // reorders them.
    e.addInitializer(needs);
    e.addInitializer(std::make_shared<pf::Position>(std::make_shared<pf::PointZone>(7, -3)));
    e.addInitializer(std::make_shared<Pictures>());
    std::vector<Particle> seen;
    e.addAction(std::make_shared<Probe>([&](const Particle& p) { seen.push_back(p); }));
    e.clock()->fire();
    e.step();

    EXPECT_TRUE(needs->sawPicture);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].x, 7);
    EXPECT_EQ(seen[0].y, -3);
    // No initializer sets these values, so they are the state a particle starts with.
    EXPECT_EQ(seen[0].velocityX, 0);
    EXPECT_EQ(seen[0].velocityY, 0);
    EXPECT_EQ(seen[0].rotation, 0);
    EXPECT_EQ(seen[0].scale, 1);
    EXPECT_EQ(seen[0].alpha, 1);

    e.removeInitializer(needs);
    // Cleared by hand, because the first step left it true; it could only turn true again if the
    // initializer still ran on the second particle.
    needs->sawPicture = false;
    e.clock()->fire();
    e.step();
    EXPECT_FALSE(needs->sawPicture) << "a removed initialiser no longer runs";
}

TEST(ParticleZonesTest, DrawsStayWithinTheirBounds) {
    pf::Random random(11);
    // Distances run from 3 - 1 to 3 + 1, with the upper end left out, in all directions around the
    // origin.
    pf::SectorZone sector(3, 1);
    int quadrants[4] = {};
    double nearest = 10, farthest = 0;
    for (int i = 0; i < 20000; ++i) {
        pf::Point p = sector.sample(random);
        double d = std::hypot(p.x, p.y);
        // The distance is worked out again from x and y, so rounding may put it a hair below 2.
        ASSERT_GE(d, 2 - 1e-12);
        ASSERT_LT(d, 4);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        // Numbers the quadrants 0 to 3: a negative x adds 1 and a negative y adds 2.
        ++quadrants[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
    }
    // Bounds alone would also accept a zone that is too narrow, so the draws must come close to
    // both ends as well.
    EXPECT_LT(nearest, 2.01);
    EXPECT_GT(farthest, 3.99);
    for (int q : quadrants)
        EXPECT_GT(q, 20000 / 4 * 0.9) << "every direction of the full turn";

    // A centre and a spread: values run from 25 up to, but not including, 35.
    pf::UniformRandom life(30, 5);
    double lo = 100, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        double v = life.sample(random);
        ASSERT_GE(v, 25);
        ASSERT_LT(v, 35);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 25.01);
    EXPECT_GT(hi, 34.99);

    pf::PointZone point(4, 5);
    // The zone reads its fields at each draw, so it can be moved after it was made, and y keeps
    // its value.
    point.x = -2;
    pf::Point p = point.sample(random);
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.y, 5);
}

TEST(ParticleRandomTest, EffectsDrawFromTheirOwnStream) {
    // Notes the first number after this seed, then seeds again. If anything in the effect below
    // drew from this shared stream, the number read at the end would be a later one.
    pf::Random::instance().seed(5);
    double expected = pf::Random::instance().next();
    pf::Random::instance().seed(5);

    auto container = containerWith(3);
    pf::DisplayRenderer renderer(container);
    // Random depth, position, velocity and lifetime are all switched on, so that each kind of draw
    // in the effect is covered.
    renderer.randomInsertion = true;
    Emitter2D e(clock(20, 2));
    e.addInitializer(std::make_shared<Pictures>());
    e.addInitializer(std::make_shared<pf::Position>(std::make_shared<pf::SectorZone>(3, 1)));
    e.addInitializer(std::make_shared<pf::Velocity>(std::make_shared<pf::SectorZone>(3, 1)));
    e.addInitializer(std::make_shared<pf::Lifetime>(pf::UniformRandom(30, 5)));
    renderer.addEmitter(e);
    e.clock()->fire();
    e.step();
    e.step();

    EXPECT_EQ(pf::Random::instance().next(), expected);
}

TEST(DisplayRendererTest, InsertsEachNewPictureAtARandomDepthOfTheSeededStream) {
    auto container = containerWith(4);
    pf::DisplayRenderer renderer(container);
    renderer.randomInsertion = true;
    Emitter2D e(clock(1, 1));
    e.addInitializer(std::make_shared<Pictures>());
    renderer.addEmitter(e);

    pf::effectsRandom().seed(99);
    // A second generator with the same seed foretells the draws. This works because the depth is
    // the only thing drawn here: the pictures need no random numbers.
    pf::Random expected(99);
    std::vector<int> depths, wanted;
    for (int i = 0; i < 12; ++i) {
        // Counted before the step, since the depth is the draw times the number of children
        // already there, cut to a whole number. With 4 children it is 0 to 3, so a picture slips
        // below one of them and does not land on top.
        int children = container->numChildren();
        wanted.push_back(static_cast<int>(expected.next() * children));
        e.clock()->fire();
        e.step();
        // Nothing here ends a particle, so the newest is the last in the list, and the container
        // grows by one each round from 4 to 16.
        depths.push_back(container->getChildIndex(e.particles().back().picture.get()));
    }
    EXPECT_EQ(depths, wanted);
    EXPECT_EQ(container->numChildren(), 16);
    EXPECT_NE(std::count(depths.begin(), depths.end(), depths[0]), 12) << "not all at one depth";
}

// Whatever the container holds, a picture may go in at its very bottom, beneath every other child, and
// never above its topmost child.
TEST(DisplayRendererTest, RandomDepthReachesTheBottomAndStaysBelowTheTopChild) {
    auto container = containerWith(4);
    pf::DisplayRenderer renderer(container);
    renderer.randomInsertion = true;
    Emitter2D e(clock(1, 1));
    e.addInitializer(std::make_shared<Pictures>());
    renderer.addEmitter(e);
    pf::DisplayObject* bottom = container->getChildAt(0);
    pf::DisplayObject* top = container->getChildAt(3);
    int atTheBottom = 0;
    for (int i = 0; i < 60; ++i) {
        e.clock()->fire();
        e.step();
        const int depth = container->getChildIndex(e.particles().back().picture.get());
        // The last index belongs to the old top child. With 4 children the highest depth is 3;
        // after the insertion that child has moved up to 4.
        EXPECT_LT(depth, container->numChildren() - 1);
        atTheBottom += depth == 0;
    }
    EXPECT_GT(atTheBottom, 0);
    EXPECT_GT(container->getChildIndex(bottom), 0) << "pictures went beneath the first child";
    EXPECT_EQ(container->getChildAt(container->numChildren() - 1), top);
}

TEST(DisplayRendererTest, WithoutRandomInsertionPicturesGoOnTop) {
    auto container = containerWith(3);
    pf::DisplayRenderer renderer(container);
    Emitter2D e(clock(2, 1));
    e.addInitializer(std::make_shared<Pictures>());
    renderer.addEmitter(e);
    e.clock()->fire();
    e.step();
    // Both pictures go above the three children already there, in the order in which their
    // particles were created.
    ASSERT_EQ(container->numChildren(), 5);
    EXPECT_EQ(container->getChildAt(3), e.particles()[0].picture.get());
    EXPECT_EQ(container->getChildAt(4), e.particles()[1].picture.get());
}

TEST(DisplayRendererTest, CopiesParticleStateAndTakesPicturesOffWhenTheyDie) {
    auto container = containerWith(1);
    pf::DisplayRenderer renderer(container);
    Emitter2D e(clock(3, 1));
    e.addInitializer(std::make_shared<Pictures>());
    e.addInitializer(std::make_shared<pf::Position>(std::make_shared<pf::PointZone>(10, 20)));
    e.addInitializer(std::make_shared<pf::Velocity>(std::make_shared<pf::PointZone>(0, -2)));
    addLife(e, 12);
    e.addAction(std::make_shared<pf::Move>());
    e.addAction(std::make_shared<pf::RotateToDirection>());
    e.addAction(std::make_shared<pf::ScaleCurve>(0, 10));
    e.addAction(std::make_shared<pf::AlphaCurve>(0, 10));
    renderer.addEmitter(e);
    e.clock()->fire();
    for (int i = 0; i < 4; ++i)
        e.step();

    // The container's own child and three pictures. After four steps y is 20 - 4 * 2 = 12, and the
    // life is 12 - 4 = 8, which makes scale and alpha 0.8.
    ASSERT_EQ(container->numChildren(), 4);
    const auto& picture = *e.particles()[0].picture;
    EXPECT_EQ(picture.x, 10);
    EXPECT_EQ(picture.y, 12);
    EXPECT_NEAR(picture.rotation, 0, 1e-9) << "flying straight up";
    EXPECT_DOUBLE_EQ(picture.scaleX, 0.8);
    EXPECT_DOUBLE_EQ(picture.scaleY, 0.8);
    EXPECT_DOUBLE_EQ(picture.alpha, 0.8);

    // Keeps the pictures alive past their particles, so that their parent can still be checked at
    // the end.
    std::vector<pf::DisplayObjectPtr> pictures;
    for (const auto& p : e.particles())
        pictures.push_back(p.picture);
    // Eight more steps make twelve in all, which uses up the life of 12.
    for (int i = 0; i < 8; ++i)
        e.step();
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_EQ(container->numChildren(), 1);
    for (const auto& p : pictures)
        EXPECT_EQ(p->parent(), nullptr);
}

TEST(DisplayRendererTest, AParticleWithoutAPictureLivesUndrawn) {
    auto container = containerWith(2);
    pf::DisplayRenderer renderer(container);
    renderer.randomInsertion = true;
    Emitter2D e(clock(3, 1));
    // There is no picture initializer, so the picture stays null. The renderer has to cope with
    // that at birth, on the update after each step and at death in the second step.
    addLife(e, 2);
    renderer.addEmitter(e);
    e.clock()->fire();
    e.step();
    EXPECT_EQ(e.particleCount(), 3);
    EXPECT_EQ(container->numChildren(), 2);
    e.step();
    EXPECT_EQ(e.particleCount(), 0);
}

TEST(DisplayRendererTest, APictureThatHasAParentMovesOnlyWhenAllowed) {
    auto elsewhere = containerWith(0);
    auto shared = std::make_shared<pf::DisplayObject>();
    class Placed : public pf::PictureInitializerBase {
      public:
        // Hands the same picture to each particle, which lets a test supply one that already has a
        // parent.
        explicit Placed(pf::DisplayObjectPtr picture) : m_picture(std::move(picture)) {}
        void initialize(Emitter2D&, Particle& p) override { p.picture = m_picture; }

      private:
        pf::DisplayObjectPtr m_picture;
    };
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "moved" : "left");
        // Puts the picture under a parent again before each round, so that both settings meet the
        // same situation.
        elsewhere->addChild(shared);
        auto container = containerWith(1);
        pf::DisplayRenderer renderer(container);
        renderer.movePicturesWithParent = move;
        Emitter2D e(clock(1, 1));
        e.addInitializer(std::make_shared<Placed>(shared));
        renderer.addEmitter(e);
        e.clock()->fire();
        e.step();
        EXPECT_EQ(shared->parent(), move ? container.get() : elsewhere.get());
    }
}

TEST(DisplayRendererTest, AttachesOnceRetargetsAndDetachesLeavingPictures) {
    auto first = containerWith(0), second = containerWith(0);
    pf::DisplayRenderer renderer(first);
    renderer.randomInsertion = true;
    Emitter2D e(clock(1, 1));
    e.addInitializer(std::make_shared<Pictures>());
    e.addAction(std::make_shared<pf::Gravity>(std::vector<pf::UniformField>{{1, 0}}));
    e.addAction(std::make_shared<pf::Move>());
    renderer.addEmitter(e);
    // The second call must change nothing. A renderer attached twice would handle the new particle
    // twice and take two numbers from the stream, which the draws compared below would show.
    renderer.addEmitter(e);
    EXPECT_TRUE(renderer.hasEmitter(e));

    pf::effectsRandom().seed(3);
    pf::Random expected(3);
    e.clock()->fire();
    e.step();
    // Skips the one number used by the insertion, after which both generators must stand at the
    // same place. A draw is made even though the container was empty.
    expected.next();
    EXPECT_EQ(pf::effectsRandom().next(), expected.next()) << "one insertion, one draw";
    EXPECT_EQ(first->numChildren(), 1);

    renderer.setContainer(second);
    e.clock()->fire();
    e.step();
    EXPECT_EQ(first->numChildren(), 1) << "an earlier picture stays where it was put";
    EXPECT_EQ(second->numChildren(), 1);
    // The velocity grows by 1 per step, so the first picture moves by 1 and then by 2, which makes
    // 3.
    EXPECT_EQ(first->getChildAt(0)->x, 3) << "and is still kept up to date";

    renderer.removeEmitter(e);
    EXPECT_FALSE(renderer.hasEmitter(e)) << "attached twice, detached once: gone";
    // The particle moves on in the next step, but its picture must stay at this x once the
    // renderer has let go of the emitter.
    double x = first->getChildAt(0)->x;
    e.clock()->fire();
    e.step();
    EXPECT_EQ(e.particleCount(), 3);
    EXPECT_EQ(first->numChildren() + second->numChildren(), 2) << "pictures stay, no new ones come";
    EXPECT_EQ(first->getChildAt(0)->x, x);
}

TEST(DisplayRendererTest, EitherSideMayGoFirstWhileAttached) {
    auto container = containerWith(0);
    {
        pf::DisplayRenderer renderer(container);
        {
            // This emitter goes first while still attached, so the renderer has to forget it and
            // keep working with the next one.
            Emitter2D gone(clock(1, 1));
            renderer.addEmitter(gone);
        }
        Emitter2D e(clock(1, 1));
        e.addInitializer(std::make_shared<Pictures>());
        renderer.addEmitter(e);
        e.clock()->fire();
        e.step();
        EXPECT_EQ(container->numChildren(), 1);
    }

    Emitter2D e(clock(1, 1));
    e.addInitializer(std::make_shared<Pictures>());
    {
        // Now the renderer goes first, and the step afterwards must run without calling on it.
        pf::DisplayRenderer renderer(container);
        renderer.addEmitter(e);
    }
    e.clock()->fire();
    e.step();
    EXPECT_EQ(e.particleCount(), 1);
    // The one child left is the picture from the first half, which stayed when its emitter and
    // renderer were gone.
    EXPECT_EQ(container->numChildren(), 1) << "no renderer left to draw it";
}

TEST(ObjectPoolTest, HandsOutLastInFirstOutAndGrows) {
    int made = 0;
    // Numbers the objects as they are made, with two made in advance. The last one made is the
    // first handed out, so 2 comes before 1.
    pf::ObjectPool<int> pool([&] { return std::make_shared<int>(++made); }, 2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.waiting(), 2);

    auto a = pool.take();
    auto b = pool.take();
    EXPECT_EQ(*a, 2);
    EXPECT_EQ(*b, 1);
    auto c = pool.take();
    EXPECT_EQ(*c, 3) << "all out: a new one is made";
    EXPECT_EQ(pool.waiting(), 0);

    pool.giveBack(a);
    pool.giveBack(c);
    // Giving back null is ignored and does not add to the number waiting.
    pool.giveBack(nullptr);
    EXPECT_EQ(pool.waiting(), 2);
    // c was given back after a, so it comes out first. No new object is needed, and the count of
    // objects made stays at 3.
    EXPECT_EQ(pool.take(), c);
    EXPECT_EQ(pool.take(), a);
    EXPECT_EQ(made, 3);
}

TEST(ObjectPoolDeathTest, GivingBackTwiceIsCaught) {
    // Starts with nothing in advance, so the first take has to make the object.
    pf::ObjectPool<int> pool([] { return std::make_shared<int>(0); }, 0);
    auto a = pool.take();
    pool.giveBack(a);
    // Death is expected in debug builds only; where NDEBUG is defined, gtest just runs the
    // statement.
    EXPECT_DEBUG_DEATH(pool.giveBack(a), "given back twice");
}

} // namespace
