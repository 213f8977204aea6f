/*
 * Carries a progress request as a type string plus an optional payload; MainController listens for
 * these types on the stage and turns each into one DataController call.
 */
#pragma once
// A request to the progress controller (player record, map, shop and upgrade data).
#include <memory>
#include <string>
#include <utility>

#include "game/event/Params.h"
#include "platform/events.h"

class DataEvent : public pf::Event {
  public:
    // These strings are matched by value when routing, so each must stay different from the others
    // in this class.
    static inline const std::string INIT_PLAYER_GAME_DATA = "initPlayerGameData";
    static inline const std::string INIT_MAP_DATA = "initMapData";
    static inline const std::string INIT_SHOP_DATA = "initShopData";
    static inline const std::string INIT_UPGRADE_DATA = "initUpgradeData";
    static inline const std::string SET_CURRENT_LEVEL = "setCurrentLevel";
    static inline const std::string SAVE_DATA = "saveData";
    static inline const std::string RESET_DATA = "resetData";
    static inline const std::string BUY_ITEM = "buyItem";
    static inline const std::string UPGRADE_UNIT = "upgradeUnit";

    // Without params the handler reads from an empty payload.
    explicit DataEvent(std::string type, std::shared_ptr<Params> params = nullptr)
        : pf::Event(std::move(type), false), params(std::move(params)) {}

    std::shared_ptr<Params> params; // may be absent
};
