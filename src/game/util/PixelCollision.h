#pragma once
// Whether two display objects touch where both are solid, not merely where their bounds overlap.
// Every rectangle is in the coordinates of `space`, sampled one unit to a cell.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display.h"

class PixelCollision {
  public:
    PixelCollision() = delete;

    // With precise false, the overlap of the bounds; with precise true, the smallest rectangle of the
    // overlap holding every cell where both alphas pass the threshold (tolerance 0: both alphas odd,
    // which every fully opaque cell is). None when there is nothing of non-zero size.
    static std::optional<pf::Rect> getCollisionRect(const pf::DisplayObject& a, const pf::DisplayObject& b,
                                                    const pf::DisplayObject* space, bool precise = false,
                                                    double tolerance = 0);
    static bool isColliding(const pf::DisplayObject& a, const pf::DisplayObject& b,
                            const pf::DisplayObject* space, bool precise = false, double tolerance = 0);
    static std::optional<pf::Point> getCollisionPoint(const pf::DisplayObject& a, const pf::DisplayObject& b,
                                                      const pf::DisplayObject* space, bool precise = false,
                                                      double tolerance = 0);

  private:
    // The object's drawn alpha over each cell of the rectangle, row by row; its own alpha takes no
    // part, its children's does.
    static std::vector<std::uint8_t> getAlphaMap(const pf::DisplayObject& object, const pf::Rect& rect,
                                                 int width, int height, const pf::DisplayObject* space);
};
