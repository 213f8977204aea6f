/*
 * Builds projectile sprites around static pictures that the first arrow or fireball loads and
 * later ones reuse, and animates a fireball between two pictures from a frame listener.
 */
#include "game/model/weapon/BaseWeapon.h"

#include "platform/library.h"

std::shared_ptr<const pf::Picture> ArrowWeapon::arrowData;
std::vector<std::shared_ptr<const pf::Picture>> FireballWeapon::fireBallDataArr;

void resetWeaponsForTests() {
    ArrowWeapon::arrowData.reset();
    FireballWeapon::fireBallDataArr.clear();
}

ArrowWeapon::ArrowWeapon(int power) : BaseWeapon(power) {
    if (!arrowData) arrowData = pf::Library::instance().picture("ARROW");
    addChild(std::make_shared<pf::Bitmap>(arrowData));
}

FireballWeapon::FireballWeapon(int power) : BaseWeapon(power) {
    if (fireBallDataArr.empty())
        fireBallDataArr = {pf::Library::instance().picture("FIREBALL1"),
                           pf::Library::instance().picture("FIREBALL2")};
    bitMap = std::make_shared<pf::Bitmap>(fireBallDataArr[0]);
    addChild(bitMap);
    addEventListener(pf::EventType::ENTER_FRAME, this, &FireballWeapon::onFrame);
}

// Must run when the fireball leaves play, since the listener added by the constructor is removed
// only here.
void FireballWeapon::dispose() {
    removeEventListener(pf::EventType::ENTER_FRAME, this, &FireballWeapon::onFrame);
}

void FireballWeapon::onFrame(pf::Event&) {
    // The picture flips on counts 5, 10, 15 and so on; other frames return here.
    if (++index % FRAMES_PER_PICTURE != 0) return;
    frame = frame == 0 ? 1 : 0;
    bitMap->setPicture(fireBallDataArr[static_cast<size_t>(frame)]);
}
