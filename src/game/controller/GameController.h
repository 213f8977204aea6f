#pragma once
// The battle controller: both sides, the two boards, the tick, and the relays between boards, units
// and the battle screen. Made on its first use.
#include <any>
#include <memory>
#include <string>
#include <vector>

class BasePlayer;
class Screen;

class GameController {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit GameController(Token) {}
    static GameController& getInstance();

    // Takes both sides of the next battle, the player's first.
    void initPlayer(std::shared_ptr<BasePlayer> p1, std::shared_ptr<BasePlayer> p2);
    void initGameScreen(std::shared_ptr<Screen> gameScreen);
    void startBlockTarget(int player, int idxX, int idxY);
    void endBlockTarget(int player, int idxX, int idxY);
    void dispatchUnit(int player, int unitType, int matchingBlock);
    void AISolveProblem(int player, std::any solvableArr);
    void AICheckSolution(int player);
    void addScore(int player, int score);
    void addMoney(int player, int money);
    void updateGame(std::any timerEvent);
    void updatePlayerStatus();
    void shootFireball(int player, int power, int posX, int posY);
    void shootArrow(int player, int power, int posX, int posY);
    void showHint(int player, int x1, int x2, int y1, int y2);
    // Does what the battle's pause control does, when a battle is set up and still running.
    void setPause();

    static void resetForTests();

    std::shared_ptr<BasePlayer> player1; // the player, left board
    std::shared_ptr<BasePlayer> player2; // the opponent, right board
    // True from the end of the result box's count until the battle screen is left: a suspension of the
    // application then no longer pauses.
    bool StageEnd = false;
    // Stand-in until the battle's own operations exist: what the boards asked for, in order.
    struct BoardCall {
        std::string operation; // "dispatchUnit", "addMoney" or "addScore"
        std::vector<int> args;
        bool operator==(const BoardCall&) const = default;
    };
    std::vector<BoardCall> boardCalls;
};
