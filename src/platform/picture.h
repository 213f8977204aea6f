#pragma once
// A decoded picture: straight-alpha ARGB pixels at display resolution, with its size in design units.
// One picture is shared by every bitmap that shows it.
#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

struct Picture {
    Picture(int pixelWidth, int pixelHeight, double width, double height);
    static std::shared_ptr<Picture> solid(double width, double height, std::uint32_t argb, double scaleX = 1,
                                          double scaleY = 1);

    int pixelWidth = 0, pixelHeight = 0;
    double width = 0, height = 0;          // design units
    std::vector<std::uint32_t> pixels;     // 0xAARRGGBB, not premultiplied, row-major
    std::uint64_t id = 0;                  // unique per picture, for renderer caches
    std::uint64_t version = 0;             // bump after changing pixels in place
    mutable std::shared_ptr<void> gpuCache; // renderer-owned texture

    std::uint32_t pixelAt(int px, int py) const { return pixels[static_cast<size_t>(py) * pixelWidth + px]; }
    // Alpha (0-255) of the pixel under a point given in design units; 0 outside.
    std::uint8_t alphaAtUnits(double ux, double uy) const;
};

} // namespace pf
