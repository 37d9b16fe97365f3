// VSTGUI subset: a rectangle given by its edges, in points.
#pragma once

#include "vstgui/CPoint.h"

#include <algorithm>

namespace VSTGUI {

// Stores edges rather than origin and size, so the width is right minus left. It can be negative
// until normalize is called.
struct CRect {
    CCoord left = 0.;
    CCoord top = 0.;
    CCoord right = 0.;
    CCoord bottom = 0.;

    constexpr CRect() = default;
    constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    // The size point gives the width and height: origin (10, 20) with size (30, 40) gives the
    // edges 10, 20, 40, 60.
    CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y) {}

    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    CRect& setWidth(CCoord width) {
        right = left + width;
        return *this;
    }
    CRect& setHeight(CCoord height) {
        bottom = top + height;
        return *this;
    }
    CPoint getTopLeft() const { return {left, top}; }
    CPoint getTopRight() const { return {right, top}; }
    CPoint getBottomLeft() const { return {left, bottom}; }
    CPoint getBottomRight() const { return {right, bottom}; }
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    CPoint getCenter() const { return {left + getWidth() / 2., top + getHeight() / 2.}; }
    // A zero or negative width or height counts as empty.
    bool isEmpty() const { return right <= left || bottom <= top; }

    CRect& offset(CCoord dx, CCoord dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    CRect& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    // Keeps the size and moves the top-left corner to origin.
    CRect& moveTo(const CPoint& origin) { return offset(origin.x - left, origin.y - top); }
    // Moves both opposite edges: left 0 and right 10 inset by 0.5 become 0.5 and 9.5. A negative
    // inset grows the rect, which is what extend uses.
    CRect& inset(CCoord dx, CCoord dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }

    // Swaps edges so that left <= right and top <= bottom.
    CRect& normalize() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        return *this;
    }
    // Shrinks this rect to its intersection with other (an empty rect when they do not meet).
    CRect& bound(const CRect& other) {
        // Each edge is clamped into the other rect, and right and bottom never go below left and
        // top. For example, (0,0,10,10) bounded by (20,0,30,10) gives left min(max(0,20),30)=20
        // and right max(min(10,30),20)=20, so the width is zero.
        left = std::min(std::max(left, other.left), other.right);
        right = std::max(std::min(right, other.right), left);
        top = std::min(std::max(top, other.top), other.bottom);
        bottom = std::max(std::min(bottom, other.bottom), top);
        return *this;
    }
    bool pointInside(const CPoint& p) const {
        // Half-open: a point on the right or bottom edge is outside.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool rectOverlap(const CRect& other) const {
        // Strict comparisons: rects that only share an edge do not overlap.
        return right > other.left && left < other.right && bottom > other.top && top < other.bottom;
    }

    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }
};

}  // namespace VSTGUI
