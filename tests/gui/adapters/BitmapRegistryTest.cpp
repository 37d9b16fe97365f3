/*
 * Tests a bitmap wrapper that decodes its image from an installed lookup on first use, keeps each
 * live bitmap in a registry, and can drop decoded images so that the next use decodes them again.
 * A fake lookup serves a 40 x 20 red PNG for id 7 and bytes that are not an image for id 8, and it
 * counts every call, which lets the tests see when a decode happens. The fixture installs the
 * lookup before each test and removes it afterwards. Bitmaps are made with new and ended with
 * forget, which also takes them off the registry.
 */
#include "PngBytes.h"
#include "SurfaceProbe.h"

#include "gui/adapters/CZYQBitmap.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A fake image table: id 7 is a 40 x 20-pixel red PNG, id 8 is not a PNG.
std::atomic<int> gLookups{0};

// Each call raises gLookups, which the tests read as the number of decodes; the static images are
// built on the first call only.
const uint8_t* fakeLookup(uint32_t id, uint32_t* size) {
    static const std::vector<uint8_t> red = probe::solidPng(40, 20, 1., 0., 0.);
    static const uint8_t junk[] = {1, 2, 3, 4};
    ++gLookups;
    if (id == 7) {
        *size = static_cast<uint32_t>(red.size());
        return red.data();
    }
    if (id == 8) {
        *size = sizeof junk;
        return junk;
    }
    *size = 0;
    return nullptr;
}

class BitmapRegistryTest : public ::testing::Test {
protected:
    // Each test starts with the fake lookup installed and the call count at zero.
    void SetUp() override {
        setEmbeddedImageLookup(&fakeLookup);
        gLookups = 0;
    }
    void TearDown() override { setEmbeddedImageLookup(nullptr); }
};

// The 40 x 20-pixel PNG is taken at scale 2, so the size reads 20 x 10. The width query decodes it
// and the height query reuses that decode, so there is one lookup.
TEST_F(BitmapRegistryTest, SizeQueriesDecodeOnFirstUseAtScaleTwo) {
    auto* bitmap = new CZYQBitmap(7);
    EXPECT_FALSE(bitmap->isLoaded());
    EXPECT_EQ(bitmap->getWidth(), 20.);
    EXPECT_TRUE(bitmap->isLoaded());
    EXPECT_EQ(bitmap->getHeight(), 10.);
    EXPECT_EQ(gLookups, 1);
    bitmap->forget();
}

// An id the lookup does not know and one whose bytes do not decode both give a 200 x 175 blank
// image that paints nothing.
TEST_F(BitmapRegistryTest, UnknownOrUnreadableIdsGiveTheBlankImage) {
    for (uint32_t id : {12345u, 8u}) {
        auto* bitmap = new CZYQBitmap(id);
        EXPECT_EQ(bitmap->getWidth(), 200.) << id;
        EXPECT_EQ(bitmap->getHeight(), 175.) << id;
        auto surface = probe::makeSurface();
        bitmap->draw(surface.get(), VSTGUI::CRect(0., 0., 40., 40.));
        EXPECT_TRUE(probe::paintedBox(*surface).isEmpty()) << id;
        bitmap->forget();
    }
}

// Each new bitmap goes at the end of the registry. Forgetting the first one leaves the second
// still last, and forgetting both restores the earlier count.
TEST_F(BitmapRegistryTest, BitmapsAreListedWhileTheyLive) {
    const size_t before = bitmapRegistry().bitmaps.size();
    auto* first = new CZYQBitmap(7);
    auto* second = new CZYQBitmap(7);
    EXPECT_EQ(bitmapRegistry().bitmaps.size(), before + 2);
    EXPECT_EQ(bitmapRegistry().bitmaps.back(), second);
    first->forget();
    EXPECT_EQ(bitmapRegistry().bitmaps.back(), second);
    second->forget();
    EXPECT_EQ(bitmapRegistry().bitmaps.size(), before);
}

TEST_F(BitmapRegistryTest, ReleaseDropsImagesAndTheNextUseDecodesAgain) {
    auto* bitmap = new CZYQBitmap(7);
    auto* unused = new CZYQBitmap(7);
    bitmap->getWidth();
    // With a check that answers false, nothing is dropped.
    releaseAllDecodedBitmaps([] { return false; });  // an instance appeared meanwhile
    EXPECT_TRUE(bitmap->isLoaded());
    // With true, every decoded image goes, even the one never used; the draw below decodes again,
    // which is the second lookup.
    releaseAllDecodedBitmaps([] { return true; });
    EXPECT_FALSE(bitmap->isLoaded());
    EXPECT_FALSE(unused->isLoaded());
    EXPECT_EQ(bitmap->getPlatformBitmap().get(), nullptr);
    auto surface = probe::makeSurface();
    bitmap->draw(surface.get(), VSTGUI::CRect(0., 0., 20., 10.));
    EXPECT_TRUE(bitmap->isLoaded());
    EXPECT_EQ(probe::pixelAt(*surface, 5., 5.), VSTGUI::kRedCColor);
    EXPECT_EQ(gLookups, 2);
    // Without a check, the images are dropped as well.
    releaseAllDecodedBitmaps();
    EXPECT_FALSE(bitmap->isLoaded());
    unused->forget();
    bitmap->forget();
}

// Twenty rounds give the two threads many chances to hit the first decode together; in every round
// both must see width 20, the lookup must run once and the image must be at scale 2.
TEST_F(BitmapRegistryTest, ConcurrentFirstUseDecodesOnce) {
    for (int round = 0; round < 20; ++round) {
        gLookups = 0;
        auto* bitmap = new CZYQBitmap(7);
        std::atomic<bool> go{false};
        double widths[2] = {0., 0.};
        auto query = [&](int i) {
            // Both threads spin on go so that their queries start as nearly together as possible.
            while (!go) {
            }
            widths[i] = bitmap->getWidth();
        };
        std::thread a(query, 0);
        std::thread b(query, 1);
        go = true;
        a.join();
        b.join();
        EXPECT_EQ(widths[0], 20.);
        EXPECT_EQ(widths[1], 20.);
        EXPECT_EQ(gLookups, 1);
        EXPECT_EQ(bitmap->getPlatformBitmap()->getScaleFactor(), 2.);
        bitmap->forget();
    }
}

}  // namespace
