#pragma once
// A local persistent key-value store, one JSON file per store name in the save folder. A store reads
// its file once when opened; flush() replaces the file whole (pf::replaceFile: temporary file, fsync,
// rename, folder sync), so an interrupted save leaves the old file or the new one, never half of either.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/files.h"

namespace pf {

class Store {
  public:
    // Far above any real save (a high-score list of a hundred thousand entries is some 5 MiB); a file
    // above it is not read, so that a link to /dev/zero or a stray huge file cannot eat the memory.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(16) << 20;

    enum class FolderState {
        Writable, // saves are read and written
        ReadOnly, // saves are read; the folder cannot be written (read-only, full): changes stay in memory
        InUse,    // another copy of the game holds the folder's lock: saves are read, changes stay in memory
        None,     // no folder, or it cannot be made: every store starts empty and stays in memory
    };

    // Where store files live; made if missing (mode 0700), and locked (an advisory lock on the folder
    // itself, or on a ".lock" file in a folder that can be written but not read) for as long as it is
    // this process's folder. True when it is writable. Anything short of that is said once, on one line,
    // through the notice handler. Stores opened earlier keep their own file.
    static bool setFolder(const std::string& dir);
    static const std::string& folder();
    static FolderState folderState();

    // The lines a player should see about their saves (a damaged file moved aside, progress that will
    // not be kept); without a handler they go to the trace.
    static void setNoticeHandler(std::function<void(const std::string&)> handler);

    // The one store of that name in this process, read from "<folder>/<name>.json" on first use.
    // A missing file reads as empty; a damaged one (not a JSON object) is moved aside to
    // "<name>.json.corrupt-N". One that cannot be read at all (permissions, I/O, not a regular file, too
    // large) is left where it is, untouched: that store starts empty and stays in memory for the run.
    // A name that is not a plain file name gives a store that never touches the disk.
    static std::shared_ptr<Store> getLocal(const std::string& name);

    const std::string& name() const { return m_name; }
    nlohmann::json& data() { return m_data; }
    const nlohmann::json& data() const { return m_data; }
    bool has(const std::string& key) const;
    // Empties the store in memory; the file changes at the next flush().
    void clear();
    // Writes the store to its file at once; false when it could not be written (the first failure in a
    // row is noticed) or when the store is kept in memory only. A file renamed into place is written,
    // even when the folder's sync after it fails (that is only traced).
    bool flush();
    // Whether flush() writes to a file.
    bool kept() const { return m_writable; }

    // Test hooks. resetForTests forgets every opened store and any pending fault.
    static void resetForTests();
    using FaultStep = ReplaceFault;
    // Makes the next flush fail at that step; AfterBytes fails once `bytes` bytes have been written.
    static void failNextFlushForTests(FaultStep step, std::size_t bytes = 0);

  private:
    struct Token {};

  public:
    Store(Token, std::string name, std::string path, bool writable)
        : m_name(std::move(name)), m_path(std::move(path)), m_writable(writable && !m_path.empty()) {}

  private:
    void load();
    bool moveAside(std::string& asideName);
    void failed(const std::string& why);
    void removeStaleTemporaries();

    std::string fileName() const;

    std::string m_name;
    std::string m_path;     // the file read at opening; empty: none
    bool m_writable;        // false: memory only
    bool m_failing = false; // the last flush failed (and was noticed)
    nlohmann::json m_data = nlohmann::json::object();
};

} // namespace pf
