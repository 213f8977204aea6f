/*
 * Gives the price of a unit upgrade or a shop item by its number. The two numberings overlap, so
 * the caller must pick the right function: 1 is ARCHER_2 at 600 in one and ARMOR at 350 in the
 * other.
 */
#include "game/model/item/ItemType.h"
#include "game/model/item/UnitType.h"

int UnitType::getUnitUpgradeCost(int id) {
    switch (id) {
    case ARCHER_2:
        return 600;
    case ARCHER_3:
        return 1350;
    case BERSERKER_2:
        return 600;
    case BERSERKER_3:
        return 1425;
    case MAGE_2:
        return 675;
    case MAGE_3:
        return 1425;
    case ROGUE_2:
        return 525;
    case ROGUE_3:
        return 1275;
    case WARRIOR_2:
        return 600;
    case WARRIOR_3:
        return 1350;
    }
    // No listed upgrade costs 0, so 0 tells an unknown number apart.
    return 0;
}

int ItemType::getItemPrice(int id) {
    switch (id) {
    case ARMOR:
        return 350;
    case SWORD:
        return 500;
    case POTION:
        return 500;
    case STATUE:
        return 600;
    }
    return 0;
}
