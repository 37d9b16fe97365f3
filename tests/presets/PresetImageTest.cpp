/*
 * Checks the preset image format that buildPresetImage writes and that readPresetImage and
 * parsePresetChunks read. An image is a 41-byte container header, one name chunk, then forty
 * parameter chunks, and each chunk starts with type, size and slot fields. Tests take a valid
 * image and change single fields with putField or putFloat at known offsets. They then check that
 * readPresetImage either repairs a value with the parameter's default or refuses the whole image
 * and leaves the target record untouched.
 */
#include "presets/PresetImage.h"

#include "effect/tables/ProductTables.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace presets_test;

namespace {

// The name chunk starts at 41 and takes 12 header bytes plus 412, so parameter chunk 0 starts at
// 465. Each parameter chunk is 12 + 20 = 32 bytes, so the last one ends at 465 + 40 × 32 = 1745,
// the image size.
constexpr size_t paramChunk(int i) { return 465 + 32 * static_cast<size_t>(i); }
// The float value is 24 bytes into its chunk; the parameter index is at 12.
constexpr size_t paramValue(int i) { return paramChunk(i) + 24; }

TEST(PresetImageTest, HeaderMatchesTheGoldenBytes) {
    const auto image = buildPresetImage(makeRecord("x", 0.1f), 0, 100);
    const std::vector<uint8_t> golden = {
        0x54, 0x4e, 0x4d, 0x4c, 0x22, 0x00, 0x00, 0x00, 0x02, 0x28, 0x00, 0x00, 0x00, 0x29,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa8, 0x06, 0x00, 0x00, 0x0d, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(image.size(), 1745u);
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 41), golden);
}

TEST(PresetImageTest, ChunksSitAtTheirFixedOffsets) {
    const ZYQPresetRecord record = makeRecord("A name of thirty characters!!!", 0.2f);
    const auto image = buildPresetImage(record, 1, 150);
    // Offsets 29 and 33 carry the two values passed to buildPresetImage after the record, here 1
    // and 150.
    EXPECT_EQ(readField(&image[29], false), 1u);
    EXPECT_EQ(readField(&image[33], false), 150u);
    // Name chunk: type 0, size 412, slot 0; short name cut to 23 bytes, long name whole.
    EXPECT_EQ(readField(&image[41], false), 0u);
    EXPECT_EQ(readField(&image[45], false), 412u);
    EXPECT_EQ(readField(&image[49], false), 0u);
    // The short name takes the first 24 bytes of the payload: 23 characters and a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[53]), 24),
              std::string("A name of thirty charac") + '\0');
    // The full name starts 156 bytes into the payload, and the payload's last byte, 411, is zero.
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[53 + 156]), record.name);
    EXPECT_EQ(image[53 + 411], 0);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(readField(&image[paramChunk(i)], false), 1u) << i;
        EXPECT_EQ(readField(&image[paramChunk(i) + 4], false), 20u) << i;
        EXPECT_EQ(readField(&image[paramChunk(i) + 12], false), static_cast<uint32_t>(i)) << i;
        float value;
        std::memcpy(&value, &image[paramValue(i)], 4);
        EXPECT_EQ(value, record.params[i]) << i;
    }
}

TEST(PresetImageTest, RoundTripsInBothByteOrders) {
    const ZYQPresetRecord record = makeRecord("Round trip", 0.3f);
    auto image = buildPresetImage(record, 0, 100);
    ZYQPresetRecord read{};
    ASSERT_TRUE(readPresetImage(image.data(), image.size(), &read));
    EXPECT_TRUE(sameRecord(read, record));

    // After the flip, the magic reads "LMNT", the reverse of the usual "TNML".
    flipByteOrder(image.data(), image.size() - kPresetHeaderSize);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "LMNT");
    ZYQPresetRecord swapped{};
    ASSERT_TRUE(readPresetImage(image.data(), image.size(), &swapped));
    EXPECT_TRUE(sameRecord(swapped, record));
}

TEST(PresetImageTest, OutOfRangeValuesTakeTheDefaultAndTinyOnesBecomeZero) {
    auto image = buildPresetImage(makeRecord("v", 0.3f), 0, 100);
    // 1.5, NaN and -0.25 are out of range and take the parameter default. 5e-10 and the float just
    // below 1e-9 become 0.
    putFloat(image, paramValue(3), 1.5f);
    putFloat(image, paramValue(4), std::numeric_limits<float>::quiet_NaN());
    putFloat(image, paramValue(5), -0.25f);
    putFloat(image, paramValue(6), 5e-10f);
    putFloat(image, paramValue(7), 1e-9f);  // just below 1e-9 as a float
    ZYQPresetRecord read{};
    ASSERT_TRUE(readPresetImage(image.data(), image.size(), &read));
    EXPECT_EQ(read.params[3], static_cast<float>(getParameterDefault(3)));
    EXPECT_EQ(read.params[4], static_cast<float>(getParameterDefault(4)));
    EXPECT_EQ(read.params[5], static_cast<float>(getParameterDefault(5)));
    EXPECT_EQ(read.params[6], 0.0f);
    EXPECT_EQ(read.params[7], 0.0f);
}

TEST(PresetImageTest, IndexesOutsideTheParametersAreSkippedNotUsed) {
    auto image = buildPresetImage(makeRecord("i", 0.3f), 0, 100);
    // Index 40 is one past the last parameter and -1 is below the first. Both chunks are skipped,
    // so parameters 7 and 8 keep their defaults while parameter 9 is still read.
    putField(image, paramChunk(7) + 12, 40);
    putField(image, paramChunk(8) + 12, 0xFFFFFFFFu);  // -1
    ZYQPresetRecord read{};
    ASSERT_TRUE(readPresetImage(image.data(), image.size(), &read));
    EXPECT_EQ(read.params[7], static_cast<float>(getParameterDefault(7)));
    EXPECT_EQ(read.params[8], static_cast<float>(getParameterDefault(8)));
    EXPECT_FLOAT_EQ(read.params[9], 0.39f);
}

TEST(PresetImageTest, ValuesTheImageDoesNotCarryTakeDefaultsNotLeftovers) {
    auto image = buildPresetImage(makeRecord("short", 0.3f), 0, 100);
    putField(image, 13, 11);  // the name and parameters 0 to 9 only
    ZYQPresetRecord target = makeRecord("leftover", 0.9f);
    // Earlier values of the target do not survive: parameter 10, absent from the image, takes its
    // default rather than the record's old value.
    ASSERT_TRUE(readPresetImage(image.data(), image.size(), &target));
    EXPECT_STREQ(target.name, "short");
    EXPECT_FLOAT_EQ(target.params[9], 0.39f);
    EXPECT_EQ(target.params[10], static_cast<float>(getParameterDefault(10)));
}

TEST(PresetImageTest, AnEmptyLongNameGivesTheShortName) {
    auto image = buildPresetImage(makeRecord("Short one", 0.3f), 0, 100);
    // Zeroing the 256-byte long name makes the reader fall back to the short name.
    std::memset(&image[53 + 156], 0, 256);
    ZYQPresetRecord read{};
    ASSERT_TRUE(readPresetImage(image.data(), image.size(), &read));
    EXPECT_STREQ(read.name, "Short one");
}

TEST(PresetImageTest, MalformedImagesLeaveTheTargetUntouched) {
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // Each case breaks one rule the reader checks. "chunk size past the end" gives the last
    // parameter chunk 21 bytes, one more than the 20 that remain. "short parameter chunk" gives
    // one only 12. "only unknown chunks" leaves a single chunk of type 7.
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"four bytes", [](auto& b) { b.resize(4); }},
        {"shorter than a header", [](auto& b) { b.resize(40); }},
        {"unknown magic", [](auto& b) { b[0] = 'X'; }},
        {"state container format", [](auto& b) { b[4] = 56; }},
        {"data size 0", [](auto& b) { putField(b, 21, 0); }},
        {"negative data size", [](auto& b) { putField(b, 21, 0xFFFFFFF0u); }},
        {"data size beyond the end", [](auto& b) { b.resize(1000); }},
        {"one chunk more than present", [](auto& b) { putField(b, 13, 42); }},
        {"no chunks", [](auto& b) { putField(b, 13, 0); }},
        {"negative chunk count", [](auto& b) { putField(b, 13, 0xFFFFFFFFu); }},
        {"chunk of size 0", [](auto& b) { putField(b, paramChunk(0) + 4, 0); }},
        {"negative chunk size", [](auto& b) { putField(b, paramChunk(0) + 4, 0xFFFFFFF4u); }},
        {"chunk size past the end", [](auto& b) { putField(b, paramChunk(39) + 4, 21); }},
        {"short parameter chunk",
         [](auto& b) {
             putField(b, 13, 2);
             putField(b, paramChunk(0) + 4, 12);
         }},
        {"short name chunk", [](auto& b) { putField(b, 45, 100); }},
        {"only unknown chunks",
         [](auto& b) {
             putField(b, 13, 1);
             putField(b, 41, 7);
         }},
    };
    for (const auto& c : cases) {
        auto image = buildPresetImage(makeRecord("image", 0.3f), 0, 100);
        c.edit(image);
        ZYQPresetRecord target = makeRecord("target", 0.5f);
        const ZYQPresetRecord before = target;
        // A refused image must leave every field of the target as it was, not just its name.
        EXPECT_FALSE(readPresetImage(image.data(), image.size(), &target)) << c.what;
        EXPECT_TRUE(sameRecord(target, before)) << c.what;
    }
}

TEST(PresetImageTest, AFailedWalkRestoresTheRecord) {
    auto image = buildPresetImage(makeRecord("walk", 0.3f), 0, 100);
    putField(image, 13, 42);
    // Reads the header with the altered chunk count, so that parsePresetChunks walks the chunks
    // directly from offset 41.
    const ZYQPresetContainerHeader header = readContainerHeader(image.data(), false);
    ZYQPresetRecord target = makeRecord("target", 0.5f);
    const ZYQPresetRecord before = target;
    EXPECT_FALSE(parsePresetChunks(image.data() + 41, &header, false, &target));
    // Values taken before the walk failed are undone, so the target matches its earlier copy.
    EXPECT_TRUE(sameRecord(target, before));
    // A null chunk pointer is refused.
    EXPECT_FALSE(parsePresetChunks(nullptr, &header, false, &target));
}

}  // namespace
