/*
 * Animates a unit and holds the name and picture tables that units share. A derived constructor
 * sets _subType, fills the names of its kind, then calls setType, which decodes the pictures if no
 * earlier unit has and shows the first. From then on each display frame reaches onFrame, which
 * steps through the three pictures.
 */
#include "game/model/character/BaseCharacter.h"

#include "platform/library.h"

// Slot 0 of each dimension stays unused, so kinds, levels and pictures index the tables by their
// own numbers.
BaseCharacter::NameTable BaseCharacter::classArr;
std::array<std::array<std::unique_ptr<BaseCharacter::PictureList>, 4>, 6> BaseCharacter::dataArr;

BaseCharacter::BaseCharacter() {
    startFrame();
}

BaseCharacter::~BaseCharacter() = default;

void BaseCharacter::resetForTests() {
    classArr = {};
    for (auto& kind : dataArr)
        for (auto& level : kind)
            level.reset();
}

void BaseCharacter::startFrame() {
    addEventListener(pf::EventType::ENTER_FRAME, this, &BaseCharacter::onFrame);
}

void BaseCharacter::stopFrame() {
    removeEventListener(pf::EventType::ENTER_FRAME, this, &BaseCharacter::onFrame);
}

bool BaseCharacter::animating() const {
    return hasEventListener(pf::EventType::ENTER_FRAME);
}

void BaseCharacter::onFrame(pf::Event&) {
    // The count is not set back at a change; its multiples of 10 mark the steps. After
    // gotoAndStop(1), frames 10, 20 and 30 show positions 1, 2 and 0.
    if (++tempIndex % FRAMES_PER_PICTURE != 0) return;
    tempFrame = (tempFrame + 1) % 3;
    show(tempFrame);
}

void BaseCharacter::show(int position) {
    // The animation starts in the base constructor, while _type is still 0, so a unit without a
    // kind has to be passed over here.
    if (_type < 1 || _type > 5 || _subType < 1 || _subType > 3) return;
    const auto& list = dataArr[_type][_subType];
    if (list && position < static_cast<int>(list->size())) setPicture((*list)[position]);
}

// Asks the library on every call and leaves dataArr alone; setType is what stores the result.
std::vector<std::shared_ptr<const pf::Picture>> BaseCharacter::getDataArr(int level) const {
    PictureList out;
    if (_type < 1 || _type > 5 || level < 1 || level > 3) return out;
    for (int pic = 1; pic <= 3; ++pic)
        out.push_back(pf::Library::instance().picture(classArr[_type][level][pic]));
    return out;
}

void BaseCharacter::attack(int) {}

void BaseCharacter::setType(int kind) {
    // Must come before getDataArr, which reads _type. The names of the kind must be in classArr by
    // now too, since the list built here is kept for later units.
    _type = kind;
    if (kind >= 1 && kind <= 5 && _subType >= 1 && _subType <= 3 && !dataArr[kind][_subType])
        dataArr[kind][_subType] = std::make_unique<PictureList>(getDataArr(_subType));
    gotoAndStop(1);
}

void BaseCharacter::gotoAndStop(int picture) {
    if (picture < 1 || picture > 3) return;
    tempFrame = picture - 1;
    tempIndex = 0;
    show(tempFrame);
}

void BaseCharacter::setSubType(int) {}

void BaseCharacter::fillClassArr(int kind, const std::string& name) {
    for (int level = 1; level <= 3; ++level)
        for (int pic = 1; pic <= 3; ++pic)
            classArr[kind][level][pic] = name + std::to_string(level) + "_" + std::to_string(pic);
}

// Rows by level: health, power, defense, speed, attackRadius.
void BaseCharacter::setStats(int level, const int (&table)[3][5]) {
    // Any other level leaves the stats as they were, which is 0 in a new unit.
    if (level < 1 || level > 3) return;
    const int* row = table[level - 1];
    health = row[0];
    power = row[1];
    defense = row[2];
    speed = row[3];
    attackRadius = row[4];
}
