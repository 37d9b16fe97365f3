// GUI engine: the drawing interface every control, painter and custom drawer draws through.
// Coordinates are points; angles degrees, positive turning clockwise on screen. Colours use
// the first four bytes of a ZYQColor.
#pragma once

#include "gui/engine/ZYQBitmap.h"
#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQFont.h"
#include "gui/engine/ZYQGeometry.h"
#include "gui/engine/ZYQGradient.h"
#include "gui/engine/ZYQGraphicsPath.h"

#include <cstdint>

using ZYQDrawStyle = int32_t;
enum : ZYQDrawStyle {
    kZYQDrawStroked = 0,
    kZYQDrawFilled = 1,
    kZYQDrawFilledAndStroked = 2,
};

// 0 left, 2 right, every other value centred.
using ZYQTextAlign = int32_t;
enum : ZYQTextAlign {
    kZYQAlignLeft = 0,
    kZYQAlignCenter = 1,
    kZYQAlignRight = 2,
};

enum : int32_t {
    kZYQPathFilled = 0,
    kZYQPathFilledEvenOdd = 1,
    kZYQPathStroked = 2,
};

enum : int32_t {
    kZYQLineCapButt = 0,
    kZYQLineCapRound = 1,
    kZYQLineCapSquare = 2,
    kZYQLineJoinMiter = 0,
    kZYQLineJoinRound = 1,
    kZYQLineJoinBevel = 2,
};

// Bit 0 anti-aliasing; the four top bits non-integral mode.
enum : uint32_t {
    kZYQDrawModeAntiAliasing = 0x1,
    kZYQDrawModeNonIntegral = 0xF0000000,
    kZYQDrawModeSmooth = 0xF0000001,
};

class ZYQDrawContext {
public:
    virtual ~ZYQDrawContext() = default;

    virtual void setLineWidth(double width) = 0;
    // Dash lengths are multiples of the line width; no dashes when count is 0 or lengths null.
    virtual void setLineStyle(int32_t cap, int32_t join, double dashPhase, uint32_t dashCount,
                              const double* dashLengths) = 0;
    virtual void setLineStyleSolid() = 0;
    virtual void moveTo(const ZYQPoint& point) = 0;
    virtual void lineTo(const ZYQPoint& point) = 0;
    virtual void drawLine(const ZYQPoint& start, const ZYQPoint& end) = 0;
    virtual void drawRect(const ZYQRect& rect, ZYQDrawStyle style) = 0;
    virtual void drawArc(const ZYQRect& rect, float startAngle, float endAngle, ZYQDrawStyle style) = 0;
    virtual void drawEllipse(const ZYQRect& rect, ZYQDrawStyle style) = 0;
    virtual void drawPoint(const ZYQPoint& point, const ZYQColor& color) = 0;
    // Fills the square of half side size * 0.25 centred on the point in the fill colour.
    virtual void drawDot(const ZYQPoint& point, double size) = 0;
    // Fills the square of half side 0.25 centred on the point; the fill colour stays as it was.
    virtual void drawPixel(const ZYQPoint& point, const ZYQColor& color) = 0;
    virtual void drawPolygon(const ZYQPoint* points, int32_t count, ZYQDrawStyle style) = 0;
    // The bitmap area starting at offset drawn into dest with the alpha (0 to 1).
    virtual void drawBitmap(ZYQBitmap* bitmap, const ZYQRect& dest, const ZYQPoint& offset, float alpha) = 0;
    virtual void drawString(const char* text, const ZYQRect& rect, ZYQTextAlign align) = 0;
    virtual void setFont(ZYQFont* font) = 0;
    virtual void clearRect(const ZYQRect& rect) = 0;
    // Text running along the angle from the anchor (the bottom-left corner of its box); height 0
    // or less takes the current font's size. An opaque background fills a box 4 points wider.
    virtual void drawRotatedString(const char* text, const ZYQPoint& anchor, double& angle,
                                   const ZYQColor& background, double height) = 0;
    virtual void setFillColor(const ZYQColor& color) = 0;
    virtual void setFrameColor(const ZYQColor& color) = 0;
    virtual void setFontColor(const ZYQColor& color) = 0;
    virtual void setGlobalAlpha(double alpha) = 0;
    virtual double getGlobalAlpha() = 0;
    virtual void setClipRect(const ZYQRect& rect) = 0;
    virtual ZYQRect& getClipRect(ZYQRect& rect) = 0;
    virtual void resetClipRect() = 0;
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    virtual void setDrawMode(uint32_t mode) = 0;
    // A line that leaves the pen where it was.
    virtual void drawLineCoords(double& x1, double& y1, double& x2, double& y2) = 0;
    virtual double getStringWidth(const char* text) = 0;
    // Starts at x with the baseline at y.
    virtual void drawStringAt(const char* text, const ZYQPoint& point) = 0;
    virtual ZYQGradient* createGradient(const ZYQColor& color1, const ZYQColor& color2, double start1,
                                        double start2) = 0;
    virtual ZYQGraphicsPath* createGraphicsPath() = 0;
    virtual void drawGraphicsPath(ZYQGraphicsPath* path, int32_t mode) = 0;
    virtual void fillLinearGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& start,
                                    const ZYQPoint& end, bool evenOdd) = 0;
    virtual void fillLinearGradientTransformed(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& start,
                                               const ZYQPoint& end, bool evenOdd, const ZYQTransform& transform) = 0;
    virtual void fillRadialGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& center,
                                    double radius, const ZYQPoint& originOffset, bool evenOdd) = 0;
    virtual void fillRadialGradientTransformed(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& center,
                                               double radius, const ZYQPoint& originOffset, bool evenOdd,
                                               const ZYQTransform& transform) = 0;
};
