// GUI adapters: the engine's drawing operations carried out on a VSTGUI draw context. Shared by
// the draw-context adapter (no offset) and the offscreen wrapper (a movable origin): every
// coordinate that reaches VSTGUI is moved by the origin offset. Without a bound context every
// drawing operation does nothing.
#pragma once

#include "gui/engine/ZYQDrawContext.h"
#include "gui/engine/ZYQOffscreenContext.h"
#include "vstgui/CDrawContext.h"

namespace ZYQsonics {

// Implements every drawing operation of Interface on top of two hooks, boundContext and
// originOffset, which a derived class must supply. The class stays abstract until both are
// defined.
template <typename Interface>
class VstguiDrawing : public Interface {
public:
    // The pen, in surface coordinates (the offset already added).
    ZYQPoint pen;

    void setLineWidth(double width) override;
    void setLineStyle(int32_t cap, int32_t join, double dashPhase, uint32_t dashCount,
                      const double* dashLengths) override;
    void setLineStyleSolid() override;
    // Only moves the pen; nothing is drawn, even with a context bound.
    void moveTo(const ZYQPoint& point) override;
    // Draws from the pen to the point, then leaves the pen there.
    void lineTo(const ZYQPoint& point) override;
    // Also moves the pen to the end point.
    void drawLine(const ZYQPoint& start, const ZYQPoint& end) override;
    void drawRect(const ZYQRect& rect, ZYQDrawStyle style) override;
    void drawArc(const ZYQRect& rect, float startAngle, float endAngle, ZYQDrawStyle style) override;
    void drawEllipse(const ZYQRect& rect, ZYQDrawStyle style) override;
    void drawPoint(const ZYQPoint& point, const ZYQColor& color) override;
    // A filled square half of size wide, in the current fill colour.
    void drawDot(const ZYQPoint& point, double size) override;
    // A half-unit square in the given colour; the previous fill colour is restored afterwards.
    void drawPixel(const ZYQPoint& point, const ZYQColor& color) override;
    void drawPolygon(const ZYQPoint* points, int32_t count, ZYQDrawStyle style) override;
    void drawBitmap(ZYQBitmap* bitmap, const ZYQRect& dest, const ZYQPoint& offset, float alpha) override;
    void drawString(const char* text, const ZYQRect& rect, ZYQTextAlign align) override;
    void setFont(ZYQFont* font) override;
    void clearRect(const ZYQRect& rect) override;
    // The angle is in degrees; a height of 0 or less uses the font size.
    void drawRotatedString(const char* text, const ZYQPoint& anchor, double& angle, const ZYQColor& background,
                           double height) override;
    void setFillColor(const ZYQColor& color) override;
    void setFrameColor(const ZYQColor& color) override;
    void setFontColor(const ZYQColor& color) override;
    void setGlobalAlpha(double alpha) override;
    double getGlobalAlpha() override;
    void setClipRect(const ZYQRect& rect) override;
    // Fills and returns rect in engine coordinates, with the offset removed; empty when unbound.
    ZYQRect& getClipRect(ZYQRect& rect) override;
    void resetClipRect() override;
    void beginDraw() override;
    void endDraw() override;
    void setDrawMode(uint32_t mode) override;
    // Draws a line without touching the pen.
    void drawLineCoords(double& x1, double& y1, double& x2, double& y2) override;
    double getStringWidth(const char* text) override;
    void drawStringAt(const char* text, const ZYQPoint& point) override;
    ZYQGradient* createGradient(const ZYQColor& color1, const ZYQColor& color2, double start1,
                                double start2) override;
    ZYQGraphicsPath* createGraphicsPath() override;
    // 0 or less fills, 1 fills even-odd, and higher values stroke. Only ZYQGraphicsPath_VSTGUI
    // paths are drawn.
    void drawGraphicsPath(ZYQGraphicsPath* path, int32_t mode) override;
    void fillLinearGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& start, const ZYQPoint& end,
                            bool evenOdd) override;
    void fillLinearGradientTransformed(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& start,
                                       const ZYQPoint& end, bool evenOdd, const ZYQTransform& transform) override;
    // Here originOffset is a second radial point handed to VSTGUI, not the drawing origin offset.
    void fillRadialGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& center, double radius,
                            const ZYQPoint& originOffset, bool evenOdd) override;
    void fillRadialGradientTransformed(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& center,
                                       double radius, const ZYQPoint& originOffset, bool evenOdd,
                                       const ZYQTransform& transform) override;

    // The VSTGUI context drawn on at this moment, or null.
    virtual VSTGUI::CDrawContext* boundContext() const = 0;
    // The origin offset added to every coordinate.
    virtual ZYQPoint originOffset() const = 0;

private:
    // Both add originOffset to engine coordinates before they reach VSTGUI.
    VSTGUI::CPoint shifted(const ZYQPoint& p) const;
    VSTGUI::CRect shifted(const ZYQRect& r) const;
    // Chooses between the linear and radial VSTGUI fill calls in fillGradient.
    enum class Fill { linear, radial };
    struct GradientFill;
    // The one path for all four gradient fills; a null transform pushes an identity.
    void fillGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const GradientFill& fill,
                      const ZYQTransform* transform);
};

// The members are defined only in the source file and instantiated there for these two interfaces,
// so no other Interface can be linked.
extern template class VstguiDrawing<ZYQDrawContext>;
extern template class VstguiDrawing<ZYQOffscreenContext>;

}  // namespace ZYQsonics
