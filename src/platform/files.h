#pragma once
// Reading the small files of the data folder safely: whatever sits in a file's place (a folder, a FIFO,
// a device, a link to /dev/zero, something huge), the read neither blocks nor grows without bound.
#include <cstddef>
#include <string>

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

// A path as a one-line message shows it: each control byte (a newline, a tab, an escape) is written
// as \n, \t or \xNN, so that the message stays one line and a terminal takes no command from it.
std::string printablePath(const std::string& path);

// The user's data folder for the game, by the XDG rules: "$XDG_DATA_HOME/vorrelin" when that variable
// holds an absolute path, else "<home>/.local/share/vorrelin", the home being $HOME when it is an
// absolute path, else the account's home folder. Empty when there is no usable home; `why` then says so.
std::string defaultDataFolder(std::string* why = nullptr);

} // namespace pf
