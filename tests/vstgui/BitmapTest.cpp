/*
 * Checks how CBitmap sizes and chooses its platform images, and how CBitmapPixelAccess walks
 * through and writes pixels. The images come from CairoBitmap, either decoded from PNG bytes made
 * by probe::solidPng or created blank. Results are read back by drawing into a probe surface, and
 * each pixel accessor is released with forget().
 */
#include "PngBytes.h"
#include "SurfaceProbe.h"

#include "vstgui/CBitmap.h"
#include "vstgui/CBitmapPixelAccess.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// A 24 by 10 pixel image at scale factor 2 measures 12 by 5 points.
TEST(BitmapTest, DecodesPngFromMemoryInPointsAtItsScaleFactor) {
    const auto png = probe::solidPng(24, 10, 1., 0., 0.);
    auto image = CairoBitmap::createFromMemory(png.data(), static_cast<uint32_t>(png.size()));
    ASSERT_TRUE(image);
    image->setScaleFactor(2.);
    auto bitmap = makeOwned<CBitmap>(image);
    EXPECT_DOUBLE_EQ(bitmap->getWidth(), 12.);
    EXPECT_DOUBLE_EQ(bitmap->getHeight(), 5.);
}

// Truncated input is refused: a short run of junk bytes, a null pointer with zero length, and half
// of a valid PNG.
TEST(BitmapTest, RefusesBytesThatAreNoPng) {
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(CairoBitmap::createFromMemory(junk, sizeof junk));
    EXPECT_FALSE(CairoBitmap::createFromMemory(nullptr, 0));
    const auto png = probe::solidPng(4, 4, 0., 0., 0.);
    EXPECT_FALSE(CairoBitmap::createFromMemory(png.data(), static_cast<uint32_t>(png.size() / 2)));
}

TEST(BitmapTest, EmptyBitmapHasNoSizeAndDrawsNothing) {
    auto bitmap = makeOwned<CBitmap>();
    EXPECT_EQ(bitmap->getWidth(), 0.);
    auto context = probe::makeSurface();
    bitmap->draw(context.get(), CRect(0., 0., 10., 10.));
    EXPECT_TRUE(probe::paintedBox(*context).isEmpty());
    EXPECT_EQ(CBitmapPixelAccess::create(bitmap.get()), nullptr);
}

// A second image at scale 1 is refused because one at that scale is already present. A request of
// 1.5 picks scale 2, the smallest scale at or above it; a request of 3 has no match and still gets
// the scale-2 image.
TEST(BitmapTest, BestImageIsTheSmallestScaleFactorAtOrAboveTheRequest) {
    auto bitmap = makeOwned<CBitmap>();
    auto one = CairoBitmap::create(CPoint(10., 10.));
    auto two = CairoBitmap::create(CPoint(20., 20.));
    two->setScaleFactor(2.);
    EXPECT_TRUE(bitmap->addBitmap(two));
    EXPECT_TRUE(bitmap->addBitmap(one));
    EXPECT_FALSE(bitmap->addBitmap(CairoBitmap::create(CPoint(10., 10.))));
    EXPECT_EQ(bitmap->getBestPlatformBitmapForScaleFactor(1.).get(), one.get());
    EXPECT_EQ(bitmap->getBestPlatformBitmapForScaleFactor(1.5).get(), two.get());
    EXPECT_EQ(bitmap->getBestPlatformBitmapForScaleFactor(3.).get(), two.get());
}

// The cursor starts at (0,0), so stepping back fails there. Three steps on a 3-wide bitmap wrap to
// (0,1), and one step back returns to the end of row 0. Positions must be below the width and
// height, and stepping past (2,1) fails.
TEST(PixelAccessTest, WalksRowByRowAndStopsAtTheEnds) {
    auto bitmap = makeOwned<CBitmap>(3., 2.);
    auto* access = CBitmapPixelAccess::create(bitmap.get());
    ASSERT_NE(access, nullptr);
    EXPECT_FALSE(--(*access));
    EXPECT_TRUE(++(*access));
    EXPECT_TRUE(++(*access));
    EXPECT_TRUE(++(*access));
    EXPECT_EQ(access->getX(), 0u);
    EXPECT_EQ(access->getY(), 1u);
    EXPECT_TRUE(--(*access));
    EXPECT_EQ(access->getX(), 2u);
    EXPECT_EQ(access->getY(), 0u);
    EXPECT_FALSE(access->setPosition(3, 0));
    EXPECT_FALSE(access->setPosition(0, 2));
    EXPECT_TRUE(access->setPosition(2, 1));
    EXPECT_FALSE(++(*access));
    access->forget();
}

// Straight access rounds colours within 2. Premultiplied access reads red as about 200 × 128 / 255
// ≈ 100.
TEST(PixelAccessTest, ColoursRoundTripWithStraightAndPremultipliedAlpha) {
    auto bitmap = makeOwned<CBitmap>(2., 2.);
    auto* straight = CBitmapPixelAccess::create(bitmap.get(), false);
    straight->setColor(CColor(200, 100, 50, 128));
    CColor back;
    straight->getColor(back);
    EXPECT_NEAR(back.red, 200, 2);
    EXPECT_NEAR(back.green, 100, 2);
    EXPECT_NEAR(back.blue, 50, 2);
    EXPECT_EQ(back.alpha, 128);
    straight->forget();
    auto* premultiplied = CBitmapPixelAccess::create(bitmap.get(), true);
    premultiplied->getColor(back);
    EXPECT_NEAR(back.red, 100, 1);
    premultiplied->forget();
}

TEST(PixelAccessTest, WrittenPixelsAreDrawn) {
    auto bitmap = makeOwned<CBitmap>(4., 4.);
    auto* access = CBitmapPixelAccess::create(bitmap.get());
    // The do-while writes a pixel before advancing, so all 16 pixels are set before the final step
    // fails.
    do {
        access->setColor(kRedCColor);
    } while (++(*access));
    access->forget();
    auto context = probe::makeSurface(8., 8.);
    context->drawBitmap(bitmap.get(), CRect(0., 0., 4., 4.));
    EXPECT_EQ(probe::pixelAt(*context, 2., 2.), kRedCColor);
    EXPECT_EQ(probe::alphaAt(*context, 6., 6.), 0);
}

}  // namespace
