// The battle's bursts: how many particles each emits and when, where they drift, how they fade, and
// which picture each particle shows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "game/PostionController.h"
#include "game/view/effect/Particles.h"
#include "platform/library.h"
#include "platform/sdl/snapshot.h"
#include "support/game_fixture.h"

namespace {

using EffectParticles = GameFixture;

// Sees each particle after all of the engine's actions of a step.
class Probe : public pf::Action {
  public:
    // Lets a test watch particles from inside a step. A particle that dies is gone from the
    // emitter's list after the step, so its final scale and alpha can be seen just here, while the
    // actions run.
    explicit Probe(std::function<void(const pf::Particle&)> see) : m_see(std::move(see)) {}
    // The very low priority puts the probe behind the other actions. Run earlier, it would see
    // scale and alpha as they were before the current step changed them.
    int priority() const override { return -1000; }
    void apply(pf::Emitter2D&, pf::Particle& particle) override { m_see(particle); }

  private:
    std::function<void(const pf::Particle&)> m_see;
};

struct Burst {
    const char* name;
    std::function<std::shared_ptr<BaseParticle>()> make;
    std::vector<int> alive;  // particles held after each of the first steps
    double lifeLow, lifeHigh; // the range of lives drawn
    pf::UniformField field;
    bool fades;          // alpha follows the scale curve
    const char* picture; // the library class every particle shows, or nullptr
};

// One row per kind of burst. A list such as 3, 3, 3 means all particles come on the first step,
// while 9, 18, 18 means a second batch of nine follows and then no more. Blood drifts left for
// side 1 and right for side 2, and the row for side 0 shows that other values behave like side 2.
std::vector<Burst> bursts() {
    return {
        {"smoke", [] { return std::make_shared<SmokeParticle>(); }, {3, 3, 3}, 25, 35, {0, -0.2}, true, "Smoke"},
        {"debris", [] { return std::make_shared<BuildingParticle>(); }, {9, 9, 9}, 25, 35, {0, 0.2}, false,
         "BuildingBlock"},
        {"blood of side 1", [] { return std::make_shared<BloodParticle>(1); }, {9, 18, 18}, 10, 20, {-0.5, 0.2},
         false, "Blood"},
        {"blood of side 2", [] { return std::make_shared<BloodParticle>(2); }, {9, 18, 18}, 10, 20, {0.5, 0.2},
         false, "Blood"},
        {"blood of any other side", [] { return std::make_shared<BloodParticle>(0); }, {9, 18, 18}, 10, 20,
         {0.5, 0.2}, false, "Blood"},
        {"light", [] { return std::make_shared<LightParticle>(); }, {9, 9, 9}, 25, 35, {0, 0.2}, false, nullptr},
        {"light of intensity 2",
         [] {
             // The intensity is set before the emitter is fired, because it brings its own clock
             // along with the picture. That is why this row emits 3 particles where the plain
             // light emits 9.
             auto light = std::make_shared<LightParticle>();
             light->setIntensity(2);
             return light;
         },
         {3, 3, 3}, 25, 35, {0, 0.2}, false, "Light2"},
    };
}

// Runs each row through its whole life: idle, firing, a few steps of drift, then decay until
// empty. The checks work backwards from the state after the first step, since the launch itself
// cannot be observed from outside.
TEST_F(EffectParticles, EachBurstEmitsDriftsAndDiesByItsTable) {
    for (const auto& b : bursts()) {
        SCOPED_TRACE(b.name);
        auto view = std::make_shared<pf::Sprite>();
        // One child is in place before any particle, so the view's child count is always this 1
        // plus the pictures on show, and returning to 1 means that all of them were removed.
        view->addChild(std::make_shared<pf::Sprite>());
        pf::DisplayRenderer renderer(view);
        renderer.randomInsertion = true;
        auto emitter = b.make();
        emitter->pos->x = 300;
        emitter->pos->y = 40;
        renderer.addEmitter(*emitter);
        emitter->step();
        EXPECT_EQ(emitter->particleCount(), 0) << "idle until fired";
        emitter->clock()->fire();

        std::vector<int> alive;
        std::vector<pf::Particle> first;
        for (size_t i = 0; i < b.alive.size(); ++i) {
            emitter->step();
            alive.push_back(emitter->particleCount());
            // A copy of the first batch as it stood after one step. It is the baseline for the
            // drift measured further down.
            if (i == 0) first = emitter->particles();
        }
        EXPECT_EQ(alive, b.alive);
        EXPECT_EQ(view->numChildren(), 1 + (b.picture ? b.alive.back() : 0));

        const int later = 5;
        // Together with the three steps above this makes 8, fewer than the shortest life of 10. No
        // particle can have died yet, so index i still means the same particle in both lists.
        for (int i = 0; i < later; ++i)
            emitter->step();
        for (size_t i = 0; i < first.size(); ++i) {
            const auto& before = first[i];
            const auto& now = emitter->particles()[i];
            // The first step has already added the field once, so subtracting it gives the launch
            // velocity. Smoke that now moves at -3.2 vertically, with a field of -0.2, was
            // launched at -3.
            double launchX = before.velocityX - b.field.x, launchY = before.velocityY - b.field.y;
            double speed = std::hypot(launchX, launchY);
            // The lower bound allows for rounding, because a particle launched at exactly 2 may
            // come out slightly below that after the addition and subtraction.
            EXPECT_GE(speed, 2 - 1e-9);
            EXPECT_LT(speed, 4);
            // A step changes the velocity first and then moves by the new value, so taking the
            // current velocity off the position leads back to the emission point.
            EXPECT_NEAR(before.x - before.velocityX, 300, 1e-9) << "starts at the emission point";
            EXPECT_NEAR(before.y - before.velocityY, 40, 1e-9);
            EXPECT_GE(before.lifetime, b.lifeLow);
            EXPECT_LT(before.lifetime, b.lifeHigh);
            // The baseline was taken after step 1 and the emitter has now done 8, which leaves 5 +
            // 3 - 1 = 7 steps of drift. Debris, with a field of 0.2, must have gained 1.4
            // downwards.
            const int steps = later + static_cast<int>(b.alive.size()) - 1;
            EXPECT_NEAR(now.velocityX - before.velocityX, steps * b.field.x, 1e-9);
            EXPECT_NEAR(now.velocityY - before.velocityY, steps * b.field.y, 1e-9);
            // A picture points along its flight, with its upright pose meaning straight up. For a
            // velocity of (0, -3) atan2 gives -90 degrees, and adding 90 leaves a rotation of 0.
            EXPECT_NEAR(now.rotation, std::atan2(now.velocityY, now.velocityX) * 180 / std::numbers::pi + 90, 1e-9);
            if (b.picture) {
                auto* bitmap = dynamic_cast<pf::Bitmap*>(now.picture.get());
                ASSERT_NE(bitmap, nullptr);
                EXPECT_EQ(bitmap->picture(), pf::Library::instance().picture(b.picture));
                EXPECT_EQ(bitmap->x, now.x);
                EXPECT_EQ(bitmap->parent(), view.get());
            } else {
                EXPECT_EQ(now.picture, nullptr);
            }
        }

        // The results are gathered in flags, so a wrong curve is reported once per burst and not
        // once for each particle in each step.
        bool scaleOk = true, alphaOk = true, lastStepEmpty = true;
        emitter->addAction(std::make_shared<Probe>([&](const pf::Particle& p) {
            // Life counts down, so a particle keeps full size until fewer than 10 steps remain and
            // then shrinks in proportion: 4 steps left give a scale of 0.4. Smoke fades along the
            // same curve, while the other kinds keep an alpha of 1.
            double curve = p.life < 10 ? p.life / 10 : 1;
            scaleOk = scaleOk && std::abs(p.scale - curve) < 1e-12;
            alphaOk = alphaOk && std::abs(p.alpha - (b.fades ? curve : 1)) < 1e-12;
            // On the step in which a particle dies its scale must be exactly 0, and so must its
            // alpha if it fades. Otherwise its picture would vanish while still visible.
            if (p.dead) lastStepEmpty = lastStepEmpty && p.scale == 0 && (!b.fades || p.alpha == 0);
        }));
        // Lives are shorter than 35 steps, so 40 more are enough for every row. The cap keeps a
        // particle that never dies from hanging the test.
        for (int i = 0; i < 40 && emitter->particleCount() > 0; ++i)
            emitter->step();
        EXPECT_EQ(emitter->particleCount(), 0);
        EXPECT_EQ(view->numChildren(), 1) << "every picture taken off at death";
        EXPECT_TRUE(scaleOk);
        EXPECT_TRUE(alphaOk);
        EXPECT_TRUE(lastStepEmpty);
    }
}


// Intensities 1 to 3 are known and others are ignored. Values outside the range are tried both
// before a picture has been set and after, because the second case could wrongly clear or replace
// what is there.
TEST_F(EffectParticles, LightTakesItsPictureAndClockOnlyFromAKnownIntensity) {
    LightParticle light;
    EXPECT_EQ(light.particleInit, nullptr);
    // Kept as a raw pointer to compare identity: an ignored intensity must leave this very clock
    // in place, not swap in an equal one.
    pf::ImpulseClock* unset = light.clock();
    for (int ignored : {0, 4, -1}) {
        light.setIntensity(ignored);
        EXPECT_EQ(light.clock(), unset) << ignored;
        EXPECT_EQ(light.particleInit, nullptr) << ignored;
    }

    light.setIntensity(1);
    // A weak reference watches the first initialiser without keeping it alive. It can expire only
    // when the emitter too has let go of it, which proves that it was removed and not merely
    // hidden behind the new one.
    std::weak_ptr<PictureInitializer> dim = light.particleInit;
    pf::ImpulseClock* three = light.clock();
    EXPECT_EQ(three->count(), 3);
    EXPECT_EQ(three->repeat(), 1);
    light.setIntensity(3);
    EXPECT_TRUE(dim.expired()) << "the earlier picture initialiser is taken out";
    ASSERT_NE(light.particleInit, nullptr);
    EXPECT_EQ(light.particleInit->pictureClass, LightParticle::Light3);
    light.setIntensity(7);
    EXPECT_EQ(light.particleInit->pictureClass, LightParticle::Light3);

    // Uses the clock fetched after the last change, since each known intensity may install a new
    // one. The three particles then show that the final picture and count reach actual emission.
    light.clock()->fire();
    light.step();
    ASSERT_EQ(light.particleCount(), 3);
    for (const auto& p : light.particles()) {
        auto* bitmap = dynamic_cast<pf::Bitmap*>(p.picture.get());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->picture(), pf::Library::instance().picture("Light3"));
    }
}

TEST_F(EffectParticles, BurstPicturesAreDecodedOncePerProcessAndShared) {
    // Holds only if no smoke emitter has been built since the pictures were last reset, as the
    // decoded picture is static and shared by the whole class.
    EXPECT_EQ(SmokeParticle::smokeBitmapData, nullptr);
    SmokeParticle a, b;
    BloodParticle blood(1);
    BuildingParticle debris;
    ASSERT_NE(SmokeParticle::smokeBitmapData, nullptr);
    ASSERT_NE(BloodParticle::bloodData, nullptr);
    ASSERT_NE(BuildingParticle::buildData, nullptr);
    // Taken as a shared reference, so the comparison below is against the one picture that existed
    // before either emitter had fired.
    auto smoke = SmokeParticle::smokeBitmapData;
    for (auto* e : {&a, &b}) {
        e->clock()->fire();
        e->step();
        for (const auto& p : e->particles())
            EXPECT_EQ(dynamic_cast<pf::Bitmap&>(*p.picture).picture(), smoke);
    }
    // The picture data is shared, but the display object around it is not. Two particles sharing
    // one bitmap would fight over its position, scale and parent.
    EXPECT_NE(a.particles()[0].picture, b.particles()[0].picture) << "each particle has its own bitmap";
    EXPECT_GE(smoke->width, 20);
    EXPECT_LE(smoke->width, 28);
    EXPECT_LE(BloodParticle::bloodData->height, 10);
    EXPECT_LE(BuildingParticle::buildData->width, 14);

    effects::resetForTests();
    EXPECT_EQ(SmokeParticle::smokeBitmapData, nullptr);
    EXPECT_EQ(BloodParticle::bloodData, nullptr);
    EXPECT_EQ(BuildingParticle::buildData, nullptr);
    // The emitter outlives the reset and has to notice that the shared picture is gone. Had it
    // been decoded in the constructor alone, the static would stay null here.
    a.clock()->fire();
    a.step();
    EXPECT_NE(SmokeParticle::smokeBitmapData, nullptr) << "a pooled emitter made before a reset decodes again";
}

// The lane with bursts in flight over the sky, the headquarters and the road.
TEST_F(EffectParticles, BurstsShowOverTheLane) {
    const double sx = PostionController::scaleX, sy = PostionController::scaleY;
    auto root = std::make_shared<pf::Sprite>();
    root->scaleX = sx, root->scaleY = sy;
    auto view = std::make_shared<pf::Sprite>();
    root->addChild(view);
    view->addChild(pf::Library::instance().symbol("Arena"));
    pf::DisplayRenderer renderer(view);

    std::vector<std::shared_ptr<BaseParticle>> emitters = {
        std::make_shared<BuildingParticle>(), std::make_shared<BloodParticle>(1), std::make_shared<SmokeParticle>(),
        std::make_shared<BloodParticle>(2), std::make_shared<BuildingParticle>()};
    const double xs[] = {40, 250, 400, 550, 760}, ys[] = {50, 15, 60, 15, 50};
    // A new canvas for each call keeps the two images independent, so nothing from the plain
    // drawing carries over into the second one.
    auto draw = [&] {
        pf::sdl::initForTests();
        pf::sdl::Canvas canvas(static_cast<int>(800 * sx), static_cast<int>(110 * sy));
        canvas.draw(*root);
        return canvas.pixels();
    };
    // Has to be taken before any emitter fires, because both drawings use the same display tree.
    const auto plain = draw();
    for (size_t i = 0; i < emitters.size(); ++i) {
        emitters[i]->pos->x = xs[i];
        emitters[i]->pos->y = ys[i];
        renderer.addEmitter(*emitters[i]);
        emitters[i]->clock()->fire();
    }
    // Six steps at launch speeds between 2 and 4 carry particles about 12 to 24 units before
    // drift, far enough to spread out but still mostly inside the 30-unit box searched below.
    for (int step = 0; step < 6; ++step)
        for (auto& e : emitters)
            e->step();
    const auto withBursts = draw();

    const int width = static_cast<int>(800 * sx);
    for (size_t i = 0; i < emitters.size(); ++i) {
        SCOPED_TRACE(i);
        int changed = 0;
        // The box is given in lane units and scaled to pixels. Two of the points lie at y 15,
        // where the box would start at -15, so its upper edge is held at row 0.
        for (int y = std::max(0, static_cast<int>((ys[i] - 30) * sy)); y < static_cast<int>((ys[i] + 30) * sy); ++y)
            for (int x = std::max(0, static_cast<int>((xs[i] - 30) * sx));
                 x < std::min(width, static_cast<int>((xs[i] + 30) * sx)); ++x) {
                // Pixels are stored row by row, so the index is y times the canvas width plus x.
                // Dividing the width differently from the canvas above would compare unrelated
                // pixels.
                size_t at = static_cast<size_t>(y) * width + x;
                if (at < plain.size()) changed += plain[at] != withBursts[at];
            }
        EXPECT_GT(changed, 100) << "the burst is seen";
    }

    // Images are written only on request, when the variable is set and not empty. The test's
    // verdict on the bursts does not depend on it.
    if (const char* dir = std::getenv("VORRELIN_SNAPSHOTS"); dir && *dir) {
        pf::sdl::Canvas canvas(static_cast<int>(800 * sx), static_cast<int>(110 * sy));
        canvas.draw(*root);
        EXPECT_TRUE(canvas.savePng(std::string(dir) + "/particles-lane.png"));
        auto close = std::make_shared<pf::Sprite>();
        // Five times the lane's scale, with each picture shown at two heights so it can be judged
        // against different parts of the arena. The pictures sit 32 units apart, at x 10, 42 and
        // 74, which keeps the last one inside the 110 units drawn.
        close->scaleX = sx * 5, close->scaleY = sy * 5;
        close->addChild(pf::Library::instance().symbol("Arena"));
        const char* names[] = {"Smoke", "Blood", "BuildingBlock"};
        for (int i = 0; i < 3; ++i) {
            for (double y : {10.0, 80.0}) {
                auto bitmap = std::make_shared<pf::Bitmap>(pf::Library::instance().picture(names[i]));
                bitmap->x = 10 + i * 32, bitmap->y = y;
                close->addChild(bitmap);
            }
        }
        pf::sdl::Canvas zoom(static_cast<int>(110 * sx * 5), static_cast<int>(110 * sy * 5));
        zoom.draw(*close);
        EXPECT_TRUE(zoom.savePng(std::string(dir) + "/particles-close.png"));
    }
}

} // namespace
