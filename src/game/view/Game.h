#pragma once
// The battle screen: the layout with the lane, both boards, both status panels and portraits; the
// battle clock (a 33 ms timer driving the battle controller and the effects); the player's presses on
// the left board turned into board requests; hints, pause, and the result box at the battle's end.
// Built in two steps by create(), since its set-up sends the screen itself to the controllers.
#include <memory>

#include "game/model/block/CandidateSwap.h"
#include "game/view/Screen.h"
#include "platform/clock.h"

class ArenaT;
class DialogBox;
class GameEndBox;
class GamePauseBox;
class PlayerInfoT;

class Game : public Screen {
  public:
    static constexpr double REARM_SECONDS = 0.8;
    static constexpr int TICK_MS = 33;

    // A bare screen; create() gives one that has set up its battle.
    Game();
    ~Game() override;
    static std::shared_ptr<Game> create();

    // The pause: stops the battle clock and shows the pause box.
    void onClick();
    void showHint(const CandidateList& candidates);
    void finishGame(bool won, int unitLost, int enemyUnitKilled, int maxCombo, int time, int score,
                    int money);
    // Stops the clock and all board input for good: the screen is being replaced or left.
    void stopBattle();
    bool isTicking() const { return updater && updater->running(); }

    std::shared_ptr<pf::Sprite> game; // the layout "GameScreen"
    std::shared_ptr<pf::Sprite> exitBtn;
    std::shared_ptr<PlayerInfoT> player1Infot, player2Infot;
    std::shared_ptr<pf::Sprite> gameArea1, gameArea2;
    std::shared_ptr<pf::MovieClip> portrait1, portrait2;
    std::shared_ptr<ArenaT> arenaT;
    std::shared_ptr<pf::Timer> updater; // none once the battle has ended or been left
    std::shared_ptr<GameEndBox> dialogBox;
    std::shared_ptr<DialogBox> tutorialBox;
    std::shared_ptr<GamePauseBox> pauseBox;
    bool isWin = false;
    struct Cell {
        int x = 0, y = 0;
    };
    Cell startPoint;
    int hintCount = 0; // counted seconds since the last taken press or hint

  private:
    void setUp();
    void startGame();
    void onStartGame(pf::Event&);
    void onUpdate(pf::TimerEvent&);
    void onExitClick(pf::MouseEvent&);
    void onPress(pf::MouseEvent&);
    void onMove(pf::MouseEvent&);
    void onRelease(pf::MouseEvent&);
    void onReleaseElsewhere(pf::MouseEvent&);
    void onLeaveStage(pf::Event&);
    void onPauseOkClick(pf::Event&);
    void onPauseCancelClick(pf::Event&);
    void onResultOkClick(pf::Event&);
    void rearm();
    void endBoardInput();
    void dropTimer();
    Cell cellAt(const pf::MouseEvent& e) const;
    static bool onBoard(Cell c);

    bool _boardInputEnded = false; // from the battle's end or quit on: pending re-arms do nothing
    std::weak_ptr<pf::DisplayObject> _releaseRoot; // the display root heard for releases off the screen
};
