// The data folder as a hostile or unlucky user leaves it: something else in a save's place, a folder
// that cannot be written, a second copy of the game, a planted link, a full disk. The real store code
// runs against real files. Where permissions are what is tested, a test run as root (where they do not
// bind) either becomes an unprivileged account in a child or skips the row with a message and reaches
// the same path another way.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notice_board.h"
#include "platform/sdl/snapshot.h"
#include "platform/services/local.h"
#include "platform/store.h"
#include "platform/trace.h"
#include "disk_files.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pf::Store;

namespace {

bool asRoot() {
    return ::geteuid() == 0;
}

using diskfiles::filesIn;
using diskfiles::readFile;
using diskfiles::writeFile;

// What sits at a path, without following a link: its kind, and for a regular file its bytes.
std::string describe(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return "missing";
    if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(p).string();
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISREG(st.st_mode)) {
        if (st.st_size > 4096) return "file of " + std::to_string(st.st_size) + " bytes";
        return "file mode " + std::to_string(st.st_mode & 07777) + ": " + readFile(p);
    }
    return "other";
}

// Lets writes that would take a file past `bytes` fail (EFBIG), as on a full disk, until it goes out of
// scope; SIGXFSZ is ignored meanwhile so that the failure comes back as an error, as ENOSPC would.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldSignal);
    }

  private:
    rlimit m_old{};
    sighandler_t m_oldSignal;
};

// Another process: runs `body` in a child and waits for it; the child's exit status is the answer.
int inChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What the helpers below return when this system cannot give the child what it asks for.
constexpr int CANNOT_RUN = 125;

// The unprivileged account the tests become when they run as root (as `setpriv --reuid=65534
// --regid=65534 --clear-groups` would make them).
constexpr uid_t NOBODY = 65534;

// Runs `body` in a child as an account where permissions bind: as root the child drops to NOBODY;
// another account stays itself. The account must be able to reach `workspace`, the folder `body` works
// in; where it cannot (a folder above it shut to others, as the root of a chroot made by mktemp is), the
// test cannot run here.
int asUnprivileged(const fs::path& workspace, const std::function<int()>& body) {
    return inChild([&] {
        if (asRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
            return CANNOT_RUN;
        if (::access(workspace.c_str(), X_OK) != 0) return CANNOT_RUN;
        return body();
    });
}

// Runs `body` in a child that sees a read-only file system at `at` (an empty tmpfs in a mount
// namespace of its own, in a user namespace of its own when not root).
int onReadOnlyFileSystem(const fs::path& at, const std::function<int()>& body) {
    return inChild([&] {
        if (::unshare(CLONE_NEWNS | (asRoot() ? 0 : CLONE_NEWUSER)) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", at.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0)
            return CANNOT_RUN;
        return body();
    });
}

// A child that holds the store lock on a folder (a first copy of the game) until released.
class OtherCopy {
  public:
    explicit OtherCopy(const fs::path& folder) {
        int ready[2], hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            Store::resetForTests();
            char ok = Store::setFolder(folder.string()) ? 1 : 0;
            if (::write(ready[1], &ok, 1) != 1) _exit(2);
            char ignored;
            while (::read(hold[0], &ignored, 1) > 0) {
            }
            _exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        m_hold = hold[1];
        char ok = 0;
        m_holding = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~OtherCopy() { end(false); }
    bool holding() const { return m_holding; }
    // Ends the copy: a clean exit, or a kill (the lock must go with the process either way).
    void end(bool kill) {
        if (m_pid <= 0) return;
        if (kill) ::kill(m_pid, SIGKILL);
        ::close(m_hold);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

  private:
    pid_t m_pid = -1;
    int m_hold = -1;
    bool m_holding = false;
};

class DataFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = testing::TempDir() + "data-folder-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        scratch = tmpl;
        dir = scratch / "saves";
        Store::resetForTests();
        pf::Trace::startCapture();
        Store::setNoticeHandler([this](const std::string& line) { notices.push_back(line); });
        ASSERT_TRUE(Store::setFolder(dir.string()));
    }
    void TearDown() override {
        Store::resetForTests();
        Store::setFolder("");
        Store::setNoticeHandler(nullptr);
        pf::Trace::stopCapture();
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(scratch, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored))
            fs::permissions(it->path(), fs::perms::owner_all,
                            fs::perm_options::add | fs::perm_options::nofollow, ignored);
        fs::remove_all(scratch, ignored);
    }
    fs::path file(const std::string& name) const { return dir / (name + ".json"); }
    bool noticed(const std::string& part) const {
        return std::any_of(notices.begin(), notices.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::string allNotices() const {
        std::string all;
        for (const auto& l : notices)
            all += l + "\n";
        return all;
    }

    fs::path scratch, dir;
    std::vector<std::string> notices;
};

// ---- Something in a save's place that cannot be read: left as it is, never overwritten, the store in
// memory for the run, one line saying why. None of them may hang or eat the memory.
TEST_F(DataFolderTest, ASaveThatCannotBeReadIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<std::optional<std::string>(const fs::path&)> make; // a reason to skip, or none
        std::string why;
    };
    const Case cases[] = {
        {"a folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             return std::nullopt;
         },
         "it is a folder, not a file"},
        {"a FIFO",
         [](const fs::path& p) {
             ::mkfifo(p.c_str(), 0644);
             return std::nullopt;
         },
         "it is not a regular file"},
        {"a link to /dev/zero",
         [](const fs::path& p) {
             fs::create_symlink("/dev/zero", p);
             return std::nullopt;
         },
         "it is not a regular file"},
        {"a file over the size limit",
         [](const fs::path& p) {
             writeFile(p, "{\"money\": 1}");
             fs::resize_file(p, Store::MAX_FILE_BYTES + 1);
             return std::nullopt;
         },
         "it is larger than 16 MiB"},
        {"a link to itself",
         [](const fs::path& p) {
             fs::create_symlink(p.filename(), p);
             return std::nullopt;
         },
         std::strerror(ELOOP)},
        {"a link through a plain file",
         [](const fs::path& p) {
             writeFile(p.parent_path() / "plain.txt", "x");
             fs::create_symlink("plain.txt/save.json", p);
             return std::nullopt;
         },
         std::strerror(ENOTDIR)},
        // A real I/O error on a regular file: this process's memory file, whose first page is never mapped.
        {"a file that fails with an I/O error",
         [](const fs::path& p) -> std::optional<std::string> {
             int fd = ::open("/proc/self/mem", O_RDONLY);
             char c;
             bool eio = fd >= 0 && ::read(fd, &c, 1) < 0 && errno == EIO;
             if (fd >= 0) ::close(fd);
             if (!eio) return "/proc/self/mem gives no I/O error here";
             fs::create_symlink("/proc/self/mem", p);
             return std::nullopt;
         },
         std::strerror(EIO)},
        {"a save of mode 000",
         [](const fs::path& p) -> std::optional<std::string> {
             if (asRoot()) return "running as root, where permissions do not bind";
             writeFile(p, "{\"money\": 5}");
             fs::permissions(p, fs::perms::none);
             return std::nullopt;
         },
         std::strerror(EACCES)},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        const std::string name = "S-" + std::to_string(++number);
        if (auto skip = c.make(file(name))) {
            std::printf("note: the row \"%s\" is left out: %s\n", c.what, skip->c_str());
            continue;
        }
        const std::string before = describe(file(name));
        const auto filesBefore = filesIn(dir);

        for (int run = 0; run < 2; ++run) {
            Store::resetForTests();
            auto store = Store::getLocal(name);
            EXPECT_TRUE(store->data().empty());
            EXPECT_FALSE(store->kept());
            store->data()["money"] = 9;
            EXPECT_FALSE(store->flush());
            EXPECT_EQ(store->data()["money"], 9) << "the run goes on with it in memory";
        }
        ASSERT_EQ(notices.size(), 2u) << allNotices();
        EXPECT_NE(notices[0].find(name + ".json cannot be read (" + c.why), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("left as it is"), std::string::npos);
        EXPECT_EQ(describe(file(name)), before) << "never moved, never overwritten";
        EXPECT_EQ(filesIn(dir), filesBefore) << "no .corrupt file, no temporary file";
    }
}

TEST_F(DataFolderTest, ADamagedSaveIsMovedAsideWithOneLine) {
    writeFile(file("NewVorrelin"), "{\"money\": 5, \"lev");
    auto store = Store::getLocal("NewVorrelin");
    EXPECT_TRUE(store->data().empty());
    EXPECT_TRUE(store->kept());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "the save NewVorrelin.json was damaged (not valid JSON); it was moved aside to "
                          "NewVorrelin.json.corrupt-1 and the game starts it afresh");
    EXPECT_EQ(readFile(dir / "NewVorrelin.json.corrupt-1"), "{\"money\": 5, \"lev");
}

TEST_F(DataFolderTest, SavesThatFailAreSaidOnceForEachRunOfFailures) {
    auto store = Store::getLocal("NewVorrelin");
    store->data()["money"] = 1;
    for (int i = 0; i < 3; ++i) {
        Store::failNextFlushForTests(Store::FaultStep::BeforeRename);
        EXPECT_FALSE(store->flush());
    }
    ASSERT_EQ(notices.size(), 1u) << allNotices();
    EXPECT_NE(notices[0].find("progress cannot be saved to NewVorrelin.json"), std::string::npos)
        << notices[0];
    EXPECT_NE(notices[0].find("kept until the game closes"), std::string::npos);
    EXPECT_TRUE(store->flush());
    Store::failNextFlushForTests(Store::FaultStep::BeforeFsync);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(notices.size(), 2u) << "a new failure after a good save is said again";
}

// A save renamed into place is the file the next run reads, even when the folder's sync after it fails
// (a folder that cannot be opened, mode 0300, fails it every time): saved, only traced, and it ends a
// run of failures like any good save.
TEST_F(DataFolderTest, ASaveRenamedIntoPlaceIsSavedWhenTheFolderSyncFails) {
    auto store = Store::getLocal("NewVorrelin");
    store->data()["money"] = 1;
    Store::failNextFlushForTests(Store::FaultStep::BeforeRename);
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(notices.size(), 1u) << allNotices();

    store->data()["money"] = 2;
    Store::failNextFlushForTests(Store::FaultStep::BeforeFolderSync);
    pf::Trace::startCapture();
    EXPECT_TRUE(store->flush());
    const auto& lines = pf::Trace::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Store NewVorrelin: saved, but the folder could not be synced (" +
                            std::string(std::strerror(EIO)) + ")");
    EXPECT_EQ(notices.size(), 1u) << allNotices();
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"NewVorrelin.json"});
    EXPECT_EQ(json::parse(readFile(file("NewVorrelin")))["money"], 2);

    Store::failNextFlushForTests(Store::FaultStep::BeforeFsync);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(notices.size(), 2u) << "the next failure is a new run of them, said again";
}

// ---- A folder whose saves can be read but not written: the saves are loaded and played, changes stay
// in memory, nothing in the folder changes, and the line says so.
TEST_F(DataFolderTest, AFolderThatCannotBeWrittenStillLoadsItsSaves) {
    struct Case {
        const char* what;
        Store::FolderState state;
        std::string line;
    };
    const Case cases[] = {
        {"full", Store::FolderState::ReadOnly,
         "cannot be written (" + std::string(std::strerror(EFBIG)) + ")"},
        {"read-only", Store::FolderState::ReadOnly,
         "cannot be written (" + std::string(std::strerror(EACCES)) + ")"},
        {"in use by another copy", Store::FolderState::InUse, "is in use by another copy of the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        if (what == "read-only" && asRoot()) {
            std::printf("note: the read-only row is left out: running as root, where permissions do not "
                        "bind; the full folder takes the same path\n");
            continue;
        }
        const fs::path folder = scratch / what;
        fs::create_directories(folder);
        writeFile(folder / "NewVorrelin.json", R"({"money": 777, "levelArr": [true]})");
        writeFile(folder / "Broken.json", "{oops");
        const auto filesBefore = filesIn(folder);
        notices.clear();
        Store::resetForTests();

        std::optional<OtherCopy> other;
        bool folderWritable = true;
        if (what == "full") {
            FileSizeLimit full(0);
            folderWritable = Store::setFolder(folder.string());
        } else if (what == "read-only") {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            folderWritable = Store::setFolder(folder.string());
        } else {
            other.emplace(folder);
            ASSERT_TRUE(other->holding());
            folderWritable = Store::setFolder(folder.string());
        }
        EXPECT_FALSE(folderWritable);
        EXPECT_EQ(Store::folderState(), c.state);
        ASSERT_EQ(notices.size(), 1u) << allNotices();
        EXPECT_NE(notices[0].find(c.line), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("the saves are loaded"), std::string::npos) << notices[0];

        auto record = Store::getLocal("NewVorrelin");
        EXPECT_EQ(record->data()["money"], 777) << "the save is played";
        EXPECT_FALSE(record->kept());
        record->data()["money"] = 778;
        EXPECT_FALSE(record->flush());
        EXPECT_EQ(record->data()["money"], 778) << "changes are kept in memory";

        auto broken = Store::getLocal("Broken");
        EXPECT_TRUE(broken->data().empty());
        EXPECT_TRUE(noticed("Broken.json is damaged")) << allNotices();

        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(filesIn(folder), filesBefore) << "nothing moved aside, nothing written";
        EXPECT_EQ(readFile(folder / "NewVorrelin.json"), R"({"money": 777, "levelArr": [true]})");
    }
}

// ---- Two copies of the game on one folder: the second reads the saves but never writes them, so
// neither throws away what the other saved.
TEST_F(DataFolderTest, ASecondCopyOnTheFolderKeepsItsChangesInMemory) {
    auto record = Store::getLocal("NewVorrelin");
    record->data()["money"] = 10;
    ASSERT_TRUE(record->flush());

    const int second = inChild([&] {
        Store::resetForTests();
        std::vector<std::string> lines;
        Store::setNoticeHandler([&](const std::string& l) { lines.push_back(l); });
        if (Store::setFolder(dir.string()) || Store::folderState() != Store::FolderState::InUse) return 1;
        if (lines.size() != 1 || lines[0].find("in use by another copy") == std::string::npos) return 2;
        auto mine = Store::getLocal("NewVorrelin");
        if (mine->data()["money"] != 10) return 3;
        mine->data()["money"] = 99;
        return mine->flush() ? 4 : 0;
    });
    EXPECT_EQ(second, 0);

    record->data()["money"] = 11;
    ASSERT_TRUE(record->flush());
    Store::resetForTests();
    EXPECT_EQ(Store::getLocal("NewVorrelin")->data()["money"], 11);
}

// Twenty copies started at once, each unlocking its own achievement: whichever of them saved, none of
// their saves is lost (without the lock, each replaced the file with what it had read).
TEST_F(DataFolderTest, ConcurrentCopiesLoseNoSaveThatSucceeded) {
    const fs::path folder = scratch / "shared";
    fs::create_directories(folder);
    constexpr int COPIES = 20;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < COPIES; ++i) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) != 0) _exit(3); // all start together when the pipe closes
            Store::resetForTests();
            Store::setNoticeHandler(nullptr);
            Store::setFolder(folder.string());
            auto store = Store::getLocal("Vorrelin-Achievement1");
            store->data()["id" + std::to_string(i)] = true;
            _exit(store->flush() ? 0 : 1);
        }
        copies.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    std::vector<int> saved;
    for (int i = 0; i < COPIES; ++i) {
        int status = 0;
        ::waitpid(copies[i], &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "copy " << i;
        if (WEXITSTATUS(status) == 0) saved.push_back(i);
    }
    EXPECT_FALSE(saved.empty());
    const json file = json::parse(readFile(folder / "Vorrelin-Achievement1.json"));
    for (int i : saved)
        EXPECT_TRUE(file.contains("id" + std::to_string(i)))
            << "copy " << i << " saved, and its save was lost";
    EXPECT_EQ(file.size(), saved.size()) << "only what was saved is there";
}

TEST_F(DataFolderTest, TheLockGoesWithTheCopyThatHeldIt) {
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "closed");
        const fs::path folder = scratch / (kill ? "killed" : "closed");
        OtherCopy other(folder);
        ASSERT_TRUE(other.holding());
        EXPECT_FALSE(Store::setFolder(folder.string()));
        other.end(kill);
        EXPECT_TRUE(Store::setFolder(folder.string()));
        EXPECT_EQ(Store::folderState(), Store::FolderState::Writable);
        // Our own lock does not stand in our way when the folder is chosen again.
        EXPECT_TRUE(Store::setFolder(folder.string()));
    }
}

// A folder that can be written but not read cannot be opened to be locked; the lock holds all the same.
TEST_F(DataFolderTest, AFolderThatCanBeWrittenButNotReadIsLockedToo) {
    const fs::path folder = scratch / "write-only";
    if (asRoot()) {
        ASSERT_EQ(::chown(scratch.c_str(), NOBODY, NOBODY), 0);
    }
    const int status = asUnprivileged(scratch, [&] {
        Store::resetForTests();
        if (::mkdir(folder.c_str(), 0300) != 0) return 10;
        if (!Store::setFolder(folder.string())) return 11;
        const int second = inChild([&] {
            Store::resetForTests();
            if (Store::setFolder(folder.string())) return 1;
            if (Store::folderState() != Store::FolderState::InUse) return 2;
            auto record = Store::getLocal("NewVorrelin");
            record->data()["money"] = 2;
            record->flush();
            return record->kept() ? 3 : 0;
        });
        if (second != 0) return 20 + second;
        // The folder cannot be listed, but a file in it can be looked up.
        if (fs::exists(folder / "NewVorrelin.json")) return 24;
        auto record = Store::getLocal("NewVorrelin");
        record->data()["money"] = 1;
        record->flush();
        return 0;
    });
    if (status == CANNOT_RUN) GTEST_SKIP() << "cannot become an unprivileged account here";
    ASSERT_EQ(status, 0) << "1x: the first copy, 2x: the second copy (21, 23, 24: it saves too)";
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{".lock", "NewVorrelin.json"}));
    EXPECT_EQ(json::parse(readFile(folder / "NewVorrelin.json"))["money"], 1);
}

// ---- The analytics log: no link followed, no waiting on a FIFO, only a regular file appended to.
TEST_F(DataFolderTest, TheAnalyticsLogWritesOnlyARegularFileOfItsOwn) {
    pf::Clock::instance().reset();
    auto stage = std::make_shared<pf::Stage>(800, 480);
    const fs::path victim = scratch / "victim.txt";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a link to another file", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        {"a dangling link", [&](const fs::path& p) { fs::create_symlink(scratch / "nowhere.txt", p); }},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Trace::startCapture();
        const fs::path folder = scratch / c.what;
        fs::create_directories(folder);
        writeFile(victim, "precious\n");
        const fs::path log = folder / pf::ANALYTICS_LOG;
        c.make(log);
        const std::string before = describe(log);

        auto tracker = pf::localServices(*stage, nullptr, folder.string()).analytics->createTracker("");
        tracker->trackEvent("a", "b");

        EXPECT_EQ(describe(log), before);
        EXPECT_EQ(readFile(victim), "precious\n");
        EXPECT_FALSE(fs::exists(scratch / "nowhere.txt"));
        const auto& lines = pf::Trace::captured();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("Analytics: cannot write") == 0; }),
                  1);
    }
    pf::Clock::instance().reset();
}

TEST_F(DataFolderTest, TheAnalyticsLogRotatesToOnePreviousFile) {
    pf::Clock::instance().reset();
    auto stage = std::make_shared<pf::Stage>(800, 480);
    const fs::path log = dir / pf::ANALYTICS_LOG, previous = dir / (pf::ANALYTICS_LOG + ".1");
    const fs::path victim = scratch / "victim.txt";
    writeFile(victim, "precious\n");
    // A planted link where the previous file goes is replaced, not written through.
    fs::create_symlink(victim, previous);

    auto tracker = pf::localServices(*stage, nullptr, dir.string()).analytics->createTracker("");
    const std::string target(4000, 't');
    std::uintmax_t written = 0;
    for (int i = 0; i < 1000; ++i) {
        tracker->trackSocial("n", "a", target);
        written += target.size();
        ASSERT_LE(fs::file_size(log), pf::LocalAnalytics::MAX_LOG_BYTES);
    }
    EXPECT_GT(written, 3 * pf::LocalAnalytics::MAX_LOG_BYTES);
    EXPECT_FALSE(fs::is_symlink(previous));
    EXPECT_GT(fs::file_size(previous), pf::LocalAnalytics::MAX_LOG_BYTES - 5000);
    EXPECT_LE(fs::file_size(previous), pf::LocalAnalytics::MAX_LOG_BYTES);
    EXPECT_EQ(readFile(victim), "precious\n");
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{pf::ANALYTICS_LOG, pf::ANALYTICS_LOG + ".1"}));
    // Every line of both files is whole.
    for (const fs::path& p : {log, previous}) {
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);)
            ASSERT_FALSE(json::parse(line, nullptr, false).is_discarded());
    }
    pf::Clock::instance().reset();
}

// ---- Screenshots: a write that fails is an error, and leaves no partial file.
TEST_F(DataFolderTest, AScreenshotIsWrittenWholeOrNotAtAll) {
    pf::sdl::initForTests();
    pf::sdl::Canvas canvas(64, 48);
    ASSERT_TRUE(canvas.ok());
    pf::Shape square(pf::Rect{8, 8, 16, 16}, 0xFF0000);
    canvas.draw(square);

    struct Case {
        const char* what;
        fs::path path;
        std::optional<rlim_t> limit; // bytes a file may reach, as on a nearly full disk
        std::string error;
    };
    const fs::path old = scratch / "old.png";
    ::mkfifo((scratch / "pipe").c_str(), 0644);
    const Case cases[] = {
        {"a full device", "/dev/full", std::nullopt, std::strerror(ENOSPC)},
        {"a nearly full disk", scratch / "new.png", rlim_t(20), std::strerror(EFBIG)},
        {"over an older picture, on a nearly full disk", old, rlim_t(20), std::strerror(EFBIG)},
        {"a folder that is not there", scratch / "none" / "x.png", std::nullopt, std::strerror(ENOENT)},
        {"a folder in the file's place", scratch, std::nullopt, std::strerror(EISDIR)},
        {"a FIFO that nobody reads", scratch / "pipe", std::nullopt, std::strerror(ENXIO)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(old, "the older picture");
        const auto before = filesIn(scratch);
        bool written;
        {
            std::optional<FileSizeLimit> limit;
            if (c.limit) limit.emplace(*c.limit);
            written = canvas.savePng(c.path.string());
        }
        EXPECT_FALSE(written);
        EXPECT_NE(std::string(SDL_GetError()).find(c.error), std::string::npos) << SDL_GetError();
        EXPECT_EQ(filesIn(scratch), before) << "no partial or temporary file";
        EXPECT_EQ(readFile(old), "the older picture");
    }

    const mode_t mask = ::umask(022);
    const bool written = canvas.savePng(old.string());
    ::umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(readFile(old).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(fs::status(old).permissions(), fs::perms(0644));
}

// ---- Making the data folder.
TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsSaidWithItsReason) {
    const fs::path plain = scratch / "plain";
    writeFile(plain, "x");
    const fs::path readOnly = scratch / "read-only", locked = scratch / "locked";
    fs::create_directory(readOnly);
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms(0555));
    if (asRoot()) {
        ASSERT_EQ(::chown(scratch.c_str(), NOBODY, NOBODY), 0);
    }
    struct Case {
        const char* what;
        fs::path folder;
        std::string line;
        std::function<int(const std::function<int()>&)> run; // where the store runs
    };
    auto here = [](const std::function<int()>& body) { return body(); };
    auto unprivileged = [this](const std::function<int()>& body) { return asUnprivileged(scratch, body); };
    auto readOnlySystem = [&](const std::function<int()>& body) {
        return onReadOnlyFileSystem(readOnly, body);
    };
    auto line = [](const fs::path& folder, const std::string& why) {
        return "the save folder " + folder.string() + " cannot be made (" + why +
               "); progress will not be kept";
    };
    const Case cases[] = {
        {"a file in its place", plain, line(plain, "not a folder"), here},
        {"under a file", plain / "saves", line(plain / "saves", std::strerror(ENOTDIR)), here},
        {"on a read-only file system", readOnly / "a" / "saves",
         line(readOnly / "a" / "saves", std::strerror(EROFS)), readOnlySystem},
        {"in a folder that cannot be written", locked / "saves",
         line(locked / "saves", std::strerror(EACCES)), unprivileged},
        {"with control bytes in its name", plain / "new\nline\x1b[2J\t\x7f",
         line(plain.string() + "/new\\nline\\x1b[2J\\t\\x7f", std::strerror(ENOTDIR)), here},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = c.run([&] {
            notices.clear();
            Store::resetForTests();
            if (Store::setFolder(c.folder.string())) return 1;
            if (Store::folderState() != Store::FolderState::None) return 2;
            if (notices != std::vector<std::string>{c.line}) {
                std::fprintf(stderr, "said: %s", allNotices().c_str());
                return 3;
            }
            return 0;
        });
        if (status == CANNOT_RUN) {
            std::printf("note: the row \"%s\" is left out: this system cannot set it up\n", c.what);
            continue;
        }
        EXPECT_EQ(status, 0) << "1: made, 2: a folder state, 3: another line (above)";
    }
}

// The XDG rules: a folder made for the user's data is theirs alone, whatever the umask.
TEST_F(DataFolderTest, NewFoldersAreMadeForTheUserAlone) {
    const fs::path parent = scratch / "parent", folder = parent / "new" / "saves";
    fs::create_directory(parent);
    fs::permissions(parent, fs::perms(0755));
    const mode_t mask = ::umask(0);
    const bool made = Store::setFolder(folder.string());
    ::umask(mask);
    ASSERT_TRUE(made) << allNotices();
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(folder.parent_path()).permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(parent).permissions(), fs::perms(0755))
        << "a folder that was there is left as it is";
}

TEST(PrintablePath, WritesControlBytesAsEscapes) {
    const struct {
        std::string path, shown;
    } cases[] = {
        {"/home/p/.local/share/vorrelin", "/home/p/.local/share/vorrelin"},
        {"/tmp/caf\xc3\xa9 \\ \"x\"", "/tmp/caf\xc3\xa9 \\ \"x\""}, // UTF-8 and punctuation stay
        {"a\nb", "a\\nb"},
        {"\tc\r", "\\tc\\x0d"},
        {"\x1b[31m\x7f", "\\x1b[31m\\x7f"},
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pf::printablePath(c.path), c.shown);
}

// ---- The user's data folder by the XDG rules.
TEST(DefaultDataFolder, FollowsTheXdgRules) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::optional<std::string> xdg0 = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> home0 = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    auto set = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    // The account's own home, for the rows where HOME gives none.
    std::string account;
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    account = pf::defaultDataFolder();

    const struct {
        std::optional<std::string> xdg, home;
        std::string folder;
    } cases[] = {
        {"/data/x", "/home/p", "/data/x/vorrelin"},
        {"", "/home/p", "/home/p/.local/share/vorrelin"},
        {"relative/x", "/home/p", "/home/p/.local/share/vorrelin"},
        {std::nullopt, "/home/p/", "/home/p/.local/share/vorrelin"},
        {std::nullopt, "/", "/.local/share/vorrelin"},
        {std::nullopt, "", account},
        {"", "relative", account},
        {std::nullopt, std::nullopt, account},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME " + c.xdg.value_or("(unset)") + ", HOME " + c.home.value_or("(unset)"));
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(pf::defaultDataFolder(), c.folder);
    }
    EXPECT_NE(account.find("/.local/share/vorrelin"), std::string::npos);

    // No home at all: an account the system does not know (only root can become one here).
    if (asRoot()) {
        ::unsetenv("HOME");
        const int status = inChild([] {
            if (::setuid(54321) != 0) return 1;
            std::string why;
            if (!pf::defaultDataFolder(&why).empty()) return 2;
            return why == "HOME is not set and the account has no home folder" ? 0 : 3;
        });
        EXPECT_EQ(status, 0);
    } else {
        std::printf(
            "note: the row without a home is left out: only root can become an account without one\n");
    }
    set("XDG_DATA_HOME", xdg0);
    set("HOME", home0);
}

// ---- The on-screen notice: over everything, never in the way of the pointer, gone after a while.
TEST(NoticeBoardTest, ShowsTheLatestLinesOnTopForAFewSeconds) {
    pf::sdl::initForTests();
    pf::Clock::instance().reset();
    auto stage = std::make_shared<pf::Stage>(800, 480);
    auto board = std::make_shared<pf::NoticeBoard>();
    board->post("said before the display was there");
    EXPECT_FALSE(board->visible);
    stage->addChild(board);
    EXPECT_TRUE(board->visible) << "lines waiting are shown once on the display";

    auto game = std::make_shared<pf::Sprite>();
    game->addChild(std::make_shared<pf::Shape>(pf::Rect{0, 0, 800, 480}, 0x3366FF));
    stage->addChild(game);
    pf::Clock::instance().advance(40); // a display frame
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), board.get()) << "it climbs back on top";
    EXPECT_EQ(stage->hitTest(400, 470), game->getChildAt(0)) << "the pointer reaches the game beneath";

    for (int i = 1; i <= 5; ++i)
        board->post("line " + std::to_string(i));
    EXPECT_EQ(board->lines(), (std::vector<std::string>{"line 2", "line 3", "line 4", "line 5"}));
    const auto shown = pf::sdl::renderPixels(*stage);
    EXPECT_NE(shown[size_t(470) * 800 + 400], 0xFF3366FFu) << "the strip is drawn over the game";

    pf::Clock::instance().advance(pf::NoticeBoard::SHOW_SECONDS * 1000 - 100);
    EXPECT_TRUE(board->visible);
    pf::Clock::instance().advance(200);
    EXPECT_FALSE(board->visible);
    EXPECT_TRUE(board->lines().empty());
    pf::Clock::instance().reset();
}

} // namespace
