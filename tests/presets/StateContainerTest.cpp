/*
 * Tests the reader and writer of the plugin state container: a 41-byte header followed by three
 * sets of chunks. Each set is one 412-byte name chunk followed by 40 parameter chunks of 32 bytes.
 * The helpers compute byte offsets into that layout, and the tests patch fields in place to check
 * the layout, byte-order handling, clamping, slot routing and the refusal of broken input. The
 * read helper always supplies the same fallback record, so the tests can tell which sets the
 * reader actually filled.
 */
#include "presets/StateContainer.h"

#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

using namespace presets_test;

namespace {

// Each set takes 1704 bytes, which is 424 for the name chunk and 40 × 32 for the parameter chunks.
constexpr size_t setOffset(int s) { return 41 + 1704 * static_cast<size_t>(s); }
// A set's first parameter chunk starts 424 bytes after the set. Within a parameter chunk, +4 holds
// the size, +8 the slot, +12 the parameter index and +24 the float value.
constexpr size_t paramChunk(int s, int i) { return 465 + 1704 * static_cast<size_t>(s) + 32 * static_cast<size_t>(i); }

struct Sets {
    ZYQPresetRecord records[3] = {makeRecord("current", 0.1f), makeRecord("setup A", 0.2f),
                                  makeRecord("setup B", 0.3f)};
};

int32_t read(const std::vector<uint8_t>& container, ZYQStateContents* out, bool swapped = false) {
    const ZYQPresetContainerHeader header = readContainerHeader(container.data(), swapped);
    // The reader is given the data after the 41-byte header, along with the whole container size.
    // It returns the number of data bytes it consumed, or 0 when it refuses the container. Sets it
    // does not fill keep the Init record, whose values start at 0.5.
    return readStateContainer(container.data() + 41, &header, swapped, container.size(),
                              makeRecord("Init", 0.5f), out);
}

TEST(StateContainerTest, LayoutIsAsTabled) {
    Sets sets;
    const auto container = buildStateContainer(sets.records, 2, 1, 150);
    // The total is 41 + 3 × 1704 = 5153. In the header, 123 is the chunk count, 3 × 41, and 5112
    // is the data length.
    ASSERT_EQ(container.size(), 5153u);
    EXPECT_EQ(std::string(container.begin(), container.begin() + 4), "TNML");
    EXPECT_EQ(container[4], 56);
    const uint32_t header[] = {0x02000000u, 40, 123, 2, 5112, 13, 1, 150, 0};
    for (size_t f = 0; f < 9; ++f) EXPECT_EQ(readField(&container[5 + 4 * f], false), header[f]) << f;
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(readField(&container[setOffset(s) + 4], false), 412u);
        EXPECT_EQ(readField(&container[setOffset(s) + 8], false), static_cast<uint32_t>(s));
        EXPECT_STREQ(reinterpret_cast<const char*>(&container[setOffset(s) + 12 + 156]), sets.records[s].name);
        EXPECT_EQ(readField(&container[paramChunk(s, 39) + 8], false), static_cast<uint32_t>(s));
        EXPECT_EQ(readField(&container[paramChunk(s, 39) + 12], false), 39u);
    }

    std::vector<uint8_t> state(kPluginStateSize);
    writePluginState(state.data(), container);
    // The plugin state puts four bytes, 0, 0, 0, 2, in front of the container.
    EXPECT_EQ(std::vector<uint8_t>(state.begin(), state.begin() + 8),
              (std::vector<uint8_t>{0, 0, 0, 2, 'T', 'N', 'M', 'L'}));
}

// The 23-byte short name, which readers without the long name show, ends at a character boundary.
TEST(StateContainerTest, TheShortNameHoldsWholeCharacters) {
    auto times = [](const std::string& piece, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += piece;
        return text;
    };
    // The euro sign takes three bytes and the clef takes four.
    const std::string euro = "\xE2\x82\xAC";
    const std::string clef = "\xF0\x9D\x84\x9E";
    struct Case {
        const char* description;
        std::string name;
        std::string shortName;
    };
    // Seven euro signs fill 21 bytes, and an eighth would need 24. In the two-byte case, 22 + 2
    // bytes passes 23, so the cut falls before the character. In the last case, 19 + 4 bytes end
    // exactly at 23, so the clef stays.
    const Case cases[] = {
        {"a short name is whole", "Warm pad", "Warm pad"},
        {"ASCII is cut at 23 bytes", times("a", 30), times("a", 23)},
        {"three-byte characters", times(euro, 85), times(euro, 7)},
        {"a two-byte character across the end", times("a", 22) + "\xC3\xA9", times("a", 22)},
        {"a four-byte character across the end", times("a", 21) + clef, times("a", 21)},
        {"a four-byte character ending at 23 bytes", times("a", 19) + clef + "b", times("a", 19) + clef},
    };
    for (const Case& c : cases) {
        Sets sets;
        setPresetName(&sets.records[0], c.name.c_str());
        const auto container = buildStateContainer(sets.records, 1, 0, 100);
        const char* shortName = reinterpret_cast<const char*>(&container[setOffset(0) + 12]);
        EXPECT_EQ(std::string(shortName, strnlen(shortName, 23)), c.shortName) << c.description;
        // The full name is stored 156 bytes after the short name.
        EXPECT_STREQ(shortName + 156, c.name.c_str()) << c.description << ": the long name is whole";
    }
}

TEST(StateContainerTest, RoundTripsInBothByteOrders) {
    Sets sets;
    auto container = buildStateContainer(sets.records, 1, 1, 250);
    for (const bool swapped : {false, true}) {
        // The container is flipped in place, so the second pass reads the same data in the other
        // byte order.
        if (swapped) flipByteOrder(container.data(), container.size() - 41);
        ZYQStateContents contents;
        EXPECT_EQ(read(container, &contents, swapped), 5112) << swapped;
        for (int s = 0; s < 3; ++s) EXPECT_TRUE(sameRecord(contents.sets[s], sets.records[s])) << s;
        EXPECT_EQ(contents.selection, 1);
        EXPECT_EQ(contents.bypass, 1);
        EXPECT_EQ(contents.guiScale, 250);
    }
}

TEST(StateContainerTest, ValuesAreClampedAndHeaderFieldsRangeChecked) {
    Sets sets;
    // Passing bypass 7 and scale 9000 checks that the reader clamps them to 1 and 400.
    auto container = buildStateContainer(sets.records, 1, 7, 9000);
    putFloat(container, paramChunk(1, 3) + 24, 2.0f);
    putFloat(container, paramChunk(1, 4) + 24, std::numeric_limits<float>::quiet_NaN());
    putFloat(container, paramChunk(1, 5) + 24, -1.0f);
    // Values of 2, NaN, -1 and 1e-9 are all read back as 1 or 0.
    putFloat(container, paramChunk(1, 6) + 24, 1e-9f);  // just below 1e-9 as a float
    ZYQStateContents contents;
    ASSERT_GT(read(container, &contents), 0);
    EXPECT_EQ(contents.sets[1].params[3], 1.0f);
    EXPECT_EQ(contents.sets[1].params[4], 0.0f);
    EXPECT_EQ(contents.sets[1].params[5], 0.0f);
    EXPECT_EQ(contents.sets[1].params[6], 0.0f);
    EXPECT_EQ(contents.bypass, 1);
    EXPECT_EQ(contents.guiScale, 400);

    // Offset 33 is the scale field and offset 17 is the selection field. A scale of 10 is raised
    // to 70.
    putField(container, 33, 10);
    putField(container, 17, 9);
    ASSERT_GT(read(container, &contents), 0);
    EXPECT_EQ(contents.guiScale, 70);
    EXPECT_EQ(contents.selection, 0) << "a selection of 5 or more counts as 0";
    putField(container, 33, 0);
    ASSERT_GT(read(container, &contents), 0);
    // A scale of 0 is passed through unchanged, not clamped.
    EXPECT_EQ(contents.guiScale, 0) << "no scale: the manager keeps its own";
}

TEST(StateContainerTest, SlotsThreeAndFourCountOnlyWhenSelected) {
    Sets sets;
    auto container = buildStateContainer(sets.records, 3, 0, 100);
    for (int i = -1; i < 40; ++i) {
        // Index -1 stands for the set's name chunk. Every chunk of set 1 is retagged as slot 3 and
        // every chunk of set 2 as slot 4.
        const size_t slotField = i < 0 ? setOffset(1) + 8 : paramChunk(1, i) + 8;
        putField(container, slotField, 3);
        putField(container, i < 0 ? setOffset(2) + 8 : paramChunk(2, i) + 8, 4);
    }
    putField(container, paramChunk(0, 0) + 8, 0xFFFFFFFFu);  // slot -1: skipped
    ZYQStateContents contents;
    ASSERT_GT(read(container, &contents), 0);
    // With selection 3, slot 3 is read into the extra record, while slot 4 is dropped. So sets 1
    // and 2 keep the Init fallback.
    EXPECT_TRUE(sameRecord(contents.extra, sets.records[1]));
    EXPECT_TRUE(sameRecord(contents.sets[1], makeRecord("Init", 0.5f)));
    EXPECT_TRUE(sameRecord(contents.sets[2], makeRecord("Init", 0.5f)));
    EXPECT_EQ(contents.sets[0].params[0], 0.5f) << "the chunk of slot -1 is not used";
}

TEST(StateContainerTest, RefusedContainersLeaveTheOutputUntouched) {
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"chunk count 0", [](auto& c) { putField(c, 13, 0); }},
        {"negative chunk count", [](auto& c) { putField(c, 13, 0xFFFFFFFEu); }},
        {"negative selection", [](auto& c) { putField(c, 17, 0xFFFFFFFFu); }},
        {"cut in the last chunk", [](auto& c) { c.resize(c.size() - 10); }},
        {"header only", [](auto& c) { c.resize(41); }},
        {"one chunk more than present", [](auto& c) { putField(c, 13, 124); }},
        {"negative payload size", [](auto& c) { putField(c, paramChunk(1, 0) + 4, 0xFFFFFFFFu); }},
        {"short parameter chunk", [](auto& c) { putField(c, paramChunk(0, 0) + 4, 8); }},
        {"short name chunk", [](auto& c) { putField(c, setOffset(0) + 4, 100); }},
    };
    Sets sets;
    for (const auto& c : cases) {
        auto container = buildStateContainer(sets.records, 1, 0, 100);
        c.edit(container);
        ZYQStateContents contents;
        // The value 42 is a sentinel, and it must survive every refused read.
        contents.selection = 42;
        EXPECT_EQ(read(container, &contents), 0) << c.what;
        EXPECT_EQ(contents.selection, 42) << c.what;
    }
}

}  // namespace
