#pragma once
// The item shop: the money, the four items (greyed once bought), the information box that buys the item
// on view, the rewarded-video control and the way back to the map. Built in two steps by create(),
// since its set-up sends the shop itself to the progress controller.
#include <memory>

#include "game/view/Screen.h"

class ShopInfoBox;

class Shop : public Screen {
  public:
    // A shop with its layout and box; create() gives one that has asked for its data and wired itself.
    Shop();
    ~Shop() override;
    static std::shared_ptr<Shop> create();

    void initShop(bool swordBought, bool armorBought, bool potionBought, bool statueBought, int money);
    // The reward of a rewarded video watched through.
    void earnDone();

    // Whether an item is shown bought: greyed, without the hand and deaf to clicks.
    static bool isGreyed(const pf::Sprite& item);

    std::shared_ptr<pf::TextField> moneyTxt;
    std::shared_ptr<pf::Sprite> swordItem, armorItem, potionItem, statueItem;
    std::shared_ptr<pf::Sprite> earnBtn;
    std::shared_ptr<pf::Sprite> exitBtn;
    std::shared_ptr<ShopInfoBox> shopInfoBox;

  private:
    void setUp();
    void showItem(pf::Sprite* item, bool bought);
    void onClick(pf::MouseEvent& e);
    void onOpenItemInfo(pf::MouseEvent& e);
    void onBuyItem(pf::Event& e);
    void onBuyCancel(pf::Event& e);
    void closeBox();

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
