/*
 * Two display objects are compared by drawing each one's alpha into a grid laid over the overlap
 * of their bounds. getAlphaMap flattens an object tree into leaves, each with an inverse matrix,
 * and samples every leaf at the cell centres. getCollisionRect then boxes the cells where both
 * grids pass the threshold, and the yes/no and point queries are both derived from that rectangle.
 * No state is kept between calls.
 */
#include "game/util/PixelCollision.h"

#include <algorithm>
#include <cmath>

namespace {

struct Leaf {
    const pf::DisplayObject* object;
    pf::Matrix spaceToLocal;
    double alpha;
};

void collectLeaves(const pf::DisplayObject& o, const pf::Matrix& toSpace, double alpha,
                   std::vector<Leaf>& out) {
    // A hidden object or a mask drops out with everything below it. If the root itself is one, its
    // map is all zeros and a precise test finds no collision.
    if (!o.visible || o.isMask()) return;
    if (auto* c = dynamic_cast<const pf::DisplayObjectContainer*>(&o)) {
        // The child's own matrix is applied first, then its parents'. Alpha multiplies on the way
        // down: a child at 0.5 inside a container at 0.5 reaches its leaf as 0.25.
        for (const auto& child : c->children())
            collectLeaves(*child, toSpace * child->localMatrix(), alpha * child->alpha, out);
        return;
    }
    // Sampling goes from space back to the leaf, which needs an inverse; a leaf scaled to zero has
    // none and covers no area, so it is left out.
    if (toSpace.invertible()) out.push_back({&o, toSpace.inverted(), alpha});
}

double leafAlpha(const Leaf& leaf, double lx, double ly) {
    if (auto* bitmap = dynamic_cast<const pf::Bitmap*>(leaf.object)) {
        const auto& picture = bitmap->picture();
        return picture ? picture->alphaAtUnits(lx, ly) / 255.0 : 0.0;
    }
    if (auto* shape = dynamic_cast<const pf::Shape*>(leaf.object)) {
        // Overlapping fills are laid over one another: two at 0.5 give 0.5 + 0.5 * 0.5 = 0.75.
        double a = 0;
        for (const auto& fill : shape->fills())
            if (fill.rect.contains(lx, ly)) a = a + fill.alpha * (1 - a);
        return a;
    }
    // Leaves of other kinds count as transparent, so they take no part in a precise test.
    return 0;
}

} // namespace

std::vector<std::uint8_t> PixelCollision::getAlphaMap(const pf::DisplayObject& object, const pf::Rect& rect,
                                                      int width, int height, const pf::DisplayObject* space) {
    pf::Matrix toSpace = object.concatenatedMatrix();
    // Both objects must be measured in the same coordinates; without a space, those of the
    // concatenated matrices are used.
    if (space) toSpace = space->concatenatedMatrix().inverted() * toSpace;
    std::vector<Leaf> leaves;
    collectLeaves(object, toSpace, 1.0, leaves);

    std::vector<std::uint8_t> map(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // The half unit puts the sample at the middle of its cell, not on the border it shares
            // with its neighbour.
            const double sx = rect.x + i + 0.5, sy = rect.y + j + 0.5;
            double a = 0;
            for (const Leaf& leaf : leaves) {
                const pf::Point p = leaf.spaceToLocal.apply(sx, sy);
                a = a + leaf.alpha * leafAlpha(leaf, p.x, p.y) * (1 - a);
            }
            map[static_cast<size_t>(j) * width + i] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return map;
}

std::optional<pf::Rect> PixelCollision::getCollisionRect(const pf::DisplayObject& a,
                                                         const pf::DisplayObject& b,
                                                         const pf::DisplayObject* space, bool precise,
                                                         double tolerance) {
    const pf::Rect overlap = a.getBounds(space).intersect(b.getBounds(space));
    if (overlap.empty()) return std::nullopt;
    if (!precise) return overlap;

    // Rounding up gives a partial unit its own cell: an overlap 10.2 wide is sampled in 11
    // columns.
    const int width = static_cast<int>(std::ceil(overlap.width));
    const int height = static_cast<int>(std::ceil(overlap.height));
    const auto mapA = getAlphaMap(a, overlap, width, height, space);
    const auto mapB = getAlphaMap(b, overlap, width, height, space);
    const int threshold = tolerance <= 0 ? 1 : static_cast<int>(std::lround(std::min(tolerance, 1.0) * 255));

    // The box starts inside out, so the first matching cell sets all four sides; right still at -1
    // afterwards means no cell matched.
    int left = width, top = height, right = -1, bottom = -1;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const size_t k = static_cast<size_t>(j) * width + i;
            if ((mapA[k] & threshold) != threshold || (mapB[k] & threshold) != threshold) continue;
            left = std::min(left, i), right = std::max(right, i);
            top = std::min(top, j), bottom = std::max(bottom, j);
        }
    if (right < 0) return std::nullopt;
    // Both end cells belong to the box, hence the + 1: columns 3 to 5 give a width of 3.
    return pf::Rect{overlap.x + left, overlap.y + top, double(right - left + 1), double(bottom - top + 1)};
}

bool PixelCollision::isColliding(const pf::DisplayObject& a, const pf::DisplayObject& b,
                                 const pf::DisplayObject* space, bool precise, double tolerance) {
    auto r = getCollisionRect(a, b, space, precise, tolerance);
    return r && !r->empty();
}

std::optional<pf::Point> PixelCollision::getCollisionPoint(const pf::DisplayObject& a,
                                                           const pf::DisplayObject& b,
                                                           const pf::DisplayObject* space, bool precise,
                                                           double tolerance) {
    auto r = getCollisionRect(a, b, space, precise, tolerance);
    if (!r) return std::nullopt;
    // This is the middle of the rectangle, which need not be a solid spot of either object.
    return pf::Point{r->x + r->width / 2, r->y + r->height / 2};
}
