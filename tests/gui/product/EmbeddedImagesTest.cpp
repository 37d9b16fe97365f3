/*
 * Checks the embedded image table against the pixel sizes in kImages: each listed id decodes to an
 * image of that size, and its holder reports half that size in points. Unknown ids give no bytes,
 * a zero size and no GUI bitmap, and an unknown id held directly still gets a fixed blank size.
 * The bitmap holders are made in kGuiBitmapIds order and stay undecoded until asked for. Tests
 * that decode through the holders end with releaseAllDecodedBitmaps, so no decoded images carry
 * over into the next test.
 */
#include "effect/tables/ProductTables.h"
#include "gui/adapters/CZYQBitmap.h"
#include "gui/product/EmbeddedImages.h"
#include "gui/product/GuiStatics.h"
#include "vstgui/CairoBitmap.h"

#include <gtest/gtest.h>

namespace {

struct ImageCase {
    int32_t id;
    int width;   // pixels
    int height;
};

// Sizes are in pixels, and holders report them halved in points: 11515 at 24 by 1408 pixels is 12
// by 704 points.
const ImageCase kImages[] = {
    {11501, 1628, 402}, {11510, 70, 140},   {11514, 70, 140},   {11515, 24, 1408},  {11516, 70, 140},
    {11518, 70, 140},   {11540, 70, 140},   {11541, 1260, 1260}, {11543, 70, 140},  {11544, 134, 536},
    {11548, 70, 140},   {11549, 134, 670},  {11550, 68, 136},   {11552, 68, 136},   {11553, 134, 536},
    {11562, 1260, 1080}, {11571, 1260, 1080}, {11573, 1260, 1080}, {11574, 938, 938}, {11575, 1260, 1080},
    {11579, 70, 140},   {11581, 70, 140},   {90001, 240, 240},
};

TEST(EmbeddedImagesTest, EveryImageIsAPngOfItsStatedPixelSize) {
    for (const auto& image : kImages) {
        uint32_t size = 0;
        const uint8_t* bytes = getEmbeddedImage(static_cast<uint32_t>(image.id), &size);
        ASSERT_NE(bytes, nullptr) << image.id;
        auto decoded = VSTGUI::CairoBitmap::createFromMemory(bytes, size);
        ASSERT_TRUE(decoded) << image.id;
        EXPECT_EQ(decoded->getSize().x, image.width) << image.id;
        EXPECT_EQ(decoded->getSize().y, image.height) << image.id;
    }
}

TEST(EmbeddedImagesTest, EveryHolderReportsHalfThePixelSizeInPoints) {
    for (const auto& image : kImages) {
        ZYQBitmap* bitmap =
            image.id == kDesignerLogoBitmapId ? getDesignerLogoBitmap() : getGuiBitmap(image.id);
        ASSERT_NE(bitmap, nullptr) << image.id;
        EXPECT_EQ(bitmap->getWidth(), image.width / 2.) << image.id;
        EXPECT_EQ(bitmap->getHeight(), image.height / 2.) << image.id;
    }
    releaseAllDecodedBitmaps();
}

TEST(EmbeddedImagesTest, UnknownIdsHaveNoImage) {
    for (uint32_t id : {0u, 11500u, 12345u, 90002u}) {
        // size starts at 99, so the check proves an unknown id writes 0 and does not just leave
        // the value alone.
        uint32_t size = 99;
        EXPECT_EQ(getEmbeddedImage(id, &size), nullptr) << id;
        EXPECT_EQ(size, 0u) << id;
    }
    EXPECT_EQ(getGuiBitmap(90001), nullptr);
    // A holder made directly for an unknown id still reports a size of 200 by 175 points. forget
    // drops the test's one reference to it.
    auto* blank = new CZYQBitmap(12345);
    EXPECT_EQ(blank->getWidth(), 200.);
    EXPECT_EQ(blank->getHeight(), 175.);
    blank->forget();
}

TEST(EmbeddedImagesTest, TheMakerDesignerShowsTheLogo) {
    ZYQDesignerInfo info{};
    // Designer index 0 is the maker, whose info carries the same logo object that
    // getDesignerLogoBitmap returns.
    getDesignerInfo(0, &info);
    ASSERT_EQ(info.logo, getDesignerLogoBitmap());
    EXPECT_EQ(info.logo->getWidth(), 120.);
    EXPECT_EQ(info.logo->getHeight(), 120.);
    releaseAllDecodedBitmaps();
}

TEST(EmbeddedImagesTest, HoldersAreMadeUndecodedInTheirOrder) {
    // This count guard keeps the loop below in step with kGuiBitmapIds.
    ASSERT_EQ(kGuiBitmapCount, 22u);
    releaseAllDecodedBitmaps();
    for (size_t i = 0; i < kGuiBitmapCount; ++i) {
        // Each handler holds a wrapper around the holder. dynamic_cast gives null if the holder is
        // not a CZYQBitmap, and the assertion stops the loop on that case.
        auto* wrapper = static_cast<ZYQsonics::CZYQBitmapWrapper*>(gGuiBitmapHandlers[i].getBitmap());
        auto* bitmap = dynamic_cast<CZYQBitmap*>(wrapper->getBitmap());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->getResourceId(), static_cast<uint32_t>(kGuiBitmapIds[i]));
        // Nothing is decoded yet, because releaseAllDecodedBitmaps ran above and these calls only
        // reach the holders.
        EXPECT_FALSE(bitmap->isLoaded());
    }
}

}  // namespace
