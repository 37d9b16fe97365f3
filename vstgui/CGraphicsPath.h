// VSTGUI subset: a vector path, recorded as elements and replayed onto cairo when drawn or queried.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CGraphicsTransform.h"

#include <cairo.h>
#include <vector>

namespace VSTGUI {

class CGraphicsPath : public CBaseObject {
public:
    CGraphicsPath() = default;

    // The arc of the ellipse inscribed in rect, angles in degrees from the positive x axis,
    // growing clockwise on screen; joined to the current position by a line when there is one.
    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
    void addEllipse(const CRect& rect);
    void addRect(const CRect& rect);
    void addRoundRect(const CRect& rect, CCoord radius);
    void addPath(const CGraphicsPath& path, CGraphicsTransform* transformation = nullptr);
    void addLine(const CPoint& to);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void beginSubpath(const CPoint& start);
    void closeSubpath();

    bool hitTest(const CPoint& p, bool evenOddFilled = false, CGraphicsTransform* transformation = nullptr) const;
    // (0, 0) for an empty path.
    CPoint getCurrentPosition() const;
    // A zero rect for an empty path.
    CRect getBoundingBox() const;
    bool isEmpty() const { return elements.empty(); }

    // Appends the path to the cairo context's current path.
    void replay(cairo_t* cr) const;

private:
    enum class Kind { arc, ellipse, rect, roundRect, line, bezier, begin, close };
    struct Element {
        Element(Kind kind, const CRect& rect = {}, const CPoint& a = {}, const CPoint& b = {}, const CPoint& c = {})
            : kind(kind), rect(rect), points{a, b, c} {}
        Kind kind;
        CRect rect;
        CPoint points[3];
        double values[2] = {0., 0.};
        bool clockwise = true;
        bool transformed = false;
        CGraphicsTransform transform;
    };
    void replayElement(cairo_t* cr, const Element& element) const;

    std::vector<Element> elements;
};

}  // namespace VSTGUI
