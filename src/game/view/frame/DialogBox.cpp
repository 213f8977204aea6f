/*
 * Builds a message box in code, with a title, a description and OK and CANCEL buttons, then fills
 * it through initContent. The mode decides whether CANCEL is offered. The OK handler is kept
 * beside the button, because both cancelling and destroying need its key to unhook it.
 */
#include "game/view/frame/DialogBox.h"

#include <utility>

#include "art/button.h"
#include "art/frames.h"
#include "platform/library.h"

namespace {

constexpr double BUTTON_W = 130, BUTTON_H = 50;
// Measured up from the bottom edge: 50 units of button leave 18 below it.
constexpr double BUTTON_Y = art::DIALOG_H - 68;

// Buttons are placed by their centre, so that half the box's width puts one in the middle.
std::shared_ptr<pf::Sprite> centredButton(const std::string& childName, const std::string& label,
                                          const art::ButtonStyle& style, double centreX) {
    auto holder = std::make_shared<pf::Sprite>();
    holder->name = childName;
    auto face = std::make_shared<art::Button>(label, style);
    // The face starts half its width to the left of the holder's origin, so the holder's x is the
    // button's centre.
    face->x = -style.width / 2;
    holder->addChild(face);
    holder->x = centreX;
    holder->y = BUTTON_Y;
    holder->buttonMode = true;
    return holder;
}

} // namespace

DialogBox::DialogBox(int mode) {
    name = "dialogBox";
    addChild(std::make_shared<pf::Bitmap>(pf::Library::instance().pictureOnDemand("DialogBox")));
    const double w = art::DIALOG_W;

    titleTxt = std::make_shared<pf::TextField>();
    titleTxt->name = "titleTxt";
    pf::TextFormat titleFormat;
    titleFormat.font = "ui";
    titleFormat.size = 28;
    titleFormat.color = 0xffe08a;
    titleFormat.align = pf::TextAlign::Center;
    titleFormat.outlineColor = 0x2b1d14;
    titleFormat.outlineWidth = 2.5;
    titleTxt->setFormat(titleFormat);
    titleTxt->x = 30;
    titleTxt->y = 10;
    titleTxt->boxWidth = w - 64;
    titleTxt->boxHeight = 38;
    titleTxt->mouseEnabled = false;
    addChild(titleTxt);

    descriptionTxt = std::make_shared<pf::TextField>();
    descriptionTxt->name = "descriptionTxt";
    pf::TextFormat bodyFormat;
    bodyFormat.font = "body";
    bodyFormat.size = 17;
    bodyFormat.color = 0x4a2e1a;
    bodyFormat.align = pf::TextAlign::Center;
    descriptionTxt->setFormat(bodyFormat);
    descriptionTxt->x = 36;
    descriptionTxt->y = 80;
    descriptionTxt->boxWidth = w - 76;
    descriptionTxt->boxHeight = 120;
    descriptionTxt->wordWrap = true;
    descriptionTxt->multiline = true;
    descriptionTxt->mouseEnabled = false;
    addChild(descriptionTxt);

    // Centres 160 apart with buttons 130 wide leave a gap of 30 between the two.
    okBtn = centredButton("okBtn", "OK", art::ButtonStyle::play(BUTTON_W, BUTTON_H), w / 2 - 80);
    cancelBtn = centredButton("cancelBtn", "CANCEL", art::ButtonStyle::red(BUTTON_W, BUTTON_H), w / 2 + 80);
    addChild(okBtn);
    addChild(cancelBtn);

    if (mode == OK) {
        cancelBtn->visible = false;
        // With CANCEL hidden, OK moves from its place left of centre to the middle.
        okBtn->x = width() / 2;
    } else {
        cancelBtn->addEventListener(pf::EventType::CLICK, this, &DialogBox::onCancel);
    }
}

void DialogBox::initContent(const std::string& title, const std::string& description, ClickHandler handler) {
    if (titleTxt) titleTxt->setText(title);
    if (descriptionTxt) {
        descriptionTxt->setText(description);
        // The box follows the new text, so this has to come after setText: a text 90 high gives a
        // box of 110 in place of the initial 120.
        descriptionTxt->setHeight(descriptionTxt->textHeight() + 20);
    }
    // OK is hooked only while it has no click listener, so repeating the call with the same
    // handler does not make one click run it twice.
    if (okBtn && handler && !okBtn->hasEventListener(pf::EventType::CLICK))
        okBtn->addEventListener(pf::EventType::CLICK, handler.key, handler.call);
    okHandler = std::move(handler);
}

void DialogBox::onCancel(pf::MouseEvent&) {
    // The box is hidden, not taken down. Unhooking OK lets the next initContent install a fresh
    // handler, and the owner has to make the box visible again.
    visible = false;
    if (okBtn && okHandler) okBtn->removeEventListener(pf::EventType::CLICK, okHandler.key);
}

void DialogBox::destroy() {
    if (cancelBtn) cancelBtn->removeEventListener(pf::EventType::CLICK, this, &DialogBox::onCancel);
    // Must run before okBtn and okHandler are cleared, as it needs both.
    if (okBtn && okHandler) okBtn->removeEventListener(pf::EventType::CLICK, okHandler.key);
    // Drops the members' references only; the children stay in the box's display list, and the box
    // stays with its parent. A later initContent finds null members and skips them.
    titleTxt.reset();
    descriptionTxt.reset();
    okBtn.reset();
    cancelBtn.reset();
    okHandler = {};
}
