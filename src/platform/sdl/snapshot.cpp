#include "platform/sdl/snapshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// SDL_image writes the screenshots and nothing else needs it, so it is loaded on the first screenshot
// rather than with the program: linked, it made every start pay some 2 ms and 1 MB for its JPEG, TIFF
// and WebP decoders.
constexpr const char* IMAGE_LIBRARIES[] = {"libSDL2_image-2.0.so.0", "libSDL2_image.so"};

struct ImageLibrary {
    void* handle = nullptr;
    decltype(&IMG_SavePNG_RW) savePng = nullptr;
    decltype(&IMG_Quit) quit = nullptr;
    std::string error;
};

ImageLibrary& imageLibrary() {
    static ImageLibrary lib;
    return lib;
}

ImageLibrary* openImageLibrary() {
    ImageLibrary& lib = imageLibrary();
    if (lib.savePng) return &lib;
    if (!lib.error.empty()) return nullptr;
    for (const char* name : IMAGE_LIBRARIES)
        if ((lib.handle = SDL_LoadObject(name))) break;
    if (lib.handle) {
        lib.savePng =
            reinterpret_cast<decltype(&IMG_SavePNG_RW)>(SDL_LoadFunction(lib.handle, "IMG_SavePNG_RW"));
        lib.quit = reinterpret_cast<decltype(&IMG_Quit)>(SDL_LoadFunction(lib.handle, "IMG_Quit"));
    }
    if (lib.savePng) return &lib;
    lib.error = std::string("SDL_image cannot be loaded (install libsdl2-image-2.0-0): ") + SDL_GetError();
    if (lib.handle) SDL_UnloadObject(lib.handle);
    lib.handle = nullptr;
    return nullptr;
}

// An SDL stream that grows a byte string: the PNG is made in memory and written out by us, so that
// every write error is seen (SDL_image's own file writes let a full disk pass as success).
struct MemoryStream {
    std::string bytes;
    std::size_t at = 0;
};

MemoryStream& streamOf(SDL_RWops* rw) {
    return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
}

Sint64 streamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(streamOf(rw).bytes.size());
}

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& m = streamOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m.at) : Sint64(m.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    m.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(m.at);
}

size_t streamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& m = streamOf(rw);
    const std::size_t n = size * count;
    if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
    std::memcpy(m.bytes.data() + m.at, data, n);
    m.at += n;
    return count;
}

int streamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool encodePng(ImageLibrary& lib, SDL_Surface* surface, std::string& out) {
    MemoryStream memory;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    rw->hidden.unknown.data1 = &memory;
    if (lib.savePng(surface, rw, 1) != 0) return false;
    out = std::move(memory.bytes);
    return true;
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

bool writePng(SDL_Surface* surface, const std::string& path) {
    ImageLibrary* lib = openImageLibrary();
    if (!lib) {
        SDL_SetError("%s", imageLibrary().error.c_str());
        return false;
    }
    std::string bytes;
    if (!encodePng(*lib, surface, bytes)) return false;
    return writeFile(path, bytes);
}

void closeImageLibrary() {
    ImageLibrary& lib = imageLibrary();
    if (lib.quit) lib.quit();
    if (lib.handle) SDL_UnloadObject(lib.handle);
    lib = ImageLibrary{};
}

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
    // SDL_image writes RGBA byte rows and would convert a copy of the canvas into them; the canvas's own
    // pixels are put in that order for the write instead, and back after it.
    auto swapRedAndBlue = [this] {
        for (std::uint32_t& p : m_pixels)
            p = (p & 0xFF00FF00) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
    };
    swapRedAndBlue();
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(m_pixels.data(), m_width, m_height, 32,
                                                           m_width * 4, SDL_PIXELFORMAT_ABGR8888);
    bool written = rgba && writePng(rgba, path);
    if (!written) trace("screenshot " + path + " cannot be written: " + SDL_GetError());
    if (rgba) SDL_FreeSurface(rgba);
    swapRedAndBlue();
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
