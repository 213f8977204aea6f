// Drawing only what changed, over the game itself: at every compared frame of a session (the title, the
// switch to the map with its tiles, a battle with its effects, the achievement banner, the pause and
// result boxes, the switch away), the canvas that is only drawn where something changed holds exactly
// the pixels of a full redraw of the same display.
#include "battle_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/controller/EffectController.h"
#include "game/controller/MainController.h"
#include "game/controller/SoundController.h"
#include "game/util/AchievementManager.h"
#include "platform/random.h"
#include "platform/sdl/snapshot.h"

namespace {

class DamagePictureTest : public BattleFixture {
  protected:
    void SetUp() override {
        pf::sdl::initForTests();
        BattleFixture::SetUp();
        tracked = std::make_unique<pf::sdl::Canvas>(1280, 720);
        full = std::make_unique<pf::sdl::Canvas>(1280, 720);
    }
    void TearDown() override {
        tracked.reset();
        full.reset();
        BattleFixture::TearDown();
    }

    // Display frames of 1/60 s, each drawn where it changed; every `every`-th compared with a full redraw.
    void play(const std::string& what, int frames, int every = 1) {
        for (int i = 0; i < frames; ++i) {
            advance(1000.0 / 60.0);
            if (tracked->drawChanged(*stage)) ++drawn;
            ++shown;
            if (i % every != 0 && i != frames - 1) continue;
            full->draw(*stage);
            const std::uint32_t *a = tracked->data(), *b = full->data();
            const size_t count = 1280u * 720u;
            size_t bad = 0, first = 0;
            if (std::memcmp(a, b, count * 4) != 0)
                for (size_t p = 0; p < count; ++p)
                    if (a[p] != b[p] && bad++ == 0) first = p;
            ASSERT_EQ(bad, 0u) << what << ", frame " << i << ": first at " << first % 1280 << ","
                               << first / 1280;
        }
    }

    std::unique_ptr<pf::sdl::Canvas> tracked, full;
    int drawn = 0, shown = 0;
};

TEST_F(DamagePictureTest, EveryComparedFrameEqualsAFullRedraw) {
    pf::Random::instance().seed(11);
    SoundController::_isSoundMute = true;
    play("title fading in", 150, 5);
    const int drawnBefore = drawn;
    play("title still", 30);
    // Nothing on the title moves once its controls are in: a still screen is not drawn at all.
    EXPECT_EQ(drawn, drawnBefore);

    pf::Rect playBtn = main->mainController->screen->getChildByName("playBtn")->getBounds(main.get());
    click(playBtn.x + playBtn.width / 2, playBtn.y + playBtn.height / 2);
    play("switch to the map", 70, 2);

    auto battle = openBattle(3);
    play("switch to the battle", 70, 2);
    play("battle under way", 240, 8);
    auto& fx = EffectController::getInstance();
    for (int i = 0; i < 6; ++i) fx.createBuildingEffect(i % 2 ? 800 : 0, 40);
    for (int i = 0; i < 8; ++i) fx.createSmokeEffect(200 + 20 * i, 30);
    for (int i = 0; i < 4; ++i) fx.createBloodEffect(1 + i % 2, 300 + 30 * i, 30);
    fx.createTextEffect(4, 2, 10, 0);
    fx.createTextEffect(13, 6, 410, 0, 255, 10);
    for (int i = 0; i < 4; ++i) fx.createScoreEffect("150", 40 + 64 * i, 300, i % 2 ? 16737792 : 0);
    for (int i = 0; i < 4; ++i) fx.createMatchEffect(40 + 64 * i, 350, 1 + i % 3);
    fx.createClashEffect(380, 13);
    fx.createLightningEffect(600, 73);
    play("battle with effects", 90, 2);

    AchievementManager::getInstance().unlockAchievement(AchievementManager::FIVE_MATCH);
    play("achievement banner", 200, 5);

    battle->onClick();
    play("pause box", 20);
    pf::Event resume(pf::EventType::CLICK);
    battle->pauseBox->cancelHandler.call(resume);
    play("resumed", 20);
    battle->finishGame(true, 3, 51, 7, 55, 4321, 987);
    play("result box counting", 240, 6);

    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
    play("switch back to the map", 80, 2);
    // The busy parts are drawn at every frame; the still ones are not.
    EXPECT_LT(drawn, shown);
}

} // namespace
