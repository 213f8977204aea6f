// The five unit kinds: their stats by level, their walking pictures on display frames, and which of
// them ask for a projectile when they attack.
#include <cstdint>

#include "unit_fixture.h"

#include "platform/library.h"

namespace {

using UnitKinds = UnitFixture;

// Walks a table with one row for each kind and level. Down the rows of a kind, power grows by 2
// and speed by 1 a level, defense gains its one point at level 3, and reach changes only for kinds
// 1 and 3.
TEST_F(UnitKinds, StatsByKindAndLevel) {
    struct Row {
        int kind, level, health, power, defense, speed, reach;
    };
    const Row rows[] = {
        {1, 1, 20, 4, 3, 2, 192}, {1, 2, 20, 6, 3, 3, 256}, {1, 3, 20, 8, 4, 4, 312},
        {2, 1, 20, 9, 5, 1, 70},  {2, 2, 20, 11, 5, 2, 70}, {2, 3, 20, 13, 6, 3, 70},
        {3, 1, 20, 7, 2, 1, 192}, {3, 2, 20, 9, 2, 2, 256}, {3, 3, 20, 11, 3, 3, 312},
        {4, 1, 20, 2, 3, 3, 70},  {4, 2, 20, 4, 3, 4, 70},  {4, 3, 20, 6, 4, 5, 70},
        {5, 1, 20, 5, 3, 2, 70},  {5, 2, 20, 7, 3, 3, 70},  {5, 3, 20, 9, 4, 4, 70},
    };
    // Indexed by kind; the empty entry 0 fills the place of a kind that does not exist. The name
    // is also the start of the picture's key, so kind 1 at level 2 shows "Archer2_1".
    const char* names[] = {"", "Archer", "Berserker", "Mage", "Rogue", "Warrior"};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(names[r.kind]) + " level " + std::to_string(r.level));
        auto unit = makeCharacter(r.kind, r.level);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->type(), r.kind);
        EXPECT_EQ(unit->typeRes, names[r.kind]);
        EXPECT_EQ(unit->_subType, r.level);
        EXPECT_EQ(
            std::vector<int>({unit->health, unit->power, unit->defense, unit->speed, unit->attackRadius}),
            std::vector<int>({r.health, r.power, r.defense, r.speed, r.reach}));
        EXPECT_EQ(unit->picture(), pf::Library::instance().picture(std::string(names[r.kind]) +
                                                                   std::to_string(r.level) + "_1"));
    }
    // The numbers just outside 1 to 5 give a null pointer, not an exception.
    EXPECT_EQ(makeCharacter(0, 1), nullptr);
    EXPECT_EQ(makeCharacter(6, 1), nullptr);
}

// setSubType takes over a level's stats, health included, so the mage hurt down to 3 is back at
// 20. _subType and the walking pictures stay those of the level it was made with.
TEST_F(UnitKinds, ANewLevelChangesStatsOnlyAndAnUnknownLevelNothing) {
    auto mage = makeCharacter(BlockType::MAGE, 1);
    mage->health = 3;
    mage->setSubType(3);
    EXPECT_EQ(std::vector<int>({mage->health, mage->power, mage->speed, mage->attackRadius}),
              std::vector<int>({20, 11, 3, 312}));
    EXPECT_EQ(mage->_subType, 1);
    // Both lie just outside levels 1 to 3; power still at 11 shows that the level 3 stats were
    // kept.
    mage->setSubType(4);
    mage->setSubType(0);
    EXPECT_EQ(mage->power, 11);
    EXPECT_EQ(mage->picture(), pf::Library::instance().picture("Mage1_1"));
}

TEST_F(UnitKinds, PicturesAreDecodedOncePerKindAndLevelAndShared) {
    auto a = makeCharacter(BlockType::ROGUE, 2);
    auto b = makeCharacter(BlockType::ROGUE, 2);
    auto c = makeCharacter(BlockType::ROGUE, 3);
    // The first index is the kind, the second the level. The entry is static, so the raw pointer
    // kept below can show that making another such unit does not replace it.
    ASSERT_NE(BaseCharacter::dataArr[4][2], nullptr);
    const auto* shared = BaseCharacter::dataArr[4][2].get();
    makeCharacter(BlockType::ROGUE, 2);
    EXPECT_EQ(BaseCharacter::dataArr[4][2].get(), shared);
    EXPECT_EQ(a->picture(), b->picture());
    EXPECT_NE(a->picture(), c->picture());
    // An entry is filled only when its own level is made. This needs a store without a level 1
    // rogue at the start of the test.
    EXPECT_EQ(BaseCharacter::dataArr[4][1], nullptr);
}

// Pictures 1, 2, 3, 1 for ten display frames each, also while the battle is paused (it is, here);
// a shown picture restarts the count without stopping; stopFrame freezes the picture shown.
TEST_F(UnitKinds, WalkingPicturesFollowDisplayFrames) {
    auto unit = place(1, BlockType::WARRIOR, 2, 100);
    auto& lib = pf::Library::instance();
    auto pic = [&](int n) { return lib.picture("Warrior2_" + std::to_string(n)); };
    ASSERT_FALSE(battle->isTicking());
    // Counts frames on the clock itself instead of assuming that one advance makes one frame.
    auto frames = [](int n) {
        const auto start = pf::Clock::instance().frameCount();
        while (pf::Clock::instance().frameCount() < start + static_cast<std::uint64_t>(n))
            pf::Clock::instance().advance(1);
    };
    frames(9);
    EXPECT_EQ(unit->picture(), pic(1));
    frames(1);
    EXPECT_EQ(unit->picture(), pic(2));
    frames(10);
    EXPECT_EQ(unit->picture(), pic(3));
    frames(10);
    EXPECT_EQ(unit->picture(), pic(1));
    // Halfway through picture 1. Had gotoAndStop kept the count, picture 3 would give way after 5
    // frames, not 10.
    frames(5);
    unit->gotoAndStop(3);
    EXPECT_EQ(unit->picture(), pic(3));
    frames(9);
    EXPECT_EQ(unit->picture(), pic(3));
    frames(1);
    EXPECT_EQ(unit->picture(), pic(1));
    unit->stopFrame();
    unit->stopFrame();
    frames(40);
    EXPECT_EQ(unit->picture(), pic(1));
    unit->startFrame();
    unit->startFrame(); // a second start adds no second step
    frames(10);
    EXPECT_EQ(unit->picture(), pic(2));
}

TEST_F(UnitKinds, OnlyArchersAndMagesAskForAProjectile) {
    const struct {
        int kind;
        std::string operation;
    } cases[] = {{1, "shootArrow"}, {2, ""}, {3, "shootFireball"}, {4, ""}, {5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        routes.clear();
        auto unit = makeCharacter(c.kind, 2);
        // The fraction is there to be cut off: a level 2 mage must ask with side 2, power 9, x 123
        // and y 13.
        unit->x = 123.7;
        unit->y = 13;
        unit->attack(2);
        const int shots = routeCount("shootArrow") + routeCount("shootFireball");
        if (c.operation.empty()) {
            EXPECT_EQ(shots, 0);
        } else {
            ASSERT_EQ(shots, 1);
            EXPECT_EQ(routesOf(c.operation)[0].args, args({2, unit->power, 123, 13}));
        }
    }
}

} // namespace
