#pragma once
// A board on its own: a fresh game state, a battle-like view holding two board containers (each with
// its stun overlay and mask, as the battle screen lays them out), and the bus heard on a test stage.
// Ticks do what the battle tick does for one board: the fall step, and the dead-board check on every
// fifth tick, both only while the board is not stunned.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "game/controller/BlockController.h"
#include "game/controller/EffectController.h"
#include "game/controller/GameController.h"
#include "game/event/EffectEvent.h"
#include "game/event/GameEvent.h"
#include "game/event/SoundEvent.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/util/TestHooks.h"
#include "game/view/Screen.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/store.h"

#include <filesystem>
#include <system_error>
#include <cstdlib>

// A base grid without runs, built from three kinds only, so that runs put into it stand alone.
inline std::vector<std::string> baseRows() {
    return {"MRWMRW", "WMRWMR", "RWMRWM", "MRWMRW", "WMRWMR"};
}

class BoardFixture : public ::testing::Test {
  protected:
    struct BusEvent {
        std::string type;
        std::shared_ptr<Params> params; // effect and game requests
        std::string soundName;          // sound requests
    };

    void SetUp() override {
        resetGameForTests();
        GameController::recordBoardCalls = true;
        EffectController::recordEffectCalls = true;
        pf::Store::resetForTests();
        std::string pattern = (std::filesystem::temp_directory_path() / "vorrelin-board-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        storeFolder = pattern;
        ASSERT_TRUE(pf::Store::setFolder(storeFolder));
        art::init();
        stage = std::make_shared<pf::Stage>(800, 480);
        StageReference::stage = stage.get();
        view = std::make_shared<Screen>("Game");
        stage->addChild(view);
        area1 = makeArea(8, 160);
        area2 = makeArea(408, 160);
        for (const std::string& type : {EffectEvent::CREATE_MATCH_EFFECT, EffectEvent::CREATE_TEXT_EFFECT,
                                        SoundEvent::PLAY_SOUND, GameEvent::AI_SOLVE_PROBLEM})
            stage->addEventListener(type, pf::ListenerKey{this, 1}, [this](pf::Event& e) { hear(e); });
    }

    void TearDown() override {
        boards.clear();
        resetGameForTests();
        StageReference::stage = nullptr;
        pf::Store::resetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(storeFolder, ignored);
    }

    std::shared_ptr<pf::Sprite> makeArea(double x, double y) {
        auto area = std::make_shared<pf::Sprite>();
        area->x = x;
        area->y = y;
        auto ting = std::make_shared<pf::Bitmap>(pf::Library::instance().picture("ting"));
        ting->name = "ting";
        ting->visible = false;
        area->addChild(ting);
        auto mask = std::make_shared<pf::Shape>(pf::Rect{0, 0, 384, 320}, 0xffffff);
        area->addChild(mask);
        area->setMask(mask);
        view->addChild(area);
        return area;
    }

    BlockController& makeBoard(int player, const std::vector<std::string>& rows = {}, const BasePlayer& side = {},
                               std::vector<BlockClassRef> items = {}) {
        boards.push_back(std::make_unique<BlockController>(player == 1 ? area1 : area2, player, items, side));
        BlockController& board = *boards.back();
        if (!rows.empty()) board.setGridForTests(rows);
        clearRecords();
        return board;
    }

    void clearRecords() {
        GameController::getInstance().boardCalls.clear();
        EffectController::getInstance().effectCalls.clear();
        bus.clear();
    }

    // One battle tick of 33 ms for the board.
    void tick(BlockController& board, int n = 1) {
        for (int i = 0; i < n; ++i) {
            pf::Clock::instance().advance(33);
            ++playIndex;
            if (board.isStunned) continue;
            board.move();
            if (playIndex % 5 == 1) board.updateBlock();
        }
    }

    // Ticks until nothing falls (at most `limit` ticks); the number of ticks taken.
    int settle(BlockController& board, int limit = 2000) {
        int n = 0;
        while ((board.isBlockMoving() || board.isStunned || board.swapRunning()) && n < limit) {
            tick(board);
            ++n;
        }
        return n;
    }

    static void advance(double ms) { pf::Clock::instance().advance(ms); }

    // The battle controller's relays for a side: presses need a quiet board, targets a selection.
    static void press(BlockController& board, int x, int y) {
        if (!board.isBlockMoving() && !board.isStunned) board.startBlockTarget(x, y);
    }
    static void target(BlockController& board, int x, int y) {
        if (board.isBlockSelected()) board.endBlockTarget(x, y);
    }

    std::vector<BusEvent> heard(const std::string& type) const {
        std::vector<BusEvent> out;
        for (const auto& e : bus)
            if (e.type == type) out.push_back(e);
        return out;
    }
    // The names of the effects asked for, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& e : heard(SoundEvent::PLAY_SOUND))
            out.push_back(e.soundName);
        return out;
    }
    // Captions asked for by bus, as (type, num, posX, posY).
    std::vector<std::vector<int>> busCaptions() const {
        std::vector<std::vector<int>> out;
        for (const auto& e : heard(EffectEvent::CREATE_TEXT_EFFECT))
            out.push_back({e.params->getInt("type"), e.params->getInt("num"), e.params->getInt("posX"),
                           e.params->getInt("posY")});
        return out;
    }

    static std::vector<GameController::BoardCall> calls(const std::string& operation) {
        std::vector<GameController::BoardCall> out;
        for (const auto& c : GameController::getInstance().boardCalls)
            if (c.operation == operation) out.push_back(c);
        return out;
    }
    static int total(const std::string& operation, int player) {
        int sum = 0;
        for (const auto& c : calls(operation))
            if (c.args[0] == player) sum += c.args[1];
        return sum;
    }
    static std::vector<EffectController::EffectCall> effects(const std::string& operation) {
        std::vector<EffectController::EffectCall> out;
        for (const auto& c : EffectController::getInstance().effectCalls)
            if (c.operation == operation) out.push_back(c);
        return out;
    }

    // The grid maps cells to blocks one to one, and the container shows exactly the grid's blocks.
    static ::testing::AssertionResult wellFormed(const BlockController& board, const pf::Sprite& area) {
        std::set<const BaseBlock*> seen;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 5; ++y) {
                const BaseBlock* b = board.blockAt(x, y).get();
                if (!b) return ::testing::AssertionFailure() << "cell (" << x << ", " << y << ") is empty";
                if (!seen.insert(b).second)
                    return ::testing::AssertionFailure() << "a block fills two cells, one at (" << x << ", " << y << ")";
                if (b->parent() != &area)
                    return ::testing::AssertionFailure() << "the block of (" << x << ", " << y << ") is not shown";
            }
        int shown = 0;
        for (const auto& child : area.children())
            shown += dynamic_cast<const BaseBlock*>(child.get()) != nullptr;
        if (shown != 30) return ::testing::AssertionFailure() << shown << " blocks in the container";
        return ::testing::AssertionSuccess();
    }
    // Every block stands exactly on its cell.
    static ::testing::AssertionResult onCells(const BlockController& board) {
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 5; ++y) {
                const BaseBlock& b = *board.blockAt(x, y);
                if (b.x != 64 * x || b.y != 64 * y)
                    return ::testing::AssertionFailure() << "the block of (" << x << ", " << y << ") stands at ("
                                                         << b.x << ", " << b.y << ")";
            }
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<pf::Stage> stage;
    std::shared_ptr<Screen> view;
    std::shared_ptr<pf::Sprite> area1, area2;
    std::vector<std::unique_ptr<BlockController>> boards;
    std::vector<BusEvent> bus;
    unsigned playIndex = 0;
    std::string storeFolder;

  private:
    void hear(pf::Event& e) {
        BusEvent heardEvent{e.type, nullptr, ""};
        if (auto* effect = dynamic_cast<EffectEvent*>(&e)) heardEvent.params = effect->params;
        if (auto* game = dynamic_cast<GameEvent*>(&e)) heardEvent.params = game->params;
        if (auto* sound = dynamic_cast<SoundEvent*>(&e)) heardEvent.soundName = sound->soundName;
        bus.push_back(heardEvent);
    }
};
