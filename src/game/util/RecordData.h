#pragma once
// The player record's persistent store, one key per field: opened once at start-up and kept for the
// whole run. A store edited by hand or damaged loads as a sound record: each bad value is put back to
// its default or into its range, the good ones are kept, and the next save writes the repaired record.
#include <memory>
#include <string>

#include "game/model/PlayerData.h"
#include "platform/store.h"

class RecordData {
  public:
    static void init(const std::string& name);
    // The open store; null before init.
    static const std::shared_ptr<pf::Store>& store() { return s_store; }

    // Writes all thirteen keys, then the file at once.
    static void saveGameData(const PlayerData& record);
    // The stored record, or none when the store holds none (no "money" key).
    static std::shared_ptr<PlayerData> loadGameData();

    static void resetForTests() { s_store.reset(); }

  private:
    static inline std::shared_ptr<pf::Store> s_store;
};
