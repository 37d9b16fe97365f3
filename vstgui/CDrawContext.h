// VSTGUI subset: drawing on a cairo surface in points. Holds the drawing state (colours, line,
// font, draw mode, clip, global alpha) with a stack of saved states and a stack of transforms.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CColor.h"
#include "vstgui/CDrawDefs.h"
#include "vstgui/CFontDesc.h"
#include "vstgui/CGraphicsTransform.h"
#include "vstgui/CRect.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace VSTGUI {

class CBitmap;
class CGradient;
class CGraphicsPath;

class CDrawContext : public CBaseObject {
public:
    using PointList = std::vector<CPoint>;
    enum PathDrawMode : int32_t { kPathFilled = 0, kPathFilledEvenOdd, kPathStroked };

    // Draws with the cairo context, whose current matrix maps one unit to one device pixel of
    // the area; surfaceRect is that area in points and scaleFactor its pixels per point.
    CDrawContext(cairo_t* cr, const CRect& surfaceRect, double scaleFactor);
    ~CDrawContext() override;

    // Lines and shapes use the frame colour, line width and line style; fills the fill colour.
    void drawLine(const CPoint& start, const CPoint& end);
    // A polyline through the points when stroked (closed when filled); fewer than 2 points draw nothing.
    void drawPolygon(const PointList& points, CDrawStyle drawStyle = kDrawStroked);
    void drawRect(const CRect& rect, CDrawStyle drawStyle = kDrawStroked);
    // The arc of the ellipse inscribed in rect, clockwise from startAngle to endAngle (degrees
    // from the positive x axis); filled, it is the wedge from the centre.
    void drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle drawStyle = kDrawStroked);
    void drawEllipse(const CRect& rect, CDrawStyle drawStyle = kDrawStroked);
    // One device pixel at the point in the colour.
    void drawPoint(const CPoint& point, const CColor& color);
    // The bitmap area starting at offset (points) drawn into dest with alpha x global alpha.
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0), float alpha = 1.f);
    // Makes the rect transparent.
    void clearRect(const CRect& rect);

    CGraphicsPath* createGraphicsPath();
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          CGraphicsTransform* transformation = nullptr);
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                            const CPoint& endPoint, bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr);
    // originOffset moves the gradient's focal point away from the centre.
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center, CCoord radius,
                            const CPoint& originOffset = CPoint(0, 0), bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr);

    // Text is UTF-8; malformed bytes are drawn as U+FFFD. Nothing is drawn without a font.
    CCoord getStringWidth(UTF8StringPtr text);
    // Aligned horizontally in rect; the baseline sits so that capital letters are centred
    // vertically in rect.
    void drawString(UTF8StringPtr text, const CRect& rect, CHoriTxtAlign hAlign = kCenterText, bool antialias = true);
    // Starts at point.x with the baseline at point.y.
    void drawString(UTF8StringPtr text, const CPoint& point, bool antialias = true);

    void setLineStyle(const CLineStyle& style) { state().lineStyle = style; }
    const CLineStyle& getLineStyle() const { return state().lineStyle; }
    void setLineWidth(CCoord width) { state().lineWidth = width; }
    CCoord getLineWidth() const { return state().lineWidth; }
    void setDrawMode(CDrawMode mode) { state().drawMode = mode; }
    CDrawMode getDrawMode() const { return state().drawMode; }
    void setFillColor(const CColor& color) { state().fillColor = color; }
    CColor getFillColor() const { return state().fillColor; }
    void setFrameColor(const CColor& color) { state().frameColor = color; }
    CColor getFrameColor() const { return state().frameColor; }
    void setFontColor(const CColor& color) { state().fontColor = color; }
    CColor getFontColor() const { return state().fontColor; }
    // With a size above 0 or a style of 0 or more, a copy of the font with those values is used.
    void setFont(const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
    CFontRef getFont() const { return state().font.get(); }
    void setGlobalAlpha(float alpha) { state().globalAlpha = alpha; }
    float getGlobalAlpha() const { return state().globalAlpha; }

    // The clip is kept in surface coordinates: the rect is mapped through the current
    // transform, normalised and bounded by the surface.
    void setClipRect(const CRect& clip);
    // The clip mapped back into the current coordinates.
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();

    void saveGlobalState();
    void restoreGlobalState();

    void pushTransform(const CGraphicsTransform& transformation);
    void popTransform();
    const CGraphicsTransform& getCurrentTransform() const { return transforms.back(); }

    virtual void beginDraw() {}
    // Finishes pending drawing on the surface.
    virtual void endDraw();

    double getScaleFactor() const { return scaleFactor; }
    const CRect& getSurfaceRect() const { return surfaceRect; }
    cairo_t* getCairoContext() const { return cr; }

    // Pushes a transform for the length of a scope.
    struct Transform {
        Transform(CDrawContext& context, const CGraphicsTransform& transformation);
        ~Transform();
        CDrawContext& context;
        bool pushed;
    };

private:
    struct State {
        CLineStyle lineStyle;
        CCoord lineWidth = 1.;
        CDrawMode drawMode;
        CColor fillColor = kWhiteCColor;
        CColor frameColor = kBlackCColor;
        CColor fontColor = kWhiteCColor;
        SharedPointer<CFontDesc> font;
        CRect clip;
        float globalAlpha = 1.f;
    };

    State& state() { return states.back(); }
    const State& state() const { return states.back(); }

    // Sets up clip, matrix and antialiasing for one operation; false when nothing can be drawn.
    bool begin(bool antialias);
    void end();
    void setSourceColor(const CColor& color);
    void strokePath();
    void fillAndOrStroke(CDrawStyle style);
    // Draws the ellipse inscribed in rect, or an arc of it (radians); a filled arc is a slice from
    // the centre.
    void drawEllipticalArc(const CRect& rect, double startRadians, double endRadians, CDrawStyle drawStyle,
                           bool wholeEllipse);
    CPoint alignToPixel(const CPoint& p, bool stroked) const;
    CRect alignToPixels(const CRect& r, bool stroked) const;
    bool selectFont();
    void fillWithGradient(CGraphicsPath* path, cairo_pattern_t* pattern, const CGradient& gradient, bool evenOdd,
                          CGraphicsTransform* transformation);

    cairo_t* cr;
    cairo_matrix_t baseMatrix;
    CRect surfaceRect;
    double scaleFactor;
    std::vector<State> states;
    std::vector<CGraphicsTransform> transforms;
};

}  // namespace VSTGUI
