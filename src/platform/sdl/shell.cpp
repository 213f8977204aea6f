#include "platform/sdl/shell.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sdl/composer.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/mixer_library.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/snapshot.h"
#include "platform/sdl/text_engine.h"
#include "platform/trace.h"

#ifndef VORRELIN_VERSION
#error "VORRELIN_VERSION is the CMake project version; the build defines it for this file"
#endif

namespace pf::sdl {

// ---- command line ----

namespace {

constexpr int MIN_SIDE = 320, MAX_SIDE = 7680;
constexpr double MAX_STEP_MS = 100;
// A still screen sleeps until its next deadline, but wakes at least this often (nothing needs it; it
// only bounds what a missed deadline could cost).
constexpr double MAX_IDLE_MS = 1000;
constexpr int MIXER_CHANNELS = 16;
constexpr int MIXER_CHUNK = 1024;

template <class T> bool parseWhole(const std::string& s, T& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w >= MIN_SIDE &&
           w <= MAX_SIDE && h >= MIN_SIDE && h <= MAX_SIDE;
}

// A screen by its number or its name.
bool parseScreen(const std::string& s, int& screen) {
    constexpr int count = static_cast<int>(std::size(SCREEN_NAMES));
    if (parseWhole(s, screen)) return screen >= 1 && screen <= count;
    for (int i = 0; i < count; ++i)
        if (s == SCREEN_NAMES[i]) {
            screen = i + 1;
            return true;
        }
    return false;
}

} // namespace

std::string usage() {
    return "Usage: vorrelin [options]\n"
           "  --window WxH       window size in pixels, each side 320 to 7680 (default 1280x768)\n"
           "  --fullscreen       fill the screen (the canvas takes the desktop's size)\n"
           "  --headless         no window: dummy video and audio, software drawing, frames of 1/60 s\n"
           "  --frames N         quit after N frames (headless: 1 unless given)\n"
           "  --screenshot FILE  write the last frame as a PNG file\n"
           "  --data-dir DIR     keep the saved game in DIR\n"
           "  --seed N           seed of the random source\n"
           "  --screen S         open screen S once the game has started: 1 to 10 or title, map,\n"
           "                     battle (fought at map point 1), shop, highscore, achievement, credit,\n"
           "                     upgrade, submit, help; the start-up advertisement is not shown\n"
           "  --trace            print the debug trace on stderr\n"
           "  --version          print the name and version\n"
           "  --help             show this text\n";
}

std::string versionLine() {
    return std::string("vorrelin ") + VORRELIN_VERSION + "\n";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto value = [&](std::string& out) -> std::optional<std::string> {
            if (inlineValue)
                out = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                out = args[++i];
            else
                return flag + " needs a value";
            if (out.empty()) return flag + " needs a value";
            return std::nullopt;
        };
        auto noValue = [&]() -> std::optional<std::string> {
            if (inlineValue) return flag + " takes no value";
            return std::nullopt;
        };
        std::optional<std::string> error;
        std::string v;
        if (flag == "--window") {
            if (!(error = value(v)) && !parseSize(v, o.windowWidth, o.windowHeight))
                error = "--window '" + v + "': expected WxH, each side a whole number from 320 to 7680";
        } else if (flag == "--frames") {
            if (!(error = value(v)) && (!parseWhole(v, o.frames) || o.frames < 1))
                error = "--frames '" + v + "': expected a whole number of at least 1";
        } else if (flag == "--seed") {
            std::uint64_t seed = 0;
            if (!(error = value(v))) {
                if (parseWhole(v, seed))
                    o.seed = seed;
                else
                    error = "--seed '" + v + "': expected a whole number from 0 to 18446744073709551615";
            }
        } else if (flag == "--screen") {
            if (!(error = value(v)) && !parseScreen(v, o.screen))
                error = "--screen '" + v + "': expected 1 to 10 or one of title, map, battle, shop, highscore, "
                        "achievement, credit, upgrade, submit, help";
        } else if (flag == "--screenshot") {
            if (!(error = value(v))) o.screenshot = v;
        } else if (flag == "--data-dir") {
            if (!(error = value(v))) o.dataDir = v;
        } else if (flag == "--fullscreen") {
            if (!(error = noValue())) o.fullscreen = true;
        } else if (flag == "--headless") {
            if (!(error = noValue())) o.headless = true;
        } else if (flag == "--trace") {
            if (!(error = noValue())) o.trace = true;
        } else if (flag == "--help" || flag == "-h") {
            if (!(error = noValue())) o.help = true;
        } else if (flag == "--version") {
            if (!(error = noValue())) o.version = true;
        } else if (flag.rfind("-", 0) == 0) {
            error = "unknown option '" + flag + "'";
        } else {
            error = "unexpected argument '" + flag + "'";
        }
        if (error) return *error;
    }
    return o;
}

// ---- the audio library's own messages ----

namespace {

// ALSA's error handler; SDL's audio threads may call it too.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

// Without a sound card ALSA prints eight "ALSA lib ... cannot find card '0'" lines of its own before our
// one clear line, and SDL has no hint to stop it. ALSA takes a handler for them instead; SDL loads the
// library at run time, and opening the same library here reaches the copy SDL will use. It stays open, so
// the handler outlives SDL closing its own reference. The lines are dropped, not traced: with a handler
// set ALSA also reports every failed probe of SDL's device listing, some eighty lines that would bury
// the trace, and SDL's error (in our line) already says what failed.
void quietAudioLibrary() {
    static const bool installed = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false; // no ALSA on this system: nothing of it to quiet
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(ignoreAlsaMessage) == 0;
    }();
    (void)installed;
}

// ---- events ----

void Activation::setActive(bool active, Stage& stage) {
    if (active == m_active) return;
    m_active = active;
    Event e(active ? EventType::ACTIVATE : EventType::DEACTIVATE);
    stage.dispatchEvent(e);
}

bool deliver(const ShellEvent& event, Stage& stage, Activation& activation) {
    using K = ShellEvent::Kind;
    switch (event.kind) {
    case K::PointerDown:
        stage.pointerDown(event.x, event.y);
        break;
    case K::PointerMove:
        stage.pointerMove(event.x, event.y);
        break;
    case K::PointerUp:
        stage.pointerUp(event.x, event.y);
        break;
    case K::Text:
        stage.textInput(event.text);
        break;
    case K::Backspace:
        stage.backspace();
        break;
    case K::Activate:
        activation.setActive(true, stage);
        break;
    case K::Deactivate:
        activation.setActive(false, stage);
        break;
    case K::Quit:
        return false;
    case K::None:
        break;
    }
    return true;
}

namespace {

// Touch reaches us as SDL's synthetic mouse events (its default hints), so fingers are left alone and
// mouse and touch make one pointer. Coordinates are already on the canvas (the logical size maps them).
ShellEvent translate(const SDL_Event& e) {
    using K = ShellEvent::Kind;
    ShellEvent out;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp;
        out.x = e.button.x, out.y = e.button.y;
        break;
    case SDL_MOUSEMOTION:
        out.kind = K::PointerMove;
        out.x = e.motion.x, out.y = e.motion.y;
        break;
    case SDL_TEXTINPUT:
        out.kind = K::Text;
        out.text = e.text.text;
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) out.kind = K::Backspace;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            out.kind = K::Deactivate;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            out.kind = K::Activate;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            out.kind = K::Quit;
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        out.kind = K::Deactivate;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.kind = K::Activate;
        break;
    case SDL_QUIT:
        out.kind = K::Quit;
        break;
    default:
        break;
    }
    return out;
}

bool screenless(const char* videoDriver) {
    return !videoDriver || std::strcmp(videoDriver, "offscreen") == 0 ||
           std::strcmp(videoDriver, "dummy") == 0;
}

void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class Shell {
  public:
    explicit Shell(Options options) : m_options(std::move(options)) {}
    ~Shell() { shutdown(); }
    int run(const AppHooks& hooks);

  private:
    bool startVideo();
    bool openWindow();
    void startAudio();
    void startText();
    int loopWindowed();
    int loopHeadless();
    void syncTextInput();
    void syncCursor();
    void syncDisplayState();
    void syncRefresh();
    void noDisplay(const std::string& why);
    void shutdown();

    Options m_options;
    bool m_sdlUp = false, m_audioUp = false;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Composer> m_composer;
    RendererProbe m_probe;
    FramePacer m_pacer;
    std::shared_ptr<Stage> m_stage;
    Activation m_activation;
    bool m_textInput = false;
    Stage::DisplayState m_displayState = Stage::DisplayState::Normal;
    SDL_Cursor* m_handCursor = nullptr;
    bool m_handShown = false;
};

void Shell::noDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "vorrelin: no display available: %s; running headless (use --headless to ask for it)\n",
                 why.c_str());
    m_options.headless = true;
    m_options.fullscreen = false;
}

bool Shell::startVideo() {
    // No SDL_INIT_TIMER: nothing here uses SDL's timer callbacks, and its thread cost every start 0.5 ms.
    auto init = [this] { return m_sdlUp = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; };
    if (!m_options.headless) {
        // Before SDL starts here, so that the child shares nothing of it; a renderer the user names needs
        // no asking.
        const char* driver = std::getenv("SDL_RENDER_DRIVER");
        if (!(driver && *driver)) m_probe = RendererProbe::start();
        if (init()) {
            // Without a display SDL settles for a driver whose windows nobody sees.
            const char* driver = SDL_GetCurrentVideoDriver();
            if (!screenless(driver)) return true;
            noDisplay(std::string("only the '") + (driver ? driver : "") + "' video driver started");
        } else {
            noDisplay(SDL_GetError());
        }
        SDL_Quit();
        m_sdlUp = false;
    }
    useDummyDrivers();
    if (init()) return true;
    std::fprintf(stderr, "vorrelin: SDL cannot start: %s\n", SDL_GetError());
    return false;
}

bool Shell::openWindow() {
    int w = m_options.windowWidth, h = m_options.windowHeight;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (m_options.fullscreen) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) w = mode.w, h = mode.h;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    m_window = SDL_CreateWindow("Vorrelin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m_window) {
        noDisplay(SDL_GetError());
        return false;
    }
    // A software renderer draws into the window's surface, which SDL would otherwise show through an
    // OpenGL texture of its own: a second renderer (often itself in software) redrawing the whole window
    // at every present. The display's own shared-memory image shows the same pixels for a copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = makeRenderer(m_window, m_probe);
    if (!r) {
        noDisplay(SDL_GetError());
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    // A fixed canvas of the start size, fitted into whatever the window becomes.
    SDL_RenderSetLogicalSize(r, w, h);
    m_renderer = std::make_unique<Renderer>(r);
    m_composer = std::make_unique<Composer>(m_window, *m_renderer, w, h);
    syncRefresh();
    m_options.windowWidth = w, m_options.windowHeight = h;
    return true;
}

void Shell::startAudio() {
    // The dummy driver (headless runs) plays to nowhere: the silent backend does the same without
    // opening a device or making any samples.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        setAudio(nullptr);
        return;
    }
    quietAudioLibrary();
    m_audioUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mixer::load() &&
                mixer::OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, MIXER_CHUNK) == 0;
    if (!m_audioUp) {
        std::fprintf(stderr, "vorrelin: no audio device: %s; the game runs silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setAudio(nullptr);
        return;
    }
    mixer::AllocateChannels(MIXER_CHANNELS);
    setAudio(std::make_shared<MixerAudio>());
}

void Shell::startText() {
    if (TTF_Init() != 0) std::fprintf(stderr, "vorrelin: text cannot be drawn: %s\n", TTF_GetError());
    installTextEngine();
}

int Shell::run(const AppHooks& hooks) {
    Trace::setEcho(m_options.trace);
    if (!startVideo()) return 1;
    if (!m_options.headless && !openWindow()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        useDummyDrivers();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "vorrelin: SDL cannot start: %s\n", SDL_GetError());
            return 1;
        }
    }
    if (m_options.dataDir.empty()) m_options.dataDir = defaultDataFolder();
    startAudio();
    startText();
    if (hooks.configure) hooks.configure(m_options);
    m_stage = std::make_shared<Stage>(m_options.windowWidth, m_options.windowHeight);
    if (m_options.fullscreen && !m_options.headless)
        m_stage->displayState = m_displayState = Stage::DisplayState::FullScreen;
    if (hooks.makeEntry)
        if (DisplayObjectPtr entry = hooks.makeEntry()) m_stage->addChild(std::move(entry));
    int status = m_options.headless ? loopHeadless() : loopWindowed();
    Event exiting(EventType::EXITING);
    m_stage->dispatchEvent(exiting);
    return status;
}

void Shell::syncTextInput() {
    auto* field = dynamic_cast<TextField*>(m_stage->focus());
    bool want = field && field->input;
    if (want == m_textInput) return;
    m_textInput = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// The game can ask to leave (or enter) full screen; the window follows at the next frame.
void Shell::syncDisplayState() {
    if (m_stage->displayState == m_displayState) return;
    const bool full = m_stage->displayState == Stage::DisplayState::FullScreen;
    if (SDL_SetWindowFullscreen(m_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "vorrelin: the display state cannot change: %s\n", SDL_GetError());
        m_stage->displayState = m_displayState;
        return;
    }
    m_displayState = m_stage->displayState;
    m_composer->invalidate();
}

// The pace of the display the window is on (unknown: 60 Hz).
void Shell::syncRefresh() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m_window);
    bool known = display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24;
    m_pacer.setRefresh(known ? 1000.0 / mode.refresh_rate : FramePacer::DEFAULT_REFRESH_MS);
}

void Shell::syncCursor() {
    bool want = m_stage->controlAt(m_stage->pointerX, m_stage->pointerY);
    if (want == m_handShown) return;
    if (want && !m_handCursor) m_handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (want && !m_handCursor) return;
    m_handShown = want;
    SDL_SetCursor(want ? m_handCursor : SDL_GetDefaultCursor());
}

int Shell::loopWindowed() {
    // SDL starts with text input on; keys only become text while an input field has the focus.
    SDL_StopTextInput();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    double slept = 0; // how long the last wait meant to last, in ms
    SDL_Event waited;
    bool haveWaited = false;
    auto msSince = [ticksPerMs](Uint64 start) {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
    };
    const Uint64 origin = SDL_GetPerformanceCounter();
    for (bool running = true; running;) {
        // One turn shows at most one frame, and turns follow the display's refresh by the clock.
        if (double wait = m_pacer.wait(msSince(origin)); wait > 0)
            SDL_Delay(static_cast<Uint32>(std::ceil(wait)));
        Uint64 frameStart = SDL_GetPerformanceCounter();
        m_pacer.begin(msSince(origin));
        SDL_Event e;
        auto take = [&](const SDL_Event& ev) {
            if (redrawsAll(ev))
                m_composer->invalidate(ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET);
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                syncRefresh();
            running = deliver(translate(ev), *m_stage, m_activation);
        };
        if (haveWaited) take(waited);
        haveWaited = false;
        while (running && SDL_PollEvent(&e)) take(e);
        if (!running) break;
        syncTextInput();
        syncCursor();
        syncDisplayState();

        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / ticksPerMs;
        last = now;
        // A stall (the window dragged, the machine busy) counts as one short step; a planned sleep is
        // time that passed with nothing due, so the clock takes all of it.
        Clock::instance().advance(std::min(elapsed, MAX_STEP_MS + slept));

        m_composer->frame(*m_stage);
        if (m_options.frames > 0 && ++frames >= m_options.frames) break;

        // A still screen sleeps until the clock's next deadline or the next event, unless tweens are in
        // motion; the next turn's slot comes first in any case.
        slept = 0;
        if (m_options.frames > 0 || Clock::instance().tweensMoving()) continue;
        Clock& clock = Clock::instance();
        double until = clock.nextDeadline() - clock.now();
        auto* field = dynamic_cast<TextField*>(m_stage->focus());
        if (field && field->input && field->stage()) // the caret blinks
            until = std::min(until, TextField::untilCaretChanges(clock.now()));
        double rest = std::min(until, MAX_IDLE_MS) - msSince(frameStart);
        if (rest < std::max(1.0, m_pacer.wait(msSince(origin)))) continue;
        slept = rest;
        haveWaited = SDL_WaitEventTimeout(&waited, static_cast<int>(std::ceil(rest))) == 1;
    }
    if (!m_options.screenshot.empty() && !savePng(*m_stage, m_options.screenshot)) {
        std::fprintf(stderr, "vorrelin: screenshot %s cannot be written: %s\n",
                     printablePath(m_options.screenshot).c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}

int Shell::loopHeadless() {
    Canvas canvas(m_options.windowWidth, m_options.windowHeight);
    if (!canvas.ok()) {
        std::fprintf(stderr, "vorrelin: cannot draw: %s\n", SDL_GetError());
        return 1;
    }
    // Fixed steps, a 60 Hz display's, and no wall clock: the same command gives the same picture.
    int frames = m_options.frames > 0 ? m_options.frames : 1;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (quit) break;
        Clock::instance().advance(FramePacer::DEFAULT_REFRESH_MS);
    }
    canvas.draw(*m_stage);
    if (!m_options.screenshot.empty() && !canvas.savePng(m_options.screenshot)) {
        std::fprintf(stderr, "vorrelin: screenshot %s cannot be written: %s\n",
                     printablePath(m_options.screenshot).c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}

void Shell::shutdown() {
    // Timers and tweens hold display objects; they go before the subsystems those objects may use.
    Clock::instance().reset();
    m_stage.reset();
    m_composer.reset();
    m_renderer.reset();
    if (m_handCursor) SDL_FreeCursor(m_handCursor);
    m_handCursor = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    // The mixer backend's chunks go before the device that plays them.
    setAudio(nullptr);
    if (m_audioUp) mixer::CloseAudio();
    m_audioUp = false;
    setTextEngine(nullptr);
    fonts().closeAll();
    if (TTF_WasInit()) TTF_Quit();
    mixer::quit();
    if (m_sdlUp) SDL_Quit();
    m_sdlUp = false;
}

} // namespace

int run(int argc, char** argv, const AppHooks& hooks) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    auto parsed = parseOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "vorrelin: %s (see --help)\n", error->c_str());
        return 2;
    }
    Options options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(versionLine().c_str(), stdout);
        return 0;
    }
    Shell shell(std::move(options));
    return shell.run(hooks);
}

} // namespace pf::sdl
