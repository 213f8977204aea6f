#pragma once
// The local high-score list on its own store, highest first. The list only grows: every entered score
// adds an entry and the ten starting entries stay at its end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class Store;
}

struct HighscoreEntry {
    std::string name;
    std::int64_t score = 0;
    bool operator==(const HighscoreEntry&) const = default;
};

class HighscoreList {
  public:
    static inline const std::string STORE_NAME = "com.brackwell.vorrelin";
    static inline const std::string KEY = "highscore";
    static constexpr int INITIAL_ENTRIES = 10;
    static inline const std::string INITIAL_NAME = "-";
    static inline const std::string SUBMITTED_NAME = " ";

    // The stored list. When the key is missing, or holds no list with a usable entry, the ten starting
    // entries are written and flushed first; entries without a text name and a whole score are left out.
    static std::vector<HighscoreEntry> read(pf::Store& store);
    static void write(pf::Store& store, const std::vector<HighscoreEntry>& list);

    // Puts the score before the first entry with a lower one; false when no entry is lower.
    static bool insert(std::vector<HighscoreEntry>& list, std::int64_t score);
    // A whole decimal number filling the text, within 64 bits; nothing otherwise.
    static std::optional<std::int64_t> parseScore(const std::string& text);
};
