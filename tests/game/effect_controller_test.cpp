// The effect controller: what it places where, for how long, and how its emitters live and retire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "game/Main.h"
#include "game/controller/EffectController.h"
#include "game/model/block/BlockType.h"
#include "game/model/character/Characters.h"
#include "game/view/frame/ArenaT.h"
#include "game/view/Screen.h"
#include "game/view/effect/FontTextBitmap.h"
#include "game/view/effect/MyLightManger.h"
#include "game/view/effect/Particles.h"
#include "platform/library.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "battle_fixture.h"

namespace {

// Binds the singleton controller to a throwaway view for one test. bindView is the step that gives
// the controller its layer, so a test that skips it sees the unbound state, and calling it twice
// stands for a second battle starting.
class Effects : public GameFixture {
  protected:
    // A bare battle view: the layout alone, as when the battle screen binds the effects.
    std::shared_ptr<Screen> bindView() {
        // The view holds one child before init runs, so the effect layer becomes its second. The
        // burst test relies on this when it expects exactly 2 children after the last particle
        // picture has gone, and it finds the layout again by its name.
        auto view = std::make_shared<Screen>("GameScreen");
        auto layout = std::make_shared<pf::Sprite>();
        layout->name = "layout";
        view->addChild(layout);
        fx().init(view);
        return view;
    }
    static EffectController& fx() { return EffectController::getInstance(); }
    // The last child is drawn over its siblings, so this is both the topmost object and the one
    // most recently appended. An empty layer gives nullptr, not an out-of-range index.
    static pf::DisplayObject* top(const pf::Sprite& layer) {
        return layer.numChildren() ? layer.getChildAt(layer.numChildren() - 1) : nullptr;
    }
};

// Constructing a second controller must throw. FAIL sits inside the try block, yet the catch does
// not swallow it, since it records a failure and returns instead of throwing. The message is
// compared in full, including its doubled quotes and double space.
TEST_F(Effects, TheSingletonRefusesASecondInstance) {
    try {
        EffectController second;
        FAIL() << "made a second controller";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "EffectController is a singleton class.  Access via ''EffectController.getInstance()''.");
    }
}

// Needs a controller that has not been bound to a view yet. Requests made in that state are
// dropped: nothing may be listed, animated or taken from a pool, so no emitter can be lost before
// there is a layer to show it on.
TEST_F(Effects, NothingHappensBeforeTheFirstBattleView) {
    auto& c = fx();
    // Tweens are counted process-wide, so the test compares with a count taken beforehand and does
    // not assume that none are running.
    const size_t tweens = pf::Tweens::count();
    c.createTextEffect(4, 2, 10, 0);
    c.createScoreEffect("600", 20, 200, 16737792);
    c.createClashEffect(300, 20);
    c.createMatchEffect(100, 200, 2);
    c.createBuildingEffect(800, 40);
    c.createSmokeEffect(300, 30);
    c.createBloodEffect(1, 300, 30);
    c.createLightningEffect(300, 60);
    c.update();
    EXPECT_EQ(c.effectScreen, nullptr);
    EXPECT_TRUE(c.emitterArr.empty());
    EXPECT_TRUE(c.clashArr.empty());
    EXPECT_EQ(pf::Tweens::count(), tweens);
    EXPECT_TRUE(MyLightManger::inFlight.empty());
    EXPECT_EQ(c.buildingParticlePool.waiting(), 10);
    EXPECT_EQ(c.smokeParticlePool.waiting(), 10);
    EXPECT_EQ(c.clashParticlePool.waiting(), 10);
    EXPECT_EQ(c.lightParticlePool.waiting(), 40);
}

// Binding a second view builds a new layer there and points the renderer at that view. layer1
// holds on to the first layer, so the second cannot reuse its address, and the inequality really
// proves a new object. The old layer stays a child of the old view.
TEST_F(Effects, TheEffectLayerGoesOnTopOfTheViewAndEachBattleGetsItsOwn) {
    auto first = bindView();
    auto layer1 = fx().effectScreen;
    ASSERT_NE(layer1, nullptr);
    EXPECT_EQ(top(*first), layer1.get());
    EXPECT_EQ(fx().renderer->container(), first);

    auto second = bindView();
    EXPECT_NE(fx().effectScreen, layer1);
    EXPECT_EQ(top(*second), fx().effectScreen.get());
    EXPECT_EQ(fx().renderer->container(), second);
    EXPECT_EQ(layer1->parent(), first.get());
}

TEST_F(Effects, MatchSparksNeedAViewAndTheEffectSwitch) {
    bindView();
    // The switched-off request comes first, while the layer is still empty. The 4 sparks counted
    // further down therefore come from the second request alone.
    Main::showEffect = false;
    fx().createMatchEffect(100, 200, 1);
    EXPECT_EQ(fx().effectScreen->numChildren(), 0);

    Main::showEffect = true;
    fx().createMatchEffect(100, 200, 0); // a bus request without the key
    ASSERT_EQ(fx().effectScreen->numChildren(), 4);
    for (const auto& child : fx().effectScreen->children()) {
        auto spark = std::dynamic_pointer_cast<MyLightParticle>(child);
        ASSERT_NE(spark, nullptr);
        // No frame has passed since the request, so the sparks are already flying but still stand
        // exactly on the requested point. A frame advanced before these checks would move them off
        // it.
        EXPECT_TRUE(spark->isFlying());
        EXPECT_EQ(spark->picture(), pf::Library::instance().picture("Light3"));
        EXPECT_EQ(spark->x, 100);
        EXPECT_EQ(spark->y, 200);
    }
}

// Where each pop-up is at a moment of its life: its y, its alpha, and whether it is still on the layer.
struct Sample {
    double t; // seconds since the request
    double y, alpha;
    bool shown;
};

struct Timeline {
    const char* effect;
    std::vector<Sample> samples;
};

// Here t is the fraction of the tween that has passed, not seconds. Clamping holds the end value
// once the tween is over: the caption at 1.2 s asks for a fraction of 1.2, gets 1, and so rests at
// y 0.
double ease(pf::Ease e, double from, double to, double t) {
    return from + (to - from) * pf::applyEase(e, std::clamp(t, 0.0, 1.0));
}

// Computes the expected path of each pop-up from the same easing functions the tweens use, so a
// wrong duration, start value or delay shows up as a numeric difference at one of the sampled
// moments.
std::vector<Timeline> timelines() {
    const auto elastic = [](double t) { return ease(pf::Ease::ElasticOut, 90, 0, t); };
    // Alpha stays at 1 until the delay has passed and then eases out. For the score at 1.2 s, with
    // a delay of 1 s and a length of 1 s, the fraction is 0.2, QuadOut gives 0.36 and the alpha is
    // 0.64.
    const auto fade = [](double from, double seconds, double t) {
        return t <= from ? 1.0 : ease(pf::Ease::QuadOut, 1, 0, (t - from) / seconds);
    };
    // The score climbs from y 200 to 150 over two seconds. At 1.0 s the fraction is 0.5, QuadOut
    // gives 0.75, and y is 162.5.
    const auto rise = [](double t) { return ease(pf::Ease::QuadOut, 200, 150, t / 2); };
    const auto fall = [](double t) { return ease(pf::Ease::QuadOut, 10, 60, t / 0.3); };
    std::vector<Timeline> out;
    Timeline caption{"caption", {}}, score{"score", {}}, bolt{"lightning", {}}, clash{"clash", {}};
    // The samples include the turning points: the bolt lands at 0.3 and is gone at 0.8, the clash
    // is gone at 1.0 just as the score starts to fade, the caption starts to fade at 1.2, the
    // score is gone at 2.0 and the caption at 2.2. The comparisons for shown are strict, so a
    // pop-up must already be off the layer at its end moment.
    for (double t : {0.0, 0.3, 0.8, 1.0, 1.2, 2.0, 2.2}) {
        caption.samples.push_back({t, elastic(t), fade(1.2, 1, t), t < 2.2});
        score.samples.push_back({t, rise(t), fade(1, 1, t), t < 2});
        bolt.samples.push_back({t, fall(t), fade(0.3, 0.5, t), t < 0.8});
        clash.samples.push_back({t, 30, fade(0, 1, t), t < 1});
    }
    return {caption, score, bolt, clash};
}

// Runs each timeline on a freshly bound view, so the layer starts empty and its single child must
// be the pop-up under test. The names here have to match those in timelines(): an unknown one
// would request nothing and stop at the child count.
TEST_F(Effects, PopUpsMoveFadeAndLeaveOnTime) {
    for (const auto& line : timelines()) {
        SCOPED_TRACE(line.effect);
        bindView();
        const std::string effect = line.effect;
        if (effect == "caption") fx().createTextEffect(4, 2, 10, 0);
        if (effect == "score") fx().createScoreEffect("600", 20, 200, 16737792);
        if (effect == "lightning") fx().createLightningEffect(300, 60);
        if (effect == "clash") fx().createClashEffect(400, 30);
        ASSERT_EQ(fx().effectScreen->numChildren(), 1);
        // Shared ownership keeps the pop-up alive after it leaves the layer, so its parent can
        // still be read in the later samples.
        auto popUp = fx().effectScreen->childPtr(0);
        const auto layer = fx().effectScreen;
        double now = 0;
        for (const Sample& s : line.samples) {
            SCOPED_TRACE(s.t);
            // Sample times count from the request, while advance takes a step in milliseconds.
            // Going from the 0.3 sample to the 0.8 one therefore advances 500, not 800.
            advance((s.t - now) * 1000);
            now = s.t;
            EXPECT_EQ(popUp->parent() == layer.get(), s.shown);
            if (!s.shown) continue;
            EXPECT_NEAR(popUp->y, s.y, 1e-6);
            EXPECT_NEAR(popUp->alpha, s.alpha, 1e-6);
        }
    }
}

// Brackets the landing moment to the millisecond: silent at 299, one sound at 300, which is when
// the bolt's 0.3 s fall ends. Routes have to be watched before the request, or the sound could
// pass unrecorded.
TEST_F(Effects, LightningStrikesWithItsSoundWhenItLands) {
    bindView();
    watchRoutes();
    fx().createLightningEffect(300, 60);
    advance(299);
    EXPECT_EQ(routeCount("playSound"), 0);
    advance(1);
    ASSERT_EQ(routeCount("playSound"), 1);
    EXPECT_EQ(routes.back(), (Route{"playSound", {"LightningSFX"}}));
    EXPECT_EQ(fx().effectScreen->getChildAt(0)->x, 300);
}

// A caption asked for at 10 starts there, while one asked for at 410 is shifted by its own width
// until its right edge meets 800. Texts of different lengths are tried, because a fixed offset
// could pass with one of them by chance.
TEST_F(Effects, SideTwoCaptionsEndAtTheRightEdge) {
    bindView();
    struct Case {
        int type, num, posX;
    };
    for (const Case& c : {Case{4, 2, 10}, Case{4, 2, 410}, Case{6, 100, 410}, Case{99, 0, 410}, Case{99, 0, 10}}) {
        // Packs type and position into one number for the failure trace: type 4 at 410 reads 4410,
        // and type 99 at 10 reads 99010.
        SCOPED_TRACE(c.type * 1000 + c.posX);
        fx().createTextEffect(c.type, c.num, c.posX, 0);
        // Earlier captions are still on the layer because no time passes between the cases, so the
        // newest has to be taken from the top.
        auto caption = top(*fx().effectScreen);
        if (c.posX == 10)
            EXPECT_EQ(caption->x, 10);
        else
            EXPECT_DOUBLE_EQ(caption->x + caption->width(), 800);
    }
}

TEST_F(Effects, ScoreColoursPickTheirGlyphSet) {
    bindView();
    struct Case {
        int colour;
        const char* set;
    };
    // Two colours have a glyph set of their own. The last two rows match neither and still get
    // numGreen, which makes that set the fallback for colours that are not recognised.
    for (const Case& c : {Case{16711680, "numRed"}, Case{16737792, "yellow"}, Case{26112, "numGreen"},
                          Case{0, "numGreen"}, Case{16777215, "numGreen"}}) {
        SCOPED_TRACE(c.colour);
        fx().createScoreEffect("7", 0, 200, c.colour);
        auto score = dynamic_cast<pf::Sprite*>(top(*fx().effectScreen));
        ASSERT_NE(score, nullptr);
        auto digit = dynamic_cast<pf::Bitmap*>(score->getChildAt(0));
        ASSERT_NE(digit, nullptr);
        // A digit's picture name is the set name followed by the digit, so the text 7 in the red
        // set must show numRed7. Comparing picture objects also shows that the bitmap uses the
        // library's shared picture.
        EXPECT_EQ(digit->picture(), pf::Library::instance().picture(std::string(c.set) + "7"));
    }
}

// Clashes on show are told apart by x alone, so the request at y 45 is dropped although its y
// differs. It must not take a clip either: three requests leave 8 of the 10 waiting, not 7.
TEST_F(Effects, AClashAtAnXOnShowIsSkippedUntilItHasFaded) {
    bindView();
    fx().createClashEffect(300, 20);
    fx().createClashEffect(300, 45); // same x, other y
    EXPECT_EQ(fx().clashArr.size(), 1u);
    fx().createClashEffect(301, 20);
    EXPECT_EQ(fx().clashArr.size(), 2u);
    EXPECT_EQ(fx().clashParticlePool.waiting(), 8);

    // One second is the whole fade of a clash. At its end the clip must leave the layer, the list
    // of those on show and the busy side of the pool together. If the x stayed listed, later
    // clashes there would be skipped for good.
    advance(1000);
    EXPECT_TRUE(fx().clashArr.empty());
    EXPECT_EQ(fx().effectScreen->numChildren(), 0);
    EXPECT_EQ(fx().clashParticlePool.waiting(), 10);
    // The clip handed out now must show no trace of an earlier use: a fade ends at alpha 0 and on
    // a later frame, so alpha, frame and playback all have to be restored on request.
    fx().createClashEffect(300, 20);
    ASSERT_EQ(fx().clashArr.size(), 1u);
    auto clip = fx().clashArr.front();
    EXPECT_EQ(clip->alpha, 1);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
}

// Follows three kinds of burst from request to retirement. emitterArr keeps the order of the
// requests, so index 0 is debris, 1 smoke and 2 blood for as long as none has retired. Blood emits
// on two steps, which is why its count doubles on the second update.
TEST_F(Effects, BurstsEmitOnTheirFirstStepAndRetireTheTickTheyEmpty) {
    auto view = bindView();
    auto& c = fx();
    c.createBuildingEffect(800, 40);
    c.createSmokeEffect(300, 30);
    c.createBloodEffect(1, 320, 30);
    ASSERT_EQ(c.emitterArr.size(), 3u);
    c.update();
    EXPECT_EQ(c.emitterArr[0]->particleCount(), 9);
    EXPECT_EQ(c.emitterArr[1]->particleCount(), 3);
    EXPECT_EQ(c.emitterArr[2]->particleCount(), 9);
    c.update();
    EXPECT_EQ(c.emitterArr[2]->particleCount(), 18);

    // Particle pictures land in the view itself, at any depth below its topmost child (the effect
    // layer): some beneath the layout, where it hides them, some over it.
    const int layerIndex = view->getChildIndex(c.effectScreen.get());
    EXPECT_EQ(layerIndex, view->numChildren() - 1);
    const int layoutIndex = view->getChildIndex(view->getChildByName("layout"));
    int beneath = 0, over = 0;
    for (const auto& e : c.emitterArr)
        for (const auto& p : e->particles()) {
            ASSERT_NE(p.picture, nullptr);
            EXPECT_EQ(p.picture->parent(), view.get());
            EXPECT_LT(view->getChildIndex(p.picture.get()), layerIndex);
            (view->getChildIndex(p.picture.get()) < layoutIndex ? beneath : over) += 1;
        }
    EXPECT_GT(beneath, 0);
    EXPECT_GT(over, 0);

    // Holding these two keeps them valid after they drop out of emitterArr, so the renderer can
    // still be asked about them below.
    auto building = c.emitterArr[0];
    auto blood = c.emitterArr[2];
    // Two updates have already run, so the count starts at 2. The cap of 100 ends the loop if an
    // emitter never empties.
    int ticks = 2;
    while (!c.emitterArr.empty() && ticks < 100) {
        c.update();
        ++ticks;
        for (auto& e : c.emitterArr) EXPECT_GT(e->particleCount(), 0) << "an empty emitter stayed listed";
    }
    EXPECT_TRUE(c.emitterArr.empty());
    EXPECT_LE(ticks, 37); // the longest life is 35 steps
    EXPECT_EQ(c.buildingParticlePool.waiting(), 10);
    EXPECT_EQ(c.smokeParticlePool.waiting(), 10);
    // Retirement differs by kind. The debris emitter goes back to its pool and stays registered
    // with the renderer, ready for the next burst, while the blood emitter is taken off the
    // renderer.
    EXPECT_FALSE(c.renderer->hasEmitter(*blood));
    EXPECT_TRUE(c.renderer->hasEmitter(*building));
    // Every particle picture has left the view with its particle.
    EXPECT_EQ(view->numChildren(), 2);

    c.createBuildingEffect(0, 40);
    EXPECT_EQ(c.emitterArr.back(), building); // last in, first out
}

// The pool holds 10 debris emitters, so the last two of the 12 requests find it empty. They must
// get emitters of their own and emit 9 particles like the rest, and the pool must then stand at 0.
TEST_F(Effects, MoreDebrisBurstsThanThePoolHoldsEachGetAnEmitter) {
    bindView();
    for (int i = 0; i < 12; ++i) fx().createBuildingEffect(800, 40);
    fx().update();
    ASSERT_EQ(fx().emitterArr.size(), 12u);
    for (auto& e : fx().emitterArr) EXPECT_EQ(e->particleCount(), 9);
    EXPECT_EQ(fx().buildingParticlePool.waiting(), 0);
}

// Binds a new view while the emitters still hold particles, the case that normal retirement does
// not reach. The list must be emptied and the pooled emitters returned, or the new battle would
// start with fewer of them.
TEST_F(Effects, ANewBattleHandsTheLiveBurstsBack) {
    auto first = bindView();
    fx().createBuildingEffect(800, 40);
    fx().createSmokeEffect(300, 30);
    fx().createBloodEffect(2, 300, 30);
    fx().update();
    auto blood = fx().emitterArr[2];
    // Counted before the rebind, so that the later comparison notices whether handing the emitters
    // back removed any picture from the old view.
    const int pictures = first->numChildren();

    bindView();
    EXPECT_TRUE(fx().emitterArr.empty());
    EXPECT_EQ(fx().buildingParticlePool.waiting(), 10);
    EXPECT_EQ(fx().smokeParticlePool.waiting(), 10);
    EXPECT_FALSE(fx().renderer->hasEmitter(*blood));
    // The particles stay where they were, in the old view.
    EXPECT_EQ(first->numChildren(), pictures);
}

using EffectsInBattle = BattleFixture;

TEST_F(EffectsInBattle, BurstsFreezeWhileTheBattleIsPaused) {
    auto battle = openBattleShown(3);
    ASSERT_NE(battle, nullptr);
    auto& fx = EffectController::getInstance();
    EXPECT_EQ(fx.gameScreen, battle);
    fx.createBuildingEffect(800, 40);
    tick(2);
    ASSERT_FALSE(fx.emitterArr.empty());
    auto emitter = fx.emitterArr.front();
    ASSERT_GT(emitter->particleCount(), 0);

    battle->onClick(); // pause
    // A copy of the particle list, not a reference. With a reference, both sides of the
    // comparisons below would be the same data and could never differ.
    const auto frozen = emitter->particles();
    tick(30);
    // Asserted, not just expected, because the loop indexes the live list by the size of the copy
    // and would run past its end if a particle had died.
    ASSERT_EQ(emitter->particleCount(), static_cast<int>(frozen.size()));
    for (size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(emitter->particles()[i].x, frozen[i].x);
        EXPECT_EQ(emitter->particles()[i].y, frozen[i].y);
    }
    // The pause box lies over the effect layer.
    EXPECT_LT(battle->getChildIndex(fx.effectScreen.get()), battle->numChildren() - 1);
}

// The last strike asks for debris inside the battle's tick and ends the battle there: the effects'
// step that follows in the same tick still makes the burst, and from then on it stands still.
TEST_F(EffectsInBattle, TheBattlesLastStrikeBurstsInItsTickAndThenFreezes) {
    auto battle = openBattleShown(3);
    ASSERT_NE(battle, nullptr);
    auto& fx = EffectController::getInstance();
    auto& game = controller();
    // Returns the first debris emitter in the list, or nullptr. Blood and smoke are passed over,
    // so a burst of another kind from the same strike cannot be mistaken for the one under test.
    const auto debris = [&]() -> std::shared_ptr<BaseParticle> {
        for (const auto& e : fx.emitterArr)
            if (std::dynamic_pointer_cast<BuildingParticle>(e)) return e;
        return nullptr;
    };
    ASSERT_EQ(debris(), nullptr);
    // One point of health lets a single hit finish the battle, and the striker is placed at 799,
    // near the right end of the 800-wide lane. It goes into both the unit list and the arena's
    // display tree, as this test bypasses the usual way a unit enters.
    game.player2->curHealth = 1;
    auto striker = makeCharacter(BlockType::BERSERKER, 3);
    striker->x = 799;
    striker->y = 13;
    game.player1UnitArr.push_back(striker);
    battle->arenaT->testArena->addChild(striker);

    tick();
    ASSERT_FALSE(battle->isTicking()) << "the strike ends the battle";
    auto burst = debris();
    ASSERT_NE(burst, nullptr);
    // Nine particles are what debris emits on its first step. Their presence shows that the
    // effects were stepped once after the strike, although the battle had already stopped ticking.
    EXPECT_EQ(burst->particleCount(), 9);
    const auto frozen = burst->particles();
    tick(20);
    ASSERT_EQ(burst->particleCount(), 9);
    for (size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(burst->particles()[i].x, frozen[i].x);
        EXPECT_EQ(burst->particles()[i].life, frozen[i].life);
    }

    // The burst still holds its 9 frozen particles here, so it cannot have left the list by
    // running empty. Opening the next battle has to clear it.
    openBattle(3);
    EXPECT_TRUE(fx.emitterArr.empty());
}

} // namespace

namespace {

// Both boards played by the computer until one moment shows every kind of pop-up and a burst at once.
TEST_F(EffectsInBattle, ABusyBattleShowsItsEffectsOverTheLaneAndBoards) {
    auto battle = openBattleShown(3);
    ASSERT_NE(battle, nullptr);
    controller().player1->ai = std::make_shared<AI>(AI::HARD);
    auto& fx = EffectController::getInstance();
    // The null pointer passed in merely carries a type: the lambda strips the pointer to get the
    // class to look for and does not dereference it.
    const auto has = [&](auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        for (const auto& child : fx.effectScreen->children())
            if (std::dynamic_pointer_cast<Kind>(child)) return true;
        return false;
    };
    // Asks for live particles and all three kinds of pop-up in the same tick, so the snapshot and
    // the checks below have something of each to look at.
    const auto busy = [&] {
        bool particles = false;
        for (const auto& e : fx.emitterArr) particles = particles || e->particleCount() > 0;
        return particles && has((FontTextBitmap*)nullptr) && has((ScoreBitmap*)nullptr) &&
               has((MyLightParticle*)nullptr);
    };
    int t = 0;
    // Ends at the busy moment, at the end of the battle or after 5000 ticks. The last two both
    // fail the assertion that follows, which reports how far the battle got.
    while (battle->isTicking() && !busy() && t < 5000) {
        tick();
        ++t;
    }
    ASSERT_TRUE(busy()) << "no busy moment in " << t << " ticks";
    snapshot("battle-effects");

    // Bursts go anywhere beneath the effect layer, which lies over the layout.
    const int layout = battle->getChildIndex(battle->game.get());
    const int layer = battle->getChildIndex(fx.effectScreen.get());
    EXPECT_GT(layer, layout);
    for (const auto& e : fx.emitterArr)
        for (const auto& p : e->particles()) {
            if (p.picture) {
                EXPECT_EQ(p.picture->parent(), battle.get());
                EXPECT_LT(battle->getChildIndex(p.picture.get()), layer);
            }
        }
    for (const auto& child : fx.effectScreen->children()) {
        if (!std::dynamic_pointer_cast<FontTextBitmap>(child)) continue;
        EXPECT_GE(child->x, 0);
        // The half unit over 800 absorbs rounding in the sum of position and measured width for
        // captions set against the right edge.
        EXPECT_LE(child->x + child->width(), 800.5);
    }
}

} // namespace
