#include "game/util/AI.h"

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
