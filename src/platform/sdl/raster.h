#pragma once
// The software canvas's own rasteriser. Pictures drawn onto the headless canvas are not handed to SDL:
// they are drawn here, by these rules, whatever SDL release is installed. A window's renderer draws the
// same pictures as textured quads, which come out close to these but not to the bit (each SDL rounds,
// filters and takes edge pixels its own way).
//
// Pixels are 0xAARRGGBB, straight (not premultiplied) alpha.
//
// Blending (every path): the texel's alpha a times the draw's opacity o (0-255), sa = round(a o / 255),
// laid "over" the target pixel d: each colour channel round((s sa + d (255 - sa)) / 255), alpha
// sa + round(da (255 - sa) / 255). A draw that is opaque throughout at full opacity copies its texels,
// which is the same result.
//
// Where: a draw paints only inside its `area` (the target, cut by the clip rectangle in device pixels), and
// there exactly the pixels it would paint unclipped.
#include <SDL.h>

#include <cstdint>

#include "platform/geometry.h"

namespace pf::sdl::raster {

// The pixels drawn on, `pitch` pixels apart from row to row, and the part of them a draw may touch.
struct Target {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    SDL_Rect area{};
};

// One texel a pixel: the `width`-wide texels placed with their top-left texel at (at.x, at.y), at.w x at.h
// of them, each on its pixel.
void lay(const std::uint32_t* texels, int width, const SDL_Rect& at, const Target& target, Uint8 opacity,
         bool copy);

// A linear stretch of the pw x ph picture to w x h pixels, mirrored left to right (flipX) or top to bottom
// (flipY), written to `out` (w x h). Output column i, counted from the picture's own left edge (the right
// edge of the output when mirrored), samples the picture at u = (i + 1/2) pw / w - 1/2, held within
// [0, pw - 1]; it mixes texel floor(u) with the next one (the same one at the last texel), the next one
// weighing floor(256 frac(u)) / 256. Rows likewise, and each channel on its own:
//   round((c00 (256 - wx) (256 - wy) + c10 wx (256 - wy) + c01 (256 - wx) wy + c11 wx wy) / 65536).
// At one texel a pixel this is the plain copy, or the plain mirror.
void stretch(const std::uint32_t* texels, int pw, int ph, int w, int h, bool flipX, bool flipY,
             std::uint32_t* out);

// A turned (or sheared) picture, nearest texel: each pixel of the target whose centre maps through
// `toTexel` (device to texel coordinates) to a point (u, v) with 0 <= u < pw and 0 <= v < ph takes texel
// (floor u, floor v). The mapping steps along a row in 32.32 fixed point, so a centre within about a
// millionth of a texel of a texel's edge may take the texel on the other side. `box` bounds the pixels
// looked at (the picture's device bounds).
void turn(const std::uint32_t* texels, int pw, int ph, const Matrix& toTexel, const SDL_Rect& box,
          const Target& target, Uint8 opacity, bool copy);

} // namespace pf::sdl::raster
