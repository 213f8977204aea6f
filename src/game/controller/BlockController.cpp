/*
 * Runs one player's match-three board: a grid of blocks in which lines of three or more send units
 * and pay money and score. A press and a release swap two neighbours in the grid at once while
 * tweens move the pictures, and the end of the swap starts a match pass. That pass clears runs,
 * refills the columns and queues the falls, which move() steps until the last landing starts the
 * next pass; the combo count lives across these passes and ends with the first that finds nothing.
 * A board without a useful swap is reshuffled.
 */
#include "game/controller/BlockController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "game/controller/EffectController.h"
#include "game/controller/GameController.h"
#include "game/event/EffectEvent.h"
#include "game/event/GameEvent.h"
#include "game/event/SoundEvent.h"
#include "game/model/block/BlockType.h"
#include "game/model/player/BasePlayer.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/view/Screen.h"
#include "platform/random.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace {

constexpr int COLS = BlockController::COLUMNS;
constexpr int ROWS = BlockController::ROWS;
constexpr int CELL = BlockController::CELL;
constexpr double SWAP_SECONDS = 0.4;
// Distance a falling block drops per call of move(), which clamps it to its target at the end.
constexpr double FALL_PER_TICK = 8;
constexpr int RESHUFFLE_STUN_SECONDS = 3;

// Caption types: TYPE_MATH goes with the running combo, TYPE_MAX with a new best combo, TYPE_RESET
// with a reshuffle and TYPE_STUNNED with the seconds of a stun.
constexpr int TYPE_MATH = 1;
constexpr int TYPE_RESET = 2;
constexpr int TYPE_MAX = 3;
constexpr int TYPE_STUNNED = 5;

constexpr int RED = 16711680;
constexpr int YELLOW = 16737792;
constexpr int GREEN = 26112;

int captionX(int player) {
    return player == 1 ? 10 : 410;
}

// The trace reports real time: the virtual clock stands still while the board computes.
long long elapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

// Compares blockType alone, so blocks of one type match whatever else differs. An empty cell
// matches nothing, not even another empty cell, and so ends a run.
bool sameKind(const BaseBlock* a, const BaseBlock* b) {
    return a && b && a->blockType == b->blockType;
}

void sendTextEffect(int type, int num, int posX, int posY) {
    sendEvent(EffectEvent(EffectEvent::CREATE_TEXT_EFFECT,
                          std::make_shared<Params>(Params{{"type", type}, {"num", num}, {"posX", posX}, {"posY", posY}})));
}

void unlockIfLocked(int id) {
    auto& achievements = AchievementManager::getInstance();
    if (achievements.isAchievementLocked(id)) achievements.unlockAchievement(id);
}

// Whether the kinds in a 6 x 5 table hold a run through cell (x, y).
using Kinds = int[COLS][ROWS];

bool runThrough(const Kinds& k, int x, int y) {
    const int kind = k[x][y];
    if (kind == 0) return false;
    int up = y, down = y;
    while (up > 0 && k[x][up - 1] == kind) --up;
    while (down < ROWS - 1 && k[x][down + 1] == kind) ++down;
    // The difference is one less than the run's length: a run over rows 1, 2 and 3 gives 3 - 1 =
    // 2.
    if (down - up >= 2) return true;
    int left = x, right = x;
    while (left > 0 && k[left - 1][y] == kind) --left;
    while (right < COLS - 1 && k[right + 1][y] == kind) ++right;
    return right - left >= 2;
}

// Testing three cells from each possible start is enough, because a longer run contains a run of
// three.
bool anyRun(const Kinds& k) {
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y + 2 < ROWS; ++y)
            if (k[x][y] != 0 && k[x][y] == k[x][y + 1] && k[x][y] == k[x][y + 2]) return true;
    for (int y = 0; y < ROWS; ++y)
        for (int x = 0; x + 2 < COLS; ++x)
            if (k[x][y] != 0 && k[x][y] == k[x + 1][y] && k[x][y] == k[x + 2][y]) return true;
    return false;
}

// Null leaves the letter to unitKind(); setGridForTests() refuses a letter that neither of the two
// knows.
BlockClassRef itemClass(char letter) {
    switch (letter) {
    case 'P': return &PotionBlock;
    case 'D': return &ArmorBlock;
    case 'S': return &SwordBlock;
    case 'T': return &StatueBlock;
    default: return nullptr;
    }
}

int unitKind(char letter) {
    switch (letter) {
    case 'A': return BlockType::ARCHER;
    case 'B': return BlockType::BERSERKER;
    case 'M': return BlockType::MAGE;
    case 'R': return BlockType::ROGUE;
    case 'W': return BlockType::WARRIOR;
    default: return 0;
    }
}

} // namespace

// The callback holds a weak handle on _alive, so a tween that ends after the controller is gone
// does nothing instead of calling into a dead object. Wrap every callback that captures this.
template <class F> std::function<void()> BlockController::guarded(F f) {
    std::weak_ptr<bool> alive = _alive;
    return [alive, f] {
        if (!alive.expired()) f();
    };
}

// Builds the pool that new blocks are drawn from: one class per unit kind at the side's highest
// level, then the items. A kind whose level is 0 is left out, and an item listed twice is drawn
// twice as often.
BlockController::BlockController(std::shared_ptr<pf::Sprite> container, int player,
                                 const std::vector<BlockClassRef>& items, const BasePlayer& side)
    : gameArea(std::move(container)), player(player), blockArr(COLS, ROWS), lastTempArr(COLS, ROWS, 0) {
    // The order must follow the BlockType values, because the loop below reads this table by kind
    // - 1.
    const int levels[] = {side.maxArcherLevel, side.maxBerserkerLevel, side.maxMageLevel, side.maxRogueLevel,
                          side.maxWarriorLevel};
    for (int kind = BlockType::ARCHER; kind <= BlockType::WARRIOR; ++kind) {
        const int level = levels[kind - 1];
        if (level >= 1 && level <= 3) blockItemArr.push_back(blocks::unitClass(kind, level));
    }
    for (BlockClassRef item : items)
        if (item) blockItemArr.push_back(item);
    if (blockItemArr.empty()) {
        // Only a broken side record gets here; a board of nothing could never be filled.
        pf::trace("BlockController: no unit level 1 to 3 and no items; drawing level 1 units");
        for (int kind = BlockType::ARCHER; kind <= BlockType::WARRIOR; ++kind)
            blockItemArr.push_back(blocks::unitClass(kind, 1));
    }
    // Must exist before the first fill: the search hands this list back when the grid has not
    // changed, and its callers dereference it without a null test.
    oldSolvaBleArr = std::make_shared<const std::vector<CandidateSwap>>();
    initBlockArr();
}

BlockController::~BlockController() {
    // Ends the stun timers, which are filed under this object. Swap tweens are filed under their
    // blocks and rely on guarded() instead.
    pf::Tweens::killTweensOf(this);
}

BlockPtr BlockController::createRandomBlock() {
    const int index = static_cast<int>(pf::random() * static_cast<double>(blockItemArr.size()));
    // With 7 classes in the pool a draw of 0.5 gives 3.5 and so index 3. The clamp keeps the index
    // inside the pool even for a draw of 1.
    return blockItemArr[std::min<size_t>(index, blockItemArr.size() - 1)]->make();
}

// A column's scripted blocks are used up from the front before chance takes over. A null entry
// stands for a random block and is consumed as well.
BlockPtr BlockController::newBlockForColumn(int x) {
    if (x < static_cast<int>(_skyForTests.size()) && !_skyForTests[x].empty()) {
        BlockClassRef cls = _skyForTests[x].front();
        _skyForTests[x].erase(_skyForTests[x].begin());
        if (cls) return cls->make();
    }
    return createRandomBlock();
}

void BlockController::initBlockArr() {
    for (;;) {
        for (int x = 0; x < COLS; ++x)
            for (int y = 0; y < ROWS; ++y) {
                BlockPtr block = createRandomBlock();
                block->x = CELL * x;
                block->y = CELL * y;
                blockArr.set(x, y, std::move(block));
            }
        // Fills are repeated until some swap yields a run. A run already present is no reason to
        // reject a fill; the first match pass collects it. Blocks join the display after this
        // loop, so rejected ones never appear there.
        if (!getPotentialSolvableBlock()->empty()) break;
    }
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y)
            gameArea->addChild(blockArr.at(x, y));
    isMoveIng = false;
}

void BlockController::startBlockTarget(int x, int y) {
    if (isMoveIng || !blockArr.inside(x, y)) return;
    // A new press replaces a selection still held, whose filter has to be switched back before the
    // pointer to it is lost.
    if (activeBlock) activeBlock->setFilter(true);
    tempStartPoint = {x, y};
    activeBlock = blockArr.at(x, y);
    activeBlock->setFilter(false);
}

bool BlockController::standsOnOwnCell(const BlockPtr& block) const {
    const double cx = block->x / CELL, cy = block->y / CELL;
    // The comparison is exact because resting blocks are placed on whole multiples of CELL. A
    // block halfway between rows 1 and 2 has cy 1.5 and is refused.
    if (cx != std::floor(cx) || cy != std::floor(cy)) return false;
    const int x = static_cast<int>(cx), y = static_cast<int>(cy);
    return blockArr.inside(x, y) && blockArr.at(x, y) == block;
}

void BlockController::endBlockTarget(int x, int y) {
    if (isMoveIng || !activeBlock || !blockArr.inside(x, y)) return;
    toActiveBlock = blockArr.at(x, y);
    // Measured between the pictures, not the cells: one axis must differ by exactly CELL and the
    // other by 0, so a diagonal pair, a distant pair or the same block twice is no swap. The cast
    // drops fractions, which standsOnOwnCell() then rules out.
    const int dx = static_cast<int>(std::abs(toActiveBlock->x - activeBlock->x));
    const int dy = static_cast<int>(std::abs(toActiveBlock->y - activeBlock->y));
    const bool neighbours = (dx == CELL && dy == 0) || (dx == 0 && dy == CELL);
    // Cells come from the blocks' positions, so both must stand on their own cells: a block that is
    // lifted or falling would name a cell that is not its own, or none at all.
    if (neighbours && standsOnOwnCell(activeBlock) && standsOnOwnCell(toActiveBlock)) {
        // Blocks further presses and releases until checkAndCleanBlockMatch1() runs at the end of
        // the swap.
        isMoveIng = true;
        BlockPtr selected = activeBlock, target = toActiveBlock;
        const double sx = selected->x, sy = selected->y, tx = target->x, ty = target->y;
        pf::Tweens::to(target, SWAP_SECONDS, {{pf::Prop::X, sx}, {pf::Prop::Y, sy}});
        pf::TweenVars vars;
        // Both tweens last equally long, so one of them carries the callback and the match pass
        // runs once per swap.
        vars.onComplete = guarded([this] { checkAndCleanBlockMatch1(); });
        pf::Tweens::to(selected, SWAP_SECONDS, {{pf::Prop::X, tx}, {pf::Prop::Y, ty}}, vars);
        // The grid takes the new order at once, while the pictures are still on their way. The
        // target cells come from the positions saved above, since the tweens change x and y.
        blockArr.set(static_cast<int>(tx) / CELL, static_cast<int>(ty) / CELL, selected);
        blockArr.set(static_cast<int>(sx) / CELL, static_cast<int>(sy) / CELL, target);
        tempEndPoint = {x, y};
    }
    // The selection ends with the release, whether or not a swap came of it. toActiveBlock stays
    // set, and resetBlock() looks at it too.
    activeBlock->setFilter(true);
    activeBlock = nullptr;
}

void BlockController::checkAndCleanBlockMatch1() {
    // Cleared before the pass, because a fruitless swap makes swapBack() set it again inside that
    // call.
    isMoveIng = false;
    checkAndCleanBlockMatch();
}

void BlockController::onMoveOverFun() {
    isMoveIng = false;
}

// Books one run. comboCount grows per run, not per pass, so two runs found together already make a
// combo of 2.
void BlockController::handleRun(const BlockPtr* run, int n, bool column, int& money, int& score,
                                std::vector<BlockPtr>& result) {
    ++comboCount;
    const int k = comboCount;
    if (n >= 5 && player == 1) unlockIfLocked(AchievementManager::FIVE_MATCH);
    if (k > 1) EffectController::getInstance().createTextEffect(TYPE_MATH, k, captionX(player), 0);
    const BlockPtr first = run[0];
    GameController::getInstance().dispatchUnit(player, first->blockType, n);
    // A row pays double: three blocks in a column earn 3, three in a row earn 6.
    money += column ? n : 2 * n;
    // The first run of a combo with 3 blocks scores 3 * 2 * 100 = 600; the same run as second of
    // the combo scores 3 * 3 * 100 = 900.
    const int points = n * (k + 1) * 100;
    score += points;
    int colour;
    if (column)
        colour = n == 3 ? YELLOW : RED;
    else
        colour = n == 3 ? GREEN : n == 4 ? YELLOW : RED;
    EffectController::getInstance().createScoreEffect(std::to_string(points),
                                                      static_cast<int>(gameArea->x + first->x),
                                                      static_cast<int>(gameArea->y + first->y), colour);
    // A block where a column run and a row run cross counts in both, but enters the list once, so
    // clearMatch() handles it once.
    for (int i = 0; i < n; ++i)
        if (std::find(result.begin(), result.end(), run[i]) == result.end()) result.push_back(run[i]);
}

// Finds the runs and also pays for them: each call sends units, adds money and score and raises
// the combo. To look without these effects use checkMatch2(). Columns go before rows, which
// settles the combo number each run gets.
std::vector<BlockPtr> BlockController::checkMatch() {
    const auto started = std::chrono::steady_clock::now();
    std::vector<BlockPtr> result;
    auto& game = GameController::getInstance();
    BlockPtr line[COLS > ROWS ? COLS : ROWS];

    // One column or row at a time: each run in it sends its unit, and the line pays what its runs earned.
    auto scanLine = [&](int length, bool column) {
        int money = 0, score = 0;
        int s = 0;
        while (s + 2 < length) {
            if (sameKind(line[s].get(), line[s + 1].get()) && sameKind(line[s].get(), line[s + 2].get())) {
                int e = s + 2;
                while (e + 1 < length && sameKind(line[s].get(), line[e + 1].get())) ++e;
                handleRun(&line[s], e - s + 1, column, money, score, result);
                // Going on behind the run makes five equal blocks one run of 5, not three
                // overlapping runs of 3.
                s = e + 1;
            } else {
                ++s;
            }
        }
        game.addMoney(player, money);
        game.addScore(player, score);
    };
    for (int x = 0; x < COLS; ++x) {
        for (int y = 0; y < ROWS; ++y)
            line[y] = blockArr.at(x, y);
        scanLine(ROWS, true);
    }
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < COLS; ++x)
            line[x] = blockArr.at(x, y);
        scanLine(COLS, false);
    }
    pf::trace("运算时间消耗 " + std::to_string(elapsedMs(started)));
    return result;
}

// One step of a cascade. A pass that finds runs leaves comboCount standing for the next landing; a
// pass that finds none closes the combo and compares it with the best so far.
void BlockController::checkAndCleanBlockMatch() {
    std::vector<BlockPtr> cleared = checkMatch();
    if (cleared.empty()) {
        // The caption and the achievements below are reached by a new best alone, so a second
        // combo of 3 after a first one announces nothing.
        if (comboCount > maxCombo) {
            maxCombo = comboCount;
            if (maxCombo > 1) sendTextEffect(TYPE_MAX, maxCombo, captionX(player), 0);
            if (player == 1) {
                if (maxCombo >= 3) unlockIfLocked(AchievementManager::THREE_COMBO);
                if (maxCombo >= 6) unlockIfLocked(AchievementManager::SIX_COMBO);
                if (maxCombo >= 10) unlockIfLocked(AchievementManager::TEN_COMBO);
            }
        }
        comboCount = 0;
        // tempEndPoint is set by a completed choice of two neighbours and by nothing else, so a
        // pass with no such swap behind it puts nothing back.
        if (tempStartPoint.x != -1 && tempEndPoint.x != -1) swapBack();
    } else {
        sendEvent(SoundEvent(SoundEvent::PLAY_SOUND, "MatchSFX"));
    }
    // Forgotten after every pass, or a later pass without a match would undo a swap that has
    // already been dealt with. swapBack() works on its own copies.
    tempStartPoint = {};
    tempEndPoint = {};
    // With nothing cleared the list is empty and a full grid has no holes, so neither call changes
    // the board.
    clearMatch(cleared);
    rearrangeBlocks();
}

void BlockController::swapBack() {
    const Cell pressed = tempStartPoint, target = tempEndPoint;
    if (!blockArr.inside(pressed.x, pressed.y) || !blockArr.inside(target.x, target.y)) return;
    // The swap has already exchanged the grid cells, so the block first pressed is now found at
    // the target cell and its partner at the pressed one.
    BlockPtr a = blockArr.at(target.x, target.y);
    BlockPtr b = blockArr.at(pressed.x, pressed.y);
    isMoveIng = true;
    pf::Tweens::to(a, SWAP_SECONDS, {{pf::Prop::X, double(CELL * pressed.x)}, {pf::Prop::Y, double(CELL * pressed.y)}});
    pf::TweenVars vars;
    // Ends in onMoveOverFun(), which lifts the input lock without another match pass: the grid is
    // back in the order it had before the swap.
    vars.onComplete = guarded([this] { onMoveOverFun(); });
    pf::Tweens::to(b, SWAP_SECONDS, {{pf::Prop::X, double(CELL * target.x)}, {pf::Prop::Y, double(CELL * target.y)}},
                   vars);
    blockArr.set(pressed.x, pressed.y, a);
    blockArr.set(target.x, target.y, b);
}

// Compares by identity, not by kind. The default Cell, with x -1, means the block is not in the
// grid.
BlockController::Cell BlockController::searchBlock(const BaseBlock* block) const {
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y)
            if (blockArr.at(x, y).get() == block) return {x, y};
    return {};
}

pf::Point BlockController::effectPoint(const BaseBlock& block) const {
    // Measured in the battle view (the nearest screen holding the board), whatever that view's own
    // place on the display: that is the design canvas the effects are drawn on.
    pf::Point p{block.x + block.width() / 2, block.y + block.height() / 2};
    for (const pf::DisplayObject* node = gameArea.get(); node; node = node->parent()) {
        // Stops before the screen's own matrix is applied. Up to there each step turns a point in
        // a node's space into its parent's, so the walk has to go from the board outwards.
        if (dynamic_cast<const Screen*>(node)) break;
        p = node->localMatrix().apply(p.x, p.y);
    }
    return p;
}

void BlockController::clearMatch(const std::vector<BlockPtr>& blocks) {
    const int count = static_cast<int>(blocks.size());
    // Counts all blocks of the pass, not the length of one run: two separate runs of three make 6
    // blocks and intensity 3, while a single run of three gives 1.
    const int intensity = count > 4 ? 3 : count == 4 ? 2 : 1;
    for (const BlockPtr& block : blocks) {
        const Cell cell = searchBlock(block.get());
        const pf::Point at = effectPoint(*block);
        sendEvent(EffectEvent(EffectEvent::CREATE_MATCH_EFFECT,
                              std::make_shared<Params>(
                                  Params{{"posX", at.x}, {"posY", at.y}, {"intensity", intensity}})));
        gameArea->removeChild(block.get());
        // Leaves the hole that rearrangeBlocks() looks for.
        if (cell.x != -1) blockArr.set(cell.x, cell.y, nullptr);
    }
}

// Closes the holes column by column from the bottom up: each takes the nearest block above it, or
// a new one when none is left. If rows 2 and 3 are empty, row 3 takes the block of row 1, row 2
// that of row 0, and two new blocks for rows 1 and 0 start at -CELL and -2 * CELL.
void BlockController::rearrangeBlocks() {
    for (int x = 0; x < COLS; ++x) {
        double next = -CELL;
        for (int y = ROWS - 1; y >= 0; --y) {
            if (blockArr.at(x, y)) continue;
            BlockPtr block;
            for (int above = y - 1; above >= 0 && !block; --above) {
                if (blockArr.at(x, above)) {
                    block = blockArr.at(x, above);
                    blockArr.set(x, above, nullptr);
                }
            }
            if (!block) {
                block = newBlockForColumn(x);
                block->x = CELL * x;
                // Each further new block in a column starts one cell higher, so they fall in a
                // stack without overlapping.
                block->y = next;
                next -= CELL;
                gameArea->addChild(block);
            }
            // The grid names the final cell at once; the picture catches up through movingArr,
            // whose entry holds the block and its target y and x.
            blockArr.set(x, y, block);
            movingArr.push_back({block, double(CELL * y), double(CELL * x)});
        }
    }
}

void BlockController::move() {
    // Runs backwards because a landed entry is erased on the spot, which shifts the entries behind
    // it.
    for (int i = static_cast<int>(movingArr.size()) - 1; i >= 0; --i) {
        isChecking = false;
        FallingEntry& entry = movingArr[i];
        entry.block->y += FALL_PER_TICK;
        if (entry.block->y < entry.targetY) continue;
        entry.block->y = entry.targetY;
        movingArr.erase(movingArr.begin() + i);
        if (movingArr.empty()) {
            // The list can run empty only at index 0, so the loop ends after this pass and any
            // falls it queued start with the next call.
            checkAndCleanBlockMatch();
            isChecking = true;
            if (isrest) {
                reSites();
                isrest = false;
            }
        }
    }
    if (movingArr.empty() && needRest) {
        resetBlock();
        needRest = false;
    }
}

void BlockController::reSites() {
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y)
            if (const BlockPtr& block = blockArr.at(x, y)) {
                block->x = CELL * x;
                block->y = CELL * y;
            }
}

void BlockController::updateBlock(const std::any&) {
    // While blocks fall the grid already shows their final cells, but a verdict has to wait for
    // the pass that follows the landing.
    if (!movingArr.empty() || !isChecking) return;
    if (getPotentialSolvableBlock()->empty()) deadBoard(false);
}

// Both routes stun the player for 3 seconds and reshuffle; directCaption decides whether the
// caption is created directly or sent as an event.
void BlockController::deadBoard(bool directCaption) {
    if (directCaption)
        EffectController::getInstance().createTextEffect(TYPE_RESET, 0, captionX(player), 155);
    else
        sendTextEffect(TYPE_RESET, 0, captionX(player), 155);
    startStun(RESHUFFLE_STUN_SECONDS);
    resetBlock();
}

void BlockController::showTing(bool shown) {
    // A board without a child of this name is simply left as it is.
    if (auto* ting = gameArea->getChildByName("ting")) ting->visible = shown;
}

void BlockController::startStun(int seconds) {
    isStunned = true;
    showTing(true);
    pf::Tweens::delayedCall(
        seconds,
        guarded([this] {
            isStunned = false;
            showTing(false);
        }),
        this);
}

void BlockController::stunBlock(int duration) {
    sendTextEffect(TYPE_STUNNED, duration, captionX(player), 155);
    startStun(duration);
}

// Collects any standing runs first, so that the swap offered to the listener belongs to a settled
// board.
void BlockController::checkSolvable() {
    if (isBlockMoving()) return;
    checkAndCleanBlockMatch();
    // Asked a second time because the pass above may have set blocks falling or begun a swap back.
    if (isBlockMoving()) return;
    CandidateList candidates = getPotentialSolvableBlock();
    if (candidates->empty()) {
        deadBoard(true);
        return;
    }
    sendEvent(GameEvent(GameEvent::AI_SOLVE_PROBLEM,
                        std::make_shared<Params>(Params{{"player", player}, {"solvableArr", candidates}})));
}

void BlockController::resetBlock() {
    auto offCell = [](const BlockPtr& b, bool horizontal) {
        return b && std::fmod(horizontal ? b->x : b->y, double(CELL)) > 0;
    };
    // A swap or swap-back still moves its blocks even on the tick it starts, before they leave their
    // cells, and its end would swap blocks of the reshuffled grid: wait for it as for a block off its cell.
    if (isMoveIng || offCell(activeBlock, true) || offCell(toActiveBlock, true) || offCell(activeBlock, false) ||
        offCell(toActiveBlock, false)) {
        needRest = true;
        return;
    }
    movingArr.clear();
    for (const BlockPtr& tracked : {activeBlock, toActiveBlock}) {
        if (!tracked) continue;
        pf::Tweens::killTweensOf(tracked.get());
        tracked->scaleX = tracked->scaleY = 1; // a hint pulse cut short would leave it enlarged
    }
    // A selection held through the reshuffle would name a lifted block: let it go.
    if (activeBlock) {
        activeBlock->setFilter(true);
        activeBlock = nullptr;
        tempStartPoint = {};
    }
    // Exchanges every cell with a randomly chosen one. The same blocks stay in play, and when both
    // cells coincide nothing changes. The grid must be full, since both blocks are dereferenced.
    // Whether the new order offers a swap is left to the next search.
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y) {
            const int px = static_cast<int>(pf::random() * COLS);
            const int py = static_cast<int>(pf::random() * ROWS);
            BlockPtr a = blockArr.at(x, y), b = blockArr.at(px, py);
            blockArr.set(x, y, b);
            blockArr.set(px, py, a);
            b->x = CELL * x;
            b->y = CELL * y;
            a->x = CELL * px;
            a->y = CELL * py;
        }
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y) {
            const BlockPtr& block = blockArr.at(x, y);
            // Lifts the whole board by its own height: a block of row 2 starts at 2 - 5 = -3 cells
            // and falls five cells, as all others do, so the board comes down in one piece.
            block->y = CELL * y - CELL * ROWS;
            movingArr.push_back({block, double(CELL * y), double(CELL * x)});
        }
    // Tells move() to set every block on its cell once the last one has landed.
    isrest = true;
    isMoveIng = false;
}

// Collects the blocks of all runs without paying for them or touching the combo, so the search can
// call it freely.
std::vector<BlockPtr> BlockController::checkMatch2(const pf::Array2D<BlockPtr>& grid) const {
    const auto started = std::chrono::steady_clock::now();
    Kinds kinds;
    int* kind = &kinds[0][0];
    for (const BlockPtr& b : grid)
        *kind++ = b ? b->blockType : 0;
    std::vector<BlockPtr> result;
    if (anyRun(kinds)) {
        // Runs are rare on the grids searched; only then are their blocks gathered, in scan order.
        auto add = [&](int x, int y) {
            const BlockPtr& b = grid.at(x, y);
            if (std::find(result.begin(), result.end(), b) == result.end()) result.push_back(b);
        };
        for (int x = 0; x < COLS; ++x)
            for (int s = 0; s + 2 < ROWS;) {
                const int kind = kinds[x][s];
                int e = s;
                while (kind != 0 && e + 1 < ROWS && kinds[x][e + 1] == kind) ++e;
                if (e - s >= 2)
                    for (int y = s; y <= e; ++y) add(x, y);
                // After a run the scan goes on behind it, otherwise one cell further. An empty
                // cell has kind 0 and never extends, so it too advances by one.
                s = e - s >= 2 ? e + 1 : s + 1;
            }
        for (int y = 0; y < ROWS; ++y)
            for (int s = 0; s + 2 < COLS;) {
                const int kind = kinds[s][y];
                int e = s;
                while (kind != 0 && e + 1 < COLS && kinds[e + 1][y] == kind) ++e;
                if (e - s >= 2)
                    for (int x = s; x <= e; ++x) add(x, y);
                s = e - s >= 2 ? e + 1 : s + 1;
            }
    }
    pf::trace("runTime-*---------------------------" + std::to_string(elapsedMs(started)));
    return result;
}

// Returns a list with the first swap found that makes a run, or an empty list if there is none.
// The result is remembered together with the serials of the blocks, so repeated calls on an
// unchanged grid cost one comparison per cell.
CandidateList BlockController::getPotentialSolvableBlock() {
    // Both grids keep their cells column by column, as the kinds table does.
    bool changed = false;
    Kinds kinds;
    int* kind = &kinds[0][0];
    auto seen = lastTempArr.begin();
    for (const BlockPtr& b : blockArr) {
        const std::uint64_t serial = b ? b->serial() : 0;
        *kind++ = b ? b->blockType : 0;
        // The loop does not stop at the first difference, because the kinds table and the
        // remembered serials both have to be complete.
        if (*seen != serial) {
            *seen = serial;
            changed = true;
        }
        ++seen;
    }
    if (!changed) return oldSolvaBleArr;

    // A random starting cell varies which swap is found first: c0 is 0 to 4 and r0 is 0 to 3.
    const int c0 = static_cast<int>(5 * pf::random());
    const int r0 = static_cast<int>(4 * pf::random());

    // A trial counts when the grid holds a run after the exchange. On a grid without a run that can
    // only be a run through one of the two exchanged cells, which is all a trial then needs to look at;
    // a grid that already holds one (a fill before its first pass) is scanned whole after every trial.
    const bool holdsRun = !checkMatch2(blockArr).empty();

    struct Range {
        int from, to; // [from, to)
    };
    // The four passes cover each cell once. With c0 = 2 and r0 = 1 they are columns 2-5 with rows
    // 1-4, columns 2-5 with row 0, columns 0-1 with rows 1-4, and columns 0-1 with row 0.
    const Range passes[4][2] = {{{c0, COLS}, {r0, ROWS}},
                                {{c0, COLS}, {0, r0}},
                                {{0, c0}, {r0, ROWS}},
                                {{0, c0}, {0, r0}}};
    static constexpr int NEIGHBOURS[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const auto& pass : passes)
        for (int x = pass[0].from; x < pass[0].to; ++x)
            for (int y = pass[1].from; y < pass[1].to; ++y)
                for (const auto& d : NEIGHBOURS) {
                    const int nx = x + d[0], ny = y + d[1];
                    if (nx < 0 || nx >= COLS || ny < 0 || ny >= ROWS) continue;
                    std::swap(kinds[x][y], kinds[nx][ny]);
                    const bool isMove = holdsRun ? anyRun(kinds) : runThrough(kinds, x, y) || runThrough(kinds, nx, ny);
                    // Undone before the result is used, so every trial starts from the real board.
                    // The trials exchange numbers in the table and never move a block.
                    std::swap(kinds[x][y], kinds[nx][ny]);
                    if (isMove) {
                        // The values are in the order of showHint()'s arguments: cell (2, 3) with
                        // its neighbour (2, 4) gives {2, 2, 3, 4}.
                        oldSolvaBleArr = std::make_shared<const std::vector<CandidateSwap>>(
                            std::vector<CandidateSwap>{CandidateSwap{x, nx, y, ny}});
                        return oldSolvaBleArr;
                    }
                }
    pf::trace("Solvable = 0");
    oldSolvaBleArr = std::make_shared<const std::vector<CandidateSwap>>();
    return oldSolvaBleArr;
}

void BlockController::showHint(int x1, int x2, int y1, int y2) {
    if (!blockArr.inside(x1, y1) || !blockArr.inside(x2, y2)) return;
    for (const BlockPtr& block : {blockArr.at(x1, y1), blockArr.at(x2, y2)}) {
        if (!block) continue;
        pf::Tweens::to(block, 0.5, {{pf::Prop::ScaleX, 1.1}, {pf::Prop::ScaleY, 1.1}});
        pf::TweenVars later;
        // The shrinking starts as the growing ends, so the pulse lasts one second and leaves the
        // scale at 1.
        later.delay = 0.5;
        pf::Tweens::to(block, 0.5, {{pf::Prop::ScaleX, 1.0}, {pf::Prop::ScaleY, 1.0}}, later);
    }
}

// The last five strings are the board from top to bottom, those before them the supply above it.
// "M2" is a mage of level 2, "M" alone takes the level found in the pool, and "." is a random
// block, allowed in the supply only. Spaces are skipped.
void BlockController::setGridForTests(const std::vector<std::string>& rows) {
    auto parse = [this](const std::string& row) {
        std::vector<BlockClassRef> cells;
        for (size_t i = 0; i < row.size(); ++i) {
            const char c = row[i];
            if (c == ' ') continue;
            if (c == '.') {
                cells.push_back(nullptr);
                continue;
            }
            BlockClassRef cls = itemClass(c);
            if (const int kind = unitKind(c)) {
                int level = 0;
                // The digit belongs to the letter before it, so it is consumed here and not read
                // as a cell of its own.
                if (i + 1 < row.size() && row[i + 1] >= '1' && row[i + 1] <= '3') level = row[++i] - '0';
                if (level == 0) {
                    for (BlockClassRef p : blockItemArr)
                        if (p->blockType == kind) cls = p;
                    if (!cls) cls = blocks::unitClass(kind, 1);
                } else {
                    cls = blocks::unitClass(kind, level);
                }
            }
            if (!cls) throw std::invalid_argument(std::string("setGridForTests: unknown block letter ") + c);
            cells.push_back(cls);
        }
        if (cells.size() != COLS) throw std::invalid_argument("setGridForTests: a row needs 6 cells: " + row);
        return cells;
    };
    if (rows.size() < ROWS) throw std::invalid_argument("setGridForTests: the board needs 5 rows");

    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y)
            if (const BlockPtr& old = blockArr.at(x, y)) gameArea->removeChild(old.get());
    // Falls, selection and remembered cells refer to the old blocks and have to go with them.
    movingArr.clear();
    activeBlock = toActiveBlock = nullptr;
    tempStartPoint = tempEndPoint = {};
    // With 7 strings sky is 2: strings 2 to 6 form the board and strings 0 and 1 the supply.
    const size_t sky = rows.size() - ROWS;
    for (int y = 0; y < ROWS; ++y) {
        const auto cells = parse(rows[sky + y]);
        for (int x = 0; x < COLS; ++x) {
            if (!cells[x]) throw std::invalid_argument("setGridForTests: the board has no random cells");
            BlockPtr block = cells[x]->make();
            block->x = CELL * x;
            block->y = CELL * y;
            blockArr.set(x, y, block);
        }
    }
    for (int x = 0; x < COLS; ++x)
        for (int y = 0; y < ROWS; ++y)
            gameArea->addChild(blockArr.at(x, y));
    _skyForTests.assign(COLS, {});
    // Goes from the string nearest the board upwards, because newBlockForColumn() takes from the
    // front and the nearest block has to fall first. The decrement inside the test keeps the
    // unsigned counter from passing below 0 within the loop.
    for (size_t r = sky; r-- > 0;) {
        const auto cells = parse(rows[r]);
        for (int x = 0; x < COLS; ++x)
            _skyForTests[x].push_back(cells[x]);
    }
}

void BlockController::forgetSearchForTests() {
    // The next search then compares the board with empty cells, finds it changed and does not
    // return the remembered list.
    lastTempArr.fill(0);
}
