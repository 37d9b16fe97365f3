/*
 * Checks what CDrawContext puts on a surface for shapes, clipping, transforms, saved state, alpha
 * and bitmaps. Each test draws into a fresh makeSurface() context, 40 by 40 points unless sized
 * otherwise, and reads alpha, colour or the painted bounding box back through the probe helpers.
 * Source bitmaps are drawn offscreen, finished with endDraw(), and then drawn into the test
 * surface.
 */
#include "SurfaceProbe.h"

#include "vstgui/CBitmap.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using probe::alphaAt;
using probe::makeSurface;

namespace {

struct StyleCase {
    CDrawStyle style;
    bool interiorPainted;
    bool edgePainted;
};

class DrawStyleTest : public ::testing::TestWithParam<StyleCase> {};

// With a line width of 2, the stroke on the edge at x=10 covers 9 to 11, so x=10.2 lies inside it;
// the point (20,20) is painted only by the fill.
TEST_P(DrawStyleTest, RectAndEllipseFollowTheDrawStyle) {
    const StyleCase c = GetParam();
    for (bool ellipse : {false, true}) {
        auto context = makeSurface();
        context->setFillColor(kRedCColor);
        context->setFrameColor(kBlueCColor);
        context->setLineWidth(2.);
        const CRect r(10., 10., 30., 30.);
        ellipse ? context->drawEllipse(r, c.style) : context->drawRect(r, c.style);
        EXPECT_EQ(alphaAt(*context, 20., 20.) > 200, c.interiorPainted) << "style " << c.style << " ellipse " << ellipse;
        const double edgeX = ellipse ? 10.2 : 10.2;
        EXPECT_EQ(alphaAt(*context, edgeX, 20.) > 100, c.edgePainted) << "style " << c.style << " ellipse " << ellipse;
        EXPECT_EQ(alphaAt(*context, 2., 2.), 0);
    }
}

// A filled-only shape still reaches x=10.2, so it counts as edge-painted. The style value 3 is
// expected to paint nothing.
INSTANTIATE_TEST_SUITE_P(Styles, DrawStyleTest,
                         ::testing::Values(StyleCase{kDrawStroked, false, true}, StyleCase{kDrawFilled, true, true},
                                           StyleCase{kDrawFilledAndStroked, true, true},
                                           StyleCase{static_cast<CDrawStyle>(3), false, false}));

TEST(DrawContextTest, StrokeUsesFrameColourAndFillUsesFillColour) {
    auto context = makeSurface();
    context->setFillColor(kRedCColor);
    context->setFrameColor(kBlueCColor);
    context->setLineWidth(2.);
    context->drawRect(CRect(10., 10., 30., 30.), kDrawFilledAndStroked);
    const CColor inside = probe::pixelAt(*context, 20., 20.);
    // (10,20) lies on the stroke's centre line; the stroke is painted over the fill, so blue
    // dominates there.
    const CColor edge = probe::pixelAt(*context, 10., 20.);
    EXPECT_EQ(inside, kRedCColor);
    EXPECT_GT(edge.blue, 200);
    EXPECT_LT(edge.red, 60);
}

TEST(DrawContextTest, PolygonWithFewerThanTwoPointsDrawsNothing) {
    auto context = makeSurface();
    context->setLineWidth(4.);
    // Neither no points nor a single point paint anything, even with a line width of 4.
    context->drawPolygon({}, kDrawFilledAndStroked);
    context->drawPolygon({CPoint(20., 20.)}, kDrawFilledAndStroked);
    EXPECT_TRUE(probe::paintedBox(*context).isEmpty());
    context->drawPolygon({CPoint(5., 5.), CPoint(35., 5.), CPoint(20., 35.)}, kDrawFilled);
    EXPECT_EQ(alphaAt(*context, 20., 15.), 255);
}

TEST(DrawContextTest, ClipFollowsTheTransformAndReadsBackInCurrentCoordinates) {
    auto context = makeSurface();
    // The Transform object shifts drawing by (10,10) for as long as it lives. The clip is set and
    // read back in those shifted coordinates, but it lands at 10 to 15 on the surface.
    CDrawContext::Transform shift(*context, CGraphicsTransform().translate(10., 10.));
    context->setClipRect(CRect(0., 0., 5., 5.));
    CRect clip;
    context->getClipRect(clip);
    EXPECT_EQ(clip, CRect(0., 0., 5., 5.));
    context->setFillColor(kWhiteCColor);
    context->drawRect(CRect(-100., -100., 100., 100.), kDrawFilled);
    EXPECT_EQ(probe::paintedBox(*context), CRect(10., 10., 15., 15.));
}

TEST(DrawContextTest, ClipIsBoundedBySurfaceAndResetRestoresIt) {
    auto context = makeSurface();
    context->setClipRect(CRect(30., 30., 90., 90.));
    CRect clip;
    // The clip is cut to the 40 by 40 surface.
    EXPECT_EQ(context->getClipRect(clip), CRect(30., 30., 40., 40.));
    context->resetClipRect();
    EXPECT_EQ(context->getClipRect(clip), CRect(0., 0., 40., 40.));
}

TEST(DrawContextTest, SavedStateIsRestored) {
    auto context = makeSurface();
    context->setFillColor(kRedCColor);
    context->setGlobalAlpha(0.5f);
    context->saveGlobalState();
    context->setFillColor(kBlueCColor);
    context->setGlobalAlpha(1.f);
    context->restoreGlobalState();
    EXPECT_EQ(context->getFillColor(), kRedCColor);
    EXPECT_FLOAT_EQ(context->getGlobalAlpha(), 0.5f);
}

TEST(DrawContextTest, GlobalAlphaScalesFillsAndBitmaps) {
    auto source = makeSurface(10., 10.);
    source->setFillColor(kWhiteCColor);
    source->drawRect(CRect(0., 0., 10., 10.), kDrawFilled);
    source->endDraw();

    auto context = makeSurface();
    context->setGlobalAlpha(0.5f);
    context->drawBitmap(source->getBitmap(), CRect(0., 0., 10., 10.), CPoint(), 0.5f);
    context->setFillColor(kWhiteCColor);
    context->drawRect(CRect(20., 20., 30., 30.), kDrawFilled);
    // The bitmap gets the global 0.5 times its own 0.5, so 0.25 × 255 ≈ 64; the fill gets 0.5, so
    // about 128.
    EXPECT_NEAR(alphaAt(*context, 5., 5.), 64, 2);
    EXPECT_NEAR(alphaAt(*context, 25., 25.), 128, 2);
}

TEST(DrawContextTest, BitmapDrawsTheAreaAtTheOffsetIntoTheDestination) {
    auto source = makeSurface(20., 20.);
    source->setFillColor(kRedCColor);
    source->drawRect(CRect(10., 10., 20., 20.), kDrawFilled);
    source->endDraw();

    auto context = makeSurface();
    // The offset (10,10) selects the red quarter of the source and places it at the destination's
    // origin.
    context->drawBitmap(source->getBitmap(), CRect(0., 0., 10., 10.), CPoint(10., 10.));
    EXPECT_EQ(probe::paintedBox(*context), CRect(0., 0., 10., 10.));
    EXPECT_EQ(probe::pixelAt(*context, 5., 5.), kRedCColor);
}

TEST(DrawContextTest, PointFillsOneDevicePixel) {
    auto context = makeSurface();
    context->drawPoint(CPoint(10., 10.), kGreenCColor);
    // The box is 0.5 points wide, so one device pixel here is half a point.
    EXPECT_EQ(probe::paintedBox(*context), CRect(10., 10., 10.5, 10.5));
}

TEST(DrawContextTest, ClearRectMakesTransparent) {
    auto context = makeSurface();
    context->setFillColor(kRedCColor);
    context->drawRect(CRect(0., 0., 40., 40.), kDrawFilled);
    context->clearRect(CRect(10., 10., 20., 20.));
    EXPECT_EQ(alphaAt(*context, 15., 15.), 0);
    EXPECT_EQ(alphaAt(*context, 25., 25.), 255);
}

TEST(DrawContextTest, SingularTransformDrawsNothingAndLeavesTheContextUsable) {
    auto context = makeSurface();
    context->setFillColor(kRedCColor);
    {
        // An all-zero matrix paints nothing; once this scope ends, drawing works again.
        CDrawContext::Transform flat(*context, CGraphicsTransform(0., 0., 0., 0., 0., 0.));
        context->drawRect(CRect(0., 0., 40., 40.), kDrawFilled);
    }
    EXPECT_TRUE(probe::paintedBox(*context).isEmpty());
    context->drawRect(CRect(0., 0., 10., 10.), kDrawFilled);
    EXPECT_EQ(alphaAt(*context, 5., 5.), 255);
}

TEST(DrawContextTest, ArcStrokesOnlyItsSweep) {
    auto context = makeSurface();
    context->setLineWidth(2.);
    context->drawArc(CRect(0., 0., 40., 40.), 0.f, 90.f, kDrawStroked);
    // Angles are in degrees: 0 points right, and they grow clockwise on screen.
    EXPECT_GT(alphaAt(*context, 39.5, 20.), 100);  // 0 degrees: right
    EXPECT_GT(alphaAt(*context, 20., 39.5), 100);  // 90 degrees: bottom (clockwise on screen)
    EXPECT_EQ(alphaAt(*context, 0.5, 20.), 0);     // 180 degrees: not in the sweep
}

TEST(OffscreenContextTest, RefusesSidesBelowOnePoint) {
    EXPECT_FALSE(COffscreenContext::create(CPoint(0.5, 10.)));
    EXPECT_FALSE(COffscreenContext::create(CPoint(10., 0.)));
    // At scale factor 2, the bitmap still reports its size in points.
    auto context = COffscreenContext::create(CPoint(10., 5.), 2.);
    ASSERT_TRUE(context);
    EXPECT_DOUBLE_EQ(context->getBitmap()->getWidth(), 10.);
    EXPECT_DOUBLE_EQ(context->getBitmap()->getHeight(), 5.);
}

}  // namespace
