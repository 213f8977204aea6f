/*
 * Runs the view side of a battle. setUp() finds the parts of the layout, announces the screen to
 * the controllers by events, and prepares a timer that startGame() sets going, at once or after
 * the tutorial box. While it runs, each tick updates the game and then the effects, and mouse
 * input becomes start and end targets on player 1's board. A press takes its own listener away
 * until rearm() restores it after a delay. Pausing merely stops the timer, while stopBattle()
 * drops it and ends board input for good.
 */
#include "game/view/Game.h"

#include <string>

#include "game/controller/DataController.h"
#include "game/controller/EffectController.h"
#include "game/controller/GameController.h"
#include "game/event/DataEvent.h"
#include "game/event/EffectEvent.h"
#include "game/event/GameEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/event/SoundEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/AchievementManager.h"
#include "game/util/StageReference.h"
#include "game/view/frame/ArenaT.h"
#include "game/view/frame/DialogBox.h"
#include "game/view/frame/GameEndBox.h"
#include "game/view/frame/GamePauseBox.h"
#include "game/view/frame/PlayerInfoT.h"
#include "platform/library.h"
#include "platform/random.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace {

// Cells are 64 pixels square, so the board spans 384 by 320 pixels, with columns 0 to 5 and rows 0
// to 4.
constexpr int CELL = 64, COLUMNS = 6, ROWS = 5;

void sendBoardTarget(const std::string& type, int x, int y) {
    sendEvent(GameEvent(type, std::make_shared<Params>(Params{{"player", 1}, {"idxX", x}, {"idxY", y}})));
}

// Works from the box's current size on a canvas of 800 by 480: a box of 400 by 200 lands at (200,
// 140).
void centre(pf::DisplayObject& box) {
    box.x = (800 - box.width()) / 2;
    box.y = (480 - box.height()) / 2;
}

} // namespace

Game::Game() : Screen("Game") {}

// The delayed call, the timer and the display root all call back through a plain pointer to this
// screen, so each is cut off before the object goes. The root may already be gone, hence the
// lock().
Game::~Game() {
    pf::Tweens::killTweensOf(this);
    if (updater) updater->stop();
    if (auto root = _releaseRoot.lock())
        root->removeEventListener(pf::EventType::MOUSE_UP, this, &Game::onReleaseElsewhere);
}

std::shared_ptr<Game> Game::create() {
    // setUp() calls shared_from_this(), which needs an owning shared_ptr to exist already; called
    // from the constructor it would throw.
    auto screen = std::make_shared<Game>();
    screen->setUp();
    return screen;
}

void Game::setUp() {
    // With no layout the screen stays bare: no timer, boxes or listeners. That is why the later
    // methods test these pointers for null.
    game = pf::Library::instance().symbolAs<pf::Sprite>("GameScreen");
    if (!game) {
        pf::trace("no battle layout");
        return;
    }
    addChild(game);

    arenaT = std::make_shared<ArenaT>(game->childShared<pf::Sprite>("arena"));
    arenaT->init();
    player1Infot = std::make_shared<PlayerInfoT>(game->childShared<pf::Sprite>("player1Info"));
    player2Infot = std::make_shared<PlayerInfoT>(game->childShared<pf::Sprite>("player2Info"));
    exitBtn = game->childShared<pf::Sprite>("exitBtn");
    gameArea1 = game->childShared<pf::Sprite>("gameArea1");
    gameArea2 = game->childShared<pf::Sprite>("gameArea2");
    portrait1 = game->childShared<pf::MovieClip>("portrait1");
    portrait2 = game->childShared<pf::MovieClip>("portrait2");

    // Blocks waiting above a board or lifted by a reshuffle stay hidden outside the board's own area.
    for (auto& area : {gameArea1, gameArea2}) {
        if (!area) continue;
        // The size is read before the mask joins the area. As a child of the area, the mask uses
        // the area's own coordinates, so it starts at (0, 0).
        auto mask = std::make_shared<pf::Shape>(pf::Rect{0, 0, area->width(), area->height()}, 0xffffff);
        mask->name = "boardMask";
        area->addChild(mask);
        area->setMask(mask);
    }
    // Frames count from 1. With 4 frames and a random value of 0.6 the sum is 3.4, cut to frame 3.
    for (auto& portrait : {portrait1, portrait2})
        if (portrait) portrait->gotoAndStop(int(pf::random() * portrait->totalFrames() + 1));

    // The events carry the screen itself, so its parts are looked up before they go out. Player
    // data is set up before the game screen is announced.
    auto self = std::static_pointer_cast<Game>(shared_from_this());
    sendEvent(EffectEvent(EffectEvent::INIT_EFFECT, std::make_shared<Params>(Params{{"gameScreen", self}})));
    sendEvent(DataEvent(DataEvent::INIT_PLAYER_GAME_DATA));
    sendEvent(GameEvent(GameEvent::INIT_GAME_SCREEN, std::make_shared<Params>(Params{{"gameScreen", self}})));

    if (exitBtn) {
        exitBtn->buttonMode = true;
        exitBtn->addEventListener(pf::EventType::CLICK, this, &Game::onExitClick);
    }
    // The layout covers the whole canvas, so the screen hears every press and release on it, the boxes
    // shown over the boards included; the transition tiles and the achievement banner lie outside it,
    // so releases there are heard on the display root.
    addEventListener(pf::EventType::MOUSE_DOWN, this, &Game::onPress);
    addEventListener(pf::EventType::MOUSE_UP, this, &Game::onRelease);
    // Held weakly: the listener can be removed later without the screen keeping the root alive.
    if (StageReference::stage) {
        _releaseRoot = StageReference::stage->weak_from_this();
        StageReference::stage->addEventListener(pf::EventType::MOUSE_UP, this, &Game::onReleaseElsewhere);
    }
    addEventListener(pf::EventType::REMOVED_FROM_STAGE, this, &Game::onLeaveStage);

    // Created but not started, so the battle stands still while the tutorial box is open.
    updater = pf::Timer::create(TICK_MS);
    updater->addEventListener(pf::EventType::TIMER, this, &Game::onUpdate);

    // The result and pause boxes are built and placed now but join the screen only in finishGame()
    // and onClick().
    dialogBox = std::make_shared<GameEndBox>();
    centre(*dialogBox);
    pauseBox = std::make_shared<GamePauseBox>();
    centre(*pauseBox);
    pauseBox->init(DialogBox::ClickHandler::of(this, &Game::onPauseOkClick),
                   DialogBox::ClickHandler::of(this, &Game::onPauseCancelClick));

    auto& data = DataController::getInstance();
    // Picks the track for this battle. finishGame() does not repeat the choice; it stops both
    // tracks by name.
    const bool lastBattle = !data.isQuickBattle && data.getCurrentLevel() == 14;
    sendEvent(SoundEvent(SoundEvent::LOOP_SOUND, lastBattle ? "LastBattle" : "Battle"));

    if (data.getCurrentLevel() == 0) {
        tutorialBox = std::make_shared<DialogBox>(DialogBox::OK);
        tutorialBox->initContent(
            "Tutorial", "Dispatch army to enemy headquarter by matching 3 of them in the left board.",
            DialogBox::ClickHandler::of(this, &Game::onStartGame));
        addChild(tutorialBox);
    } else {
        startGame();
    }
}

void Game::onStartGame(pf::Event&) {
    startGame();
}

// Reached straight from setUp() or through the tutorial's OK. The box is taken off the screen
// before it is destroyed, and the clock starts last.
void Game::startGame() {
    if (tutorialBox) {
        if (tutorialBox->parent() == this) removeChild(tutorialBox.get());
        tutorialBox->destroy();
        tutorialBox.reset();
    }
    if (updater) updater->start();
}

void Game::onUpdate(pf::TimerEvent& e) {
    GameController::getInstance().updateGame(&e);
    EffectController::getInstance().update();
}

// Turns stage coordinates into a cell of the left board: a local point (130, 70) gives column 2,
// row 1. The result may lie off the board, as with x = 384, which gives column 6, so callers check
// it with onBoard(). A missing board gives (-1, -1), which fails that check.
Game::Cell Game::cellAt(const pf::MouseEvent& e) const {
    if (!gameArea1) return {-1, -1};
    const pf::Point p = gameArea1->globalToLocal({e.stageX, e.stageY});
    // Cut toward zero, so the band just left of (or above) the board still reads as column (row) 0.
    return {int(p.x / CELL), int(p.y / CELL)};
}

bool Game::onBoard(Cell c) {
    return c.x >= 0 && c.x < COLUMNS && c.y >= 0 && c.y < ROWS;
}

void Game::onPress(pf::MouseEvent& e) {
    // Reset by presses off the board too, since it comes before the check.
    hintCount = 0;
    const Cell cell = cellAt(e);
    startPoint = cell;
    pf::trace("idx=" + std::to_string(cell.x));
    pf::trace("idy=" + std::to_string(cell.y));
    if (!onBoard(cell)) return;
    sendBoardTarget(GameEvent::START_BLOCK_TARGET, cell.x, cell.y);
    // Moves are heard only while a drag is open, and the press listener goes away so that a second
    // press cannot start another. rearm() brings it back.
    addEventListener(pf::EventType::MOUSE_MOVE, this, &Game::onMove);
    removeEventListener(pf::EventType::MOUSE_DOWN, this, &Game::onPress);
}

// Ends the drag as soon as the pointer reaches another cell in the starting row or column. From
// (2, 1) the cells (2, 3) and (3, 1) count; the diagonal (3, 2) is ignored and the drag goes on.
// The distance is not checked here.
void Game::onMove(pf::MouseEvent& e) {
    const Cell cell = cellAt(e);
    if (!onBoard(cell)) return;
    const bool sameColumn = cell.x == startPoint.x && cell.y != startPoint.y;
    const bool sameRow = cell.y == startPoint.y && cell.x != startPoint.x;
    if (!sameColumn && !sameRow) return;
    sendBoardTarget(GameEvent::END_BLOCK_TARGET, cell.x, cell.y);
    removeEventListener(pf::EventType::MOUSE_MOVE, this, &Game::onMove);
    rearm();
}

// Also runs when onMove() has already sent an end target, and for a release on the starting cell.
// Off the board no target is sent, but the press is still re-armed.
void Game::onRelease(pf::MouseEvent& e) {
    const Cell cell = cellAt(e);
    if (onBoard(cell)) sendBoardTarget(GameEvent::END_BLOCK_TARGET, cell.x, cell.y);
    rearm();
    removeEventListener(pf::EventType::MOUSE_MOVE, this, &Game::onMove);
}

// A release on the achievement banner or beyond the window never reaches the screen, yet it ends the
// press all the same: without it the press would never be re-armed and the board would stay deaf.
void Game::onReleaseElsewhere(pf::MouseEvent& e) {
    // Climbs from the object released on towards the root. If this screen is on the way,
    // onRelease() hears the event itself, and handling it here as well would count it twice.
    for (auto* o = dynamic_cast<pf::DisplayObject*>(e.target); o; o = o->parent())
        if (o == this) return;
    onRelease(e);
}

// Restores the press listener after 0.8 seconds. Two things can happen during the wait: the screen
// may be destroyed, which the alive token tells, or the battle may end while the screen still
// stands, which _boardInputEnded tells. Passing this as the call's owner lets the destructor
// cancel it.
void Game::rearm() {
    std::weak_ptr<bool> alive = aliveToken();
    pf::Tweens::delayedCall(
        REARM_SECONDS,
        [this, alive] {
            auto token = alive.lock();
            if (!token || !*token || _boardInputEnded) return;
            addEventListener(pf::EventType::MOUSE_DOWN, this, &Game::onPress);
        },
        this);
}

void Game::showHint(const CandidateList& candidates) {
    if (!candidates || candidates->empty()) return;
    // Scales the random value to an index: 0.5 with 7 candidates gives 3.5, cut to 3. The test
    // above keeps an empty list from being indexed.
    const auto& pick = (*candidates)[static_cast<size_t>(pf::random() * double(candidates->size()))];
    sendEvent(GameEvent(GameEvent::SHOW_HINT, std::make_shared<Params>(Params{{"player", 1},
                                                                              {"x1", pick.originX},
                                                                              {"x2", pick.targetX},
                                                                              {"y1", pick.originY},
                                                                              {"y2", pick.targetY}})));
}

void Game::onExitClick(pf::MouseEvent&) {
    onClick();
}

void Game::onClick() {
    if (updater) updater->stop();
    if (pauseBox) addChild(pauseBox);
}

// If the battle was stopped meanwhile, updater is null and the clock stays off.
void Game::onPauseCancelClick(pf::Event&) {
    if (updater) updater->start();
    if (pauseBox && pauseBox->parent() == this) removeChild(pauseBox.get());
}

// Clearing the pointer is what makes the stop final: later calls that would start the clock find
// none, and isTicking() turns false.
void Game::dropTimer() {
    if (!updater) return;
    updater->stop();
    updater->removeEventListener(pf::EventType::TIMER, this, &Game::onUpdate);
    updater.reset();
}

void Game::endBoardInput() {
    // Set so that a re-arm still waiting does not put the press listener back after it is removed
    // below.
    _boardInputEnded = true;
    if (exitBtn) exitBtn->removeEventListener(pf::EventType::CLICK, this, &Game::onExitClick);
    removeEventListener(pf::EventType::MOUSE_DOWN, this, &Game::onPress);
    removeEventListener(pf::EventType::MOUSE_UP, this, &Game::onRelease);
    if (auto root = _releaseRoot.lock())
        root->removeEventListener(pf::EventType::MOUSE_UP, this, &Game::onReleaseElsewhere);
    removeEventListener(pf::EventType::MOUSE_MOVE, this, &Game::onMove);
}

void Game::stopBattle() {
    dropTimer();
    endBoardInput();
}

// Also comes after a battle that finishGame() or the pause box has already stopped, so
// stopBattle() has to bear being run twice.
void Game::onLeaveStage(pf::Event&) {
    stopBattle();
}

void Game::onPauseOkClick(pf::Event&) {
    stopBattle();
    if (dialogBox && dialogBox->isCounting()) dialogBox->stopCount();
    const bool quick = DataController::getInstance().isQuickBattle;
    sendEvent(
        ScreenEvent(ScreenEvent::CHANGE_SCREEN, quick ? ScreenType::TITLE_SCREEN : ScreenType::MAP_SCREEN));
}

void Game::finishGame(bool won, int unitLost, int enemyUnitKilled, int maxCombo, int time, int score,
                      int money) {
    // Comes first, so that no further tick or board input can reach the battle while its result is
    // being shown.
    stopBattle();
    sendEvent(SoundEvent(SoundEvent::STOP_SOUND, "Battle"));
    sendEvent(SoundEvent(SoundEvent::STOP_SOUND, "LastBattle"));
    if (dialogBox)
        dialogBox->initContent(won ? 1 : 2, unitLost, enemyUnitKilled, maxCombo, time, score, money,
                               DialogBox::ClickHandler::of(this, &Game::onResultOkClick));
    // Kept for onResultOkClick(), which reports it when the player closes the result box.
    if (won) isWin = true;
    sendEvent(SoundEvent(SoundEvent::PLAY_SOUND, won ? "Win" : "Lose"));

    auto& achievements = AchievementManager::getInstance();
    // Asks the manager first, so an achievement already unlocked is not unlocked a second time.
    auto unlock = [&](int id, bool earned) {
        if (earned && achievements.isAchievementLocked(id)) achievements.unlockAchievement(id);
    };
    unlock(AchievementManager::ELUSIVE, unitLost == 0);
    unlock(AchievementManager::OVERWHELMING, time <= 60);
    // Both limits are strict: 9 lost and 51 killed earns it, 10 lost or 50 killed does not.
    unlock(AchievementManager::CONQUEROR, unitLost < 10 && enemyUnitKilled > 50);
    if (dialogBox) addChild(dialogBox);
}

// A quick battle goes on to the score entry screen. Otherwise no screen is asked for here:
// GAME_COMPLETE carries the result.
void Game::onResultOkClick(pf::Event&) {
    GameController::getInstance().StageEnd = false;
    if (dialogBox && dialogBox->isCounting()) dialogBox->stopCount();
    if (DataController::getInstance().isQuickBattle)
        sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::SUBMIT_SCORE_SCREEN));
    else
        sendEvent(GameEvent(GameEvent::GAME_COMPLETE, std::make_shared<Params>(Params{{"isWin", isWin}})));
}
