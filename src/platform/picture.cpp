#include "platform/picture.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pf {

namespace {

std::atomic<std::uint64_t> nextPictureId{1};

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

} // namespace

void* allocatePixels(std::size_t bytes) {
    if (bytes < HUGE_PAGE) return ::operator new(bytes);
    std::size_t rounded = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    void* p = std::aligned_alloc(HUGE_PAGE, rounded);
    if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // The last huge page is only asked for when little of it would be left unused.
    std::size_t advised = rounded - bytes <= bytes / 8 ? rounded : bytes / HUGE_PAGE * HUGE_PAGE;
    madvise(p, advised, MADV_HUGEPAGE);
#endif
    return p;
}

void freePixels(void* pixels, std::size_t bytes) noexcept {
    if (bytes < HUGE_PAGE)
        ::operator delete(pixels);
    else
        std::free(pixels);
}

Picture::Picture(int pw, int ph, double w, double h)
    : pixelWidth(pw), pixelHeight(ph), width(w), height(h),
      pixels(static_cast<size_t>(pw > 0 ? pw : 0) * static_cast<size_t>(ph > 0 ? ph : 0), 0u),
      id(nextPictureId++) {}

std::shared_ptr<Picture> Picture::solid(double width, double height, std::uint32_t argb, double sx, double sy) {
    int pw = std::max(1, static_cast<int>(std::lround(width * sx)));
    int ph = std::max(1, static_cast<int>(std::lround(height * sy)));
    auto p = std::make_shared<Picture>(pw, ph, width, height);
    std::fill(p->pixels.begin(), p->pixels.end(), argb);
    return p;
}

std::uint8_t Picture::alphaAtUnits(double ux, double uy) const {
    if (pixelWidth <= 0 || pixelHeight <= 0 || width <= 0 || height <= 0) return 0;
    if (ux < 0 || uy < 0 || ux >= width || uy >= height) return 0;
    int px = std::min(pixelWidth - 1, static_cast<int>(ux * pixelWidth / width));
    int py = std::min(pixelHeight - 1, static_cast<int>(uy * pixelHeight / height));
    return static_cast<std::uint8_t>(pixelAt(px, py) >> 24);
}

} // namespace pf
