#pragma once
// A battle held still on the pause box, with both lanes emptied, so that tests put units and
// projectiles where they want them and run the unit and projectile steps by hand.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "game/model/block/BlockType.h"
#include "game/model/character/Characters.h"
#include "game/model/weapon/BaseWeapon.h"
#include "game/view/frame/ArenaT.h"

class UnitFixture : public BattleFixture {
  protected:
    std::shared_ptr<Game> battle;

    void SetUp() override {
        BattleFixture::SetUp();
        battle = openBattle(3);
        battle->onClick();
        clearLanes();
        watchRoutes();
    }

    void clearLanes() {
        auto& c = controller();
        for (int side : {1, 2}) {
            const auto units = side == 1 ? c.player1UnitArr : c.player2UnitArr;
            for (const auto& unit : units)
                c.removeCharacter(side, unit);
            const auto weapons = side == 1 ? c.player1AttackArr : c.player2AttackArr;
            for (const auto& weapon : weapons)
                c.removeWeapon(side, weapon);
        }
        for (auto& [kind, list] : c.charaCacheDic)
            list.clear();
    }

    // A unit of a kind and level on a side's lane at x, as dispatch leaves it.
    std::shared_ptr<BaseCharacter> place(int side, int kind, int level, double x) {
        auto unit = makeCharacter(kind, level);
        unit->x = x;
        unit->y = 13;
        if (side == 2) unit->scaleX = -1;
        auto& list = side == 1 ? controller().player1UnitArr : controller().player2UnitArr;
        list.push_back(unit);
        battle->arenaT->testArena->addChild(unit);
        return unit;
    }

    // Lets the next unit step hold an attack turn.
    void dueTurn() { controller().pastActionTime = pf::getTimer() - 1001; }
    void noTurn() { controller().pastActionTime = pf::getTimer(); }

    std::vector<Route> effects(const std::string& operation) const { return routesOf(operation); }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& r : routes)
            n += r.operation == "playSound" && r.args == std::vector<std::string>{name};
        return n;
    }
    static std::vector<std::string> args(std::initializer_list<int> values) {
        std::vector<std::string> out;
        for (int v : values)
            out.push_back(std::to_string(v));
        return out;
    }
};
