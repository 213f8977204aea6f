/*
 * Moves the high-score list between a JSON array in the store and a vector of entries. read()
 * drops what it cannot use and fills an empty list with starting entries. insert() changes only
 * the vector, so a new score lasts only if write() follows.
 */
#include "game/view/HighscoreList.h"

#include <charconv>
#include <limits>
#include <utility>

#include "platform/store.h"
#include "platform/trace.h"

namespace {

// Gives nothing for an entry it cannot use. Fractional numbers are refused, even 3.0.
std::optional<HighscoreEntry> entryOf(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto name = j.find("name");
    auto score = j.find("score");
    if (name == j.end() || !name->is_string() || score == j.end()) return std::nullopt;
    if (score->is_number_unsigned()) {
        // A value above the signed 64-bit maximum would turn negative when converted, so it is
        // refused.
        if (score->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
    } else if (!score->is_number_integer()) {
        return std::nullopt;
    }
    return HighscoreEntry{name->get<std::string>(), score->get<std::int64_t>()};
}

} // namespace

std::vector<HighscoreEntry> HighscoreList::read(pf::Store& store) {
    std::vector<HighscoreEntry> list;
    const nlohmann::json& data = store.data();
    auto stored = data.find(KEY);
    if (stored != data.end() && stored->is_array()) {
        for (const auto& j : *stored)
            if (auto entry = entryOf(j)) list.push_back(*entry);
        // Entries left out here stay in the store until the next write.
        if (list.size() != stored->size()) pf::trace("high-score list: unusable entries left out");
    } else if (stored != data.end()) {
        pf::trace("high-score list: not a list, starting afresh");
    }
    if (list.empty()) {
        list.assign(INITIAL_ENTRIES, HighscoreEntry{INITIAL_NAME, 0});
        write(store, list);
    }
    return list;
}

void HighscoreList::write(pf::Store& store, const std::vector<HighscoreEntry>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : list)
        out.push_back({{"name", e.name}, {"score", e.score}});
    // Replaces the whole list under this key; other keys in the store are left alone.
    store.data()[KEY] = std::move(out);
    store.flush();
}

// Relies on a list sorted highest first. A 50 put into 90, 50, 10 lands before the 10, behind its
// equal.
bool HighscoreList::insert(std::vector<HighscoreEntry>& list, std::int64_t score) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->score < score) {
            list.insert(it, HighscoreEntry{SUBMITTED_NAME, score});
            return true;
        }
    }
    return false;
}

std::optional<std::int64_t> HighscoreList::parseScore(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // Accepts a minus sign but no plus sign or leading space. "12a" stops before the end, and too
    // large a number sets an error.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
