/*
 * Shows one item frame at a time and passes clicks on its two buttons to handlers given from
 * outside. init attaches and remembers them, and destroy() uses the remembered keys to detach
 * them.
 */
#include "game/view/frame/ShopInfoBox.h"

#include <utility>

#include "art/shop.h"

ShopInfoBox::ShopInfoBox() {
    name = "shopInfoBox";
    art::buildShopInfoBox(*this);
    // Holds the clip on its first frame until init picks an item.
    gotoAndStop(1);
    okBtn = childShared<pf::Sprite>("okBtn");
    cancelBtn = childShared<pf::Sprite>("cancelBtn");
    for (auto* b : {okBtn.get(), cancelBtn.get()})
        if (b) b->buttonMode = true;
}

void ShopInfoBox::init(int itemType, DialogBox::ClickHandler ok, DialogBox::ClickHandler cancel) {
    // Both buttons are required: if either is missing, even the frame stays as it was.
    if (!okBtn || !cancelBtn) return;
    gotoAndStop(itemType);
    if (ok) okBtn->addEventListener(pf::EventType::CLICK, ok.key, ok.call);
    if (cancel) cancelBtn->addEventListener(pf::EventType::CLICK, cancel.key, cancel.call);
    okHandler = std::move(ok);
    cancelHandler = std::move(cancel);
}

void ShopInfoBox::destroy() {
    if (okBtn && okHandler) okBtn->removeEventListener(pf::EventType::CLICK, okHandler.key);
    if (cancelBtn && cancelHandler) cancelBtn->removeEventListener(pf::EventType::CLICK, cancelHandler.key);
    okBtn.reset();
    cancelBtn.reset();
    okHandler = {};
    cancelHandler = {};
}
