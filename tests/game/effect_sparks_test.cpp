/*
 * Flies single sparks frame by frame and checks their path, where they stop and how they are
 * reused, then looks at the lightning bolt and the clash clip. A spark is created or taken from
 * the front of the free list, placed, added to a layer and started; from then on the clock moves
 * it until it leaves the canvas or is stopped, which takes it off its parent and returns it to the
 * list. That list and the decoded pictures are static, and several tests assert exact sizes, so
 * each test has to begin with them empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "game/view/effect/MyLightManger.h"
#include "platform/clock.h"
#include "platform/library.h"

namespace {

using Spark = std::shared_ptr<MyLightParticle>;

// Advances one frame length at a time and not in a single jump, so the expected positions can be
// worked out as a sum over whole frames.
void frames(int n) {
    for (int i = 0; i < n; ++i)
        pf::Clock::instance().advance(pf::Clock::FRAME_MS);
}

// Counts how often a spark is listed, not just whether it is. A spark listed twice could be handed
// out to two users at once.
int freeCount(const MyLightParticle* spark) {
    const auto& list = MyLightManger::lightParticesHash;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [spark](const Spark& p) { return p.get() == spark; }));
}

class SparkTest : public BattleFixture {
  protected:
    std::shared_ptr<pf::Sprite> layer = std::make_shared<pf::Sprite>();

    // Places and attaches the spark before starting it, the order in which the effects use it. A
    // recycled spark still has the position where it last stopped, so x and y must be set each
    // time.
    Spark launch(double x, double y, double speedX, double speedY, int kind = 1) {
        auto spark = MyLightManger::createLightPartices(speedX, speedY, kind);
        spark->x = x;
        spark->y = y;
        layer->addChild(spark);
        spark->startFly();
        return spark;
    }
};

// Gravity adds 1 to the speed before each move. From y 200 at -4, three frames move -3, -2 and -1
// and reach 194. After 29 frames y is 519 and the spark still flies; frame 30 adds 26, and at 545
// it is below the canvas and stops.
TEST_F(SparkTest, RisesFallsAndStopsBelowTheCanvasIntoTheFreeList) {
    auto spark = launch(300, 200, 0, -4);
    EXPECT_EQ(spark->addSpeedY, MyLightManger::GSpeed);
    frames(3);
    EXPECT_DOUBLE_EQ(spark->y, 194);
    frames(26);
    EXPECT_DOUBLE_EQ(spark->y, 519);
    EXPECT_TRUE(spark->isFlying());
    EXPECT_EQ(spark->parent(), layer.get());
    EXPECT_EQ(freeCount(spark.get()), 0);

    frames(1);
    EXPECT_DOUBLE_EQ(spark->y, 545);
    EXPECT_DOUBLE_EQ(spark->x, 300);
    EXPECT_FALSE(spark->isFlying());
    EXPECT_EQ(spark->parent(), nullptr);
    EXPECT_EQ(freeCount(spark.get()), 1);

    frames(5);
    EXPECT_DOUBLE_EQ(spark->y, 545) << "a stopped spark no longer moves";
}

TEST_F(SparkTest, LeavingTheCanvasSidewaysStopsOnThatFrameWhileStillRising) {
    struct Case {
        double x, speedX;
        int framesToStop;
        double stopX;
    } cases[] = {{795, 2, 3, 801}, {800, 1, 1, 801}, {5, -2, 3, -1}, {0, -1, 1, -1}};
    // The sides end the flight at once, without waiting for the spark to fall. Starting at 795
    // with speed 2 it passes 797 and 799 and stops at 801. A launch at -8 is still at -5 after
    // three frames, so the bottom edge cannot be the cause.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto spark = launch(c.x, 200, c.speedX, -8);
        frames(c.framesToStop - 1);
        EXPECT_TRUE(spark->isFlying());
        frames(1);
        EXPECT_FALSE(spark->isFlying());
        EXPECT_DOUBLE_EQ(spark->x, c.stopX);
        EXPECT_LT(spark->speedY, 0) << "still rising";
        EXPECT_EQ(spark->parent(), nullptr);
        EXPECT_EQ(freeCount(spark.get()), 1);
    }
}

// The second stop must do nothing, or the same spark would be listed twice. It is stopped before
// any frame has run, so y must stay at exactly 200.
TEST_F(SparkTest, StoppingTwiceJoinsTheFreeListOnce) {
    auto spark = launch(300, 200, 0, -4);
    spark->stopFly();
    spark->stopFly();
    EXPECT_EQ(freeCount(spark.get()), 1);
    EXPECT_EQ(MyLightManger::lightParticesHash.size(), 1u);
    frames(3);
    EXPECT_DOUBLE_EQ(spark->y, 200);
}

TEST_F(SparkTest, EachKindShowsItsPictureDecodedOnce) {
    auto& lib = pf::Library::instance();
    // Kinds 0 and 7 have no picture of their own and fall back to Light3. The cache is keyed by
    // the kind asked for, so these two also get entries of their own.
    const std::pair<int, std::string> table[] = {
        {1, "Light"}, {2, "Light2"}, {3, "Light3"}, {0, "Light3"}, {7, "Light3"}};
    for (const auto& [kind, picture] : table) {
        SCOPED_TRACE(kind);
        auto spark = MyLightManger::createLightPartices(0, 0, kind);
        EXPECT_EQ(spark->picture(), lib.picture(picture));
        EXPECT_EQ(MyLightManger::lightBitmaps.at(kind), lib.picture(picture));
    }
    // Decoded once per kind: a later clear of the library's own pictures does not change what sparks show.
    const auto before = MyLightManger::lightBitmaps.at(2);
    lib.clearPictures();
    EXPECT_EQ(MyLightManger::createLightPartices(0, 0, 2)->picture(), before);
}

// The free list works as a queue: the spark stopped first is reused first. The same object comes
// back, so picture, speeds and gravity must all be set anew, as it was last used with kind 1.
TEST_F(SparkTest, ARecycledSparkIsTheFreeListsFrontWithTheNewKindsPicture) {
    auto first = launch(300, 200, 0, -4, 1);
    auto second = launch(300, 200, 0, -4, 1);
    first->stopFly();
    second->stopFly();
    ASSERT_EQ(MyLightManger::lightParticesHash.size(), 2u);

    auto again = MyLightManger::createLightPartices(3, -5, 3);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->picture(), pf::Library::instance().picture("Light3"));
    EXPECT_EQ(again->speedX, 3);
    EXPECT_EQ(again->speedY, -5);
    EXPECT_EQ(again->addSpeedY, MyLightManger::GSpeed);
    ASSERT_EQ(MyLightManger::lightParticesHash.size(), 1u);
    EXPECT_EQ(MyLightManger::lightParticesHash.front(), second);
}

// A second start must not hook the spark to the clock twice. If it did, three frames at speed 1
// would carry x to 306, not 303. After a stop, a new start must work again with one move per
// frame.
TEST_F(SparkTest, StartingTwiceKeepsTheNormalSpeed) {
    auto spark = launch(300, 200, 1, -4);
    spark->startFly();
    frames(3);
    EXPECT_DOUBLE_EQ(spark->y, 194);
    EXPECT_DOUBLE_EQ(spark->x, 303);
    spark->stopFly();
    spark->startFly();
    frames(1);
    EXPECT_DOUBLE_EQ(spark->x, 304);
}

TEST_F(SparkTest, FliesOnAfterItsLayerAndTheViewAreDroppedAndComesBack) {
    // Weak, so the test itself does not keep the spark alive. Once the inner scope has ended, the
    // flight alone holds it.
    std::weak_ptr<MyLightParticle> watched;
    {
        auto view = std::make_shared<pf::Sprite>();
        auto effects = std::make_shared<pf::Sprite>();
        view->addChild(effects);
        auto spark = MyLightManger::createLightPartices(0, -4, 1);
        spark->x = 300;
        spark->y = 200;
        effects->addChild(spark);
        spark->startFly();
        watched = spark;
    }
    frames(3);
    auto spark = watched.lock();
    ASSERT_NE(spark, nullptr);
    EXPECT_DOUBLE_EQ(spark->y, 194);
    EXPECT_EQ(spark->parent(), nullptr);
    // Gives up the temporary strong reference, otherwise the remaining 27 frames would prove
    // nothing about who owns the spark. With the 3 already run they make the 30 frames after which
    // it lands at 545.
    spark.reset();
    frames(27);
    ASSERT_EQ(MyLightManger::lightParticesHash.size(), 1u);
    EXPECT_EQ(MyLightManger::lightParticesHash.front(), watched.lock());
    EXPECT_DOUBLE_EQ(watched.lock()->y, 545);
}

TEST_F(SparkTest, ResetUnhooksFlyingSparks) {
    std::weak_ptr<MyLightParticle> watched = launch(300, 200, 0, -4);
    // Dropping the layer releases the display tree's hold, which leaves the running flight as the
    // last owner. The reset must end that too, and the frames at the end show that the clock no
    // longer calls the spark.
    layer.reset();
    MyLightManger::resetForTests();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(MyLightManger::lightBitmaps.empty());
    frames(3);
}

// The first argument counts pairs, so 2 gives four sparks, 3 gives six and 0 gives none. The
// velocities are compared in order, since the fan is not symmetrical and a swapped pair would
// change its shape.
TEST_F(SparkTest, AFanOfTwoPairsHasTheMatchVelocities) {
    const auto fan = MyLightManger::createNumsLightPartices(2, 2);
    const std::vector<std::pair<double, double>> expected = {{-4, -8}, {-2, -6}, {0, -4}, {2, -7}};
    ASSERT_EQ(fan.size(), expected.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fan[i]->speedX, expected[i].first);
        EXPECT_EQ(fan[i]->speedY, expected[i].second);
        EXPECT_EQ(fan[i]->picture(), pf::Library::instance().picture("Light2"));
    }
    EXPECT_EQ(MyLightManger::createNumsLightPartices(3).size(), 6u);
    EXPECT_TRUE(MyLightManger::createNumsLightPartices(0).empty());
}

// The bolt's x and y mark the foot of the picture, not its top left corner, so the caller can pass
// the point that is struck. With y at 60 and a height over 80, the upper end lies above the
// layer's top edge.
TEST_F(SparkTest, ABoltStandsOnItsOriginByItsBottomLeftCorner) {
    auto bolt = std::make_shared<LightningParticle>();
    bolt->x = 250;
    bolt->y = 60;
    layer->addChild(bolt);
    const pf::Rect r = bolt->getBounds(layer.get());
    EXPECT_DOUBLE_EQ(r.x, 250);
    EXPECT_DOUBLE_EQ(r.y + r.height, 60);
    EXPECT_GT(r.height, 80);
    auto other = std::make_shared<LightningParticle>();
    auto* a = dynamic_cast<pf::Bitmap*>(bolt->getChildAt(0));
    auto* b = dynamic_cast<pf::Bitmap*>(other->getChildAt(0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->picture(), b->picture()) << "one shared picture";
    EXPECT_EQ(a->picture(), LightningParticle::lightnBitdata);
}

// A new clip stands still until told to play. Starting at frame 1 it needs total - 1 frames to
// reach the last one, and then it must stay there instead of looping, so extra frames change
// nothing.
TEST_F(SparkTest, TheClashClipPlaysItsFramesOnceFromTheFirst) {
    auto clip = pf::Library::instance().symbolAs<pf::MovieClip>("CLASH");
    ASSERT_NE(clip, nullptr);
    const int total = clip->totalFrames();
    EXPECT_GE(total, 8);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndPlay(1);
    EXPECT_EQ(clip->currentFrame(), 1);
    frames(total - 1);
    EXPECT_EQ(clip->currentFrame(), total);
    frames(3);
    EXPECT_EQ(clip->currentFrame(), total);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndPlay(1);
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 3) << "plays again from the start";
    EXPECT_NE(clip, pf::Library::instance().symbolAs<pf::MovieClip>("CLASH")) << "a new clip per request";
}

} // namespace

namespace {

TEST_F(SparkTest, SparksOverABattleFlyOnAfterTheScreenIsLeft) {
    auto battle = openBattle(3);
    advance(1000);
    std::vector<std::weak_ptr<MyLightParticle>> watched;
    const int kinds[] = {1, 2, 3};
    // Three fans, one per kind, at x 140, 390 and 640, so the kinds stay apart in the snapshot.
    // Weak references are kept, because the point is whether the sparks survive without help from
    // the test.
    for (int k = 0; k < 3; ++k) {
        for (const auto& spark : MyLightManger::createNumsLightPartices(2, kinds[k])) {
            spark->x = 140 + 250 * k;
            spark->y = 250;
            battle->addChild(spark);
            spark->startFly();
            watched.push_back(spark);
        }
    }
    auto bolt = std::make_shared<LightningParticle>();
    bolt->x = 560;
    bolt->y = 75;
    battle->addChild(bolt);
    for (int i = 0; i < 3; ++i) {
        auto clash = pf::Library::instance().symbolAs<pf::MovieClip>("CLASH");
        clash->x = 240 + 60 * i;
        clash->y = 13;
        battle->addChild(clash);
        clash->gotoAndPlay(1);
        // Stopping right after the play call freezes the three clips on frames 1, 4 and 7, which
        // shows different stages of the clash in one picture.
        clash->gotoAndStop(1 + 3 * i);
    }
    frames(4);
    snapshot("sparks-battle");
    for (const auto& w : watched) EXPECT_NE(w.lock()->stage(), nullptr);

    // The test's own hold on the battle goes first, so that leaving the screen can really release
    // it. The sparks are in mid-flight at this point and have to finish without their parent.
    battle.reset();
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
    advance(2000);
    for (const auto& w : watched) {
        ASSERT_FALSE(w.expired()) << "kept by the free list";
        EXPECT_FALSE(w.lock()->isFlying());
        EXPECT_EQ(w.lock()->parent(), nullptr);
    }
    // The battle's own matches threw sparks too; ours are all among the free ones.
    for (const auto& w : watched)
        EXPECT_EQ(std::count(MyLightManger::lightParticesHash.begin(), MyLightManger::lightParticesHash.end(),
                             w.lock()),
                  1);
}

// Puts one clip per frame side by side, 70 apart, and measures each. If the frames were not
// centred on a common point, the clash would appear to jump while playing.
TEST_F(SparkTest, EveryClashFrameIsCentredOnTheSameSpot) {
    auto sheet = std::make_shared<pf::Sprite>();
    auto back = std::make_shared<pf::Shape>(pf::Rect{0, 0, 800, 480}, 0x556677);
    sheet->addChild(back);
    auto clip = pf::Library::instance().symbolAs<pf::MovieClip>("CLASH");
    for (int f = 1; f <= clip->totalFrames(); ++f) {
        auto c = pf::Library::instance().symbolAs<pf::MovieClip>("CLASH");
        c->gotoAndStop(f);
        c->x = 20 + 70 * (f - 1);
        c->y = 40;
        sheet->addChild(c);
        const pf::Rect r = c->getBounds(sheet.get());
        EXPECT_NEAR(r.x + r.width / 2, c->x + 24, 1) << "centred on (24, 24) from its origin";
        EXPECT_NEAR(r.y + r.height / 2, c->y + 24, 1);
    }
    int x = 20;
    for (const char* name : {"Light", "Light2", "Light3", "Lightning"}) {
        auto b = std::make_shared<pf::Bitmap>(pf::Library::instance().picture(name));
        b->x = x;
        b->y = 200;
        b->scaleX = b->scaleY = 3;
        sheet->addChild(b);
        // The step uses the width after the threefold scaling, so the gap between neighbours is
        // about 30 whatever the size of the picture.
        x += static_cast<int>(b->width()) + 30;
    }
    main->addChild(sheet);
    snapshot("sparks-sheet");
}

} // namespace
