/*
 * Tests the bitmap and font wrapper adapters. It covers reference counting in counted and
 * uncounted bitmap wrappers, the zero answers of a wrapper with no bitmap, and the holder's
 * not-yet-decoded bitmap by resource id. It also covers the names, sizes, styles and consecutive
 * ids of font wrappers, and how each font reference holds the shared description.
 */
#include "gui/adapters/CZYQBitmap.h"
#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/adapters/ZYQBitmapAutoReleaseHandler.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace ZYQsonics;

namespace {

// An uncounted wrapper (second argument false) keeps its count at 1 through any number of
// releases, so the bitmap still answers its width of 4 afterwards.
TEST(BitmapWrapperTest, UncountedWrapperIgnoresRetainAndRelease) {
    auto* bitmap = new VSTGUI::CBitmap(4., 4.);
    CZYQBitmapWrapper wrapper(bitmap, false);
    for (int i = 0; i < 5; ++i)
        wrapper.release();
    wrapper.retain();
    EXPECT_EQ(wrapper.getReferenceCount(), 1);
    EXPECT_EQ(wrapper.getWidth(), 4.);
}

// The bitmap starts at 1 and remember makes it 2. The wrapper takes over one of those references
// instead of adding its own, and its retain raises only its own count, so the bitmap stays at 2
// until the wrapper's last release drops to 1.
TEST(BitmapWrapperTest, CountedWrapperGoesWithItsLastReleaseAndDropsItsBitmap) {
    auto* bitmap = new VSTGUI::CBitmap(4., 4.);
    bitmap->remember();
    auto* wrapper = new CZYQBitmapWrapper(bitmap, true);
    wrapper->retain();
    EXPECT_EQ(bitmap->getNbReference(), 2);
    wrapper->release();
    EXPECT_EQ(bitmap->getNbReference(), 2);
    wrapper->release();  // deleted here
    EXPECT_EQ(bitmap->getNbReference(), 1);
    bitmap->forget();
}

// A wrapper over no bitmap reports zero size and gives no pixel access.
TEST(BitmapWrapperTest, EmptyWrapperAnswersZero) {
    CZYQBitmapWrapper wrapper(nullptr, false);
    EXPECT_EQ(wrapper.getWidth(), 0.);
    EXPECT_EQ(wrapper.getHeight(), 0.);
    EXPECT_EQ(wrapper.createPixelAccess(true), nullptr);
}

// Id 4242 gives a CZYQBitmap that keeps its id but is not loaded yet; -1 gives a wrapper whose
// width is 0.
TEST(BitmapWrapperTest, HolderMakesAnUndecodedBitmapOrNoneForMinusOne) {
    ZYQBitmapAutoReleaseHandler holder(4242);
    auto* wrapper = static_cast<CZYQBitmapWrapper*>(holder.getBitmap());
    auto* bitmap = dynamic_cast<CZYQBitmap*>(wrapper->getBitmap());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->isLoaded());
    EXPECT_EQ(bitmap->getResourceId(), 4242u);
    ZYQBitmapAutoReleaseHandler empty(-1);
    EXPECT_EQ(empty.getBitmap()->getWidth(), 0.);
}

// Ids follow creation order, so the second font's id is the first's plus one. A null name gives a
// null name, size 0 and style 0, even with 12 passed.
TEST(FontWrapperTest, FontsCarryTheirValuesAndConsecutiveIds) {
    CZYQFontWrapper first("Arial", kFontStyleBold, 9.);
    CZYQFontWrapper second("Comic Sans MS", kFontStyleItalic, 32.);
    EXPECT_EQ(second.getFontDesc()->getFontId(), first.getFontDesc()->getFontId() + 1);
    EXPECT_STREQ(first.getName(), "Arial");
    EXPECT_EQ(first.getSize(), 9.);
    EXPECT_EQ(first.getStyle(), kFontStyleBold);
    CZYQFontWrapper none(nullptr, 0, 12.);
    EXPECT_EQ(none.getName(), nullptr);
    EXPECT_EQ(none.getSize(), 0.);
    EXPECT_EQ(none.getStyle(), 0);
}

// The wrapper and each retain on it hold one reference on the description. releaseGlobalFont drops
// one and nulls the caller's handle, taking the count from 2 to 1.
TEST(FontWrapperTest, EachReferenceHoldsTheDescription) {
    ZYQFont* font = createFont("Arial", 0, 12.);
    auto* description = static_cast<CZYQFontWrapper*>(font)->getFontDesc();
    font->retain();
    EXPECT_EQ(description->getNbReference(), 2);
    ZYQFont* handle = font;
    releaseGlobalFont(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(description->getNbReference(), 1);
    font->release();  // the last reference: wrapper and description go (checked under ASan)
}

}  // namespace
