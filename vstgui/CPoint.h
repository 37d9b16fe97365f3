// VSTGUI subset: a point in points (x to the right, y downward).
#pragma once

#include "vstgui/VstguiTypes.h"

namespace VSTGUI {

// A plain value type. offset changes the point in place and returns it so that calls can chain,
// while the arithmetic operators return new points.
struct CPoint {
    CCoord x = 0.;
    CCoord y = 0.;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord x, CCoord y) : x(x), y(y) {}

    CPoint& offset(CCoord dx, CCoord dy) {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& delta) { return offset(delta.x, delta.y); }

    // Adds the coordinates one by one; it is used for positions as well as for sizes.
    CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
    CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
    CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const CPoint& other) { return offset(other); }
    // Subtraction in place goes through offset with the negated deltas.
    CPoint& operator-=(const CPoint& other) { return offset(-other.x, -other.y); }
    // Compares with exact floating-point equality, with no tolerance.
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
};

}  // namespace VSTGUI
