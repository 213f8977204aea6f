/*
 * Checks the blocks from a single class up to a freshly filled board. A block class makes blocks
 * that share its two pictures, and setFilter() switches a block between them. A side's levels and
 * bought items decide the palette, and a new board draws its cells from that palette. The tests
 * share the fixture's view, areas and boards, so those that build many boards must replace or
 * clear them between rounds.
 */
#include <cstdint>
#include <map>

#include "board_fixture.h"
#include "game/model/block/BaseBlock.h"
#include "game/model/block/BlockType.h"
#include "platform/random.h"

using Blocks = BoardFixture;

TEST_F(Blocks, EveryClassShowsItsNormalPictureAndSwapsToItsSelectedOne) {
    auto& lib = pf::Library::instance();
    for (BlockClassRef cls : blocks::allClasses()) {
        SCOPED_TRACE(std::string(cls->name));
        BlockPtr block = cls->make();
        EXPECT_EQ(block->blockType, cls->blockType);
        EXPECT_EQ(block->picture(), lib.picture(std::string(cls->picture)));
        EXPECT_FALSE(block->showsSelectedPicture());
        // The flag reads the other way round from selection: true shows the normal picture and
        // false the selected one.
        block->setFilter(true); // never selected: stays normal
        EXPECT_FALSE(block->showsSelectedPicture());
        // The repeated call must change nothing: the selected picture stays, and a single
        // setFilter(true) brings the normal one back.
        block->setFilter(false);
        block->setFilter(false);
        EXPECT_EQ(block->picture(), lib.picture(std::string(cls->selectedPicture)));
        block->setFilter(true);
        EXPECT_FALSE(block->showsSelectedPicture());
        EXPECT_EQ(block->width(), 64);
        EXPECT_EQ(block->height(), 64);
    }
    EXPECT_EQ(BerserkerBlock.make()->blockType, BlockType::BERSERKER);
    BlockPtr berserker = BerserkerBlock.make();
    berserker->setFilter(false);
    EXPECT_EQ(berserker->picture(), lib.picture("BerserkerFliter"));
    // Compared with plain numbers, which pins these two type values even if the constants are
    // renumbered.
    EXPECT_EQ(SwordBlock.make()->blockType, 8);
    EXPECT_EQ(ArmorBlock.make()->blockType, 7);
    // Levels differ in class and picture but share one block type.
    for (BlockClassRef archer : {&ArcherBlock, &Archer2Block, &Archer3Block})
        EXPECT_EQ(archer->make()->blockType, BlockType::ARCHER);
}

TEST_F(Blocks, EachClassDecodesItsTwoPicturesOnceAndSharesThem) {
    // Clears what earlier tests decoded, so the counts below start from 0.
    BaseBlock::resetForTests();
    BlockPtr first = Mage2Block.make();
    // Both pictures are decoded when the first block is made, not when it is first selected; later
    // blocks of the class add none.
    EXPECT_EQ(BaseBlock::decodedPictures(), 2);
    BlockPtr second = Mage2Block.make();
    second->setFilter(false);
    second->setFilter(true);
    EXPECT_EQ(BaseBlock::decodedPictures(), 2);
    EXPECT_EQ(first->picture(), second->picture());
    RogueBlock.make();
    EXPECT_EQ(BaseBlock::decodedPictures(), 4);
}

TEST_F(Blocks, TheThirtyEightPicturesAllDiffer) {
    // Keyed by the full pixel data, so two pictures that look alike collide, and the stored name
    // tells which one came first.
    std::map<std::vector<std::uint32_t>, std::string> seen;
    for (BlockClassRef cls : blocks::allClasses())
        for (auto name : {cls->picture, cls->selectedPicture}) {
            auto picture = pf::Library::instance().picture(std::string(name));
            std::vector<std::uint32_t> pixels(picture->pixels().begin(), picture->pixels().end());
            auto [it, fresh] = seen.emplace(pixels, std::string(name));
            EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
        }
    // Two pictures for each of 19 classes.
    EXPECT_EQ(seen.size(), 38u);
    auto ting = pf::Library::instance().picture("ting");
    // The overlay covers the whole board: 6 columns by 5 rows of 64-unit blocks give 384 by 320.
    EXPECT_EQ(ting->width, 384);
    EXPECT_EQ(ting->height, 320);
}

TEST_F(Blocks, ANewSideRecordHasTheDefaults) {
    BasePlayer side;
    EXPECT_EQ(side.curMoney, 0);
    EXPECT_EQ(side.curScore, 0);
    EXPECT_EQ(side.curHealth, 100);
    EXPECT_EQ(side.maxHealth, 100);
    for (int level : {side.maxArcherLevel, side.maxBerserkerLevel, side.maxMageLevel, side.maxRogueLevel,
                      side.maxWarriorLevel})
        EXPECT_EQ(level, 1);
    EXPECT_TRUE(side.boughtItems.empty());
    EXPECT_EQ(side.ai, nullptr);
    EXPECT_EQ(side.getAllBlockType(), nullptr);
}

TEST_F(Blocks, ThePaletteFollowsTheSideLevelsThenTheItemsInTheirOrder) {
    BasePlayer side;
    side.maxArcherLevel = 2;
    side.maxBerserkerLevel = 3;
    // Levels 1 to 3 each have a class; a level outside them drops the kind from the palette rather
    // than falling back to a lower one. The rogue level is left at its default of 1.
    side.maxMageLevel = 4; // not a level: no mage blocks
    side.maxWarriorLevel = 3;
    side.boughtItems = {&StatueBlock, &SwordBlock};
    BlockController& board = makeBoard(1, {}, side, side.boughtItems);
    // Unit kinds keep a fixed order, and the items follow as bought, here Statue before Sword.
    EXPECT_EQ(board.palette(), (std::vector<BlockClassRef>{&Archer2Block, &Berserker3Block, &RogueBlock,
                                                            &Warrior3Block, &StatueBlock, &SwordBlock}));
}

TEST_F(Blocks, EveryPaletteClassIsDrawnAlike) {
    BasePlayer side;
    const std::vector<BlockClassRef> items{&SwordBlock, &ArmorBlock, &PotionBlock, &StatueBlock};
    std::map<BlockClassRef, int> drawn;
    for (int i = 0; i < 200; ++i) {
        BlockController& board = makeBoard(1, {}, side, items);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 5; ++y)
                ++drawn[&board.blockAt(x, y)->blockClass()];
    }
    // Five unit kinds at level 1 and four items make 9 classes.
    EXPECT_EQ(drawn.size(), 9u);
    for (auto [cls, n] : drawn)
        EXPECT_NEAR(n, 6000 / 9, 6000 / 9 / 5) << cls->name;
}

TEST_F(Blocks, ANewBoardAlwaysHasAMoveOrARunAndLiesAboveTheOverlay) {
    BasePlayer side;
    for (int seed = 1; seed <= 300; ++seed) {
        pf::Random::instance().seed(seed);
        // The old area must leave the view before area1 is reassigned, or it would stay on the
        // display.
        view->removeChild(area1.get());
        area1 = makeArea(8, 160); // a new battle screen each time
        BlockController& board = makeBoard(1, {}, side, {&SwordBlock, &ArmorBlock, &PotionBlock, &StatueBlock});
        // Makes the board search its grid again, so the check does not rest on a result kept from
        // the filling.
        board.forgetSearchForTests();
        ASSERT_FALSE(board.getPotentialSolvableBlock()->empty()) << "seed " << seed;
        ASSERT_TRUE(wellFormed(board, *area1));
        ASSERT_TRUE(onCells(board));
        boards.clear();
    }
    BlockController& board = makeBoard(1);
    EXPECT_EQ(area1->getChildAt(0)->name, "ting");
    // Blocks are added after the overlay, column by column, so the one at (5,4) is the topmost
    // child.
    EXPECT_EQ(area1->getChildAt(area1->numChildren() - 1), board.blockAt(5, 4).get());
    EXPECT_FALSE(board.isBlockMoving());
    EXPECT_FALSE(board.isBlockSelected());
}
