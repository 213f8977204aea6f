#pragma once
// The item shop; for now a stand-in that leads back to the title and keeps what the progress
// controller answered.
#include "game/view/StandInScreen.h"

class Shop : public StandInScreen {
  public:
    Shop() : StandInScreen("Shop") {}

    void initShop(bool isSwordBought, bool isArmorBought, bool isPotionBought, bool isStatueBought,
                  int money) {
        sword = isSwordBought;
        armor = isArmorBought;
        potion = isPotionBought;
        statue = isStatueBought;
        shownMoney = money;
        ++initShopCalls;
    }

    bool sword = false, armor = false, potion = false, statue = false;
    int shownMoney = 0;
    int initShopCalls = 0;
};
