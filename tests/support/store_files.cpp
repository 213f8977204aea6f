/*
 * Lets tests plant, inspect and reload store files directly on disk.
 */
#include "support/store_files.h"

#include <fstream>
#include <sstream>

#include "game/controller/DataController.h"
#include "game/util/AchievementManager.h"
#include "game/util/RecordData.h"
#include "platform/store.h"

namespace storefiles {

std::string path(const std::string& storeName) {
    return pf::Store::folder() + "/" + storeName + ".json";
}

void write(const std::string& storeName, const std::string& text) {
    // The text goes out unchecked, so a test can plant broken JSON; the temporary stream closes
    // the file before write() returns.
    std::ofstream(path(storeName), std::ios::binary | std::ios::trunc) << text;
}

nlohmann::json read(const std::string& storeName) {
    std::ifstream in(path(storeName), std::ios::binary);
    // A missing file and unparsable text both give a discarded value, never an exception.
    if (!in) return nlohmann::json(nlohmann::json::value_t::discarded);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

void reopen() {
    DataController::resetForTests();
    AchievementManager::resetForTests();
    RecordData::resetForTests();
    pf::Store::resetForTests();
    // Comes last, since the resets above would undo it.
    RecordData::init("NewVorrelin");
}

} // namespace storefiles
