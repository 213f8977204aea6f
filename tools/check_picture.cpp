// Tells whether a PNG shows something: a blank or nearly blank frame (one colour, or a handful) fails.
// The packaging checks run it on the installed game's screenshot.
//   check_picture FILE.png [MIN_WIDTH MIN_HEIGHT]
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

// A real frame of the game has soft gradients and lettering: thousands of colours, none of them most of
// the picture. A blank one has one colour; a frame that drew only a backdrop fill has very few.
constexpr size_t MIN_COLOURS = 64;
constexpr double MAX_SHARE_OF_ONE_COLOUR = 0.9;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: check_picture FILE.png [MIN_WIDTH MIN_HEIGHT]\n");
        return 2;
    }
    const int minWidth = argc == 4 ? std::atoi(argv[2]) : 1, minHeight = argc == 4 ? std::atoi(argv[3]) : 1;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "check_picture: %s is not a readable PNG: %s\n", argv[1],
                     cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return 1;
    }
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int status = 0;
    if (w < minWidth || h < minHeight) {
        std::fprintf(stderr, "check_picture: %s is %dx%d, smaller than %dx%d\n", argv[1], w, h, minWidth, minHeight);
        status = 1;
    }
    // Any PNG (grey, paletted, without alpha) comes back as 32-bit pixels.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::unordered_map<std::uint32_t, size_t> counts;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            ++counts[row[x]];
    }
    size_t most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n;
    const double pixels = static_cast<double>(w) * h, share = pixels > 0 ? most / pixels : 1;
    if (counts.size() < MIN_COLOURS || share > MAX_SHARE_OF_ONE_COLOUR) {
        std::fprintf(stderr, "check_picture: %s looks blank: %zu colours, one of them on %.0f%% of it\n", argv[1],
                     counts.size(), share * 100);
        status = 1;
    }
    cairo_surface_destroy(surface);
    if (status == 0)
        std::printf("check_picture: %s: %dx%d, %zu colours, the commonest on %.0f%%\n", argv[1], w, h,
                    counts.size(), share * 100);
    return status;
}
