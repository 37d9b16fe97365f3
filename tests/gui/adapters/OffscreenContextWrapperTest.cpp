/*
 * Tests the offscreen wrapper: its creation limits, a drawing offset and what it does to drawing,
 * the clip, the pen, paths and bitmaps, copying into a drawing adapter, and reference counting.
 * Each offscreen comes from create with a width, a height and a third argument of 2, and is
 * released at the end. Pixels are read from the surface returned by boundContext, through the same
 * probe helpers as the adapter tests.
 */
#include "SurfaceProbe.h"

#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/CZYQOffscreenContextWrapper.h"
#include "gui/adapters/ZYQDrawContextWrapper.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace ZYQsonics;
using VSTGUI::CRect;

namespace {

constexpr ZYQColor kRed = makeZYQColor(255, 0, 0);

// The offscreen's own surface, to read its pixels.
VSTGUI::COffscreenContext& surfaceOf(CZYQOffscreenContextWrapper* wrapper) {
    // The cast relies on the wrapper's bound context being an offscreen context, which these tests
    // take as given.
    return *static_cast<VSTGUI::COffscreenContext*>(wrapper->boundContext());
}

// A side below one point, such as 0.5 or 0, gives a null result; 10 by 10 succeeds.
TEST(OffscreenContextWrapperTest, CreationNeedsSidesOfAtLeastOnePoint) {
    EXPECT_EQ(CZYQOffscreenContextWrapper::create(0.5, 10., 2.), nullptr);
    EXPECT_EQ(CZYQOffscreenContextWrapper::create(10., 0., 2.), nullptr);
    auto* offscreen = CZYQOffscreenContextWrapper::create(10., 10., 2.);
    ASSERT_NE(offscreen, nullptr);
    EXPECT_EQ(surfaceOf(offscreen).getDrawMode()(), 0xF0000001u);
    offscreen->release();
}

TEST(OffscreenContextWrapperTest, OffsetMovesDrawingButClipReadsBackUnmoved) {
    auto* offscreen = CZYQOffscreenContextWrapper::create(40., 40., 2.);
    offscreen->setOffset(10., 20.);
    offscreen->setFillColor(kRed);
    offscreen->drawRect({0., 0., 5., 5.}, kZYQDrawFilled);
    // The offset (10, 20) moves the rectangle from 0 to 5 on each axis to x 10 to 15 and y 20 to
    // 25.
    EXPECT_EQ(probe::paintedBox(surfaceOf(offscreen)), CRect(10., 20., 15., 25.));
    // The clip is set and read back in the caller's coordinates, so the offset does not show in
    // the values returned.
    offscreen->setClipRect({0., 0., 5., 5.});
    ZYQRect clip;
    offscreen->getClipRect(clip);
    EXPECT_EQ(clip.left, 0.);
    EXPECT_EQ(clip.top, 0.);
    EXPECT_EQ(clip.right, 5.);
    EXPECT_EQ(clip.bottom, 5.);
    offscreen->release();
}

// moveTo at offset 10 puts the pen at (11, 11) on the surface. After the offset returns to 0,
// lineTo (5, 5) draws from (11, 11), so the painted box spans about 5 to 11.
TEST(OffscreenContextWrapperTest, PenKeepsItsSurfacePositionWhenTheOffsetChanges) {
    auto* offscreen = CZYQOffscreenContextWrapper::create(40., 40., 2.);
    offscreen->setOffset(10., 10.);
    offscreen->moveTo({1., 1.});
    offscreen->setOffset(0., 0.);
    offscreen->setLineWidth(1.);
    offscreen->lineTo({5., 5.});
    const CRect box = probe::paintedBox(surfaceOf(offscreen));
    EXPECT_NEAR(box.left, 5., 0.8);
    EXPECT_NEAR(box.right, 11., 0.8);
    offscreen->release();
}

TEST(OffscreenContextWrapperTest, PathsAreDrawnAtTheOffset) {
    auto* offscreen = CZYQOffscreenContextWrapper::create(40., 40., 2.);
    offscreen->setOffset(20., 0.);
    offscreen->setFillColor(kRed);
    ZYQGraphicsPath* path = offscreen->createGraphicsPath();
    path->addRect({0., 0., 10., 10.});
    offscreen->drawGraphicsPath(path, 1);
    path->release();
    // The path's 10-point square is shifted by the offset of 20, giving x from 20 to 30.
    EXPECT_EQ(probe::paintedBox(surfaceOf(offscreen)), CRect(20., 0., 30., 10.));
    offscreen->release();
}

// The source is red from 3 to 10. Reading 7 by 7 from (3, 3) takes only red, and the target offset
// (10, 10) moves only the destination, to 10 to 17.
TEST(OffscreenContextWrapperTest, BitmapOffsetIsNotMovedButTheDestinationIs) {
    auto* source = CZYQOffscreenContextWrapper::create(10., 10., 2.);
    source->setFillColor(kRed);
    source->drawRect({3., 3., 10., 10.}, kZYQDrawFilled);
    ZYQBitmap* bitmap = source->getBitmap();
    auto* target = CZYQOffscreenContextWrapper::create(40., 40., 2.);
    target->setOffset(10., 10.);
    target->drawBitmap(bitmap, {0., 0., 7., 7.}, {3., 3.}, 1.f);
    EXPECT_EQ(probe::paintedBox(surfaceOf(target)), CRect(10., 10., 17., 17.));
    bitmap->release();
    target->release();
    source->release();
}

TEST(OffscreenContextWrapperTest, CopyToDrawsTheWholeBitmapIntoABoundTarget) {
    auto* offscreen = CZYQOffscreenContextWrapper::create(10., 10., 2.);
    offscreen->setFillColor(kRed);
    offscreen->drawRect({0., 0., 10., 10.}, kZYQDrawFilled);
    offscreen->setOffset(5., 5.);

    ZYQDrawContextWrapper unbound;
    // Copying into an unbound adapter or a null target must do nothing; the painted check below
    // sees only the bound copy.
    offscreen->copyTo(&unbound, {0., 0., 10., 10.});
    offscreen->copyTo(nullptr, {0., 0., 10., 10.});

    auto surface = probe::makeSurface();
    ZYQDrawContextWrapper adapter;
    adapter.context = surface.get();
    // The whole 10 by 10 bitmap lands exactly in 20 to 30; the offscreen's own offset of 5 plays
    // no part in the copy.
    offscreen->copyTo(&adapter, {20., 20., 30., 30.});
    EXPECT_EQ(probe::paintedBox(*surface), CRect(20., 20., 30., 30.));
    offscreen->release();
}

TEST(OffscreenContextWrapperTest, ReferencesAndTheBitmapOutliveEachOther) {
    auto* offscreen = CZYQOffscreenContextWrapper::create(10., 4., 2.);
    // Two retains and two releases bring the count back to where create left it, so the drawing
    // below still works.
    offscreen->retain();
    offscreen->retain();
    offscreen->release();
    offscreen->release();
    offscreen->setFillColor(kRed);
    offscreen->drawRect({0., 0., 10., 4.}, kZYQDrawFilled);  // still alive after two of three releases
    // The bitmap holds its own reference, so it stays readable after the offscreen's last release.
    ZYQBitmap* bitmap = offscreen->getBitmap();
    offscreen->release();
    // A plain offscreen bitmap is never taken for an embedded image: its size is its own.
    EXPECT_EQ(bitmap->getWidth(), 10.);
    EXPECT_EQ(bitmap->getHeight(), 4.);
    ZYQBitmapPixelAcces* pixels = bitmap->createPixelAccess(true);
    ASSERT_NE(pixels, nullptr);
    uint32_t color = 0;
    pixels->getColor(color);
    uint8_t bytes[4];
    std::memcpy(bytes, &color, 4);
    // The first pixel read back has 255 in its first byte, 0 in the second and full alpha in the
    // last.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[3], 255);
    pixels->release();
    bitmap->release();
}

}  // namespace
