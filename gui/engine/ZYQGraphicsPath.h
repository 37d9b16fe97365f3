// GUI engine: a vector path made by a ZYQDrawContext and ended with release().
#pragma once

#include "gui/engine/ZYQGeometry.h"

class ZYQGraphicsPath {
public:
    virtual ~ZYQGraphicsPath() = default;
    // Angles in degrees from the positive x axis, growing clockwise on screen.
    virtual void addArc(const ZYQRect& rect, double startAngle, double endAngle, bool clockwise) = 0;
    virtual void addEllipse(const ZYQRect& rect) = 0;
    virtual void addRect(const ZYQRect& rect) = 0;
    virtual void addPath(ZYQGraphicsPath* path) = 0;
    virtual void addLine(const ZYQPoint& to) = 0;
    virtual void addBezierCurve(const ZYQPoint& control1, const ZYQPoint& control2, const ZYQPoint& end) = 0;
    virtual void beginSubpath(const ZYQPoint& start) = 0;
    virtual void closeSubpath() = 0;
    virtual void addRoundRect(const ZYQRect& rect, double radius) = 0;
    virtual bool hitTest(const ZYQPoint& point, bool evenOdd) = 0;
    virtual ZYQPoint getCurrentPosition() = 0;
    virtual ZYQRect getBoundingBox() = 0;
    virtual void release() = 0;
};
