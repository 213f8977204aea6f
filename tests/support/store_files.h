#pragma once
// Store files as a player's device holds them: write one before a store is opened, read one back to see
// what a save really put on disk, and reopen every store as a new run would.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/model/PlayerData.h"

// Failed comparisons of records print them readably.
inline void PrintTo(const PlayerData& record, std::ostream* os) {
    *os << record.toString();
}

namespace storefiles {

std::string path(const std::string& storeName);
void write(const std::string& storeName, const std::string& text);
// The file's document; a discarded value when it is missing or unreadable.
nlohmann::json read(const std::string& storeName);
// Forgets every open store and the singletons holding one, then opens the player store again.
void reopen();

} // namespace storefiles
