// GUI adapters: the engine's path over a VSTGUI CGraphicsPath.
#pragma once

#include "gui/engine/ZYQGraphicsPath.h"
#include "vstgui/CGraphicsPath.h"

namespace ZYQsonics {

class ZYQGraphicsPath_VSTGUI : public ZYQGraphicsPath {
public:
    // Adopts one reference of the path (null makes a path on which every operation does nothing).
    explicit ZYQGraphicsPath_VSTGUI(VSTGUI::CGraphicsPath* path) : path(path) {}
    ~ZYQGraphicsPath_VSTGUI() override;

    void addArc(const ZYQRect& rect, double startAngle, double endAngle, bool clockwise) override;
    void addEllipse(const ZYQRect& rect) override;
    void addRect(const ZYQRect& rect) override;
    // Paths of other implementations are ignored.
    void addPath(ZYQGraphicsPath* other) override;
    void addLine(const ZYQPoint& to) override;
    void addBezierCurve(const ZYQPoint& control1, const ZYQPoint& control2, const ZYQPoint& end) override;
    void beginSubpath(const ZYQPoint& start) override;
    void closeSubpath() override;
    void addRoundRect(const ZYQRect& rect, double radius) override;
    bool hitTest(const ZYQPoint& point, bool evenOdd) override;
    ZYQPoint getCurrentPosition() override;
    ZYQRect getBoundingBox() override;
    void release() override;

    VSTGUI::CGraphicsPath* getPath() const { return path; }

private:
    VSTGUI::CGraphicsPath* path;
};

}  // namespace ZYQsonics
