/*
 * Gives blocks their pictures from one cache shared by the whole program. Construction, setFilter
 * and showsSelectedPicture all go through picturesOf, which asks the library for a class's pair
 * once and afterwards hands out the same pointers.
 */
#include "game/model/block/BaseBlock.h"

#include <array>
#include <map>
#include <utility>

#include "platform/library.h"

namespace {
// bitmapDataArr of every class: index 0 the normal picture, 1 the selected one.
using Pictures = std::array<std::shared_ptr<const pf::Picture>, 2>;

struct Caches {
    std::map<BlockClassRef, Pictures> byClass;
    int decoded = 0;
};

Caches& caches() {
    static Caches c;
    return c;
}

// The key is the descriptor's address. A map keeps its entries in place while others are added, so
// the returned reference holds until resetForTests.
const Pictures& picturesOf(const BlockClass& cls) {
    auto& c = caches();
    auto it = c.byClass.find(&cls);
    if (it != c.byClass.end()) return it->second;
    auto& lib = pf::Library::instance();
    Pictures p{lib.picture(std::string(cls.picture)), lib.picture(std::string(cls.selectedPicture))};
    c.decoded += 2;
    return c.byClass.emplace(&cls, std::move(p)).first->second;
}
} // namespace

BaseBlock::BaseBlock(const BlockClass& blockClass) : blockType(blockClass.blockType), _class(&blockClass) {
    // Counting starts at 1, so 0 never names a block.
    static std::uint64_t lastSerial = 0;
    _serial = ++lastSerial;
    setPicture(picturesOf(blockClass)[0]);
}

void BaseBlock::setFilter(bool flag) {
    setPicture(picturesOf(*_class)[flag ? 0 : 1]);
}

bool BaseBlock::showsSelectedPicture() const {
    return picture() == picturesOf(*_class)[1];
}

int BaseBlock::decodedPictures() {
    return caches().decoded;
}

// The serial counter is not part of the cache and goes on counting.
void BaseBlock::resetForTests() {
    caches() = Caches{};
}

std::shared_ptr<BaseBlock> BlockClass::make() const {
    return std::make_shared<BaseBlock>(*this);
}
