#include "platform/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/trace.h"

namespace fs = std::filesystem;

namespace pf {

namespace {

// Deeper documents than this are not ours, and writing them back would recurse without bound.
constexpr int MAX_DEPTH = 200;

// The lock of a folder that can be written but not opened (see lockFolder).
constexpr const char* LOCK_FILE = ".lock";

struct StoreState {
    std::string folder;
    Store::FolderState folderState = Store::FolderState::None;
    int lockFd = -1; // the folder, opened and locked while it is ours
    std::function<void(const std::string&)> notice;
    std::map<std::string, std::shared_ptr<Store>> stores;
    Store::FaultStep fault = Store::FaultStep::None;
    std::size_t faultBytes = 0;
};

StoreState& state() {
    static StoreState s;
    return s;
}

bool plainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false; // also "." and ".."
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string errorText(int err) {
    return std::strerror(err);
}

void notice(const std::string& line) {
    if (state().notice)
        state().notice(line);
    else
        trace(line);
}

void releaseLock() {
    auto& s = state();
    if (s.lockFd >= 0) ::close(s.lockFd); // closing the last descriptor lets the lock go
    s.lockFd = -1;
}

enum class Lock { Held, InUse, Unavailable };

// One copy of the game per folder: each store is read once and replaced whole, so two copies writing
// the same folder would each throw away what the other saved. The lock is on the folder itself, which
// leaves no lock file behind and works in a read-only folder too; it goes with the process. A folder
// that can be written but not read (mode 0300) cannot be opened: its lock is then on a file inside it,
// which every copy that cannot open the folder takes alike.
Lock lockFolder(const std::string& dir, std::string& why) {
    auto& s = state();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open((dir + "/" + LOCK_FILE).c_str(),
                    O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = errorText(errno);
        return Lock::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Lock::InUse;
        why = errorText(err);
        return Lock::Unavailable;
    }
    s.lockFd = fd;
    return Lock::Held;
}

// Makes the folder and whichever of its parents are missing, each with mode 0700 (the XDG rule for the
// folders of a user's data: theirs alone, whatever the umask allows). 0 when it is there, else why not.
int makeFolder(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return 0;
    if (errno != ENOENT) return errno;
    const std::size_t slash = dir.rfind('/');
    if (slash == std::string::npos || slash == 0) return ENOENT;
    if (int err = makeFolder(dir.substr(0, slash))) return err;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// Probes a folder by really writing into it: a folder that exists may still refuse files.
bool canWriteIn(const std::string& dir, std::string& why) {
    std::string name = dir + "/.store-probe-XXXXXX";
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) {
        why = errorText(errno);
        return false;
    }
    bool ok = ::write(fd, "x", 1) == 1;
    if (!ok) why = errorText(errno);
    ::close(fd);
    ::unlink(buf.data());
    return ok;
}

} // namespace

bool Store::setFolder(const std::string& dir) {
    auto& s = state();
    releaseLock();
    s.folderState = FolderState::None;
    std::error_code ec;
    fs::path abs = dir.empty() ? fs::path() : fs::absolute(dir, ec);
    s.folder = abs.empty() ? dir : abs.lexically_normal().string();
    if (s.folder.size() > 1 && s.folder.back() == '/') s.folder.pop_back();
    if (s.folder.empty()) {
        trace("Store: no save folder; saves stay in memory only");
        return false;
    }

    // A path may hold any byte but NUL; the notices show it escaped, on one line.
    const std::string shown = printablePath(s.folder);
    if (int err = makeFolder(s.folder)) {
        notice("the save folder " + shown + " cannot be made (" + errorText(err) +
               "); progress will not be kept");
        return false;
    }
    if (!fs::is_directory(s.folder, ec)) {
        std::string why = ec ? ec.message() : "not a folder";
        notice("the save folder " + shown + " cannot be made (" + why + "); progress will not be kept");
        return false;
    }
    std::string why;
    switch (lockFolder(s.folder, why)) {
    case Lock::InUse:
        s.folderState = FolderState::InUse;
        notice("the save folder " + shown +
               " is in use by another copy of the game; the saves are loaded, but this copy's progress "
               "will not be kept");
        return false;
    case Lock::Unavailable:
        // A file system without locks (some network ones) still holds saves; only the guard is lost.
        trace("Store: the save folder " + shown + " cannot be locked (" + why + ")");
        break;
    case Lock::Held:
        break;
    }
    if (!canWriteIn(s.folder, why)) {
        s.folderState = FolderState::ReadOnly;
        notice("the save folder " + shown + " cannot be written (" + why +
               "); the saves are loaded, but this run's progress will not be kept");
        return false;
    }
    s.folderState = FolderState::Writable;
    return true;
}

const std::string& Store::folder() {
    return state().folder;
}

Store::FolderState Store::folderState() {
    return state().folderState;
}

void Store::setNoticeHandler(std::function<void(const std::string&)> handler) {
    state().notice = std::move(handler);
}

std::string Store::fileName() const {
    return fs::path(m_path).filename().string();
}

std::shared_ptr<Store> Store::getLocal(const std::string& name) {
    auto& s = state();
    if (auto it = s.stores.find(name); it != s.stores.end()) return it->second;

    std::string path;
    if (!plainFileName(name)) {
        trace("Store: refused the name \"" + name + "\"; that store stays in memory only");
    } else if (s.folderState != FolderState::None) {
        path = s.folder + "/" + name + ".json";
    }
    auto store = std::make_shared<Store>(Token{}, name, path, s.folderState == FolderState::Writable);
    store->load();
    s.stores[name] = store;
    return store;
}

void Store::resetForTests() {
    auto& s = state();
    s.stores.clear();
    s.fault = FaultStep::None;
    s.faultBytes = 0;
}

void Store::failNextFlushForTests(FaultStep step, std::size_t bytes) {
    state().fault = step;
    state().faultBytes = bytes;
}

bool Store::has(const std::string& key) const {
    return m_data.is_object() && m_data.contains(key);
}

void Store::clear() {
    m_data = nlohmann::json::object();
}

// A save cut short by a crash or a kill leaves its temporary file behind. Ones old enough that no
// save can still be writing them (a save takes milliseconds) are ours to clear away.
void Store::removeStaleTemporaries() {
    const fs::path target(m_path);
    const std::string targetName = target.filename().string();
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isReplacementTemporary(name, targetName)) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        auto written = fs::last_write_time(it->path(), fileEc);
        if (fileEc || written > cutoff) continue;
        if (fs::remove(it->path(), fileEc)) trace("Store " + m_name + ": removed the unfinished save " + name);
    }
}

void Store::load() {
    if (m_path.empty()) return;
    if (m_writable) removeStaleTemporaries();
    FileRead file = readSmallFile(m_path, MAX_FILE_BYTES);
    if (file.result == FileRead::Result::Missing) return;
    if (file.result == FileRead::Result::Unreadable) {
        // Not damaged, only out of reach (permissions, a failing disk, something else in its place):
        // what it holds may be fine, so it is neither moved nor ever overwritten.
        notice("the save " + fileName() + " cannot be read (" + file.why +
               "); it is left as it is, and this run's progress in it will not be kept");
        m_writable = false;
        return;
    }

    bool tooDeep = false;
    auto depthGuard = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MAX_DEPTH) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json parsed = nlohmann::json::parse(file.text, depthGuard, false);
    if (!tooDeep && parsed.is_object()) {
        m_data = std::move(parsed);
        return;
    }

    std::string why = tooDeep                 ? "nested too deeply"
                      : parsed.is_discarded() ? "not valid JSON"
                                              : "not a JSON object";
    trace("Store " + m_name + ": " + m_path + " is damaged (" + why + ")");
    if (!m_writable) {
        // A folder we may not write (or another copy's) is left as it is.
        notice("the save " + fileName() + " is damaged (" + why +
               "); it is left as it is, and the game starts it afresh for this run");
        return;
    }
    std::string aside;
    if (moveAside(aside)) {
        notice("the save " + fileName() + " was damaged (" + why + "); it was moved aside to " + aside +
               " and the game starts it afresh");
    } else {
        // Never overwrite what could be neither read nor kept.
        notice("the save " + fileName() + " is damaged (" + why +
               ") and cannot be moved aside; it is left as it is, and this "
               "run's progress in it will not be kept");
        m_writable = false;
    }
}

bool Store::moveAside(std::string& asideName) {
    for (int n = 1; n < 100000; ++n) {
        std::string aside = m_path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        fs::file_status st = fs::symlink_status(aside, ec);
        if (fs::exists(st)) continue;
        if (ec && ec != std::errc::no_such_file_or_directory) break;
        if (std::rename(m_path.c_str(), aside.c_str()) != 0) {
            trace("Store " + m_name + ": cannot move it aside (" + errorText(errno) + ")");
            return false;
        }
        asideName = fs::path(aside).filename().string();
        trace("Store " + m_name + ": moved aside to " + asideName);
        return true;
    }
    trace("Store " + m_name + ": cannot move it aside (no free name)");
    return false;
}

// Said once for a run of failures: a full disk would otherwise repeat it at every save.
void Store::failed(const std::string& why) {
    if (m_failing) return;
    m_failing = true;
    notice("progress cannot be saved to " + fileName() + " (" + why + "); it is kept until the game closes");
}

bool Store::flush() {
    if (!m_writable) return false;
    if (!m_data.is_object()) {
        trace("Store " + m_name + ": not saved (its data is not an object)");
        return false;
    }
    auto& s = state();
    FaultStep fault = s.fault;
    std::size_t faultBytes = s.faultBytes;
    s.fault = FaultStep::None;

    // Text that is not valid UTF-8 (a typed name, say) is saved with replacement characters.
    std::string text = m_data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';

    // Saves are the player's own: private, whatever the umask.
    ReplaceResult r = replaceFile(m_path, text, NewFileMode::OwnerOnly, fault, faultBytes);
    if (!r.replaced()) {
        const std::string step =
            std::strcmp(r.failedStep, "create") == 0 ? "cannot create a temporary file" : r.failedStep;
        trace("Store " + m_name + ": not saved (" + step + ": " + errorText(r.error) + ")");
        failed(errorText(r.error));
        return false;
    }
    // Renamed into place, the new file is what the next run reads: it is saved, even if a power cut
    // before the folder reaches the disk could still bring the old one back.
    if (r.folderSyncError)
        trace("Store " + m_name + ": saved, but the folder could not be synced (" +
              errorText(r.folderSyncError) + ")");
    m_failing = false;
    return true;
}

} // namespace pf
