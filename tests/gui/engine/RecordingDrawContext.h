// Test double: a drawing context that records the calls the controls' drawing is judged by.
#pragma once

#include "ControlFakes.h"
#include "gui/engine/ZYQDrawContext.h"

namespace fakes {

// Logs only lines, rectangles, ellipses, bitmaps, strings and fill colours, in call order. Every
// other call does nothing or returns a fixed value, so drawing is judged by these calls alone.
class RecordingDrawContext : public ZYQDrawContext {
public:
    void setLineWidth(double) override {}
    void setLineStyle(int32_t, int32_t, double, uint32_t, const double*) override {}
    void setLineStyleSolid() override {}
    void moveTo(const ZYQPoint&) override {}
    void lineTo(const ZYQPoint&) override {}
    void drawLine(const ZYQPoint& a, const ZYQPoint& b) override {
        log.push_back("line " + number(a.x) + "," + number(a.y) + "," + number(b.x) + "," + number(b.y));
    }
    void drawRect(const ZYQRect& r, ZYQDrawStyle style) override {
        log.push_back("rect " + RecordingPeer::rectText(r) + " " + std::to_string(style));
    }
    void drawArc(const ZYQRect&, float, float, ZYQDrawStyle) override {}
    void drawEllipse(const ZYQRect& r, ZYQDrawStyle style) override {
        log.push_back("ellipse " + RecordingPeer::rectText(r) + " " + std::to_string(style));
    }
    void drawPoint(const ZYQPoint&, const ZYQColor&) override {}
    void drawDot(const ZYQPoint&, double) override {}
    void drawPixel(const ZYQPoint&, const ZYQColor&) override {}
    void drawPolygon(const ZYQPoint*, int32_t, ZYQDrawStyle) override {}
    // Logs the destination rect, the offset into the bitmap and the alpha, but not which bitmap.
    // Tests therefore tell frames apart by offset, such as an on/off strip's lower frame at 0,20.
    void drawBitmap(ZYQBitmap*, const ZYQRect& dest, const ZYQPoint& offset, float alpha) override {
        log.push_back("bitmap " + RecordingPeer::rectText(dest) + " at " + number(offset.x) + "," +
                      number(offset.y) + " alpha " + number(alpha));
    }
    // Logs text without a null check, plus the alignment as an integer.
    void drawString(const char* text, const ZYQRect&, ZYQTextAlign align) override {
        log.push_back(std::string("string ") + text + " " + std::to_string(align));
    }
    void setFont(ZYQFont*) override {}
    void clearRect(const ZYQRect&) override {}
    void drawRotatedString(const char*, const ZYQPoint&, double&, const ZYQColor&, double) override {}
    // Fill colours are logged while frame colours are not, so a dim overlay shows as a fill entry
    // followed by its rect entry.
    void setFillColor(const ZYQColor& c) override { log.push_back("fill " + colorText(c)); }
    void setFrameColor(const ZYQColor&) override {}
    // Stored rather than logged, so tests can read the last font colour set without it entering
    // the log.
    void setFontColor(const ZYQColor& c) override { fontColor = c; }
    void setGlobalAlpha(double) override {}
    double getGlobalAlpha() override { return 1.; }
    void setClipRect(const ZYQRect&) override {}
    // Returns the caller's rect untouched, so a control reading the clip gets back whatever it
    // passed in.
    ZYQRect& getClipRect(ZYQRect& r) override { return r; }
    void resetClipRect() override {}
    void beginDraw() override {}
    void endDraw() override {}
    void setDrawMode(uint32_t) override {}
    void drawLineCoords(double&, double&, double&, double&) override {}
    // Gives the same width for any text, 40 unless a test changes stringWidth, so layouts that
    // measure text get a known number.
    double getStringWidth(const char*) override { return stringWidth; }
    void drawStringAt(const char*, const ZYQPoint&) override {}
    ZYQGradient* createGradient(const ZYQColor&, const ZYQColor&, double, double) override { return nullptr; }
    ZYQGraphicsPath* createGraphicsPath() override { return nullptr; }
    void drawGraphicsPath(ZYQGraphicsPath*, int32_t) override {}
    void fillLinearGradient(ZYQGraphicsPath*, ZYQGradient*, const ZYQPoint&, const ZYQPoint&, bool) override {}
    void fillLinearGradientTransformed(ZYQGraphicsPath*, ZYQGradient*, const ZYQPoint&, const ZYQPoint&, bool,
                                       const ZYQTransform&) override {}
    void fillRadialGradient(ZYQGraphicsPath*, ZYQGradient*, const ZYQPoint&, double, const ZYQPoint&, bool) override {}
    void fillRadialGradientTransformed(ZYQGraphicsPath*, ZYQGradient*, const ZYQPoint&, double, const ZYQPoint&, bool,
                                       const ZYQTransform&) override {}

    // Uses std::to_string on each component. The expected "fill 20,20,20,150" shows the components
    // print as whole numbers.
    static std::string colorText(const ZYQColor& c) {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
               std::to_string(c.alpha);
    }

    Log log;
    ZYQColor fontColor{};
    double stringWidth = 40.;
};

}  // namespace fakes
