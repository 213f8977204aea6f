/*
 * Reads small files under a size limit, replaces files whole, and works out the data folder and
 * printable paths. Replacement runs in a fixed order: write a temporary file, sync it, close it,
 * rename it over the target, then sync the folder. Failures come back as values: a Result with a
 * reason, a step name with its errno, or an empty string.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

namespace {

// Uses a larger unit only when it divides evenly, so the text is exact: 2048 gives "2 KiB", but
// 1536 gives "1536 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileRead unreadable(std::string why) {
    FileRead r;
    r.result = FileRead::Result::Unreadable;
    r.why = std::move(why);
    return r;
}

bool absolute(const char* path) {
    return path && path[0] == '/';
}

// The temporary file's name is the target's with this and six characters of mkostemp after it.
constexpr std::string_view TEMPORARY_MARK = ".tmp.";
constexpr std::size_t TEMPORARY_TAIL = 6;

mode_t currentUmask() {
    // The mask can only be read by setting it, so a temporary value goes in and the old one is put
    // back at once.
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The folder a path lies in, for its sync.
std::string folderOf(const std::string& path) {
    // "save" gives ".", "/save" gives "/" and "/a/save" gives "/a".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// 0 when the folder is on disk, else the errno; file systems that cannot sync a folder count as synced.
int syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The errno is kept before close, which may overwrite it. EINVAL means this kind of file
    // cannot be synced.
    int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return err;
}

} // namespace

bool writeAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing sets no errno, and retrying it could loop for ever, so it ends as
            // EIO.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

ReplaceResult replaceFile(const std::string& path, std::string_view bytes, NewFileMode mode,
                          ReplaceFault fault, std::size_t faultBytes) {
    ReplaceResult result;
    auto fail = [&result](const char* step, int err) {
        result.failedStep = step;
        result.error = err;
    };
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // mkostemp overwrites the six X in place.
    std::string tmp = path;
    tmp.append(TEMPORARY_MARK).append(TEMPORARY_TAIL, 'X');
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        fail("create", errno);
        return result;
    }

    const std::size_t limit =
        fault == ReplaceFault::AfterBytes ? std::min(faultBytes, bytes.size()) : bytes.size();
    // mkostemp creates the file as 0600, so only Umask needs a chmod: a mask of 022 gives 0644.
    // The chain stops at the first failing step. AfterBytes fails even when all the bytes were
    // written.
    if (mode == NewFileMode::Umask && ::fchmod(fd, 0666 & ~currentUmask()) != 0)
        fail("create", errno);
    else if (!writeAll(fd, bytes.data(), limit))
        fail("write", errno);
    else if (fault == ReplaceFault::AfterBytes)
        fail("write", EIO);
    else if (fault == ReplaceFault::BeforeFsync)
        fail("fsync", EIO);
    else if (::fsync(fd) != 0)
        fail("fsync", errno);
    // The descriptor is closed on every path, but a close error is recorded only if no earlier
    // step failed, so the first cause is the one reported.
    if (::close(fd) != 0 && result.replaced()) fail("close", errno);
    if (result.replaced() && fault == ReplaceFault::BeforeRename) fail("rename", EIO);
    if (result.replaced() && ::rename(tmp.c_str(), path.c_str()) != 0) fail("rename", errno);
    if (!result.replaced()) {
        ::unlink(tmp.c_str());
        return result;
    }
    // The rename has already happened here, so a failed folder sync is reported apart and
    // replaced() stays true.
    result.folderSyncError = fault == ReplaceFault::BeforeFolderSync ? EIO : syncFolder(folderOf(path));
    return result;
}

bool isReplacementTemporary(const std::string& name, const std::string& target) {
    // For target "a.txt" the name must have 5 + 5 + 6 = 16 characters, as "a.txt.tmp.Ab12Cd" has.
    // Checking the length first keeps the second compare within the name. The last six characters
    // may be anything.
    const std::size_t prefix = target.size() + TEMPORARY_MARK.size();
    return name.size() == prefix + TEMPORARY_TAIL && name.compare(0, target.size(), target) == 0 &&
           name.compare(target.size(), TEMPORARY_MARK.size(), TEMPORARY_MARK) == 0;
}

FileRead readSmallFile(const std::string& path, std::size_t limit) {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; fstat then turns it away.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A default FileRead has the result Missing.
        if (errno == ENOENT) return {};
        return unreadable(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return unreadable(std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
    }
    const std::string tooLarge = "it is larger than " + sizeText(limit);
    // A file of exactly `limit` bytes is accepted.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        return unreadable(tooLarge);
    }

    FileRead r;
    r.result = FileRead::Result::Ok;
    r.text.reserve(static_cast<std::size_t>(st.st_size));
    // The size may change under us (or lie, as some kernel files do): the limit holds for what is read.
    std::vector<char> chunk(16384);
    for (;;) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return unreadable(std::strerror(err));
        }
        // Checked before appending, so the text never grows past the limit; at most one chunk
        // beyond it is read and dropped.
        if (r.text.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return unreadable(tooLarge);
        }
        r.text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

std::string printablePath(const std::string& path) {
    std::string shown;
    shown.reserve(path.size());
    // The unsigned type keeps bytes from 0x80 up, such as UTF-8 letters, out of the control range.
    // Escape (27) becomes \x1b: 27 >> 4 is 1 and 27 & 15 is 11, "b". A backslash passes unchanged,
    // so the result cannot be turned back into a path reliably.
    for (unsigned char c : path) {
        if (c >= 0x20 && c != 0x7f) {
            shown += static_cast<char>(c);
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 0xf];
        }
    }
    return shown;
}

std::string defaultDataFolder(std::string* why) {
    // An empty or relative XDG_DATA_HOME is to be ignored, not taken as a folder under the working one.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (absolute(xdg)) return std::string(xdg) + "/vorrelin";

    std::string home;
    const char* env = std::getenv("HOME");
    if (absolute(env)) {
        home = env;
    } else {
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        // getpwuid_r also returns 0 when the account has no entry, so `found` is tested too.
        // pw_dir points into buf and is copied while buf still exists.
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
            absolute(found->pw_dir))
            home = found->pw_dir;
    }
    // Trailing slashes are cut, but a lone "/" stays, so that it still differs from no home at
    // all.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty()) {
        // An empty HOME is reported as not set.
        if (why)
            *why = std::string(env && *env ? "HOME is not an absolute path" : "HOME is not set") +
                   " and the account has no home folder";
        return "";
    }
    // For the home "/" the prefix is dropped, which avoids a path starting with "//".
    return (home == "/" ? "" : home) + "/.local/share/vorrelin";
}

} // namespace pf
