#pragma once
// The computer opponent of one side: how often it looks for a move on its board, by difficulty, and the
// press and release it sends for the move its board offers.
#include "game/model/block/CandidateSwap.h"

class AI {
  public:
    static constexpr int TOOEASY = 0;
    static constexpr int EASY = 1;
    static constexpr int NORMAL = 2;
    static constexpr int HARD = 3;
    static constexpr int TOOHARD = 4;

    // An unknown difficulty leaves both delays at 0: such an opponent would check at every tick.
    explicit AI(int difficulty);

    // The delay while the other side has more than three times as many units; the normal delay for the
    // two extreme difficulties, which never change pace.
    static int outnumberedDelay(int difficulty);

    // One battle tick for `player`'s side: asks its board for a move once the delay has passed, then
    // picks the pace for the next check from the units on the lane.
    void update(int player, int opponentUnits, int ownUnits);
    // Plays one of the candidates: a press on its origin, a release on its target.
    void solveBlock(int player, const CandidateList& candidates);

    int difficulty = 0;
    int defaultUpdateDelay = 0; // ms
    int updateDelay = 0;        // ms, the delay in force
    int prevTime = 0;           // clock reading of the last move check, ms
};
