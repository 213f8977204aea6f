#pragma once
// The board's pictures: the normal and selected picture of each of the 19 block classes (64 x 64 units,
// named as the classes name them) and the stun overlay "ting" that covers a 384 x 320 board.
namespace art {

void registerBlockArt();

} // namespace art
