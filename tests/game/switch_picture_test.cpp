// What a player sees in the middle of a switch: the tiles over the title, the title between them.
#include <cstdint>

#include "game/controller/MainController.h"
#include "game/view/Screen.h"
#include "platform/sdl/snapshot.h"
#include "support/game_fixture.h"

namespace {

class SwitchPictureTest : public GameFixture {
  protected:
    void SetUp() override {
        pf::sdl::initForTests();
        GameFixture::SetUp();
    }
};

bool dark(std::uint32_t argb) {
    return ((argb >> 16) & 0xff) <= 0x20 && ((argb >> 8) & 0xff) <= 0x20 && (argb & 0xff) <= 0x20;
}

TEST_F(SwitchPictureTest, TilesCoverTheTitleMidSwitch) {
    advance(2000); // the title's controls have faded in
    const std::vector<std::uint32_t> title = pf::sdl::renderPixels(*stage);
    ASSERT_EQ(title.size(), 1280u * 720u);

    pf::Rect play = main->mainController->screen->getChildByName("playBtn")->getBounds(main.get());
    click(play.x + play.width / 2, play.y + play.height / 2);
    advance(300);
    const std::vector<std::uint32_t> mid = pf::sdl::renderPixels(*stage);
    snapshot("switch-mid");

    size_t tile = 0, titleShowing = 0, titleDark = 0;
    for (size_t i = 0; i < mid.size(); ++i) {
        if (dark(title[i]))
            ++titleDark;
        else if (dark(mid[i]))
            ++tile;
        else if (mid[i] == title[i])
            ++titleShowing;
    }
    // Nearly grown in: mostly black, with the title still showing in the gaps between the tiles.
    EXPECT_GT(tile, mid.size() * 6 / 10);
    EXPECT_GT(titleShowing, mid.size() / 50);
    EXPECT_LT(titleDark, mid.size() / 20); // the title itself is bright, so black means tiles

    advance(600);
    EXPECT_EQ(stage->getChildByName("transition"), nullptr);
    snapshot("map");
}

} // namespace
