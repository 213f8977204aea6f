/*
 * Paces a computer player and plays its moves. Once the current delay has passed, update sends a
 * request to check for solutions; solveBlock picks one candidate at random and sends its origin,
 * then its target, as two events.
 */
#include "game/util/AI.h"

#include <memory>

#include "game/event/GameEvent.h"
#include "game/util/StageReference.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

int normalDelay(int difficulty) {
    switch (difficulty) {
    case AI::TOOEASY:
        return 7000;
    case AI::EASY:
        return 3500;
    case AI::NORMAL:
        return 2500;
    case AI::HARD:
        return 1500;
    case AI::TOOHARD:
        return 800;
    }
    // An unknown difficulty gives no delay, so every update sends a request.
    return 0;
}

} // namespace

AI::AI(int difficulty) : difficulty(difficulty) {
    defaultUpdateDelay = normalDelay(difficulty);
    updateDelay = defaultUpdateDelay;
}

int AI::outnumberedDelay(int difficulty) {
    switch (difficulty) {
    case EASY:
        return 2500;
    case NORMAL:
        return 1500;
    case HARD:
        return 900;
    }
    return normalDelay(difficulty);
}

void AI::update(int player, int opponentUnits, int ownUnits) {
    const int now = pf::getTimer();
    if (now - prevTime >= updateDelay) {
        sendEvent(
            GameEvent(GameEvent::AI_CHECK_SOLUTION, std::make_shared<Params>(Params{{"player", player}})));
        prevTime = now;
    }
    // The easiest and hardest levels keep one pace whatever the unit counts.
    if (difficulty != EASY && difficulty != NORMAL && difficulty != HARD) return;
    // Strictly more than three to one: on EASY with 2 own units, 6 opponents leave the delay at
    // 3500 and 7 cut it to 2500. The new delay applies from the next update.
    if (opponentUnits > 3 * ownUnits)
        updateDelay = outnumberedDelay(difficulty);
    else if (updateDelay != defaultUpdateDelay)
        updateDelay = defaultUpdateDelay;
}

void AI::solveBlock(int player, const CandidateList& candidates) {
    if (!candidates || candidates->empty()) return;
    const auto& pick = (*candidates)[static_cast<size_t>(pf::random() * double(candidates->size()))];
    sendEvent(GameEvent(GameEvent::START_BLOCK_TARGET,
                        std::make_shared<Params>(
                            Params{{"player", player}, {"idxX", pick.originX}, {"idxY", pick.originY}})));
    sendEvent(GameEvent(GameEvent::END_BLOCK_TARGET,
                        std::make_shared<Params>(
                            Params{{"player", player}, {"idxX", pick.targetX}, {"idxY", pick.targetY}})));
}
