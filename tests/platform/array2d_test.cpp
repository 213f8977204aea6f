/*
 * Checks a fixed-size grid addressed by x, then y: values written through set or an at reference
 * are read back, iteration runs down each column in turn, and a bad index or a negative size
 * throws.
 */
#include "platform/array2d.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(Array2DTest, CellsAreAddressedColumnFirstAndIteratedByColumn) {
    pf::Array2D<int> grid(3, 2, -1);
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.height(), 2);
    EXPECT_EQ(grid.get(2, 1), -1);

    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            grid.set(x, y, 10 * x + y);
    // Cell (1, 0) held 10, so it becomes 110, third in the order below after the two cells of
    // column 0.
    grid.at(1, 0) += 100;
    const auto& view = grid;
    EXPECT_EQ(view.at(1, 0), 110);

    std::vector<int> order(grid.begin(), grid.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 110, 11, 20, 21}));

    grid.fill(5);
    for (int v : grid)
        EXPECT_EQ(v, 5);
}

TEST(Array2DTest, EveryAccessOutsideThrows) {
    pf::Array2D<int> grid(6, 5);
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true},   {5, 4, true},  {-1, 0, false}, {6, 0, false},
                 {0, -1, false}, {0, 5, false}, {6, 5, false}};
    // inside must agree with the accessors: where it says false, at, get and set all throw.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(grid.inside(c.x, c.y), c.inside);
        if (c.inside) continue;
        EXPECT_THROW(grid.at(c.x, c.y), std::out_of_range);
        EXPECT_THROW(grid.get(c.x, c.y), std::out_of_range);
        EXPECT_THROW(grid.set(c.x, c.y, 1), std::out_of_range);
    }
    EXPECT_THROW(pf::Array2D<int>(-1, 2), std::invalid_argument);
}

TEST(Array2DTest, BoolCellsAreRealReferences) {
    pf::Array2D<bool> marks(2, 2);
    // Would not compile over a plain std::vector<bool>, whose elements are proxies and not bool
    // objects.
    bool& cell = marks.at(1, 1);
    cell = true;
    EXPECT_TRUE(marks.get(1, 1));
    EXPECT_FALSE(marks.get(0, 1));
}

} // namespace
