/*
 * Carries a battle request as a type string plus an optional payload; MainController unpacks it
 * into a GameController call, or a DataController call for GAME_COMPLETE.
 */
#pragma once
// A request to the battle controller (and, for GAME_COMPLETE, to the progress controller).
#include <memory>
#include <string>
#include <utility>

#include "game/event/Params.h"
#include "platform/events.h"

class GameEvent : public pf::Event {
  public:
    static inline const std::string INIT_GAME_SCREEN = "initGameScreen";
    // The text differs from the constant's name and from the operation name startBlockTarget that
    // the route observer hears, so refer to the constant and not to a typed string.
    static inline const std::string START_BLOCK_TARGET = "setBlockTarget";
    static inline const std::string END_BLOCK_TARGET = "endBlockTarget";
    static inline const std::string DISPATCH_UNIT = "dispatchUnit";
    static inline const std::string AI_SOLVE_PROBLEM = "aiSolveProblem";
    static inline const std::string AI_CHECK_SOLUTION = "aiCheckSolution";
    static inline const std::string ADD_SCORE = "addScore";
    static inline const std::string ADD_MONEY = "addMoney";
    static inline const std::string UPDATE_GAME = "updateGame";
    static inline const std::string UPDATE_PLAYER_STATUS = "updatePlayerStatus";
    static inline const std::string GAME_COMPLETE = "gameComplete";
    static inline const std::string SHOOT_FIREBALL = "shootFireball";
    static inline const std::string SHOOT_ARROW = "shootArrow";
    static inline const std::string SHOW_HINT = "showHint";

    explicit GameEvent(std::string type, std::shared_ptr<Params> params = nullptr)
        : pf::Event(std::move(type), false), params(std::move(params)) {}

    // A fresh request of the same type that shares this one's record.
    std::unique_ptr<GameEvent> clone() const { return std::make_unique<GameEvent>(type, params); }

    // Shared with every clone, so a later set on the record is seen by all of them.
    std::shared_ptr<Params> params; // may be absent
};
