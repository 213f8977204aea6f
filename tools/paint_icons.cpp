// Paints the desktop icons at build time with the game's own block art, so that the icon a player finds
// in the menu is the same tile they match on the board (the top warrior block, sword and shield in gold).
//   paint_icons OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/apps/com.brackwell.vorrelin.png for each size
#include <cairo.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "art/blocks.h"
#include "platform/library.h"

namespace {

constexpr const char* ICON_BLOCK = "Warrior3";
// Side of a block in the library's units. Dividing the wanted size by it gives the display scale,
// so size 48 gives 0.75 and 64 units come out as 48 pixels.
constexpr double BLOCK_UNITS = 64;
constexpr int MIN_SIZE = 16, MAX_SIZE = 1024;

// Returns false if the surface can't be made or the file can't be written, and frees the surface
// on each path. The target directory must already exist.
bool writePng(const pf::Picture& picture, const std::string& file) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.pixelWidth, picture.pixelHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    // The picture's pixels are straight alpha; cairo's are premultiplied.
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses the row length in bytes, so rows are found by stride, not by width times four.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.pixelHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < picture.pixelWidth; ++x) {
            const std::uint32_t p = picture.pixelAt(x, y), a = p >> 24;
            // Adding 127 rounds to nearest instead of down: c = 201 at a = 128 gives 25855 / 255 =
            // 101, where plain division gives 100. A channel of 255 yields exactly a, so no result
            // exceeds its alpha.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre(p >> 16 & 0xff) << 16 | pre(p >> 8 & 0xff) << 8 | pre(p & 0xff);
        }
    }
    // Needed because the pixels were written directly, not through cairo's drawing calls.
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: paint_icons OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    art::registerBlockArt();
    auto& library = pf::Library::instance();
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        int size = 0;
        // Checking end as well as ec rejects trailing text: "48px" parses as 48 but stops at the
        // "p". Sizes are checked one by one, so icons painted before a bad argument stay on disk.
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (ec != std::errc() || end != arg.data() + arg.size() || size < MIN_SIZE || size > MAX_SIZE) {
            std::fprintf(stderr, "paint_icons: '%s' is not a size from %d to %d\n", arg.c_str(), MIN_SIZE,
                         MAX_SIZE);
            return 2;
        }
        library.setDisplayScale(size / BLOCK_UNITS, size / BLOCK_UNITS);
        // Done between the scale change and the request, so a picture kept from the previous size
        // can't be returned for this one.
        library.clearPictures();
        auto picture = library.picture(ICON_BLOCK);
        if (!picture || picture->pixelWidth != size || picture->pixelHeight != size) {
            std::fprintf(stderr, "paint_icons: the %s block did not paint at %dx%d\n", ICON_BLOCK, size, size);
            return 1;
        }
        const std::filesystem::path dir = out / (arg + "x" + arg) / "apps";
        // With an error code the call reports failure instead of throwing, and an existing
        // directory is no error.
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        const std::string file = (dir / "com.brackwell.vorrelin.png").string();
        if (made || !writePng(*picture, file)) {
            std::fprintf(stderr, "paint_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
