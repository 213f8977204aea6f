#pragma once
// The four shop items. Their numbers differ from the block kinds of the same items.
class ItemType {
  public:
    ItemType() = delete;
    static constexpr int ARMOR = 1;
    static constexpr int SWORD = 2;
    static constexpr int POTION = 3;
    static constexpr int STATUE = 4;

    // 0 for a number outside the table.
    static int getItemPrice(int id);
};
