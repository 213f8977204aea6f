/*
 * Plain value types for placing and measuring things in two dimensions. Matrix::compose builds a
 * local transform, operator* chains transforms, and inverted leads back. Rect serves hit tests,
 * clipping and bounds, and transformRect carries one through a matrix.
 */
#pragma once
// 2D affine matrices, points and rectangles in the runtime's conventions (y down, degrees clockwise).
#include <algorithm>
#include <cmath>

namespace pf {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the shared edge of two neighbours hits just one.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    Rect intersect(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that are apart or only touch give zero size, never a negative one.
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{l, t, 0, 0};
    }
    Rect unite(const Rect& o) const {
        // An empty rectangle adds nothing; otherwise a default one would stretch the union to the
        // origin.
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return Rect{l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// | a c tx |
// | b d ty |
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves: with x 100, scale 2 and no rotation, a point at 10
    // lands at 120.
    static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        if (rotationDeg == 0) cs = 1, sn = 0;
        return Matrix{sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
    }
    // this applied after `inner`: (this * inner)(p) = this(inner(p)).
    Matrix operator*(const Matrix& m) const {
        return Matrix{a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d,
                      b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Point apply(double x, double y) const { return Point{a * x + c * y + tx, b * x + d * y + ty}; }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A matrix that flattens the plane has no inverse; the zero matrix sends every point to
        // the origin, so ask invertible() first.
        if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool invertible() const { return a * d - b * c != 0; }
    // The result is the upright box around all four moved corners, so a 10 by 10 square turned by
    // 45 degrees gives about 14.1 by 14.1.
    Rect transformRect(const Rect& r) const {
        Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        return Rect{l, t, rr - l, bb - t};
    }
};

} // namespace pf
