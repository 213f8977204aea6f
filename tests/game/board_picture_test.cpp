/*
 * Renders two scenes of board pictures through the SDL snapshot helpers. Each test sets the
 * display scale, assembles a stage of its own, checks that the rendered pixels are not blank, and
 * saves a PNG when VORRELIN_SNAPSHOTS names a folder. The first drives real controllers into the
 * middle of a fall, so the order of its clock steps and calls decides what is seen; the second
 * lays out bitmaps by hand without a board.
 */
#include <cstdlib>

#include "board_fixture.h"
#include "platform/random.h"
#include "platform/sdl/snapshot.h"

using BoardPicture = BoardFixture;

// Both boards mid-cascade on a 1280 x 720 display: every unit kind at all three levels and the four
// items, a selected block on the left, and the right board under an Armor stun with its overlay
// showing where the blocks have fallen away. Written to $VORRELIN_SNAPSHOTS/board_mid_cascade.png.
TEST_F(BoardPicture, BothBoardsMidCascade) {
    // The factors are the display over the 800 x 480 scene, 1280 / 800 = 1.6 and 720 / 480 = 1.5,
    // and the canvas below must use the same ones.
    pf::Library::instance().setDisplayScale(1.6, 1.5);
    pf::Library::instance().clearPictures();
    BaseBlock::resetForTests();
    pf::Random::instance().seed(5);

    auto display = std::make_shared<pf::Stage>(1280, 720);
    auto canvas = std::make_shared<pf::Sprite>();
    canvas->scaleX = 1.6;
    canvas->scaleY = 1.5;
    display->addChild(canvas);
    auto backdrop = std::make_shared<pf::Shape>();
    backdrop->fillRect({0, 0, 800, 110}, 0x7ec8f0);
    backdrop->fillRect({0, 110, 800, 370}, 0x5b3a24);
    backdrop->fillRect({4, 156, 392, 328}, 0x3b2616);
    backdrop->fillRect({404, 156, 392, 328}, 0x3b2616);
    canvas->addChild(backdrop);
    auto battle = std::make_shared<Screen>("Game");
    canvas->addChild(battle);
    // makeArea adds to view and makeBoard picks area1 or area2, so all three must belong to this
    // scene before a board is made; otherwise the blocks would land on the stage from SetUp.
    view = battle;
    area1 = makeArea(8, 160);
    area2 = makeArea(408, 160);

    BasePlayer left;
    BlockController& board1 = makeBoard(1,
                                        {"A1B1M1R1W1S", "A2B2M2R2W2D", "B1M1R1W1A1P", "M2R2W2A2B2T",
                                         "A1A1R1A1W1M1"},
                                        left, {&SwordBlock, &ArmorBlock, &PotionBlock, &StatueBlock});
    BasePlayer right;
    right.maxArcherLevel = right.maxBerserkerLevel = right.maxMageLevel = right.maxRogueLevel =
        right.maxWarriorLevel = 3;
    BlockController& board2 = makeBoard(2,
                                        {"A3B3M3R3W3T", "B3M3R3W3A3S", "M3R3W3A3B3D", "R3W3A3B3M3P",
                                         "W3PPPA3B3"},
                                        right, {&PotionBlock, &StatueBlock});

    // The bottom row reads A A R A W M. Moving the A from column 3 to column 2 lines up three in
    // columns 0 to 2, and 400 ms carries the swap to its end.
    press(board1, 3, 4);
    target(board1, 2, 4);
    advance(400);
    // No swap is needed here: the bottom row already holds three P in columns 1 to 3.
    board2.checkAndCleanBlockMatch();
    // Both boards share each clock step; calling tick() for each would advance the clock twice.
    for (int i = 0; i < 3; ++i) {
        advance(33);
        board1.move();
        board2.move();
    }
    board2.stunBlock(2);
    // press() would ignore this cell while blocks are falling, so the board is called directly.
    board1.startBlockTarget(4, 1);

    ASSERT_TRUE(board1.isBlockMoving());
    ASSERT_TRUE(board2.isBlockMoving());
    ASSERT_TRUE(board1.blockAt(4, 1)->showsSelectedPicture());
    ASSERT_TRUE(area2->getChildByName("ting")->visible);

    pf::sdl::initForTests();
    const auto pixels = pf::sdl::renderPixels(*display);
    EXPECT_FALSE(pf::sdl::isBlank(pixels));
    if (const char* dir = std::getenv("VORRELIN_SNAPSHOTS"); dir && *dir) {
        EXPECT_TRUE(pf::sdl::savePng(*display, std::string(dir) + "/board_mid_cascade.png"));
    }
}

// Every block picture, normal above selected, and the overlay: $VORRELIN_SNAPSHOTS/board_blocks.png.
TEST_F(BoardPicture, EveryBlockPicture) {
    pf::Library::instance().setDisplayScale(2, 2);
    pf::Library::instance().clearPictures();
    auto display = std::make_shared<pf::Stage>(1600, 960);
    auto canvas = std::make_shared<pf::Sprite>();
    canvas->scaleX = canvas->scaleY = 2;
    display->addChild(canvas);
    canvas->addChild(std::make_shared<pf::Shape>(pf::Rect{0, 0, 800, 480}, 0x3b2616));
    int i = 0;
    for (BlockClassRef cls : blocks::allClasses()) {
        for (int selected = 0; selected < 2; ++selected) {
            auto bitmap = std::make_shared<pf::Bitmap>(pf::Library::instance().picture(
                std::string(selected ? cls->selectedPicture : cls->picture)));
            // Ten classes to a line, the selected picture 70 below the normal one. For i = 12, x =
            // 8 + 2 * 78 = 164 and y is 158, then 228.
            bitmap->x = 8 + (i % 10) * 78;
            bitmap->y = 8 + (i / 10) * 150 + selected * 70;
            canvas->addChild(bitmap);
        }
        ++i;
    }
    auto ting = std::make_shared<pf::Bitmap>(pf::Library::instance().picture("ting"));
    ting->x = 8 + 9 * 78 - 320;
    ting->y = 300;
    ting->scaleX = ting->scaleY = 0.5;
    canvas->addChild(ting);
    pf::sdl::initForTests();
    EXPECT_FALSE(pf::sdl::isBlank(pf::sdl::renderPixels(*display)));
    if (const char* dir = std::getenv("VORRELIN_SNAPSHOTS"); dir && *dir) {
        EXPECT_TRUE(pf::sdl::savePng(*display, std::string(dir) + "/board_blocks.png"));
    }
}
