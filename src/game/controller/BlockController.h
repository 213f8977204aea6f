#pragma once
// One side's board: a 6 x 5 grid of blocks shown in the side's board container. It swaps neighbouring
// blocks, scores runs of three or more and turns them into units and power-ups, clears and refills with
// falling blocks until no run is left, reshuffles a board without a move under a stun, takes the other
// side's Armor stuns, finds a possible move for the opponent and the hint, and pulses that hint.
// Driven by the battle tick (move, updateBlock) and by tweens on the clock (swaps, stun ends).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/model/block/BaseBlock.h"
#include "game/model/block/BlockClass.h"
#include "game/model/block/CandidateSwap.h"
#include "platform/array2d.h"
#include "platform/display.h"

class BasePlayer;

class BlockController {
  public:
    static constexpr int COLUMNS = 6;
    static constexpr int ROWS = 5;
    static constexpr int CELL = 64;

    struct Cell {
        int x = -1, y = -1;
    };
    // A block on its way down to targetY; only y changes while it falls.
    struct FallingEntry {
        BlockPtr block;
        double targetY = 0;
        double targetX = 0;
    };

    BlockController(std::shared_ptr<pf::Sprite> container, int player, const std::vector<BlockClassRef>& items,
                    const BasePlayer& side);
    ~BlockController();
    BlockController(const BlockController&) = delete;
    BlockController& operator=(const BlockController&) = delete;

    int maxCombo = 0;
    bool isStunned = false;

    void startBlockTarget(int x, int y);
    void endBlockTarget(int x, int y);
    bool isBlockMoving() const { return !movingArr.empty(); }
    bool isBlockSelected() const { return activeBlock != nullptr; }

    // The run scan with all it causes: money, score, units, power-ups, pop-ups, achievements.
    std::vector<BlockPtr> checkMatch();
    void checkAndCleanBlockMatch();
    void clearMatch(const std::vector<BlockPtr>& blocks);
    void rearrangeBlocks();
    void move();
    void updateBlock(const std::any& ev = {});
    void stunBlock(int duration);
    void checkSolvable();
    CandidateList getPotentialSolvableBlock();
    void showHint(int x1, int x2, int y1, int y2);

    // What the board shows, for the battle screen and tests.
    const BlockPtr& blockAt(int x, int y) const { return blockArr.at(x, y); }
    const std::vector<FallingEntry>& falling() const { return movingArr; }
    const std::vector<BlockClassRef>& palette() const { return blockItemArr; }
    int combo() const { return comboCount; }
    bool swapRunning() const { return isMoveIng; }
    bool reshuffleWaiting() const { return needRest; }

    // Test seam: the board's blocks from letters, one string per row, top row first. The last five
    // rows are the board; rows above them stand over it, and their blocks are the ones the refill
    // drops into each column, nearest first ("." for a random one). A letter is a kind (A archer,
    // B berserker, M mage, R rogue, W warrior, P potion, D armor, S sword, T statue), optionally
    // followed by a level digit; without one a unit takes this board's own level.
    void setGridForTests(const std::vector<std::string>& rows);
    // Lets the next move search compute again, as after a change of the grid.
    void forgetSearchForTests();

  private:
    BlockPtr createRandomBlock();
    BlockPtr newBlockForColumn(int x);
    void initBlockArr();
    void checkAndCleanBlockMatch1();
    void onMoveOverFun();
    void swapBack();
    Cell searchBlock(const BaseBlock* block) const;
    void reSites();
    void resetBlock();
    void deadBoard(bool directCaption);
    void startStun(int seconds);
    void showTing(bool shown);
    void handleRun(const BlockPtr* run, int n, bool column, int& money, int& score, std::vector<BlockPtr>& result);
    pf::Point effectPoint(const BaseBlock& block) const;
    bool standsOnOwnCell(const BlockPtr& block) const;
    std::vector<BlockPtr> checkMatch2(const pf::Array2D<BlockPtr>& grid) const;
    template <class F> std::function<void()> guarded(F f);

    int comboCount = 0;
    std::shared_ptr<pf::Sprite> gameArea;
    int player;
    std::vector<FallingEntry> movingArr;
    pf::Array2D<BlockPtr> blockArr;
    BlockPtr activeBlock;
    BlockPtr toActiveBlock;
    Cell tempStartPoint;
    Cell tempEndPoint;
    bool isMoveIng = false;
    bool isrest = false;
    bool isChecking = false;
    bool needRest = false;
    std::vector<BlockClassRef> blockItemArr;
    CandidateList oldSolvaBleArr;
    pf::Array2D<std::uint64_t> lastTempArr; // the grid the last search saw, by block serial (0 = none)

    std::vector<std::vector<BlockClassRef>> _skyForTests; // per column, nearest first; null = random
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
