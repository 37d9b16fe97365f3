/*
 * Checks the plugin state blob that ZYQPresetManager writes with getState and reads with setState.
 * The blob is an 8-byte prefix ending in a four-letter magic, then a container. The container's
 * 41-byte header holds the chunk count, the A/B selection, the data size and the GUI scale, and
 * three preset sets of 1704 bytes follow it. Tests save from one manager and restore into a fresh
 * one. They also edit single header fields with putField to reach each refusal, and they watch
 * which values a restore sends to the RecordingController.
 */
#include "presets/PresetManager.h"

#include "effect/tables/ParameterIds.h"
#include "presets/StateContainer.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace presets_test;

namespace {

// Copies the bytes getState points at into a vector, so that states from later calls can be
// compared with it.
std::vector<uint8_t> stateOf(ZYQPresetManager& manager) {
    uint8_t* data = nullptr;
    const int32_t size = manager.getState(&data);
    return std::vector<uint8_t>(data, data + size);
}

class ManagerStateTest : public ::testing::Test {
protected:
    PresetEnvironment env;
    RecordingController controller;
    ZYQPresetManager manager{&controller};
};

TEST_F(ManagerStateTest, AFreshManagersStateHoldsOnePresetThreeTimes) {
    const auto state = stateOf(manager);
    // 5161 = 8 prefix bytes + 41 header bytes + 3 × 1704 set bytes.
    ASSERT_EQ(state.size(), 5161u);
    // The selection field is 17 bytes into the container, hence 8 + 17; a fresh manager stores 1
    // there.
    EXPECT_EQ(readField(&state[8 + 17], false), 1u);
    ZYQStateContents contents;
    // readPluginState takes a record to fall back on; each of the three sets must match the live
    // record.
    ASSERT_GT(readPluginState(state.data(), state.size(), makeDefaultPresetRecord("Init"), &contents), 0);
    EXPECT_TRUE(sameRecord(contents.sets[0], manager.liveRecord()));
    EXPECT_TRUE(sameRecord(contents.sets[1], manager.liveRecord()));
    EXPECT_TRUE(sameRecord(contents.sets[2], manager.liveRecord()));
}

TEST_F(ManagerStateTest, StateRoundTripsThroughAFreshManagerByteForByte) {
    manager.selectPreset(3);
    manager.selectSetup(false);
    manager.selectPreset(1);
    manager.setParameter(6, 0.123);
    manager.setBypass(1.0);
    manager.setGuiScale(2.5);
    const auto saved = stateOf(manager);

    RecordingController other;
    ZYQPresetManager restored(&other);
    // setState returns the number of bytes it took, here the whole 5161.
    ASSERT_EQ(restored.setState(saved.data(), static_cast<int32_t>(saved.size())), 5161);
    EXPECT_EQ(stateOf(restored), saved);
    EXPECT_FALSE(restored.isSetupAActive());
    EXPECT_FALSE(restored.setup(true).modified);
    EXPECT_FALSE(restored.setup(false).modified);
    // A restored manager points at no library preset (-1), is unmodified in both setups and starts
    // with an empty undo history.
    EXPECT_EQ(restored.currentPresetIndex(), -1);
    EXPECT_FALSE(restored.canUndo());
    // A restore sends only bypass and GUI scale to the controller; the scale goes out as 2.5, the
    // value given to setGuiScale.
    EXPECT_EQ(other.sent, (std::vector<std::pair<int32_t, double>>{{kBypassParamId, 1.0}, {kGuiScaleId, 2.5}}));
}

TEST_F(ManagerStateTest, SetStateEmptiesTheUndoHistory) {
    manager.selectPreset(2);
    ASSERT_TRUE(manager.canUndo());
    const auto saved = stateOf(manager);
    ASSERT_GT(manager.setState(saved.data(), static_cast<int32_t>(saved.size())), 0);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(ManagerStateTest, AByteSwappedStateRestoresTheSame) {
    manager.selectPreset(4);
    auto saved = stateOf(manager);
    std::vector<uint8_t> swapped(saved.begin() + 8, saved.end());
    // The container, taken without its 8-byte prefix, is flipped the same way PresetImageTest
    // flips a single image. The prefix is then rebuilt with its letters and count byte in reverse
    // order.
    flipByteOrder(swapped.data(), swapped.size() - 41);
    swapped.insert(swapped.begin(), {2, 0, 0, 0, 'L', 'M', 'N', 'T'});

    RecordingController other;
    ZYQPresetManager restored(&other);
    ASSERT_EQ(restored.setState(swapped.data(), static_cast<int32_t>(swapped.size())), 5161);
    // Reading the swapped form and writing it out again gives the original byte order back.
    EXPECT_EQ(stateOf(restored), saved);
}

TEST_F(ManagerStateTest, ZeroScaleKeepsTheManagersScale) {
    manager.setGuiScale(1.5);
    auto saved = stateOf(manager);
    // A scale of 0 at offset 33 of the container is ignored. The manager keeps 2.0, reports 200
    // percent and sends that value last.
    putField(saved, 8 + 33, 0);
    RecordingController other;
    ZYQPresetManager restored(&other);
    restored.setGuiScale(2.0);
    other.sent.clear();
    ASSERT_GT(restored.setState(saved.data(), static_cast<int32_t>(saved.size())), 0);
    EXPECT_EQ(restored.guiScale(), 200);
    EXPECT_EQ(other.sent.back(), std::make_pair(static_cast<int32_t>(kGuiScaleId), 2.0));
}

TEST_F(ManagerStateTest, SelectionThreeLoadsItsSetIntoBothSetups) {
    const ZYQPresetRecord three = makeRecord("three", 0.4f);
    // Builds a state by hand: the prefix as getState writes it, then a container with two sets (82
    // chunks, 2 × 1704 data bytes) and selection 3.
    std::vector<uint8_t> state = {0, 0, 0, 2, 'T', 'N', 'M', 'L'};
    std::vector<uint8_t> container(41 + 2 * 1704);
    ZYQPresetContainerHeader header;
    header.format = kStateContainerFormat;
    header.chunkCount = 82;
    header.abSelection = 3;
    header.dataSize = 2 * 1704;
    header.guiScale = 100;
    writeContainerHeader(container.data(), header);
    writePresetSet(container.data() + 41, 3, three);
    writePresetSet(container.data() + 41 + 1704, 4, makeRecord("four", 0.6f));
    state.insert(state.end(), container.begin(), container.end());

    ASSERT_GT(manager.setState(state.data(), static_cast<int32_t>(state.size())), 0);
    EXPECT_TRUE(manager.isSetupAActive());
    EXPECT_TRUE(sameRecord(manager.setup(true).live, three));
    // With selection 3, the first set fills setup A's live record and setup B's reference, and
    // setup A is active.
    EXPECT_TRUE(sameRecord(manager.setup(false).reference, three));
}

TEST_F(ManagerStateTest, RefusedStatesChangeAndSendNothing) {
    RecordingController source;
    ZYQPresetManager other(&source);
    other.selectPreset(3);
    const auto good = stateOf(other);
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // Each edit breaks one thing in a valid state taken from another manager. "malformed chunk"
    // writes a huge size into the first chunk's size field, 4 bytes into the chunk at 8 + 41 = 49.
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"7 bytes", [](auto& s) { s.resize(7); }},
        {"prefix only", [](auto& s) { s.resize(8); }},
        {"no magic at 4", [](auto& s) { s[5] = 'X'; }},
        {"zero chunk count", [](auto& s) { putField(s, 8 + 13, 0); }},
        {"negative chunk count", [](auto& s) { putField(s, 8 + 13, 0xFFFFFFFFu); }},
        {"negative selection", [](auto& s) { putField(s, 8 + 17, 0xFFFFFFFFu); }},
        {"cut in the last chunk", [](auto& s) { s.resize(s.size() - 5); }},
        {"malformed chunk", [](auto& s) { putField(s, 49 + 4, 0x7FFFFFFFu); }},
    };
    manager.selectPreset(1);
    manager.setParameter(6, 0.9);
    const auto before = stateOf(manager);
    for (const auto& c : cases) {
        auto state = good;
        c.edit(state);
        controller.sent.clear();
        // A refused state returns 0 and leaves the manager as it was: nothing is sent, and the
        // state bytes, undo history and modified flag are unchanged.
        EXPECT_EQ(manager.setState(state.data(), static_cast<int32_t>(state.size())), 0) << c.what;
        EXPECT_TRUE(controller.sent.empty()) << c.what;
        EXPECT_EQ(stateOf(manager), before) << c.what;
        EXPECT_TRUE(manager.canUndo()) << c.what;
        EXPECT_TRUE(manager.isModified()) << c.what;
    }
    // A null pointer is refused whatever size is claimed. A manager built without a controller
    // refuses even a valid state.
    EXPECT_EQ(manager.setState(nullptr, 5161), 0);
    ZYQPresetManager noSink(nullptr);
    EXPECT_EQ(noSink.setState(good.data(), static_cast<int32_t>(good.size())), 0);
}

}  // namespace
