/*
 * Exercises the drawing adapter bound to a 60 by 40 offscreen surface, and the gradient and path
 * wrappers on their own. Most tests build a fresh Bound, call adapter methods, then read the
 * result back through the probe's painted box and pixel helpers, the adapter's pen, or the
 * surface's fill colour. Binding is only a raw pointer stored in the adapter's context field, so
 * one unbound test checks what each call does with no surface behind it.
 */
#include "SurfaceProbe.h"

#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/adapters/ZYQDrawContextWrapper.h"
#include "gui/adapters/ZYQGradient_VSTGUI.h"
#include "gui/adapters/ZYQGraphicsPath_VSTGUI.h"

#include <gtest/gtest.h>

using namespace ZYQsonics;
using VSTGUI::CRect;

namespace {

// Set through the adapter, kRed and kBlue come back as VSTGUI's own red and blue fill colours, as
// the tests below check.
constexpr ZYQColor kRed = makeZYQColor(255, 0, 0);
constexpr ZYQColor kBlue = makeZYQColor(0, 0, 255);
constexpr ZYQColor kWhite = makeZYQColor(255, 255, 255);

// An adapter bound to an offscreen surface, as a peer binds it for one draw call.
struct Bound {
    // Declared before the adapter, so the surface exists when the constructor body binds it and is
    // destroyed only after the adapter.
    VSTGUI::SharedPointer<VSTGUI::COffscreenContext> surface = probe::makeSurface(60., 40.);
    ZYQDrawContextWrapper adapter;
    // The adapter takes no ownership; the shared pointer above keeps the surface alive for as long
    // as the adapter points at it.
    Bound() { adapter.context = surface.get(); }
};

// With a null context, queries fall back to neutral answers: alpha 1, no path, zero width, a
// zeroed clip. The pen still moves, drawing is a no-op, and a gradient is still created.
TEST(DrawContextWrapperTest, UnboundAdapterIsHarmless) {
    ZYQDrawContextWrapper adapter;
    EXPECT_EQ(adapter.getGlobalAlpha(), 1.);
    EXPECT_EQ(adapter.createGraphicsPath(), nullptr);
    EXPECT_EQ(adapter.getStringWidth("text"), 0.);
    ZYQRect clip{1., 2., 3., 4.};
    // The clip is overwritten rather than left alone: its right edge goes from 3 to 0.
    adapter.getClipRect(clip);
    EXPECT_EQ(clip.right, 0.);
    adapter.moveTo({3., 4.});
    EXPECT_EQ(adapter.pen.x, 3.);
    adapter.drawRect({0., 0., 10., 10.}, kZYQDrawFilled);
    ZYQGradient* gradient = adapter.createGradient(kRed, kBlue, 0., 1.);
    ASSERT_NE(gradient, nullptr);
    gradient->release();
}

// Codes 3, -1 and 7 are outside the defined style codes; each call must paint nothing and leave
// the fill colour set just before untouched.
TEST(DrawContextWrapperTest, DrawStyleOutsideTheCodesDrawsNothingAndKeepsState) {
    Bound b;
    b.adapter.setFillColor(kRed);
    b.adapter.drawRect({0., 0., 20., 20.}, 3);
    b.adapter.drawEllipse({0., 0., 20., 20.}, -1);
    b.adapter.drawArc({0., 0., 20., 20.}, 0.f, 90.f, 7);
    EXPECT_TRUE(probe::paintedBox(*b.surface).isEmpty());
    EXPECT_EQ(b.surface->getFillColor(), VSTGUI::kRedCColor);
}

TEST(DrawContextWrapperTest, DotAndPixelFillTheirSquares) {
    Bound b;
    b.adapter.setFillColor(kRed);
    // A dot of size 8 at (10, 10) is expected to paint the square from 8 to 12 on each axis.
    b.adapter.drawDot({10., 10.}, 8.);
    EXPECT_EQ(probe::paintedBox(*b.surface), CRect(8., 8., 12., 12.));
    // drawPixel takes its own colour; the fill-colour check at the end shows it does not replace
    // the red fill.
    b.adapter.drawPixel({30., 30.}, kBlue);
    // Half a point square centred on a pixel corner: a quarter of each of four pixels.
    const VSTGUI::CColor pixel = probe::pixelAt(*b.surface, 30., 30.);
    // A quarter of 255 is about 64; the tolerance of 2 allows for rounding in the coverage.
    EXPECT_NEAR(pixel.alpha, 64, 2);
    EXPECT_EQ(pixel.blue, pixel.alpha);
    EXPECT_EQ(pixel.red, 0);
    EXPECT_EQ(b.surface->getFillColor(), VSTGUI::kRedCColor);
}

// drawLine leaves the pen at its end point, while drawLineCoords leaves the pen where it was.
TEST(DrawContextWrapperTest, PenFollowsLinesButNotCoordinateLines) {
    Bound b;
    b.adapter.drawLine({1., 1.}, {5., 6.});
    EXPECT_EQ(b.adapter.pen.x, 5.);
    EXPECT_EQ(b.adapter.pen.y, 6.);
    double x1 = 20., y1 = 20., x2 = 30., y2 = 30.;
    b.adapter.drawLineCoords(x1, y1, x2, y2);
    EXPECT_EQ(b.adapter.pen.x, 5.);
    // The pen is still at (5, 6), so this line runs down x = 5 through (5, 20). Had the coordinate
    // line moved the pen to (30, 30), that pixel would stay empty.
    b.adapter.lineTo({5., 30.});
    EXPECT_GT(probe::alphaAt(*b.surface, 5., 20.), 60);  // the line runs from the pen
}

// A count of 0, 1 or a negative number, or a null array, must each draw nothing, even with a
// 3-point line width set.
TEST(DrawContextWrapperTest, PolygonNeedsTwoPoints) {
    Bound b;
    const ZYQPoint points[] = {{5., 5.}, {35., 5.}, {20., 30.}};
    b.adapter.setLineWidth(3.);
    b.adapter.drawPolygon(points, 0, kZYQDrawFilledAndStroked);
    b.adapter.drawPolygon(points, 1, kZYQDrawFilledAndStroked);
    b.adapter.drawPolygon(nullptr, 3, kZYQDrawFilledAndStroked);
    b.adapter.drawPolygon(points, -2, kZYQDrawFilledAndStroked);
    EXPECT_TRUE(probe::paintedBox(*b.surface).isEmpty());
    // At y = 12 the triangle's edges are near x = 9.2 and x = 30.8, so (20, 12) lies well inside
    // and is fully covered.
    b.adapter.drawPolygon(points, 3, kZYQDrawFilled);
    EXPECT_EQ(probe::alphaAt(*b.surface, 20., 12.), 255);
}

// Codes 0 and 2 align left and right; 1, 3 and -1 are all expected to centre the text.
TEST(DrawContextWrapperTest, TextAlignmentCodes) {
    struct Case {
        int32_t align;
        const char* where;
    } cases[] = {{0, "left"}, {2, "right"}, {1, "centre"}, {3, "centre"}, {-1, "centre"}};
    // One font serves every case's fresh surface and is released once after the loop.
    ZYQFont* font = createFont("Arial", 0, 12.);
    for (const auto& c : cases) {
        Bound b;
        b.adapter.setFont(font);
        b.adapter.setFontColor(kWhite);
        const double width = b.adapter.getStringWidth("HH");
        // In the box from x = 10 to 50, the text starts at 10 for left, at 50 - width for right,
        // and at 30 - width / 2 for centre. For a width of 20, that is 10, 30 and 20, within 1.5
        // points.
        b.adapter.drawString("HH", {10., 0., 50., 40.}, c.align);
        const CRect box = probe::paintedBox(*b.surface);
        const double expected = std::string(c.where) == "left"    ? 10.
                                : std::string(c.where) == "right" ? 50. - width
                                                                  : 30. - width / 2.;
        EXPECT_NEAR(box.left, expected, 1.5) << "alignment " << c.align;
    }
    font->release();
}

TEST(DrawContextWrapperTest, RotatedStringBoxAndDirection) {
    ZYQFont* font = createFont("Arial", 0, 14.);
    {
        Bound b;
        b.adapter.setFont(font);
        const double width = b.adapter.getStringWidth("Hi");
        double angle = 0.;
        b.adapter.setFillColor(kBlue);
        // An opaque red background is asked for while the fill colour is blue; afterwards the fill
        // colour must still be blue.
        b.adapter.drawRotatedString("Hi", {10., 30.}, angle, makeZYQColor(255, 0, 0, 255), 0.);
        // An opaque background fills a box of the font's height, 4 points wider than the text.
        const CRect box = probe::paintedBox(*b.surface, 200);
        EXPECT_EQ(box.left, 10.);
        // With a 14-point font and the anchor at y = 30, the background spans 30 - 14 = 16 to 30,
        // so the anchor marks its bottom edge.
        EXPECT_EQ(box.top, 16.);
        EXPECT_NEAR(box.right, 10. + width + 4., 0.5);
        EXPECT_EQ(box.bottom, 30.);
        EXPECT_EQ(b.surface->getFillColor(), VSTGUI::kBlueCColor);
    }
    {
        Bound b;
        b.adapter.setFont(font);
        b.adapter.setFontColor(kWhite);
        const double width = b.adapter.getStringWidth("Hi");
        double angle = 90.;
        // A fully transparent background leaves only the glyphs, so the painted box is the rotated
        // text itself.
        b.adapter.drawRotatedString("Hi", {20., 5.}, angle, makeZYQColor(0, 0, 0, 0), 0.);
        const CRect box = probe::paintedBox(*b.surface);
        // At 90 degrees the text runs downward from the anchor, its box to the right of it.
        EXPECT_GE(box.top, 5.);
        EXPECT_LE(box.bottom, 5. + width + 0.5);
        EXPECT_GE(box.left, 20.);
        EXPECT_LE(box.right, 20. + 14. + 0.5);
        // A height above 60% of the text's width confirms the text really runs vertically rather
        // than being clipped to a small blob.
        EXPECT_GT(box.getHeight(), width * 0.6);
    }
    font->release();
}

// With no font and empty text, the box is 0 + 4 points wide and 12 tall: x from 10 to 14 and y
// from 30 - 12 = 18 to 30.
TEST(DrawContextWrapperTest, RotatedStringWithoutFontUsesTwelvePointBox) {
    Bound b;
    double angle = 0.;
    b.adapter.drawRotatedString("", {10., 30.}, angle, kRed, 0.);
    EXPECT_EQ(probe::paintedBox(*b.surface, 200), CRect(10., 18., 14., 30.));
}

// ForeignPath implements the path interface but is not a path created by the adapter; the adapter
// is expected to draw nothing with it.
TEST(DrawContextWrapperTest, ForeignOrNullPathsAndGradientsDrawNothing) {
    struct ForeignPath : ZYQGraphicsPath {
        void addArc(const ZYQRect&, double, double, bool) override {}
        void addEllipse(const ZYQRect&) override {}
        void addRect(const ZYQRect&) override {}
        void addPath(ZYQGraphicsPath*) override {}
        void addLine(const ZYQPoint&) override {}
        void addBezierCurve(const ZYQPoint&, const ZYQPoint&, const ZYQPoint&) override {}
        void beginSubpath(const ZYQPoint&) override {}
        void closeSubpath() override {}
        void addRoundRect(const ZYQRect&, double) override {}
        bool hitTest(const ZYQPoint&, bool) override { return true; }
        ZYQPoint getCurrentPosition() override { return {}; }
        ZYQRect getBoundingBox() override { return {0., 0., 60., 40.}; }
        void release() override {}
    } foreign;
    Bound b;
    b.adapter.setFillColor(kRed);
    ZYQGraphicsPath* path = b.adapter.createGraphicsPath();
    path->addRect({0., 0., 60., 40.});
    // Adding the foreign path leaves the real path usable; its bounding box still ends at the
    // rectangle's right edge of 60.
    path->addPath(&foreign);
    EXPECT_NEAR(path->getBoundingBox().right, 60., 1e-9);
    ZYQGradient* gradient = b.adapter.createGradient(kRed, kBlue, 0., 1.);
    // A foreign or null path, and a null gradient, each give an empty surface: none of these four
    // calls may paint.
    b.adapter.drawGraphicsPath(&foreign, 0);
    b.adapter.drawGraphicsPath(nullptr, 0);
    b.adapter.fillLinearGradient(&foreign, gradient, {0., 0.}, {60., 0.}, false);
    b.adapter.fillLinearGradient(path, nullptr, {0., 0.}, {60., 0.}, false);
    EXPECT_TRUE(probe::paintedBox(*b.surface).isEmpty());
    // The gradient's first colour, red, sits at offset 0, so the centre (30, 20) of a radius-30
    // fill comes out strongly red.
    b.adapter.fillRadialGradient(path, gradient, {30., 20.}, 30., {0., 0.}, false);
    EXPECT_GT(probe::pixelAt(*b.surface, 30., 20.).red, 200);
    gradient->release();
    path->release();
}

TEST(DrawContextWrapperTest, TransformedFillAppliesToPathAndGradient) {
    Bound b;
    ZYQGraphicsPath* path = b.adapter.createGraphicsPath();
    path->addRect({0., 0., 10., 10.});
    ZYQGradient* gradient = b.adapter.createGradient(kRed, kRed, 0., 1.);
    b.adapter.fillLinearGradientTransformed(path, gradient, {0., 0.}, {10., 0.}, false,
                                            ZYQTransform{2., 0., 0., 2., 20., 10.});
    EXPECT_EQ(probe::paintedBox(*b.surface), CRect(20., 10., 40., 30.));
    gradient->release();
    path->release();
}

// create adds two stops at 0.2 and 0.8. Stops at -0.5 and 1.7 are clamped to 0 and 1, which gives
// four in all. setColors then replaces the whole set with two.
TEST(GradientWrapperTest, ColourStopsAreClampedAndReplacedBySetColors) {
    ZYQGradient_VSTGUI* gradient = ZYQGradient_VSTGUI::create(kRed, kBlue, 0.2, 0.8);
    gradient->addColorStop(kWhite, -0.5);
    gradient->addColorStop(kWhite, 1.7);
    const auto& stops = gradient->getGradient()->getColorStops();
    EXPECT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops.begin()->first, 0.);
    EXPECT_EQ(stops.rbegin()->first, 1.);
    gradient->setColors(kBlue, kRed, 0., 1.);
    EXPECT_EQ(gradient->getGradient()->getColorStops().size(), 2u);
    gradient->release();
}

TEST(GraphicsPathWrapperTest, EmptyPathHasZeroBoundingBox) {
    // The wrapper is given a freshly allocated VSTGUI path; an empty path reports an all-zero box.
    ZYQGraphicsPath_VSTGUI path(new VSTGUI::CGraphicsPath());
    const ZYQRect box = path.getBoundingBox();
    EXPECT_EQ(box.left, 0.);
    EXPECT_EQ(box.right, 0.);
    // A wrapper over a null path answers hit tests with false.
    ZYQGraphicsPath_VSTGUI empty(nullptr);
    EXPECT_FALSE(empty.hitTest({0., 0.}, false));
}

}  // namespace
