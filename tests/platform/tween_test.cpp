/*
 * Checks the tween engine against a clock that moves when a test calls advance(), so results are
 * exact and no real time passes. The usual path is to create tweens with linear(), step the clock,
 * then compare properties, completion flags and callback order. Durations and delays are in
 * seconds, advances in milliseconds. One clock serves the whole process, which is why the fixture
 * resets it before and after a test. TweenChainTest repeats one scenario with several step sizes
 * to show that the way time is cut up does not change the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/tween.h"

using pf::Ease;
using pf::Prop;
using pf::Tweens;
using pf::TweenVars;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { pf::Clock::instance().reset(); }
    void TearDown() override { pf::Clock::instance().reset(); }

    static void advance(double ms) { pf::Clock::instance().advance(ms); }
    static double now() { return pf::Clock::instance().now(); }
    // Measured from the clock's own starting value, which SetUp restores, so results read as
    // milliseconds since the test began.
    static double elapsed() { return now() - pf::Clock::START_MS; }

    // A steady ease keeps values proportional to time, so expected numbers can be worked out by
    // hand: 0 to 100 over 1 s gives 25 at 250 ms. A null completion leaves the callback empty.
    static TweenVars linear(double delay = 0, std::function<void()> onComplete = nullptr) {
        TweenVars v;
        v.ease = Ease::Linear;
        v.delay = delay;
        v.onComplete = std::move(onComplete);
        return v;
    }

    // GoogleTest makes a new fixture for each test, so this sprite starts with default properties;
    // the tests count on x and y of 0 and alpha of 1.
    std::shared_ptr<pf::Sprite> obj = std::make_shared<pf::Sprite>();
};

TEST_F(TweenTest, DelayedTweenTakesThePropertyOverOnlyWhenItBegins) {
    bool firstDone = false, secondDone = false;
    Tweens::to(obj, 1, {{Prop::X, 100}}, linear(0, [&] { firstDone = true; }));
    Tweens::to(obj, 1, {{Prop::X, 0}}, linear(0.5, [&] { secondDone = true; }));

    advance(250);
    EXPECT_DOUBLE_EQ(obj->x, 25); // the waiting tween leaves the running one alone
    advance(250);
    EXPECT_DOUBLE_EQ(obj->x, 50); // it begins here, reading x as the first tween left it
    advance(500);
    // 500 ms into the second tween, halfway from 50 to 0.
    EXPECT_DOUBLE_EQ(obj->x, 25);
    advance(500);
    EXPECT_DOUBLE_EQ(obj->x, 0);
    // The first tween lost x, its sole property, at 500 ms, so it ends without a completion.
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, PartlyOverwrittenTweenKeepsItsOtherPropertiesAndCompletes) {
    double doneAt = -1;
    Tweens::to(obj, 1, {{Prop::X, 100}, {Prop::Y, 100}}, linear(0, [&] { doneAt = elapsed(); }));
    advance(200);
    // x is 20 at this point and goes to -50 by 700 ms. The first tween keeps y and still completes
    // at its own end, 1000 ms.
    Tweens::to(obj, 0.5, {{Prop::X, -50}}, linear());
    advance(800);
    EXPECT_DOUBLE_EQ(doneAt, 1000);
    EXPECT_DOUBLE_EQ(obj->y, 100);
    EXPECT_DOUBLE_EQ(obj->x, -50);
}

// A tween made first but delayed takes over, when it begins, from a tween made later that is running:
// the achievement banner's rise after a second call.
TEST_F(TweenTest, BeginningTweenTakesOverFromANewerRunningTween) {
    bool riseDone = false, dropDone = false;
    Tweens::to(obj, 1, {{Prop::Y, -50}}, linear(0.5, [&] { riseDone = true; }));
    advance(200);
    Tweens::to(obj, 1, {{Prop::Y, 100}}, linear(0, [&] { dropDone = true; }));
    advance(300);
    // At 500 ms the drop has run 300 of its 1000 ms, so y is 30, and the rise begins from there.
    EXPECT_DOUBLE_EQ(obj->y, 30);
    advance(500);
    // Halfway from 30 to -50: 30 - 80 * 0.5 = -10.
    EXPECT_DOUBLE_EQ(obj->y, -10);
    advance(500);
    EXPECT_DOUBLE_EQ(obj->y, -50);
    EXPECT_TRUE(riseDone);
    EXPECT_FALSE(dropDone);
}

// A tween that reaches its end at the instant another begins on its property completes first.
TEST_F(TweenTest, TweenEndingWhenAnotherBeginsStillCompletes) {
    std::vector<std::string> order;
    // "shrink" is created first but must complete second, so creation order cannot explain the
    // result. At 500 ms "grow" writes 1.5 and completes, then "shrink" reads 1.5 as its start. If
    // the takeover came first, "grow" would lose its sole property and its completion too.
    Tweens::to(obj, 0.5, {{Prop::ScaleX, 1.1}}, linear(0.5, [&] { order.push_back("shrink"); }));
    Tweens::to(obj, 0.5, {{Prop::ScaleX, 1.5}}, linear(0, [&] { order.push_back("grow"); }));
    advance(500);
    EXPECT_DOUBLE_EQ(obj->scaleX, 1.5);
    advance(500);
    EXPECT_DOUBLE_EQ(obj->scaleX, 1.1);
    EXPECT_EQ(order, (std::vector<std::string>{"grow", "shrink"}));
}

TEST_F(TweenTest, FromAndFromToShowStartValuesAtOnceEvenWhenDelayed) {
    obj->x = 40;
    // The present values become the end values: x runs from 10 back to 40, alpha from 0 back to 1.
    Tweens::from(obj, 0.5, {{Prop::X, 10}, {Prop::Alpha, 0}}, linear(1));
    EXPECT_DOUBLE_EQ(obj->x, 10);
    EXPECT_DOUBLE_EQ(obj->alpha, 0);

    auto caption = std::make_shared<pf::Sprite>();
    Tweens::fromTo(caption, 0.5, {{Prop::Y, 90}}, {{Prop::Y, 0}}, linear(1));
    EXPECT_DOUBLE_EQ(caption->y, 90);

    // The delay ends at 1000 ms, so this is 250 ms into 500: x is 10 + 30 * 0.5 = 25 and the
    // caption's y is 90 * 0.5 = 45.
    advance(1250);
    EXPECT_DOUBLE_EQ(obj->x, 25);
    EXPECT_DOUBLE_EQ(caption->y, 45);
    advance(250);
    EXPECT_DOUBLE_EQ(obj->x, 40);
    EXPECT_DOUBLE_EQ(obj->alpha, 1);
    EXPECT_DOUBLE_EQ(caption->y, 0);
}

TEST_F(TweenTest, ToReadsItsStartValuesWhenItBegins) {
    Tweens::to(obj, 1, {{Prop::X, 100}}, linear(0.5));
    advance(200);
    // Changed while the tween still waits. It begins at 500 ms from 50, so at 1000 ms it is
    // halfway to 100, at 75; a start value read at the call would give 50.
    obj->x = 50;
    advance(800);
    EXPECT_DOUBLE_EQ(obj->x, 75);
}

TEST_F(TweenTest, RoundingGivesTheNearestWholeNumberOnEveryUpdate) {
    struct Counters {
        double score = 1000000;
    };
    auto box = std::make_shared<Counters>();
    std::vector<double> seen;
    TweenVars vars;
    vars.round = true;
    vars.onUpdate = [&] { seen.push_back(box->score); };
    // The field pointer leads into box, which is passed along as the owner so that the field lives
    // as long as the tween.
    Tweens::toFields(box, 2.8, {{&box->score, 1234}}, vars);
    advance(3000);
    // A single large advance must run many updates, not one jump to the end; without this check
    // the loop below could pass on an empty list.
    ASSERT_GT(seen.size(), 10u);
    for (double v : seen)
        EXPECT_EQ(v, std::floor(v)) << v;
    EXPECT_EQ(box->score, 1234);

    // Halves go up, the rest to the nearer whole number: x = 10 t.
    struct Case {
        double ms, x;
    };
    for (Case c : {Case{150, 2}, Case{240, 2}, Case{250, 3}, Case{260, 3}}) {
        SCOPED_TRACE(c.ms);
        // Restarting the clock with a new sprite keeps the cases apart. Before rounding, 150 ms
        // gives 1.5 and 240 ms gives 2.4, and both end as 2.
        pf::Clock::instance().reset();
        auto o = std::make_shared<pf::Sprite>();
        TweenVars v = linear();
        v.round = true;
        Tweens::to(o, 1, {{Prop::X, 10}}, v);
        advance(c.ms);
        EXPECT_EQ(o->x, c.x);
    }
}

TEST_F(TweenTest, KillTweensOfCancelsRunningAndWaitingTweensWithoutCompletions) {
    int completions = 0;
    auto count = [&] { ++completions; };
    auto other = std::make_shared<pf::Sprite>();
    Tweens::to(obj, 1, {{Prop::X, 100}}, linear(0, count));
    Tweens::to(obj, 1, {{Prop::Y, 100}}, linear(2, count));
    // Naming obj as the owner is what lets killTweensOf reach this call, which has no property to
    // be found by.
    Tweens::delayedCall(0.8, count, obj.get());
    Tweens::to(other, 1, {{Prop::X, 100}}, linear(0, count));
    advance(500);
    ASSERT_EQ(completions, 0);
    EXPECT_TRUE(Tweens::isTweening(obj.get()));

    Tweens::killTweensOf(obj.get());
    EXPECT_FALSE(Tweens::isTweening(obj.get()));
    // Runs past 800 ms, when the call was due, and 3000 ms, when the y tween would have ended, so
    // a survivor would show in the count.
    advance(5000);
    EXPECT_EQ(completions, 1); // the other object's
    EXPECT_DOUBLE_EQ(obj->x, 50);
    EXPECT_DOUBLE_EQ(obj->y, 0);
    EXPECT_DOUBLE_EQ(other->x, 100);
}

TEST_F(TweenTest, CompletionThatKillsATweenDueAtTheSameInstantStopsItsCompletion) {
    auto other = std::make_shared<pf::Sprite>();
    std::vector<std::string> order;
    Tweens::to(obj, 1, {{Prop::X, 100}}, linear(0, [&] {
                   order.push_back("first");
                   Tweens::killTweensOf(other.get());
               }));
    // Also due at 1000 ms but created later, so its turn comes after the kill. Completions
    // gathered beforehand and run unchecked would still add "second".
    Tweens::to(other, 1, {{Prop::X, 100}}, linear(0, [&] { order.push_back("second"); }));
    advance(1000);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(TweenTest, DelayedCallRunsOnceAtItsTimeAndCanBeKilled) {
    std::vector<double> calls;
    Tweens::delayedCall(0.5, [&] { calls.push_back(elapsed()); });
    // The -1 is a marker: if the killed call ran, it would spoil the comparison of calls below.
    auto handle = Tweens::delayedCall(0.3, [&] { calls.push_back(-1); });
    EXPECT_TRUE(handle.active());
    handle.kill();
    EXPECT_FALSE(handle.active());
    // One millisecond before the first call is due, and past the 300 ms of the killed one.
    advance(499);
    EXPECT_TRUE(calls.empty());
    advance(2000);
    EXPECT_EQ(calls, std::vector<double>{500});

    // A delayed call is never taken over by a tween of its owner.
    bool ran = false;
    Tweens::delayedCall(
        0.2, [&] { ran = true; }, obj.get());
    // This tween is over at 100 ms, before the call is due at 200 ms, so neither its start nor its
    // end may remove the call.
    Tweens::to(obj, 0.1, {{Prop::X, 5}});
    advance(200);
    EXPECT_TRUE(ran);
}

TEST_F(TweenTest, CompletionsDueAtTheSameStepRunInCreationOrder) {
    std::vector<std::string> order;
    // name is copied into the returned lambda because the parameter is gone by the time a
    // completion runs; order outlives them and is held by reference.
    auto log = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
    auto a = std::make_shared<pf::Sprite>(), b = std::make_shared<pf::Sprite>();
    Tweens::to(a, 0.5, {{Prop::X, 1}}, linear(0, log("a")));
    // Due at 200 + 300 = 500 ms like the rest; its later beginning does not move it in the order.
    Tweens::to(b, 0.3, {{Prop::X, 1}}, linear(0.2, log("b delayed")));
    Tweens::delayedCall(0.5, log("call"));
    Tweens::to(obj, 0.5, {{Prop::Alpha, 0}}, linear(0, log("obj")));
    advance(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b delayed", "call", "obj"}));
}

// A chain of tweens, each started from the previous completion, ends the same whatever the step size.
struct StepCase {
    std::string name;
    double stepMs;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of StepCase; failures
// then show the case's name.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenChainTest : public TweenTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TweenChainTest, OneLargeAdvanceEqualsManySmallOnes) {
    std::vector<double> doneAt;
    auto mark = [this, &doneAt] { doneAt.push_back(elapsed()); };
    // Each level copies mark. Captured by reference, it would refer to the copy inside the
    // enclosing lambda, which may be destroyed before the inner completion runs.
    Tweens::to(
        obj, 0.3, {{Prop::X, 100}}, linear(0, [&, mark] {
            mark();
            Tweens::to(
                obj, 0.25, {{Prop::Y, 50}}, linear(0.1, [&, mark] {
                    mark();
                    Tweens::delayedCall(0.2, [&, mark] {
                        mark();
                        Tweens::fromTo(obj, 0.1, {{Prop::Alpha, 0}}, {{Prop::Alpha, 0.5}}, linear(0, mark));
                    });
                }));
        }));

    const double step = GetParam().stepMs;
    // Steps such as 1000 / 30 may add up to slightly less than 1000; the small margin prevents an
    // extra step, which could bring in another frame.
    while (elapsed() < 1000 - 1e-3)
        advance(step);

    // Each link starts at the exact end of the one before: 300, then 100 + 250 later, then 200,
    // then 100. An end rounded to a frame or step would shift the later ones.
    EXPECT_EQ(doneAt, (std::vector<double>{300, 650, 850, 950}));
    EXPECT_DOUBLE_EQ(obj->x, 100);
    EXPECT_DOUBLE_EQ(obj->y, 50);
    EXPECT_DOUBLE_EQ(obj->alpha, 0.5);
    EXPECT_EQ(pf::Clock::instance().frameCount(), 30u);
}

// The last argument names each case in the test list, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(StepSizes, TweenChainTest,
                         ::testing::Values(StepCase{"whole", 1000}, StepCase{"quarter", 250},
                                           StepCase{"tenth", 100}, StepCase{"displayFrame", 1000.0 / 30},
                                           StepCase{"sixtieth", 1000.0 / 60}, StepCase{"odd7", 7},
                                           StepCase{"milli", 1}, StepCase{"third", 1.0 / 3}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// An end found by subtracting clock times can come out a rounding error short of the duration. It
// must still count as reached, with the exact end value and the completion.
TEST_F(TweenTest, TweenCrossingAnAwkwardTimeCompletes) {
    // (begin + duration) - begin falls short of the duration here.
    advance(6022.579636541153);
    bool done = false;
    Tweens::to(obj, 0.53, {{Prop::X, 10}}, linear(0, [&] { done = true; }));
    advance(1000);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(obj->x, 10);
}

TEST_F(TweenTest, FieldsOfAPlainObjectTweenAndOverwriteByField) {
    struct Result {
        double units = 0, money = 0;
    };
    auto result = std::make_shared<Result>();
    std::weak_ptr<Result> watch = result;
    Tweens::toFields(result, 1, {{&result->units, 10}, {&result->money, 100}}, linear());
    advance(500);
    Result final;
    // A raw pointer, because a captured shared pointer would itself keep the owner alive and hide
    // whether the tweens do. It stays valid in the completion since the tween still holds the
    // object.
    Result* raw = result.get();
    Tweens::toFields(result, 0.5, {{&result->money, 0}}, linear(0, [&] { final = *raw; }));
    result.reset();
    ASSERT_FALSE(watch.expired()); // the tweens hold their owner
    // At 750 ms units is at 7.5 on the first tween, while money is halfway from 50, where the
    // second took it over, to 0.
    advance(250);
    EXPECT_DOUBLE_EQ(watch.lock()->units, 7.5);
    EXPECT_DOUBLE_EQ(watch.lock()->money, 25);
    advance(250);
    EXPECT_DOUBLE_EQ(final.units, 10);
    EXPECT_DOUBLE_EQ(final.money, 0);
    EXPECT_TRUE(watch.expired()); // released once its tweens are over
}

TEST_F(TweenTest, TweenKeepsItsTargetAliveAfterItLeavesTheDisplay) {
    auto parent = std::make_shared<pf::Sprite>();
    auto tile = std::make_shared<pf::Bitmap>(pf::Picture::solid(40, 40, 0xff000000));
    parent->addChild(tile);
    bool done = false;
    Tweens::to(tile, 0.4, {{Prop::Alpha, 0}}, linear(0, [&] { done = true; }));
    std::weak_ptr<pf::Bitmap> watch = tile;
    // After this and the two resets below, the tween is the tile's last owner.
    parent->removeChild(tile.get());
    tile.reset();
    parent.reset();
    advance(200);
    ASSERT_FALSE(watch.expired());
    EXPECT_DOUBLE_EQ(watch.lock()->alpha, 0.5);
    advance(200);
    EXPECT_TRUE(done);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, TweenOnAMissingOrDeadTargetDoesNothing) {
    EXPECT_FALSE(Tweens::to(pf::DisplayObjectPtr{}, 1, {{Prop::X, 1}}).active());
    // The cast picks the raw pointer overload; the line above covers the shared pointer one.
    EXPECT_FALSE(Tweens::from(static_cast<pf::DisplayObject*>(nullptr), 1, {{Prop::X, 1}}).active());

    bool done = false;
    {
        // Lives on the stack with no shared owner, so the tween cannot extend its life and must
        // drop out when the block ends, halfway through.
        pf::Sprite screen; // a screen tweening itself before anyone holds it
        Tweens::to(&screen, 1, {{Prop::X, 100}}, linear(0, [&] { done = true; }));
        advance(500);
        EXPECT_DOUBLE_EQ(screen.x, 50);
    }
    advance(1000);
    EXPECT_FALSE(done);
}

} // namespace
