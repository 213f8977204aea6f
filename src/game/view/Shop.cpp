/*
 * Shows the four items as bought or for sale and carries a purchase from click to request. The
 * set-up sends the shop to the data side with an event, and initShop() takes the bought flags and
 * the money and puts them on display. A click on an unbought item opens the one information box,
 * whose buy handler sends a purchase event and whose cancel handler just closes it. Once the exit
 * has been clicked, m_leaving makes the click handlers do nothing.
 */
#include "game/view/Shop.h"

#include <string>

#include "art/shop.h"
#include "game/controller/DataController.h"
#include "game/event/DataEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/model/item/ItemType.h"
#include "game/util/StageReference.h"
#include "game/view/frame/ShopInfoBox.h"
#include "game/view/VideoReward.h"

namespace {

const std::string MONEY_SIGN = "\xC3\x86";

void setGrey(pf::Sprite& item, bool grey) {
    if (auto* face = item.getChildByName("face")) face->visible = !grey;
    if (auto* shade = item.getChildByName("grey")) shade->visible = grey;
}

} // namespace

Shop::Shop() : Screen("Shop") {
    art::buildShopScreen(*this);
    moneyTxt = childShared<pf::TextField>("moneyTxt");
    swordItem = childShared<pf::Sprite>("swordItem");
    armorItem = childShared<pf::Sprite>("armorItem");
    potionItem = childShared<pf::Sprite>("potionItem");
    statueItem = childShared<pf::Sprite>("statueItem");
    earnBtn = childShared<pf::Sprite>("earnBtn");
    exitBtn = childShared<pf::Sprite>("exitBtn");
}

Shop::~Shop() = default;

std::shared_ptr<Shop> Shop::create() {
    auto shop = std::make_shared<Shop>();
    shop->setUp();
    return shop;
}

void Shop::setUp() {
    // shared_from_this() needs a shared_ptr that already owns the shop, which does not exist while
    // the constructor runs; hence this separate step after make_shared.
    auto self = std::static_pointer_cast<Shop>(shared_from_this());
    sendEvent(DataEvent(DataEvent::INIT_SHOP_DATA, std::make_shared<Params>(Params{{"shop", self}})));

    if (exitBtn) {
        exitBtn->buttonMode = true;
        exitBtn->addEventListener(pf::EventType::CLICK, this, &Shop::onClick);
    }
    shopInfoBox = std::make_shared<ShopInfoBox>();

    offerVideoReward(*this, earnBtn.get());
}

void Shop::initShop(bool swordBought, bool armorBought, bool potionBought, bool statueBought, int money) {
    showItem(swordItem.get(), swordBought);
    showItem(armorItem.get(), armorBought);
    showItem(potionItem.get(), potionBought);
    showItem(statueItem.get(), statueBought);
    if (moneyTxt) art::setMoneyText(*moneyTxt, MONEY_SIGN + std::to_string(money));
}

// Sets grey shade, hand cursor and click listener together, so the three agree, as isGreyed()
// expects. It works in both directions, so initShop() can be called again with changed flags.
void Shop::showItem(pf::Sprite* item, bool bought) {
    if (!item) return;
    setGrey(*item, bought);
    item->buttonMode = !bought;
    if (bought)
        item->removeEventListener(pf::EventType::CLICK, this, &Shop::onOpenItemInfo);
    else
        item->addEventListener(pf::EventType::CLICK, this, &Shop::onOpenItemInfo);
}

// An item without a "grey" child counts as not greyed, whatever its cursor and listener say.
bool Shop::isGreyed(const pf::Sprite& item) {
    auto* shade = item.getChildByName("grey");
    return shade && shade->visible && !item.buttonMode && !item.hasEventListener(pf::EventType::CLICK);
}

void Shop::earnDone() {
    auto& data = DataController::getInstance();
    data.addMoney();
    if (moneyTxt) art::setMoneyText(*moneyTxt, MONEY_SIGN + std::to_string(data.getPlayerMoney()));
}

void Shop::onOpenItemInfo(pf::MouseEvent& e) {
    if (m_leaving || !shopInfoBox) return;
    // Zero means no item: a click whose currentTarget is none of the four leaves it at zero and
    // opens nothing.
    int itemType = 0;
    if (e.currentTarget == swordItem.get())
        itemType = ItemType::SWORD;
    else if (e.currentTarget == armorItem.get())
        itemType = ItemType::ARMOR;
    else if (e.currentTarget == potionItem.get())
        itemType = ItemType::POTION;
    else if (e.currentTarget == statueItem.get())
        itemType = ItemType::STATUE;
    if (!itemType) return;
    shopInfoBox->x = 0;
    shopInfoBox->y = 0;
    addChild(shopInfoBox); // on top, also when it shows already
    shopInfoBox->init(itemType, DialogBox::ClickHandler::of(this, &Shop::onBuyItem),
                      DialogBox::ClickHandler::of(this, &Shop::onBuyCancel));
}

// The parent check makes this harmless when the box is not on show, since removeChild() is reached
// only for a real child.
void Shop::closeBox() {
    if (shopInfoBox && shopInfoBox->parent() == this) removeChild(shopInfoBox.get());
}

void Shop::onBuyItem(pf::Event&) {
    if (m_leaving || !shopInfoBox) return;
    closeBox();
    auto self = std::static_pointer_cast<Shop>(shared_from_this());
    // The box's current frame number is sent as the item type, so its frames must be numbered like
    // the ItemType values.
    sendEvent(DataEvent(DataEvent::BUY_ITEM, std::make_shared<Params>(
                                                 Params{{"shop", self}, {"itemType", shopInfoBox->currentFrame()}})));
}

void Shop::onBuyCancel(pf::Event&) {
    if (m_leaving) return;
    closeBox();
}

void Shop::onClick(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    // The box is torn down before the switch is requested; m_leaving is already set, so the box's
    // handlers return at once.
    if (shopInfoBox) shopInfoBox->destroy();
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
}
