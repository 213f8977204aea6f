#include "platform/sdl/composer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/renderer.h"
#include "platform/sdl/snapshot.h"
#include "platform/trace.h"

namespace pf::sdl {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01; // GL_RENDERER
constexpr int PROBE_WAIT_MS = 5000;
constexpr Uint32 ACCELERATED = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;

bool openGl(const std::string& rendererName) {
    return rendererName.rfind("opengl", 0) == 0; // "opengl", "opengles", "opengles2"
}

// What SDL says of a renderer it made, and what OpenGL says it runs on (its context is current after
// SDL made it).
RendererFacts factsOf(SDL_Renderer* r) {
    RendererFacts facts;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return facts;
    facts.name = info.name ? info.name : "";
    facts.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    if (openGl(facts.name) && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned);
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = getString(GL_RENDERER_NAME))
                facts.glRenderer = reinterpret_cast<const char*>(text);
    }
    return facts;
}

} // namespace

// The child's whole life: start SDL, make a hidden window's accelerated renderer, write down its facts.
void RendererProbe::askSdl(int out) {
    // What the drivers print is the game's to print, once, when it loads them itself.
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    std::string answer;
    if (SDL_Init(SDL_INIT_VIDEO) == 0)
        if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) {
            RendererFacts facts;
            if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, ACCELERATED)) facts = factsOf(r);
            answer = facts.name + "\n" + (facts.accelerated ? "1" : "0") + "\n" + facts.glRenderer + "\n";
        }
    for (size_t done = 0; done < answer.size();) {
        ssize_t n = write(out, answer.data() + done, answer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    _exit(0); // nothing of the parent's (its buffers, its exit handlers) runs here
}

namespace {

// Three lines: the name, 1 or 0 for accelerated, GL_RENDERER; anything less is no answer.
std::optional<RendererFacts> parseFacts(const std::string& text) {
    if (text.empty() || text.back() != '\n') return std::nullopt;
    std::istringstream in(text);
    RendererFacts facts;
    std::string accelerated;
    if (!std::getline(in, facts.name) || !std::getline(in, accelerated) || !std::getline(in, facts.glRenderer))
        return std::nullopt;
    facts.accelerated = accelerated == "1";
    return facts;
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "it took too long";
    if (WIFSIGNALED(status)) return "it died of signal " + std::to_string(WTERMSIG(status));
    return "it exited with status " + std::to_string(WEXITSTATUS(status));
}

std::string rendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "?";
}

} // namespace

bool softwareRasteriser(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

RendererChoice chooseRenderer(const char* userDriver, const std::optional<RendererFacts>& facts) {
    using Pick = RendererChoice::Pick;
    if (userDriver && *userDriver)
        return {Pick::AsAsked, std::string("as SDL_RENDER_DRIVER=") + userDriver + " asks"};
    if (!facts) return {Pick::Accelerated, "the accelerated one, untried"};
    if (facts->name.empty()) return {Pick::Software, "no accelerated renderer"};
    if (!facts->accelerated) return {Pick::Software, "SDL reports " + facts->name + " as not accelerated"};
    if (openGl(facts->name) && softwareRasteriser(facts->glRenderer))
        return {Pick::Software, facts->name + " runs on " + facts->glRenderer + ", a software rasteriser"};
    std::string on = facts->glRenderer.empty() ? "" : " on " + facts->glRenderer;
    return {Pick::Accelerated, facts->name + on};
}

RendererProbe RendererProbe::start(Ask ask) {
    RendererProbe probe;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return probe;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        ask(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return probe;
    }
    probe.m_child = child;
    probe.m_pipe = fds[0];
    return probe;
}

RendererProbe::~RendererProbe() {
    end();
}

RendererProbe::RendererProbe(RendererProbe&& other) noexcept
    : m_child(std::exchange(other.m_child, -1)), m_pipe(std::exchange(other.m_pipe, -1)),
      m_result(std::move(other.m_result)) {}

RendererProbe& RendererProbe::operator=(RendererProbe&& other) noexcept {
    if (this != &other) {
        end();
        m_child = std::exchange(other.m_child, -1);
        m_pipe = std::exchange(other.m_pipe, -1);
        m_result = std::move(other.m_result);
    }
    return *this;
}

// A child that has not answered yet is not waited for any longer.
int RendererProbe::end() {
    if (m_pipe >= 0) close(m_pipe);
    m_pipe = -1;
    int status = 0;
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        while (waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_child = -1;
    return status;
}

std::optional<RendererFacts> RendererProbe::result() {
    if (m_pipe < 0) return m_result;
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PROBE_WAIT_MS);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{m_pipe, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[512];
        ssize_t n = read(m_pipe, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the child is done
        text.append(buffer, static_cast<size_t>(n));
    }
    m_result = parseFacts(text);
    const int status = end();
    if (!m_result) {
        trace("renderer: the accelerated renderer's probe gave no answer (" + howItEnded(status) + ")");
        m_result = RendererFacts{};
    }
    return m_result;
}

SDL_Renderer* makeRenderer(SDL_Window* window, RendererProbe& probe) {
    using Pick = RendererChoice::Pick;
    std::optional<RendererFacts> facts;
    const char* user = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!(user && *user)) facts = probe.result();
    RendererChoice choice = chooseRenderer(user, facts);
    SDL_Renderer* r = nullptr;
    if (choice.pick != Pick::Software) {
        r = SDL_CreateRenderer(window, -1, ACCELERATED);
        if (r && choice.pick == Pick::Accelerated && !facts) {
            // Nobody could ask beforehand: the renderer made here answers, at the cost of having loaded it.
            choice = chooseRenderer(nullptr, factsOf(r));
            if (choice.pick == Pick::Software) {
                SDL_DestroyRenderer(r);
                r = nullptr;
            }
        }
        if (!r && choice.pick != Pick::Software)
            choice = {Pick::Software, std::string("no accelerated renderer: ") + SDL_GetError()};
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return nullptr;
    const std::string name = rendererName(r);
    trace("renderer: " + name + (name == "software" ? " on the game's own canvas" : "") + " (" + choice.why +
          ")");
    return r;
}

Composer::Composer(SDL_Window* window, Renderer& renderer, int width, int height)
    : m_window(window), m_renderer(renderer), m_width(width), m_height(height) {}

Composer::~Composer() {
    release();
}

void Composer::release() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_canvas.reset();
}

void Composer::choose() {
    release();
    m_mode = Mode::Window;
    SDL_Renderer* r = m_renderer.sdl();
    int outW = 0, outH = 0;
    SDL_RendererInfo info;
    // The kept frame is the canvas's size; a window drawn at another size keeps drawing itself whole, so
    // that it looks as it did.
    if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0 || outW != m_width || outH != m_height ||
        SDL_GetRendererInfo(r, &info) != 0)
        return;
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        // The software renderer draws into the window's surface; the canvas's frame goes there instead.
        m_canvas = std::make_unique<Canvas>(m_width, m_height);
        SDL_Surface* shown = SDL_GetWindowSurface(m_window);
        if (m_canvas->ok() && shown && shown->w == m_width && shown->h == m_height) {
            m_mode = Mode::Canvas;
            m_shown = nullptr;
            return;
        }
    } else if (SDL_RenderTargetSupported(r)) {
        m_texture =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
        if (m_texture) {
            SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
            m_mode = Mode::Target;
            return;
        }
    }
    trace(std::string("the frame is drawn whole: ") + SDL_GetError());
    release();
}

bool Composer::frame(Stage& stage) {
    SDL_Renderer* r = m_renderer.sdl();
    if (!m_fresh) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        if (m_lost || w != m_outW || h != m_outH) choose();
        m_outW = w, m_outH = h;
        m_lost = false;
        m_renderer.invalidate();
        if (m_canvas) m_canvas->renderer().invalidate();
        m_fresh = true;
    }
    bool drawn = false;
    switch (m_mode) {
    case Mode::Canvas:
        drawn = m_canvas->drawChanged(stage);
        if (drawn) showChanged();
        return drawn;
    case Mode::Target:
        SDL_SetRenderTarget(r, m_texture);
        drawn = m_renderer.drawChanged(stage, m_width, m_height);
        SDL_SetRenderTarget(r, nullptr);
        break;
    case Mode::Window:
        drawn = m_renderer.drawChanged(stage, m_width, m_height, 0x000000, Matrix{}, true);
        break;
    }
    if (!drawn) return false;
    if (m_mode == Mode::Target) {
        // The back buffer holds nothing worth keeping after a present: the whole kept frame goes to it.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, m_texture, nullptr, nullptr);
    }
    SDL_RenderPresent(r);
    return true;
}

// The canvas's changed rectangles go straight to the window's own surface, and only they are shown:
// no texture to upload to, no whole-frame copy, no whole-window present.
void Composer::showChanged() {
    SDL_Surface* shown = SDL_GetWindowSurface(m_window);
    if (!shown || shown->w != m_width || shown->h != m_height) {
        invalidate(true); // the window changed under the frame: the next one chooses again
        return;
    }
    std::vector<SDL_Rect> whole;
    const std::vector<SDL_Rect>* rects = &m_canvas->renderer().damage();
    if (shown != m_shown) { // a new surface holds nothing of the frame yet
        whole.push_back(SDL_Rect{0, 0, m_width, m_height});
        rects = &whole;
        m_shown = shown;
    }
    // The canvas's pixels go into either 32-bit layout as they are (an X in place of the alpha byte
    // reads nothing), so for the usual window formats the copy is a plain one.
    const Uint32 format = shown->format->format;
    const Uint32 from = format == SDL_PIXELFORMAT_RGB888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return;
    auto* to = static_cast<Uint8*>(shown->pixels);
    for (const SDL_Rect& r : *rects)
        SDL_ConvertPixels(r.w, r.h, from, m_canvas->data() + static_cast<size_t>(r.y) * m_width + r.x,
                          m_width * 4, format,
                          to + static_cast<size_t>(r.y) * shown->pitch +
                              static_cast<size_t>(r.x) * shown->format->BytesPerPixel,
                          shown->pitch);
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    SDL_UpdateWindowSurfaceRects(m_window, rects->data(), static_cast<int>(rects->size()));
}

bool redrawsAll(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return true;
    default:
        return false;
    }
}

} // namespace pf::sdl
