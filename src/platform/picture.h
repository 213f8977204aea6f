#pragma once
// A decoded picture: straight-alpha ARGB pixels at display resolution, with its size in design units.
// One picture is shared by every bitmap that shows it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

// Memory for pixel rows. A buffer of megabytes starts on a 2 MB boundary and asks the kernel for huge
// pages: a full-screen picture then faults in as two pages instead of a thousand, several times faster.
void* allocatePixels(std::size_t bytes);
void freePixels(void* pixels, std::size_t bytes) noexcept;

template <class T> struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U> PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freePixels(p, n * sizeof(T)); }
    template <class U> bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
};

using PixelBuffer = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

struct Picture {
    Picture(int pixelWidth, int pixelHeight, double width, double height);
    static std::shared_ptr<Picture> solid(double width, double height, std::uint32_t argb, double scaleX = 1,
                                          double scaleY = 1);

    int pixelWidth = 0, pixelHeight = 0;
    double width = 0, height = 0;          // design units
    PixelBuffer pixels;                    // 0xAARRGGBB, not premultiplied, row-major
    std::uint64_t id = 0;                  // unique per picture, for renderer caches
    std::uint64_t version = 0;             // bump after changing pixels in place
    mutable std::shared_ptr<void> gpuCache; // renderer-owned texture

    std::uint32_t pixelAt(int px, int py) const { return pixels[static_cast<size_t>(py) * pixelWidth + px]; }
    // Alpha (0-255) of the pixel under a point given in design units; 0 outside.
    std::uint8_t alphaAtUnits(double ux, double uy) const;
};

} // namespace pf
