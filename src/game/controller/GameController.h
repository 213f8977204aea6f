#pragma once
// The battle controller: both sides, the two boards, the tick, and the relays between boards, units
// and the battle screen. Made on its first use.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BasePlayer;
class BaseCharacter;
class BaseWeapon;
class BlockController;
class Game;
class Screen;

class GameController {
    struct Token {
        explicit Token() = default;
    };

  public:
    // Only getInstance can make the token; anything else that builds a controller is refused.
    explicit GameController(Token);
    GameController();
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
    static GameController& getInstance();

    // Takes both sides of the next battle, the player's first, and starts that battle's counts.
    void initPlayer(std::shared_ptr<BasePlayer> p1, std::shared_ptr<BasePlayer> p2);
    // Binds the battle screen and builds both boards on it.
    void initGameScreen(std::shared_ptr<Screen> gameScreen);
    void startBlockTarget(int player, int idxX, int idxY);
    void endBlockTarget(int player, int idxX, int idxY);
    void dispatchUnit(int player, int unitType, int matchingBlock);
    void AISolveProblem(int player, std::any solvableArr);
    void AICheckSolution(int player);
    void addScore(int player, int score);
    void addMoney(int player, int money);
    // The battle tick, every 33 ms while the battle screen's timer runs.
    void updateGame(std::any timerEvent);
    void updatePlayerStatus();
    void updateCharacter();
    void updateAttack();
    void shootFireball(int player, int power, int posX, int posY);
    void shootArrow(int player, int power, int posX, int posY);
    // A Sword of `side`: the other side loses that fraction of its units, from its front.
    void removeArmy(int side, double fraction);
    // Off the lane into the reuse cache; nothing when the unit is not in the side's list.
    void removeCharacter(int side, const std::shared_ptr<BaseCharacter>& unit);
    void removeWeapon(int side, const std::shared_ptr<BaseWeapon>& weapon);
    static void increaseAllAttack(const std::vector<std::shared_ptr<BaseCharacter>>& units, int n = 1);
    static void increaseAllDefense(const std::vector<std::shared_ptr<BaseCharacter>>& units, int n = 1);
    // The level a run of this length gives: 3 for 5 or 6 blocks, 2 for 4, 1 otherwise.
    static int runLevel(int matchCount);
    void showHint(int player, int x1, int x2, int y1, int y2);
    // Does what the battle's pause control does, when a battle is set up and its result not yet counted.
    void setPause();
    int getQuickBattleScore() const;

    static void resetForTests();

    static inline std::uint32_t playIndex = 0; // ticks since the process started, across battles
    std::map<int, std::vector<std::shared_ptr<BaseCharacter>>> charaCacheDic;

    std::shared_ptr<BasePlayer> player1; // the player, left board
    std::unique_ptr<BlockController> player1BlockController;
    std::vector<std::shared_ptr<BaseCharacter>> player1UnitArr; // front first: highest x first
    std::vector<std::shared_ptr<BaseWeapon>> player1AttackArr;
    std::shared_ptr<BasePlayer> player2; // the opponent, right board
    std::unique_ptr<BlockController> player2BlockController;
    std::vector<std::shared_ptr<BaseCharacter>> player2UnitArr; // front first: lowest x first
    std::vector<std::shared_ptr<BaseWeapon>> player2AttackArr;
    int unit1Killed = 0;
    int unit2Killed = 0;
    int time = 0;                     // counted battle seconds
    std::shared_ptr<Game> gameScreen; // the last battle screen, kept after it has gone
    int swordMatchCount = 0, armorMatchCount = 0, potionMatchCount = 0, statueMatchCount = 0;
    int player1ScoreConst = 1, player2ScoreConst = 1;
    int player1ScoreCooldown = 0, player2ScoreCooldown = 0;
    int pastActionTime = 0;
    int pastTime1 = 0, pastTime2 = 0;
    // True from the end of the result box's count until the battle screen is left: a suspension of the
    // application then no longer pauses.
    bool StageEnd = false;

    // Test hook: what the boards asked for, in order, kept only while recordBoardCalls is on (the board
    // tests turn it on), so that a real battle never grows it.
    struct BoardCall {
        std::string operation; // "dispatchUnit", "addMoney" or "addScore"
        std::vector<int> args;
        bool operator==(const BoardCall&) const = default;
    };
    static inline bool recordBoardCalls = false;
    std::vector<BoardCall> boardCalls;

  private:
    std::shared_ptr<BaseCharacter> createUnit(int player, int blockType, int matchCount);
    void firePowerUp(int side, int blockType, int level);
    void addWeapon(int player, std::shared_ptr<BaseWeapon> weapon);
    void fall(int side, const std::shared_ptr<BaseCharacter>& unit, int picture, double delay);
    void stepBoard(int side, const std::any& timerEvent);
    void countSecond(int& scoreConst, int& cooldown);
};
