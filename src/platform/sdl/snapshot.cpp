#include "platform/sdl/snapshot.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text_engine.h"
#include "platform/trace.h"

namespace pf::sdl {

namespace {

constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The PNG is made in memory and written out by us, so that every write error is seen and the file is
// replaced whole. The canvas's pixels go to Cairo as they are, as RGB: what a window shows of them. Their
// alpha is meaningless there (SDL's blending leaves some drawn pixels at 253 or 254 rather than 255).
bool encodePng(const std::uint32_t* pixels, int width, int height, std::string& out) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)), CAIRO_FORMAT_RGB24, width,
        height, width * 4);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, appendBytes, &out);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    SDL_SetError("the PNG cannot be made: %s", cairo_status_to_string(status));
    return false;
}

bool fail(const char* step, int err) {
    SDL_SetError("%s: %s", step, std::strerror(err));
    return false;
}

// A regular file (or none yet) is replaced whole, so that a full disk leaves no half picture. Anything
// else (a device, a FIFO) is written to as it is: there is no file to replace, and renaming over
// /dev/full would be a mishap of its own.
bool writeFile(const std::string& path, const std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return fail("open", EISDIR);
        // Not waiting for a reader: a FIFO nobody reads is an error now, not a hang at the end.
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return fail("open", errno);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        bool ok = writeAll(fd, bytes.data(), bytes.size());
        int err = errno;
        if (::close(fd) != 0 && ok) ok = false, err = errno;
        return ok || fail("write", err);
    }
    ReplaceResult r = replaceFile(path, bytes, NewFileMode::Umask);
    if (!r.replaced()) return fail(r.failedStep, r.error);
    if (r.folderSyncError)
        trace("screenshot " + path + ": written, but its folder could not be synced (" +
              std::strerror(r.folderSyncError) + ")");
    return true;
}

} // namespace

void Canvas::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Canvas::Canvas(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    try {
        m_pixels.resize(static_cast<size_t>(m_width) * m_height);
    } catch (const std::bad_alloc&) {
        trace("canvas cannot be made: no memory for " + std::to_string(m_width) + "x" +
              std::to_string(m_height));
        return;
    }
    m_surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(m_pixels.data(), m_width, m_height, 32, m_width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (!m_surface) {
        trace(std::string("canvas cannot be made: ") + SDL_GetError());
        return;
    }
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(m_surface.get())) {
        m_renderer = std::make_unique<Renderer>(r);
        m_renderer->setDirectTarget(m_surface.get());
    } else
        trace(std::string("software renderer cannot be made: ") + SDL_GetError());
}

// The renderer draws into the surface, so it goes first.
Canvas::~Canvas() {
    m_renderer.reset();
}

void Canvas::draw(DisplayObject& root) {
    if (!m_renderer) return;
    m_renderer->drawFrame(root);
    SDL_RenderFlush(m_renderer->sdl());
}

bool Canvas::drawChanged(DisplayObject& root) {
    if (!m_renderer) return false;
    bool drawn = m_renderer->drawChanged(root, m_width, m_height);
    SDL_RenderFlush(m_renderer->sdl());
    return drawn;
}

std::vector<std::uint32_t> Canvas::pixels() {
    std::vector<std::uint32_t> out(static_cast<size_t>(m_width) * m_height, 0u);
    if (!m_surface) return out;
    if (m_renderer) SDL_RenderFlush(m_renderer->sdl());
    SDL_LockSurface(m_surface.get());
    auto* base = static_cast<const Uint8*>(m_surface->pixels);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * m_width], base + static_cast<size_t>(y) * m_surface->pitch,
                    static_cast<size_t>(m_width) * 4);
    SDL_UnlockSurface(m_surface.get());
    return out;
}

bool Canvas::savePng(const std::string& path) {
    if (!m_surface) return false;
    if (m_renderer) SDL_RenderFlush(m_renderer->sdl());
    std::string bytes;
    bool written = encodePng(m_pixels.data(), m_width, m_height, bytes) && writeFile(path, bytes);
    if (!written) trace("screenshot " + path + " cannot be written: " + SDL_GetError());
    return written;
}

std::vector<std::uint32_t> renderPixels(DisplayObject& root, int width, int height) {
    Canvas canvas(width, height);
    canvas.draw(root);
    return canvas.pixels();
}

std::vector<std::uint32_t> renderPixels(Stage& stage) {
    return renderPixels(stage, static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()));
}

bool savePng(Stage& stage, const std::string& path) {
    Canvas canvas(static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()));
    if (!canvas.ok()) return false;
    canvas.draw(stage);
    return canvas.savePng(path);
}

bool isBlank(const std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t p : pixels)
        if (p != pixels.front()) return false;
    return true;
}

void initForTests() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        std::fprintf(stderr, "SDL video (dummy) cannot start: %s\n", SDL_GetError());
    if (!TTF_WasInit() && TTF_Init() != 0) std::fprintf(stderr, "SDL_ttf cannot start: %s\n", TTF_GetError());
    if (fontPath("body").empty() && access(FALLBACK_FONT, R_OK) == 0) registerFont("body", FALLBACK_FONT);
    installTextEngine();
}

} // namespace pf::sdl
