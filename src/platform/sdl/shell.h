#pragma once
// The program around the game: the command line, SDL set-up, a window (or a headless canvas) and the
// loop that feeds pointer and lifecycle events to the stage, drives the clock and draws.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display.h"

namespace pf::sdl {

struct Options {
    // The canvas in device pixels; for --fullscreen, run() puts the desktop's size here before configure.
    int windowWidth = 1280, windowHeight = 768;
    bool fullscreen = false;
    bool headless = false;
    int frames = 0;         // quit after this many frames; 0 = when the window closes (headless: after one)
    std::string screenshot; // PNG of the last frame, written before quitting
    std::string dataDir;    // the saves' folder; run() fills in the user's data folder when none is given
    std::optional<std::uint64_t> seed;
    bool trace = false;
    bool help = false;
    bool version = false; // print the name and version, then quit
    int screen = 0; // the screen to open once the game has started, 1 to 10; 0: none
};

// The screens' names for --screen, in the order of their numbers (1 to 10).
inline constexpr const char* SCREEN_NAMES[] = {"title",       "map",    "battle", "shop",   "highscore",
                                               "achievement", "credit", "upgrade", "submit", "help"};

// The options, or one line saying what is wrong with the command line. `args` leaves out the program name.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);
std::string usage();
// "vorrelin 1.0.0" and a new line: the name and the build's project version.
std::string versionLine();

// Drops the audio library's own error lines (ALSA prints them to stderr by itself); the game's one line
// about a missing device stays. Call before SDL starts its audio.
void quietAudioLibrary();

struct AppHooks {
    std::function<void(const Options&)> configure;
    std::function<DisplayObjectPtr()> makeEntry;
};

// Runs the program; returns its exit status (2: bad command line, 1: screenshot not written).
int run(int argc, char** argv, const AppHooks& hooks);

// The application's active state, told to the stage as ACTIVATE and DEACTIVATE, strictly alternating
// (the window reports focus loss and minimising separately; the game must hear of it once).
class Activation {
  public:
    void setActive(bool active, Stage& stage);
    bool active() const { return m_active; }

  private:
    bool m_active = true;
};

// What the shell makes of one SDL event.
struct ShellEvent {
    enum class Kind {
        None,
        PointerDown,
        PointerMove,
        PointerUp,
        Text,
        Backspace,
        Activate,
        Deactivate,
        Quit
    };
    Kind kind = Kind::None;
    double x = 0, y = 0;
    std::string text;
};

// Passes one event on to the stage; false when the program should quit.
bool deliver(const ShellEvent& event, Stage& stage, Activation& activation);

} // namespace pf::sdl
