// A 2-D affine transform in the imaging library's convention: points are row vectors,
// x' = x*m11 + y*m21 + dx and y' = x*m12 + y*m22 + dy.
#pragma once

#include <cmath>

namespace zx::gdiplus::detail {

struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    static Affine translation(double x, double y) { return Affine{1, 0, 0, 1, x, y}; }
    static Affine scaling(double sx, double sy) { return Affine{sx, 0, 0, sy, 0, 0}; }
    // Clockwise on the screen (y grows downwards). Quarter turns are exact so that turned
    // draws land on whole pixels.
    static Affine rotation(double degrees) {
        double turn = std::fmod(degrees, 360.0);
        if (turn < 0) turn += 360.0;
        double c, s;
        if (turn == 0)
            c = 1, s = 0;
        else if (turn == 90)
            c = 0, s = 1;
        else if (turn == 180)
            c = -1, s = 0;
        else if (turn == 270)
            c = 0, s = -1;
        else {
            const double radians = turn * (3.14159265358979323846 / 180.0);
            c = std::cos(radians);
            s = std::sin(radians);
        }
        return Affine{c, s, -s, c, 0, 0};
    }

    // This transform followed by `next`.
    Affine then(const Affine& next) const {
        return Affine{
            m11 * next.m11 + m12 * next.m21,         m11 * next.m12 + m12 * next.m22,
            m21 * next.m11 + m22 * next.m21,         m21 * next.m12 + m22 * next.m22,
            dx * next.m11 + dy * next.m21 + next.dx, dx * next.m12 + dy * next.m22 + next.dy};
    }

    double x(double px, double py) const { return px * m11 + py * m21 + dx; }
    double y(double px, double py) const { return px * m12 + py * m22 + dy; }

    double determinant() const { return m11 * m22 - m12 * m21; }
    // False (and `out` untouched) for a transform that squashes the plane to a line.
    bool invert(Affine* out) const {
        const double det = determinant();
        if (!(std::fabs(det) > 1e-12) || !std::isfinite(det)) return false;
        const double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
        *out = Affine{i11, i12, i21, i22, -(dx * i11 + dy * i21), -(dx * i12 + dy * i22)};
        return true;
    }
};

}  // namespace zx::gdiplus::detail
