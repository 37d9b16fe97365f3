/*
 * Tests how the preset manager drives its controller and keeps its own state. A
 * RecordingController logs every parameter the manager sends, and each case compares that log with
 * what a factory preset load should send. The cases cover selection bounds, parameter clamping,
 * undo steps, the two setups, the new-instance default, the shared library, GUI scale and writing
 * preset files. Each test gets a fresh PresetEnvironment, so preferences, favorites and user
 * folders never leak from one case into the next.
 */
#include "presets/PresetManager.h"

#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductTables.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetFile.h"
#include "presets/Preferences.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace presets_test;

namespace {

using Sends = std::vector<std::pair<int32_t, double>>;

// 91, the 40 values, 92: what a preset load sends.
Sends presetLoadSends(const double values[40]) {
    Sends sends = {{kPresetInParamId, 1.0}};
    // The values go through float before being stored as doubles, so the expected list carries the
    // same single precision as the record the manager sends from.
    for (int32_t id = 0; id < 40; ++id) sends.emplace_back(id, static_cast<float>(values[id]));
    sends.emplace_back(kPresetOutParamId, 1.0);
    return sends;
}

Sends factorySends(int32_t index) {
    double values[40];
    // The two null arguments mean only the 40 values are needed here.
    getFactoryPreset(index, values, nullptr, nullptr);
    return presetLoadSends(values);
}

class PresetManagerTest : public ::testing::Test {
protected:
    PresetEnvironment env;
    RecordingController controller;
    // Declared after env and controller, so it is built with the test's preferences and file
    // system already in place and is destroyed before them.
    ZYQPresetManager manager{&controller};
};

TEST_F(PresetManagerTest, StartsOnTheFirstFactoryPresetWithoutSending) {
    // Constructing the manager loads preset 0 internally without sending anything to the
    // controller.
    EXPECT_TRUE(controller.sent.empty());
    EXPECT_STREQ(manager.liveRecord().name, "Default");
    EXPECT_TRUE(manager.isSetupAActive());
    EXPECT_FALSE(manager.isModified());
    // The inactive setup B starts with the same record that A has live.
    EXPECT_TRUE(sameRecord(manager.setup(true).live, manager.setup(false).reference));
    EXPECT_EQ(manager.currentGroup(), kFactoryGroup);
    EXPECT_EQ(manager.currentPresetIndex(), 0);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(PresetManagerTest, LoadingAPresetSendsItBetween91And92) {
    // A load brackets the values with the preset-in and preset-out ids and adds an undo step.
    manager.selectPreset(2);
    EXPECT_EQ(controller.sent, factorySends(2));
    EXPECT_STREQ(manager.liveRecord().name, "Vox 2");
    EXPECT_EQ(manager.currentPresetIndex(), 2);
    EXPECT_TRUE(manager.canUndo());
}

TEST_F(PresetManagerTest, ParameterIntakeClampsAndMarksModifiedBeyondTheThreshold) {
    // Each case feeds the stored value of the previous case, so the order matters. A change of
    // 0.000005 stays below the modified threshold and 0.00002 exceeds it. Values outside 0..1 are
    // clamped, so 1.7 is stored as 1 and -2 as 0.
    const float reference = manager.referenceRecord().params[6];
    const struct {
        uint32_t id;
        double value;
        float stored;
        bool modified;
    } cases[] = {
        {6, reference + 0.000005, reference + 0.000005f, false},
        {6, reference + 0.00002, reference + 0.00002f, true},
        {6, reference, reference, false},
        {3, 1.7, 1.0f, true},
        {3, -2.0, 0.0f, true},
    };
    for (const auto& c : cases) {
        manager.setParameter(c.id, c.value);
        EXPECT_FLOAT_EQ(manager.liveRecord().params[c.id], c.stored) << c.id << " " << c.value;
        EXPECT_EQ(manager.isModified(), c.modified) << c.id << " " << c.value;
    }
    const ZYQPresetRecord before = manager.liveRecord();
    // Id 41 and the all-ones id are both out of range and must leave the record byte-identical.
    manager.setParameter(41, 0.3);
    manager.setParameter(0xFFFFFFFFu, 0.3);
    EXPECT_TRUE(sameRecord(manager.liveRecord(), before));
    // Parameter 3 was last clamped to 0. Out-of-range reads return -1.
    EXPECT_EQ(manager.getParameter(3), 0.0);
    EXPECT_EQ(manager.getParameter(40), -1.0);
    EXPECT_EQ(manager.getParameter(-1), -1.0);
}

TEST_F(PresetManagerTest, EchoesDuringASendLeaveTheLoadedValues) {
    // Every sent value comes back into setParameter raised by 0.3. Because the echoes arrive
    // between the preset-in and preset-out sends, the manager must ignore them: the loaded values
    // stay exact and the record is not marked modified.
    controller.echoTo = &manager;
    controller.echoOffset = 0.3;
    manager.selectPreset(3);
    double values[40];
    getFactoryPreset(3, values, nullptr, nullptr);
    for (int32_t id = 0; id < 40; ++id) EXPECT_FLOAT_EQ(manager.liveRecord().params[id], values[id]) << id;
    EXPECT_FALSE(manager.isModified());
}

TEST_F(PresetManagerTest, PreviousAndNextStopAtTheEnds) {
    manager.previousPreset();
    EXPECT_EQ(manager.currentPresetIndex(), 0);
    // Six steps from index 0 stop at 4, the last of the five factory presets.
    for (int i = 0; i < 6; ++i) manager.nextPreset();
    EXPECT_EQ(manager.currentPresetIndex(), 4);
    const int32_t steps = manager.undoRing().count();

    manager.setParameter(6, 0.9);
    ASSERT_TRUE(manager.isModified());
    controller.sent.clear();
    // At the end, nextPreset on a modified record reloads preset 4. This resends it, clears the
    // modified flag and adds one undo step. A second call finds nothing different, so no step is
    // added.
    manager.nextPreset();
    EXPECT_EQ(manager.currentPresetIndex(), 4);
    EXPECT_FALSE(manager.isModified());
    EXPECT_EQ(controller.sent, factorySends(4));
    EXPECT_EQ(manager.undoRing().count(), steps + 1);
    manager.nextPreset();
    EXPECT_EQ(manager.undoRing().count(), steps + 1) << "nothing differed: no step";
}

TEST_F(PresetManagerTest, OutsideIndexesAreRefused) {
    // Reselecting the current group adds no undo step. Group 3, category 2, preset 5 and the
    // negative indexes are all refused, so nothing is sent and the history stays empty.
    manager.selectGroup(kFactoryGroup);
    manager.selectGroup(3);
    manager.selectGroup(-1);
    manager.selectCategory(-1);
    manager.selectCategory(2);
    manager.selectPreset(-1);
    manager.selectPreset(5);
    EXPECT_TRUE(controller.sent.empty());
    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(manager.currentGroup(), kFactoryGroup);
    EXPECT_EQ(manager.currentCategory(), 0);

    manager.selectCategory(1);
    EXPECT_EQ(manager.currentCategory(), 1);
    EXPECT_TRUE(manager.canUndo());
}

TEST_F(PresetManagerTest, SwitchingAndCopyingSetups) {
    manager.setParameter(6, 0.9);
    controller.sent.clear();
    // Setup B still holds factory preset 0, so switching to it sends that load and shows it
    // unmodified.
    manager.selectSetup(false);
    EXPECT_FALSE(manager.isSetupAActive());
    EXPECT_EQ(controller.sent, factorySends(0));
    EXPECT_FALSE(manager.isModified());

    manager.selectSetup(true);
    controller.sent.clear();
    // Copying A into the inactive B changes only B's record and marks B modified.
    manager.copySetup(true);
    EXPECT_TRUE(controller.sent.empty()) << "the sound does not change";
    EXPECT_TRUE(sameRecord(manager.setup(false).live, manager.setup(true).live));
    EXPECT_TRUE(manager.setup(false).modified);

    manager.undo();
    EXPECT_TRUE(controller.sent.empty()) << "undoing a copy into the inactive setup sends nothing";
    EXPECT_FALSE(manager.setup(false).modified);
    // Undo restores B's factory value 0.5 without sending anything.
    EXPECT_FLOAT_EQ(manager.setup(false).live.params[6], 0.5f);
}

TEST_F(PresetManagerTest, NewInstanceDefaultIsTheUserDefaultElseFactoryPresetZero) {
    manager.selectPreset(3);
    manager.setParameter(6, 0.77);
    // Preset 3 with parameter 6 changed is stored as the user default favorite.
    ASSERT_TRUE(manager.storeFavorite(kFavoriteUserDefault));

    RecordingController second;
    ZYQPresetManager fresh(&second);
    fresh.loadNewInstanceDefault();
    EXPECT_STREQ(fresh.liveRecord().name, "Heavy Drums");
    EXPECT_FLOAT_EQ(fresh.liveRecord().params[6], 0.77f);
    EXPECT_FALSE(fresh.canUndo()) << "the history starts empty";
    // The default is sent as a preset load, yet it does not count as an undo step.
    EXPECT_EQ(second.sent.front().first, kPresetInParamId);

    ASSERT_TRUE(fresh.clearFavorite(kFavoriteUserDefault));
    RecordingController third;
    ZYQPresetManager another(&third);
    another.loadNewInstanceDefault();
    // With the favorite cleared, a new instance falls back to factory preset 0.
    EXPECT_STREQ(another.liveRecord().name, "Default");
    EXPECT_EQ(third.sent, factorySends(0));
    EXPECT_FALSE(another.canUndo());
}

TEST_F(PresetManagerTest, TheLibraryLivesFromTheFirstManagerToTheLast) {
    ASSERT_TRUE(ZYQPresetLibrary::isBuilt());
    // The file is written after the library was built, so it shows up only after a rescan.
    env.addPreset("", "Late.zyq", makeRecord("late", 0.2f));
    auto second = std::make_unique<ZYQPresetManager>(&controller);
    // The library is shared and is built only once, by the first live manager.
    EXPECT_EQ(ZYQPresetLibrary::presetCount(kUserGroup, 0), 0) << "not rebuilt by the second";
    second.reset();
    EXPECT_TRUE(ZYQPresetLibrary::isBuilt());
    manager.selectGroup(kUserGroup);
    EXPECT_EQ(ZYQPresetLibrary::presetCount(kUserGroup, 0), 1) << "selecting the user group rescans";
}

TEST_F(PresetManagerTest, DestructionWritesHintsAndZoomToTheUserDefaults) {
    // These are process globals, so their values are saved here and restored at the end.
    const int32_t savedHints = gHintsShown, savedScale = gGuiScalePercent;
    gHintsShown = 0;
    gGuiScalePercent = 150;
    { ZYQPresetManager temporary(&controller); }
    double hints = 0.0, zoom = 0.0;
    ASSERT_TRUE(getUserDefaultsNumber(kHintsShownId, &hints));
    ASSERT_TRUE(getUserDefaultsNumber(kGuiScaleId, &zoom));
    // Hints shown as 0 are written as -1. Scale percent 150 is written as 0.15, the percent
    // divided by 1000.
    EXPECT_EQ(hints, -1.0);
    EXPECT_DOUBLE_EQ(zoom, 0.15);
    gHintsShown = savedHints;
    gGuiScalePercent = savedScale;
}

TEST_F(PresetManagerTest, GuiScaleIsClampedAndStored) {
    const int32_t savedScale = gGuiScalePercent;
    const struct {
        double factor;
        int32_t percent;
    } cases[] = {{1.5, 150}, {0.005, 100}, {0.5, 70}, {9.0, 400}, {1.234, 123}};
    for (const auto& c : cases) {
        manager.setGuiScale(c.factor);
        EXPECT_EQ(manager.guiScale(), c.percent) << c.factor;
        EXPECT_EQ(gGuiScalePercent, c.percent) << c.factor;
    }
    double zoom = 0.0;
    ASSERT_TRUE(getUserDefaultsNumber(kGuiScaleId, &zoom));
    EXPECT_DOUBLE_EQ(zoom, 0.123);
    gGuiScalePercent = savedScale;
}

TEST_F(PresetManagerTest, WritesTheActivePresetAsAFile) {
    manager.setParameter(6, 0.9);
    manager.setBypass(0.7);
    const std::string path = env.userFolder() + "/Saved.zyq";
    ASSERT_TRUE(manager.writePresetFile(path.c_str()));
    // The writer does not create folders, so a path into a missing subfolder fails.
    EXPECT_FALSE(manager.writePresetFile((env.userFolder() + "/missing/x.zyq").c_str()));
    ZYQPresetRecord read{};
    ASSERT_TRUE(readPresetFile(path.c_str(), &read));
    // The file read back is byte-identical to the live record, including the changed parameter.
    EXPECT_TRUE(sameRecord(read, manager.liveRecord()));
}

}  // namespace
