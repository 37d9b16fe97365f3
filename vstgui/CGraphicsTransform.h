// VSTGUI subset: an affine transform; a point (x, y) maps to
// (x * m11 + y * m12 + dx, x * m21 + y * m22 + dy).
#pragma once

#include "vstgui/CRect.h"

#include <cmath>

namespace VSTGUI {

struct CGraphicsTransform {
    double m11 = 1.;
    double m12 = 0.;
    double m21 = 0.;
    double m22 = 1.;
    double dx = 0.;
    double dy = 0.;

    constexpr CGraphicsTransform() = default;
    constexpr CGraphicsTransform(double m11, double m12, double m21, double m22, double dx, double dy)
        : m11(m11), m12(m12), m21(m21), m22(m22), dx(dx), dy(dy) {}

    bool isInvariant() const { return *this == CGraphicsTransform(); }

    CGraphicsTransform& translate(double x, double y) {
        dx += x;
        dy += y;
        return *this;
    }
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    CGraphicsTransform& scale(double x, double y) {
        *this = CGraphicsTransform(x, 0., 0., y, 0., 0.) * *this;
        return *this;
    }
    // Rotates clockwise on screen (y grows downward) by the angle in degrees.
    CGraphicsTransform& rotate(double degrees) {
        const double a = degrees * M_PI / 180.;
        *this = CGraphicsTransform(std::cos(a), -std::sin(a), std::sin(a), std::cos(a), 0., 0.) * *this;
        return *this;
    }

    CPoint& transform(CPoint& p) const {
        const double x = p.x * m11 + p.y * m12 + dx;
        const double y = p.x * m21 + p.y * m22 + dy;
        p.x = x;
        p.y = y;
        return p;
    }
    CPoint transform(const CPoint& p) const {
        CPoint result(p);
        return transform(result);
    }
    // Maps the two corners; the result is normalised by the caller when it needs to be.
    CRect& transform(CRect& r) const {
        CPoint a(r.left, r.top);
        CPoint b(r.right, r.bottom);
        transform(a);
        transform(b);
        r = CRect(a.x, a.y, b.x, b.y);
        return r;
    }

    double determinant() const { return m11 * m22 - m12 * m21; }
    CGraphicsTransform inverse() const {
        const double det = determinant();
        if (det == 0.)
            return {};
        const double i11 = m22 / det;
        const double i12 = -m12 / det;
        const double i21 = -m21 / det;
        const double i22 = m11 / det;
        return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
    }

    // (this * other) applies other first, then this.
    CGraphicsTransform operator*(const CGraphicsTransform& o) const {
        return {m11 * o.m11 + m12 * o.m21, m11 * o.m12 + m12 * o.m22,
                m21 * o.m11 + m22 * o.m21, m21 * o.m12 + m22 * o.m22,
                m11 * o.dx + m12 * o.dy + dx, m21 * o.dx + m22 * o.dy + dy};
    }
    bool operator==(const CGraphicsTransform& o) const {
        return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx &&
               dy == o.dy;
    }
    bool operator!=(const CGraphicsTransform& o) const { return !(*this == o); }
};

}  // namespace VSTGUI
