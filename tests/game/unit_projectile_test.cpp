// Arrows and fireballs in flight, their layering on the battle screen, and the pixel test that decides
// a hit.
#include <algorithm>
#include <cstdint>

#include "unit_fixture.h"

#include "game/util/PixelCollision.h"
#include "game/view/frame/GamePauseBox.h"
#include "platform/library.h"

namespace {

using UnitProjectiles = UnitFixture;

// A w x h picture (one pixel a unit) whose opaque cells are those for which solid(x, y) holds.
template <class F> std::shared_ptr<pf::Bitmap> sprite(int w, int h, F solid) {
    auto p = std::make_shared<pf::Picture>(w, h, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->editPixels()[static_cast<size_t>(y * w + x)] = solid(x, y) ? 0xff804020u : 0x00ffffffu;
    return std::make_shared<pf::Bitmap>(p);
}

// The drawn pictures may have any shape: hit tests run on plain solid stand-ins.
void solid(BaseCharacter& unit) {
    unit.stopFrame();
    unit.setPicture(pf::Picture::solid(40, 60, 0xff000000));
}
void solid(BaseWeapon& weapon) {
    dynamic_cast<pf::Bitmap&>(*weapon.getChildAt(0)).setPicture(pf::Picture::solid(24, 4, 0xff000000));
}

TEST(PixelCollisionTest, SolidPixelsDecideNotBounds) {
    auto space = std::make_shared<pf::Sprite>();
    space->x = 37; // the test space need not be the display root
    auto a = sprite(10, 10, [](int x, int) { return x < 5; });
    auto b = sprite(10, 10, [](int x, int) { return x >= 5; });
    space->addChild(a);
    space->addChild(b);
    b->x = 3; // bounds overlap on x 3..10, where a is solid on 3..5 and b only from 8

    auto loose = PixelCollision::getCollisionRect(*a, *b, space.get());
    ASSERT_TRUE(loose);
    EXPECT_EQ(std::vector<double>({loose->x, loose->y, loose->width, loose->height}),
              std::vector<double>({3, 0, 7, 10}));
    EXPECT_TRUE(PixelCollision::isColliding(*a, *b, space.get()));
    EXPECT_FALSE(PixelCollision::isColliding(*a, *b, space.get(), true));
    EXPECT_FALSE(PixelCollision::getCollisionPoint(*a, *b, space.get(), true));

    // Mirrored, b's solid half comes to lie on 3..8, over a's solid 3..5.
    b->scaleX = -1;
    b->x = 13;
    auto tight = PixelCollision::getCollisionRect(*a, *b, space.get(), true);
    ASSERT_TRUE(tight);
    EXPECT_EQ(std::vector<double>({tight->x, tight->y, tight->width, tight->height}),
              std::vector<double>({3, 0, 2, 10}));
    auto centre = PixelCollision::getCollisionPoint(*a, *b, space.get(), true);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->x, 4);

    // Apart: nothing, not even a zero-sized rectangle.
    b->x = 40;
    EXPECT_FALSE(PixelCollision::getCollisionRect(*a, *b, space.get()));
    // The object's own alpha takes no part.
    b->x = 13;
    a->alpha = 0;
    EXPECT_TRUE(PixelCollision::isColliding(*a, *b, space.get(), true));
}

TEST(PixelCollisionTest, ThresholdOfTheTolerance) {
    auto space = std::make_shared<pf::Sprite>();
    auto faint = std::make_shared<pf::Picture>(4, 4, 4, 4);
    std::ranges::fill(faint->editPixels(), 0x80000000u); // alpha 128
    auto a = std::make_shared<pf::Bitmap>(faint);
    auto b = sprite(4, 4, [](int, int) { return true; });
    space->addChild(a);
    space->addChild(b);
    // Tolerance 0 counts a cell when both alphas have their lowest bit set; 128 does not.
    EXPECT_FALSE(PixelCollision::isColliding(*a, *b, space.get(), true, 0));
    // 0.5 gives 128 (binary 10000000): exactly the faint alpha's bits.
    EXPECT_TRUE(PixelCollision::isColliding(*a, *b, space.get(), true, 0.5));
    EXPECT_FALSE(PixelCollision::isColliding(*a, *b, space.get(), true, 1));
}

TEST_F(UnitProjectiles, OnlyTheFrontProjectileHits) {
    auto& c = controller();
    auto target = place(2, BlockType::WARRIOR, 1, 440);
    solid(*target);
    c.shootArrow(1, 8, 400, 20);
    c.shootArrow(1, 8, 405, 20); // ahead: the front
    for (auto& arrow : c.player1AttackArr)
        solid(*arrow);
    ASSERT_TRUE(PixelCollision::isColliding(*target, *c.player1AttackArr[0], battle.get(), true));
    auto front = c.player1AttackArr[1];
    routes.clear();
    c.updateAttack();
    EXPECT_EQ(target->health, 20 - (8 - 3));
    ASSERT_EQ(c.player1AttackArr.size(), 1u);
    EXPECT_EQ(front->parent(), nullptr);
    EXPECT_EQ(routesOf("createBloodEffect").at(0).args, args({1, 410 + 64, 40}));
    c.updateAttack();
    EXPECT_EQ(target->health, 10);
    EXPECT_TRUE(c.player1AttackArr.empty());

    // A fireball of side 2 makes smoke where it hits, 64 units behind its x.
    auto mine = place(1, BlockType::ROGUE, 3, 300);
    solid(*mine);
    c.shootFireball(2, 2, 330, 20);
    solid(*c.player2AttackArr[0]);
    routes.clear();
    c.updateAttack();
    EXPECT_EQ(mine->health, 19);
    EXPECT_EQ(routesOf("createSmokeEffect").at(0).args, args({325 - 64, 40}));
}

// Overlapping bounds are not a hit when the overlap is transparent; the unit's own picture decides.
TEST_F(UnitProjectiles, ATransparentOverlapIsAMiss) {
    auto& c = controller();
    auto target = place(2, BlockType::WARRIOR, 1, 480);
    target->stopFrame();
    target->setPicture(sprite(40, 60, [](int, int y) { return y >= 30; })->picture()); // solid lower half
    c.shootArrow(1, 8, 450, 13 + 5);
    solid(*c.player1AttackArr[0]);
    c.updateAttack();
    EXPECT_EQ(target->health, 20);
    ASSERT_EQ(c.player1AttackArr.size(), 1u);
    c.player1AttackArr[0]->y = 13 + 40;
    c.updateAttack();
    EXPECT_EQ(target->health, 15);
}

TEST_F(UnitProjectiles, ProjectilesLeaveThePlayPastTheLanesEnd) {
    auto& c = controller();
    c.shootArrow(1, 1, 795, 0);
    c.shootArrow(1, 1, 796, 0);
    c.shootFireball(2, 1, 0, 0);
    auto fireball = std::dynamic_pointer_cast<FireballWeapon>(c.player2AttackArr[0]);
    const double w = fireball->width();
    fireball->x = -w + 5;
    c.shootFireball(2, 1, 0, 0);
    c.player2AttackArr[1]->x = -w + 4;
    auto gone = c.player2AttackArr[1];
    c.updateAttack();
    ASSERT_EQ(c.player1AttackArr.size(), 1u);
    EXPECT_EQ(c.player1AttackArr[0]->x, 800);
    ASSERT_EQ(c.player2AttackArr.size(), 1u);
    EXPECT_EQ(c.player2AttackArr[0], fireball);
    EXPECT_EQ(gone->parent(), nullptr);
    // Taking out what is not in play does nothing.
    c.removeWeapon(2, gone);
    c.removeWeapon(1, fireball);
    EXPECT_EQ(c.player2AttackArr.size(), 1u);
}

// Above the layout with the lane, below the box shown over the battle, each new one above the last.
TEST_F(UnitProjectiles, ProjectilesFlyAboveTheLaneAndBelowTheBoxes) {
    auto& c = controller();
    ASSERT_EQ(battle->pauseBox->parent(), battle.get());
    c.shootArrow(1, 1, 100, 13);
    c.shootFireball(2, 1, 700, 13);
    const int layout = battle->getChildIndex(battle->game.get());
    const int first = battle->getChildIndex(c.player1AttackArr[0].get());
    const int second = battle->getChildIndex(c.player2AttackArr[0].get());
    const int box = battle->getChildIndex(battle->pauseBox.get());
    EXPECT_LT(layout, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, box);
    EXPECT_EQ(box, battle->numChildren() - 1);
}

TEST_F(UnitProjectiles, AFireballAlternatesEveryFiveDisplayFramesUntilTakenOut) {
    auto& c = controller();
    c.shootFireball(1, 1, 100, 13);
    auto fireball = std::dynamic_pointer_cast<FireballWeapon>(c.player1AttackArr[0]);
    ASSERT_NE(fireball, nullptr);
    auto& lib = pf::Library::instance();
    auto frames = [](int n) {
        const auto start = pf::Clock::instance().frameCount();
        while (pf::Clock::instance().frameCount() < start + static_cast<std::uint64_t>(n))
            pf::Clock::instance().advance(1);
    };
    EXPECT_EQ(fireball->bitMap->picture(), lib.picture("FIREBALL1"));
    frames(4);
    EXPECT_EQ(fireball->bitMap->picture(), lib.picture("FIREBALL1"));
    frames(1);
    EXPECT_EQ(fireball->bitMap->picture(), lib.picture("FIREBALL2"));
    frames(5);
    EXPECT_EQ(fireball->bitMap->picture(), lib.picture("FIREBALL1"));
    frames(5);
    c.removeWeapon(1, fireball);
    frames(20);
    EXPECT_EQ(fireball->bitMap->picture(), lib.picture("FIREBALL2"));
    EXPECT_EQ(fireball->frame, 1);
}

} // namespace
