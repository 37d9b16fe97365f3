/*
 * Tests CGraphicsPath geometry and hit testing, and the filling of paths and gradients into an
 * offscreen context read back through the probe helpers. ring() builds the two nested ellipses
 * that both the hit-test and the fill tests use. Under even-odd the inner ellipse is a hole, and
 * under the other rule it is filled. Pixel reads are given in points, which the probe turns into
 * pixels at two per point.
 */
#include "SurfaceProbe.h"

#include "vstgui/CGradient.h"
#include "vstgui/CGraphicsPath.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// The outer ellipse spans 0 to 40 and the inner one 10 to 30, so both are centred at (20, 20); the
// returned SharedPointer owns the path.
SharedPointer<CGraphicsPath> ring() {
    auto path = makeOwned<CGraphicsPath>();
    path->addEllipse(CRect(0., 0., 40., 40.));
    path->addEllipse(CRect(10., 10., 30., 30.));
    return path;
}

TEST(GraphicsPathTest, HitTestFollowsTheFillRule) {
    auto path = ring();
    // The centre lies inside both ellipses, so it hits when the second argument is false and
    // misses under even-odd, where it is counted twice.
    EXPECT_TRUE(path->hitTest(CPoint(20., 20.), false));
    EXPECT_FALSE(path->hitTest(CPoint(20., 20.), true));
    // (5, 20) lies between the ellipses, only inside the outer one, so it hits under even-odd as
    // well.
    EXPECT_TRUE(path->hitTest(CPoint(5., 20.), true));
    // (39, 1) is inside the bounding square but sqrt(19² + 19²) ≈ 26.9 from the centre, which is
    // beyond the radius of 20.
    EXPECT_FALSE(path->hitTest(CPoint(39., 1.), false));
}

TEST(GraphicsPathTest, EmptyPathHasZeroBoxAndPosition) {
    CGraphicsPath path;
    EXPECT_EQ(path.getBoundingBox(), CRect());
    EXPECT_EQ(path.getCurrentPosition(), CPoint());
    EXPECT_FALSE(path.hitTest(CPoint()));
}

// The arc is on the rect (0, 0, 20, 20), with centre (10, 10) and radius 10. At 180 degrees it
// ends at x = 10 + 10·cos 180° = 0 and y = 10, which the later checks expect.
TEST(GraphicsPathTest, LinesCurvesAndArcsTrackPositionAndBounds) {
    CGraphicsPath path;
    path.beginSubpath(CPoint(5., 5.));
    path.addLine(CPoint(25., 5.));
    EXPECT_EQ(path.getCurrentPosition(), CPoint(25., 5.));
    path.addBezierCurve(CPoint(30., 10.), CPoint(30., 20.), CPoint(25., 25.));
    EXPECT_EQ(path.getCurrentPosition(), CPoint(25., 25.));
    path.addArc(CRect(0., 0., 20., 20.), 90., 180., true);
    const CPoint end = path.getCurrentPosition();
    EXPECT_NEAR(end.x, 0., 1e-9);
    EXPECT_NEAR(end.y, 10., 1e-9);
    path.closeSubpath();
    // Left 0 comes from the arc's end and top 5 from the subpath start. The curve's x peaks at
    // 0.125·25 + 0.375·30 + 0.375·30 + 0.125·25 = 28.75, which is past 27.
    const CRect box = path.getBoundingBox();
    EXPECT_NEAR(box.left, 0., 1e-6);
    EXPECT_NEAR(box.top, 5., 1e-6);
    EXPECT_GT(box.right, 27.);
}

TEST(GraphicsPathTest, AddPathAppendsWithAndWithoutTransform) {
    CGraphicsPath square;
    square.addRect(CRect(0., 0., 10., 10.));
    CGraphicsPath path;
    path.addPath(square);
    // The second copy covers (20, 0, 30, 10), so the union is (0, 0, 30, 10) and x = 15 falls in
    // the gap between the two squares.
    CGraphicsTransform shift = CGraphicsTransform().translate(20., 0.);
    path.addPath(square, &shift);
    EXPECT_EQ(path.getBoundingBox(), CRect(0., 0., 30., 10.));
    EXPECT_TRUE(path.hitTest(CPoint(25., 5.)));
    EXPECT_FALSE(path.hitTest(CPoint(15., 5.)));
}

TEST(GraphicsPathTest, EvenOddFillLeavesTheHoleOpen) {
    auto context = probe::makeSurface();
    context->setFillColor(kWhiteCColor);
    auto path = ring();
    // The even-odd fill leaves the centre transparent. The later nonzero fill of the same path
    // covers the hole, which turns the centre opaque.
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilledEvenOdd);
    EXPECT_EQ(probe::alphaAt(*context, 20., 20.), 0);
    EXPECT_EQ(probe::alphaAt(*context, 5., 20.), 255);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    EXPECT_EQ(probe::alphaAt(*context, 20., 20.), 255);
}

TEST(GradientTest, LinearFillRunsFromTheFirstColourToTheLast) {
    auto context = probe::makeSurface();
    CGraphicsPath path;
    path.addRect(CRect(0., 0., 40., 40.));
    // false makes the SharedPointer adopt the reference that create returns instead of adding
    // another; the stops at 0 and 1 are red and blue.
    SharedPointer<CGradient> gradient(CGradient::create(0., 1., kRedCColor, kBlueCColor), false);
    context->fillLinearGradient(&path, *gradient, CPoint(0., 0.), CPoint(40., 0.));
    // 0.5 and 39.5 points are the first and last pixel columns of the 80-pixel-wide surface, so
    // the bounds leave room for a little interpolation.
    const CColor left = probe::pixelAt(*context, 0.5, 20.);
    const CColor right = probe::pixelAt(*context, 39.5, 20.);
    EXPECT_GT(left.red, 240);
    EXPECT_LT(left.blue, 15);
    EXPECT_GT(right.blue, 240);
    EXPECT_LT(right.red, 15);
}

TEST(GradientTest, RadialFillIsBrightAtTheCentre) {
    auto context = probe::makeSurface();
    CGraphicsPath path;
    path.addRect(CRect(0., 0., 40., 40.));
    SharedPointer<CGradient> gradient(CGradient::create(0., 1., kWhiteCColor, kBlackCColor), false);
    // (20, 39.5) is 19.5 points from the centre, almost at the radius, so it is close to black.
    context->fillRadialGradient(&path, *gradient, CPoint(20., 20.), 20.);
    EXPECT_GT(probe::pixelAt(*context, 20., 20.).red, 240);
    EXPECT_LT(probe::pixelAt(*context, 20., 39.5).red, 20);
}

}  // namespace
