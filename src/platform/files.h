#pragma once
// Reading the small files of the data folder safely: whatever sits in a file's place (a folder, a FIFO,
// a device, a link to /dev/zero, something huge), the read neither blocks nor grows without bound.
#include <cstddef>
#include <string>
#include <string_view>

namespace pf {

struct FileRead {
    enum class Result { Ok, Missing, Unreadable };
    Result result = Result::Missing;
    std::string text; // the whole file, when Ok
    std::string why;  // when Unreadable: what stopped the read, for a message ("it is a folder")
};

// Reads a regular file of at most `limit` bytes. Opening never waits (a FIFO with no writer, a device);
// anything that is not a regular file, is larger than `limit` or fails to open or read for another
// reason than not being there is Unreadable. A dangling link reads as Missing.
FileRead readSmallFile(const std::string& path, std::size_t limit);

// Writes all `size` bytes to an open file, going on after interruptions and short writes; false, with
// errno set (EIO when the system wrote nothing without saying why), when it cannot.
bool writeAll(int fd, const char* data, std::size_t size);

// Where a test makes the next replacement fail, with EIO: once `bytes` bytes have been written, at the
// file's sync, at the rename, or at the folder's sync after it.
enum class ReplaceFault { None, AfterBytes, BeforeFsync, BeforeRename, BeforeFolderSync };

enum class NewFileMode {
    OwnerOnly, // 0600, whatever the umask
    Umask,     // what a plain create gives: 0666 less the umask
};

struct ReplaceResult {
    // The step that failed ("create", "write", "fsync", "close" or "rename") and its errno; none when
    // the file was replaced.
    const char* failedStep = nullptr;
    int error = 0;
    // The new file is in place, but the folder could not be synced after the rename (its errno): a
    // power cut could still bring the old file back. The file counts as written.
    int folderSyncError = 0;
    bool replaced() const { return failedStep == nullptr; }
};

// Replaces a file whole: the bytes go to a temporary file beside it ("NAME.tmp.XXXXXX"), which is
// synced and renamed over it; the folder is then synced so that the rename lasts. A failure at any step
// before the rename leaves the old file as it was and no temporary file; a kill can leave one behind
// (see isReplacementTemporary).
ReplaceResult replaceFile(const std::string& path, std::string_view bytes, NewFileMode mode,
                          ReplaceFault fault = ReplaceFault::None, std::size_t faultBytes = 0);

// Whether the file name `name` has the form of a temporary file of a replacement of `target` (a file
// name, no folder).
bool isReplacementTemporary(const std::string& name, const std::string& target);

// A path as a one-line message shows it: each control byte (a newline, a tab, an escape) is written
// as \n, \t or \xNN, so that the message stays one line and a terminal takes no command from it.
std::string printablePath(const std::string& path);

// The user's data folder for the game, by the XDG rules: "$XDG_DATA_HOME/vorrelin" when that variable
// holds an absolute path, else "<home>/.local/share/vorrelin", the home being $HOME when it is an
// absolute path, else the account's home folder. Empty when there is no usable home; `why` then says so.
std::string defaultDataFolder(std::string* why = nullptr);

} // namespace pf
