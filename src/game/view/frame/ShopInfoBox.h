#pragma once
// The shop's item information box: one frame per item number (1 Armor, 2 Sword, 3 Potion, 4 Statue),
// a buy control and a cancel control. The frame on view is the only record of the item it offers.
#include <memory>

#include "game/view/frame/DialogBox.h"
#include "platform/display.h"

class ShopInfoBox : public pf::MovieClip {
  public:
    ShopInfoBox();

    // Shows the item's frame and attaches the two handlers (each stays single when given again). After
    // destroy() it does nothing: the box has let its buttons go.
    void init(int itemType, DialogBox::ClickHandler ok, DialogBox::ClickHandler cancel);
    // Takes the remembered handlers off their buttons, then drops buttons and handlers.
    void destroy();

    std::shared_ptr<pf::Sprite> okBtn, cancelBtn;
    DialogBox::ClickHandler okHandler, cancelHandler;
};
