#pragma once
// A local persistent key-value store, one JSON file per store name in the save folder. A store reads
// its file once when opened; flush() replaces the file whole (temporary file, fsync, rename), so an
// interrupted save leaves the old file or the new one, never half of either.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace pf {

class Store {
  public:
    // Where store files live; made if missing. False when the folder cannot be made or written: stores
    // then live in memory only and flush() answers false. Stores opened earlier keep their own file.
    static bool setFolder(const std::string& dir);
    static const std::string& folder();

    // The one store of that name in this process, read from "<folder>/<name>.json" on first use.
    // A missing file reads as empty; an unreadable one is moved aside to "<name>.json.corrupt-N".
    // A name that is not a plain file name gives a store that never touches the disk.
    static std::shared_ptr<Store> getLocal(const std::string& name);

    const std::string& name() const { return m_name; }
    nlohmann::json& data() { return m_data; }
    const nlohmann::json& data() const { return m_data; }
    bool has(const std::string& key) const;
    // Empties the store in memory; the file changes at the next flush().
    void clear();
    // Writes the store to its file at once; false (and a trace line) when it could not be written.
    bool flush();

    // Test hooks. resetForTests forgets every opened store and any pending fault.
    static void resetForTests();
    enum class FaultStep { None, AfterBytes, BeforeFsync, BeforeRename };
    // Makes the next flush fail at that step; AfterBytes fails once `bytes` bytes have been written.
    static void failNextFlushForTests(FaultStep step, std::size_t bytes = 0);

  private:
    struct Token {};

  public:
    Store(Token, std::string name, std::string path) : m_name(std::move(name)), m_path(std::move(path)) {}

  private:
    void load();
    bool moveAside();
    void removeStaleTemporaries();

    std::string m_name;
    std::string m_path; // empty: memory only
    nlohmann::json m_data = nlohmann::json::object();
};

} // namespace pf
