#pragma once
// A block on a board: a picture that knows its kind. Its only behaviour is which of its class's two
// shared pictures it shows; each class decodes its pictures once, at its first block.
#include <cstdint>
#include <memory>

#include "game/model/block/BlockClass.h"
#include "platform/display.h"

class BaseBlock : public pf::Bitmap {
  public:
    explicit BaseBlock(const BlockClass& blockClass);

    int blockType = 0;

    const BlockClass& blockClass() const { return *_class; }
    // The inverted sense is the game's own: true shows the normal picture, false the selected one.
    virtual void setFilter(bool flag);
    bool showsSelectedPicture() const;
    // Unique for the whole run, never reused: identifies a block without holding on to it.
    std::uint64_t serial() const { return _serial; }

    // Pictures decoded so far, all classes together: two at each class's first block.
    static int decodedPictures();
    static void resetForTests();

  private:
    BlockClassRef _class;
    std::uint64_t _serial;
};

using BlockPtr = std::shared_ptr<BaseBlock>;
