// GUI engine: point, rectangle and affine transform in points; origin top left, y downward.
#pragma once

struct ZYQPoint {
    double x = 0.;
    double y = 0.;
};

struct ZYQRect {
    double left = 0.;
    double top = 0.;
    double right = 0.;
    double bottom = 0.;

    double getWidth() const { return right - left; }
    double getHeight() const { return bottom - top; }
};

// A point (x, y) maps to (x * m11 + y * m12 + dx, x * m21 + y * m22 + dy).
struct ZYQTransform {
    double m11 = 1.;
    double m12 = 0.;
    double m21 = 0.;
    double m22 = 1.;
    double dx = 0.;
    double dy = 0.;

    bool isIdentity() const { return m11 == 1. && m12 == 0. && m21 == 0. && m22 == 1. && dx == 0. && dy == 0.; }
};
