// Marching and fighting on the lane: headquarters strikes, engagement, the once-a-second attack turn,
// damage, and the fronts that fall.
#include "unit_fixture.h"

#include "platform/library.h"

namespace {

using UnitCombat = UnitFixture;

TEST_F(UnitCombat, HeadquartersStrikeOnlyPastTheEndOfTheLane) {
    auto& c = controller();
    struct Case {
        int side;
        double after; // x after this tick's march, against the unit's width for side 2
        bool strikes;
    };
    // A side 2 unit's picture lies to the left of its x, so it has left the lane only when x
    // passes minus its width.
    const double w = makeCharacter(BlockType::WARRIOR, 1)->width();
    // Both limits are strict: at exactly 800, or at exactly minus the width, the unit is still on
    // the lane.
    const Case cases[] = {{1, 800, false}, {1, 801, true}, {2, -w, false}, {2, -w - 1, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE("side " + std::to_string(k.side) + " at " + std::to_string(k.after));
        clearLanes();
        c.player1->curHealth = c.player2->curHealth = 50;
        const int speed = 2; // a level 1 Warrior's
        // Placed one march short of the wanted position: for 801 a side 1 unit starts at 799 and
        // moves 2.
        auto unit = place(k.side, BlockType::WARRIOR, 1, k.after + (k.side == 1 ? -speed : speed));
        // The unit just behind still marches in the tick its leader leaves the lane.
        auto behind = place(k.side, BlockType::WARRIOR, 1, k.side == 1 ? 500 : 300);
        routes.clear();
        c.updateCharacter();
        EXPECT_EQ(behind->x, k.side == 1 ? 502 : 298);
        BasePlayer& struck = *(k.side == 1 ? c.player2 : c.player1);
        const auto& lane = k.side == 1 ? c.player1UnitArr : c.player2UnitArr;
        if (!k.strikes) {
            EXPECT_EQ(struck.curHealth, 50);
            EXPECT_EQ(lane.size(), 2u);
            EXPECT_TRUE(routes.empty());
            continue;
        }
        EXPECT_EQ(struck.curHealth, 45);
        EXPECT_EQ(lane, std::vector<std::shared_ptr<BaseCharacter>>{behind});
        // The unit that struck leaves the lane for the reuse cache of its kind, and since it was
        // not beaten neither kill counter moves.
        EXPECT_EQ(c.charaCacheDic[BlockType::WARRIOR], std::vector<std::shared_ptr<BaseCharacter>>{unit});
        EXPECT_FALSE(unit->animating());
        EXPECT_EQ(c.unit1Killed + c.unit2Killed, 0);
        EXPECT_EQ(sounds("BuildingSFX"), 1);
        EXPECT_EQ(routesOf("createBuildingEffect")[0].args, args({k.side == 1 ? 800 : 0, 40}));
        EXPECT_EQ(routesOf("createTextEffect")[0].args,
                  args({k.side == 1 ? 6 : 14, 45, k.side == 1 ? 410 : 10, 0, 0, 0}));
    }
    // A headquarters stops at 0.
    clearLanes();
    c.player2->curHealth = 3;
    place(1, BlockType::BERSERKER, 3, 799);
    c.updateCharacter();
    EXPECT_EQ(c.player2->curHealth, 0);
}

TEST_F(UnitCombat, ReachDamageAndTheAttackTurn) {
    auto& c = controller();
    struct Case {
        std::string name;
        int kind, level, enemyKind, enemyLevel;
        double gap; // (enemy front x) - (attacker x) - 64 after both have marched
        bool turn;
        bool engaged;
        int damage;
    };
    // The four numbers are kind and level of the attacker, then of the enemy. The reach is a
    // strict limit: a gap of 69 engages a Warrior and 70 does not.
    const Case cases[] = {
        {"a Warrior strikes power minus defence", 5, 3, 3, 1, 10, true, true, 9 - 2},
        {"a hit does at least 1", 4, 1, 2, 3, 10, true, true, 1},
        {"just inside the reach", 5, 1, 5, 1, 69, true, true, 2},
        {"at the reach is out of it", 5, 1, 5, 1, 70, true, false, 0},
        {"an Archer reaches 192", 1, 1, 5, 1, 191, true, true, 1},
        {"engaged between turns stands but strikes nothing", 5, 1, 5, 1, 10, false, true, 0},
    };
    for (const auto& k : cases) {
        for (int side : {1, 2}) {
            SCOPED_TRACE(k.name + ", side " + std::to_string(side));
            clearLanes();
            const int other = side == 1 ? 2 : 1;
            auto probe = makeCharacter(k.kind, k.level);
            auto enemyProbe = makeCharacter(k.enemyKind, k.enemyLevel);
            // For side 1 with a gap of 69 the enemy stands at 300 + 133 = 433, for side 2 mirrored
            // at 167.
            const double ax = 300, ex = ax + (side == 1 ? 1 : -1) * (k.gap + 64);
            // Start where this tick's march brings them to ax and ex.
            auto unit = place(side, k.kind, k.level, ax + (side == 1 ? -probe->speed : probe->speed));
            auto enemy = place(other, k.enemyKind, k.enemyLevel,
                               ex + (other == 1 ? -enemyProbe->speed : enemyProbe->speed));
            // A zero radius keeps the enemy from striking, and with no speed it stays at ex, so
            // the gap depends on the attacker's march alone.
            enemy->attackRadius = 0; // only the unit under test fights
            enemy->speed = 0;
            enemy->x = ex;
            k.turn ? dueTurn() : noTurn();
            c.updateCharacter();
            // The reach is judged on the position after the march, but an engaged unit stays where
            // it began. With a gap of 69 a side 1 Warrior starts at 298, where the gap is still
            // 71, beyond its reach of 70; the step to 300 would make it 69, so it engages and is
            // left at 298.
            EXPECT_EQ(unit->x, k.engaged ? ax - (side == 1 ? probe->speed : -probe->speed) : ax);
            EXPECT_EQ(enemy->health, 20 - k.damage);
        }
    }
}

TEST_F(UnitCombat, OneStampServesBothSidesOncePerSecond) {
    auto& c = controller();
    auto a = place(1, BlockType::WARRIOR, 1, 300);
    auto b = place(2, BlockType::WARRIOR, 1, 380);
    dueTurn();
    c.updateCharacter();
    // Both lose 2, so side 1's strike does not use up the turn for side 2.
    EXPECT_EQ(a->health, 18);
    EXPECT_EQ(b->health, 18);
    const int stamp = c.pastActionTime;
    EXPECT_EQ(stamp, pf::getTimer());
    // Thirty ticks of 33 ms make 990 ms, just under a second; the 31st makes 1023 ms and brings
    // the next turn.
    for (int t = 0; t < 30; ++t) {
        advance(33);
        c.updateCharacter();
    }
    EXPECT_EQ(b->health, 18); // 990 ms: no turn yet
    advance(33);
    c.updateCharacter();
    EXPECT_EQ(a->health, 16);
    EXPECT_EQ(b->health, 16);
    EXPECT_GT(c.pastActionTime, stamp);
}

TEST_F(UnitCombat, BothFrontsFallInOneTurn) {
    auto& c = controller();
    auto a = place(1, BlockType::WARRIOR, 1, 300);
    auto b = place(2, BlockType::WARRIOR, 1, 380);
    auto second = place(2, BlockType::ROGUE, 1, 420);
    // Each has exactly what one hit takes, 2, so both reach 0 in the same turn and neither death
    // cancels the other's strike.
    a->health = b->health = 2;
    second->health = 0; // not a front: it does not fall
    dueTurn();
    c.updateCharacter();
    EXPECT_EQ(c.unit1Killed, 1);
    EXPECT_EQ(c.unit2Killed, 1);
    EXPECT_TRUE(c.player1UnitArr.empty());
    EXPECT_EQ(c.player2UnitArr, std::vector<std::shared_ptr<BaseCharacter>>{second});
    EXPECT_EQ(c.charaCacheDic[BlockType::WARRIOR], (std::vector<std::shared_ptr<BaseCharacter>>{a, b}));
    auto& lib = pf::Library::instance();
    EXPECT_EQ(a->picture(), lib.picture("Warrior1_1"));
    EXPECT_EQ(b->picture(), lib.picture("Warrior1_2"));
    const double ay = a->y, ax = a->x, bx = b->x;
    // The first 500 ms tip each unit backwards, away from its enemy: 80 down, 20 back and a
    // quarter turn, mirrored for side 2.
    advance(500);
    EXPECT_NEAR(a->rotation, -90, 1e-6);
    EXPECT_NEAR(b->rotation, 90, 1e-6);
    EXPECT_NEAR(a->y, ay + 80, 1e-6);
    EXPECT_NEAR(a->x, ax - 20, 1e-6);
    EXPECT_NEAR(b->x, bx + 20, 1e-6);
    advance(1100);
    EXPECT_NEAR(a->alpha, 0, 1e-6);
    EXPECT_NEAR(a->y, 0, 1e-6);
    EXPECT_EQ(a->picture(), lib.picture("Warrior1_1")); // the animation stopped
    // The fallen unit stays a child of the arena, transparent, while it waits in the cache.
    EXPECT_EQ(a->parent(), battle->arenaT->testArena.get());

    // With no enemy on the lane the unit at 0 marches on and strikes the headquarters.
    const int health = c.player1->curHealth;
    // Just short of leaving, so this tick's march takes it past minus its width and it strikes
    // with its full power.
    second->x = -second->width() + 1;
    c.updateCharacter();
    EXPECT_EQ(c.player1->curHealth, health - second->power);
}

TEST_F(UnitCombat, StrikesSoundAndShowAsTheirKind) {
    auto& c = controller();
    struct Case {
        int kind;
        std::string sound, shot;
    };
    const Case cases[] = {{1, "ArrowSFX", "shootArrow"},
                          {3, "FireballSFX", "shootFireball"},
                          {2, "BattleSFX", ""},
                          {4, "BattleSFX", ""},
                          {5, "BattleSFX", ""}};
    for (const auto& k : cases) {
        for (int side : {1, 2}) {
            SCOPED_TRACE(std::to_string(k.kind) + ", side " + std::to_string(side));
            clearLanes();
            auto unit = place(side, k.kind, 2, 300);
            auto enemy = place(side == 1 ? 2 : 1, BlockType::WARRIOR, 1, side == 1 ? 400 : 200);
            enemy->attackRadius = 0;
            routes.clear();
            dueTurn();
            c.updateCharacter();
            EXPECT_EQ(sounds(k.sound), 1);
            const auto& shots = side == 1 ? c.player1AttackArr : c.player2AttackArr;
            if (k.shot.empty()) {
                EXPECT_TRUE(shots.empty());
                // The clash is shown at the middle of a side 1 unit. For side 2, whose picture
                // lies left of x, it lies one width ahead of the middle. With x at 300 and a width
                // of 64 that gives 332 and 204.
                const double at = side == 1 ? unit->x + unit->width() / 2 : unit->x - unit->width() * 3 / 2;
                ASSERT_EQ(routesOf("createClashEffect").size(), 1u);
                EXPECT_EQ(routesOf("createClashEffect")[0].args, args({int(at), 13}));
            } else {
                // The direct hit and the projectile both come from the one attack.
                EXPECT_EQ(enemy->health, 20 - (unit->power - enemy->defense));
                ASSERT_EQ(shots.size(), 1u);
                // The projectile carries the full power, while the hit at the attack itself had
                // the enemy's defence taken off.
                EXPECT_EQ(shots[0]->power, unit->power);
                EXPECT_EQ(shots[0]->x, int(unit->x));
                EXPECT_EQ(shots[0]->scaleX, side == 1 ? 1 : -1);
                EXPECT_TRUE(routesOf("createClashEffect").empty());
            }
        }
    }
}

} // namespace
