#include "platform/picture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <utility>

#include "platform/clock.h"
#include "platform/trace.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pf {

namespace {

std::atomic<std::uint64_t> nextPictureId{1};

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
constexpr std::size_t PAGE = 4096;
// Pictures used this recently (a few display frames) are never let go.
constexpr double RECENT_MS = 50;

thread_local bool measuring = false;

std::size_t bytesOf(const PixelBuffer& pixels) {
    return pixels.size() * sizeof(std::uint32_t);
}

} // namespace

// The painted pictures whose pixels may be let go, with the bytes they hold. Pictures are drawn, painted
// and let go on the one thread that draws.
struct PicturePool {
    struct Entry {
        const Picture* picture;
        std::size_t bytes; // as counted in
    };
    std::vector<Entry> painted;
    std::size_t bytes = 0; // the sum of the entries' bytes
    std::size_t budget = std::size_t{48} << 20;

    static PicturePool& instance() {
        // Never destroyed: pictures held by other statics may go after it.
        static PicturePool* pool = new PicturePool;
        return *pool;
    }
    void add(const Picture& p) {
        painted.push_back(Entry{&p, bytesOf(p.m_pixels)});
        bytes += painted.back().bytes;
    }
    // Counts out exactly what was counted in. A picture's pixels keep their size while it is in the pool
    // (they are written only through editPixels, which takes the picture out first); a size changed under
    // the pool is a fault, caught here in builds with assertions. Either way the count stays the sum.
    void remove(const Picture& p) {
        auto it =
            std::find_if(painted.begin(), painted.end(), [&p](const Entry& e) { return e.picture == &p; });
        if (it == painted.end()) return;
        assert(bytesOf(p.m_pixels) == it->bytes && bytes >= it->bytes && "picture pool count drifted");
        bytes -= it->bytes;
        painted.erase(it);
    }
    // Makes room for `incoming` more bytes: the least recently used first, never one used in the last
    // few frames (what the last frame showed is likely to be shown in this one too, later on).
    void makeRoom(std::size_t incoming, double now) {
        if (bytes + incoming <= budget) return;
        std::vector<const Picture*> byAge;
        byAge.reserve(painted.size());
        for (const Entry& e : painted)
            byAge.push_back(e.picture);
        std::stable_sort(byAge.begin(), byAge.end(),
                         [](const Picture* a, const Picture* b) { return a->m_lastUse < b->m_lastUse; });
        for (const Picture* p : byAge) {
            if (bytes + incoming <= budget || p->m_lastUse >= now - RECENT_MS) break;
            p->releasePixels();
        }
    }
};

void* allocatePixels(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= HUGE_PAGE) {
        // Straight from the kernel, so known to be zero; only the whole huge pages inside the buffer are
        // asked for: rounding the end up to one more would keep up to 2 MB that nobody uses resident.
        const std::size_t length = (bytes + PAGE - 1) / PAGE * PAGE;
        void* mapped = mmap(nullptr, length + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        auto* start = static_cast<char*>(mapped);
        auto* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + HUGE_PAGE - 1) /
                                                HUGE_PAGE * HUGE_PAGE);
        if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
        const std::size_t tail = static_cast<std::size_t>(start + length + HUGE_PAGE - (aligned + length));
        if (tail > 0) munmap(aligned + length, tail);
#ifdef MADV_HUGEPAGE
        madvise(aligned, bytes / HUGE_PAGE * HUGE_PAGE, MADV_HUGEPAGE);
#endif
        return aligned;
    }
#endif
    void* p = std::calloc(1, bytes > 0 ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void freePixels(void* pixels, std::size_t bytes) noexcept {
#if defined(__linux__)
    if (bytes >= HUGE_PAGE) {
        munmap(pixels, (bytes + PAGE - 1) / PAGE * PAGE);
        return;
    }
#endif
    std::free(pixels);
}

// The pixels start clear: fresh memory.
Picture::Picture(int pw, int ph, double w, double h)
    : pixelWidth(pw), pixelHeight(ph), width(w), height(h), id(nextPictureId++),
      m_pixels(static_cast<size_t>(pw > 0 ? pw : 0) * static_cast<size_t>(ph > 0 ? ph : 0)) {}

Picture::Picture(int pw, int ph, double w, double h, Painter painter)
    : pixelWidth(pw), pixelHeight(ph), width(w), height(h), id(nextPictureId++), m_painter(std::move(painter)) {}

Picture::~Picture() {
    if (m_painter && !m_pixels.empty()) PicturePool::instance().remove(*this);
}

bool Picture::hasPixels() const {
    return !m_pixels.empty() || pixelWidth <= 0 || pixelHeight <= 0;
}

void Picture::ensurePixels() const {
    if (!m_painter) return;
    const double now = Clock::instance().now();
    m_lastUse = now;
    if (hasPixels()) return;
    auto& pool = PicturePool::instance();
    const std::size_t wanted = static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight) * 4;
    if (!m_kept) pool.makeRoom(wanted, now);
    std::shared_ptr<Picture> made = m_painter();
    if (!made || made->pixelWidth != pixelWidth || made->pixelHeight != pixelHeight ||
        made->m_pixels.size() != static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight)) {
        // A painter that cannot paint (no memory, say) leaves the picture clear rather than a wrong size.
        trace("picture painted on demand came out at another size: " + std::to_string(pixelWidth) + "x" +
              std::to_string(pixelHeight));
        m_pixels.assign(static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight), 0u);
    } else {
        m_pixels = std::move(made->m_pixels);
    }
    if (!m_kept) pool.add(*this);
}

void Picture::keepPixels() const {
    ensurePixels();
    if (m_kept || !m_painter) return;
    PicturePool::instance().remove(*this);
    m_kept = true;
}

std::span<std::uint32_t> Picture::editPixels() {
    keepPixels();
    return m_pixels;
}

bool Picture::releasePixels() const {
    if (!repaintable() || m_pixels.empty()) return false;
    PicturePool::instance().remove(*this);
    PixelBuffer().swap(m_pixels);
    return true;
}

std::shared_ptr<Picture> Picture::solid(double width, double height, std::uint32_t argb, double sx, double sy) {
    int pw = std::max(1, static_cast<int>(std::lround(width * sx)));
    int ph = std::max(1, static_cast<int>(std::lround(height * sy)));
    auto p = std::make_shared<Picture>(pw, ph, width, height);
    std::ranges::fill(p->editPixels(), argb);
    return p;
}

std::uint8_t Picture::alphaAtUnits(double ux, double uy) const {
    if (pixelWidth <= 0 || pixelHeight <= 0 || width <= 0 || height <= 0) return 0;
    if (ux < 0 || uy < 0 || ux >= width || uy >= height) return 0;
    ensurePixels();
    int px = std::min(pixelWidth - 1, static_cast<int>(ux * pixelWidth / width));
    int py = std::min(pixelHeight - 1, static_cast<int>(uy * pixelHeight / height));
    return static_cast<std::uint8_t>(pixelAt(px, py) >> 24);
}

MeasuringPictures::MeasuringPictures(bool on) : m_was(measuring) {
    measuring = on;
}

MeasuringPictures::~MeasuringPictures() {
    measuring = m_was;
}

bool MeasuringPictures::active() {
    return measuring;
}

void setRepaintBudget(std::size_t bytes) {
    PicturePool::instance().budget = bytes;
}

std::size_t repaintBudget() {
    return PicturePool::instance().budget;
}

std::size_t repaintableBytes() {
    return PicturePool::instance().bytes;
}

} // namespace pf
