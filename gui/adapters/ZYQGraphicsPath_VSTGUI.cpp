/*
 * Wraps one VSTGUI CGraphicsPath behind the engine's path interface, converting engine points and
 * rectangles with the shared conversion helpers and passing each call straight to the wrapped
 * path. Every operation first checks that the wrapped path exists, so a wrapper built on null does
 * nothing and its getters return default values. The wrapper owns one reference, which the
 * destructor gives back; callers end its life through release().
 */
#include "gui/adapters/ZYQGraphicsPath_VSTGUI.h"

#include "gui/adapters/VstguiConversions.h"

namespace ZYQsonics {

ZYQGraphicsPath_VSTGUI::~ZYQGraphicsPath_VSTGUI() {
    // Gives back the single reference adopted in the constructor.
    if (path)
        path->forget();
}

void ZYQGraphicsPath_VSTGUI::addArc(const ZYQRect& rect, double startAngle, double endAngle, bool clockwise) {
    if (path)
        path->addArc(toCRect(rect), startAngle, endAngle, clockwise);
}

void ZYQGraphicsPath_VSTGUI::addEllipse(const ZYQRect& rect) {
    if (path)
        path->addEllipse(toCRect(rect));
}

void ZYQGraphicsPath_VSTGUI::addRect(const ZYQRect& rect) {
    if (path)
        path->addRect(toCRect(rect));
}

void ZYQGraphicsPath_VSTGUI::addPath(ZYQGraphicsPath* other) {
    // Only another VSTGUI-backed wrapper has a CGraphicsPath to append; any other implementation
    // casts to null and the call does nothing.
    auto* vstguiPath = dynamic_cast<ZYQGraphicsPath_VSTGUI*>(other);
    if (path && vstguiPath && vstguiPath->path)
        path->addPath(*vstguiPath->path);
}

void ZYQGraphicsPath_VSTGUI::addLine(const ZYQPoint& to) {
    if (path)
        path->addLine(toCPoint(to));
}

void ZYQGraphicsPath_VSTGUI::addBezierCurve(const ZYQPoint& control1, const ZYQPoint& control2, const ZYQPoint& end) {
    if (path)
        path->addBezierCurve(toCPoint(control1), toCPoint(control2), toCPoint(end));
}

void ZYQGraphicsPath_VSTGUI::beginSubpath(const ZYQPoint& start) {
    if (path)
        path->beginSubpath(toCPoint(start));
}

void ZYQGraphicsPath_VSTGUI::closeSubpath() {
    if (path)
        path->closeSubpath();
}

void ZYQGraphicsPath_VSTGUI::addRoundRect(const ZYQRect& rect, double radius) {
    if (path)
        path->addRoundRect(toCRect(rect), radius);
}

bool ZYQGraphicsPath_VSTGUI::hitTest(const ZYQPoint& point, bool evenOdd) {
    // A null path never hits.
    return path && path->hitTest(toCPoint(point), evenOdd);
}

ZYQPoint ZYQGraphicsPath_VSTGUI::getCurrentPosition() {
    // A null path reports a default-constructed point, and getBoundingBox below reports a
    // default-constructed rectangle.
    return path ? toZYQPoint(path->getCurrentPosition()) : ZYQPoint{};
}

ZYQRect ZYQGraphicsPath_VSTGUI::getBoundingBox() { return path ? toZYQRect(path->getBoundingBox()) : ZYQRect{}; }

// Deletes the wrapper itself, so it must have been made with new, and the pointer must not be used
// afterwards.
void ZYQGraphicsPath_VSTGUI::release() { delete this; }

}  // namespace ZYQsonics
