/*
 * Checks the favorite slots of ZYQPresetManager and its clipboard, both of which keep a preset
 * image in the product preferences domain under one key each; the clipboard uses "MemoAPreset".
 * Each test runs on a fresh PresetEnvironment, so a second manager built inside a test reads what
 * the first one stored. Tests can plant malformed values with the preference setters before a
 * manager reads them. Recalls and pastes are checked through the values the RecordingController
 * receives and through the undo ring.
 */
#include "presets/PresetManager.h"

#include "presets/PresetImage.h"
#include "presets/Preferences.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace presets_test;

namespace {

class FavoritesTest : public ::testing::Test {
protected:
    PresetEnvironment env;
    RecordingController controller;
    ZYQPresetManager manager{&controller};
};

TEST_F(FavoritesTest, OnlySlotsZeroToThreeAndTheUserDefaultExist) {
    manager.setParameter(6, 0.9);
    // Slots 4, 5, 100, 102, negatives and values above 255 are all refused. 256 + 101 and 256 + 2
    // would land on valid slots if only their low byte were used, and they are refused too.
    for (const int32_t slot : {4, 5, 100, 102, -1, 256, 256 + 101, 256 + 2}) {
        char name[256] = "x";
        EXPECT_FALSE(manager.storeFavorite(slot)) << slot;
        EXPECT_FALSE(manager.isFavoriteAssigned(slot)) << slot;
        EXPECT_FALSE(manager.recallFavorite(slot)) << slot;
        EXPECT_FALSE(manager.favoriteName(slot, name)) << slot;
        // A refused name request still leaves an empty string in the buffer that held "x".
        EXPECT_STREQ(name, "") << slot;
        EXPECT_FALSE(manager.clearFavorite(slot)) << slot;
    }
    ASSERT_TRUE(manager.storeFavorite(101));
    std::vector<uint8_t> image;
    EXPECT_TRUE(getPreferenceData(kProductPreferencesDomain, "Favorite_UserDefault", &image));
    // The stored value is a whole preset image: a 41-byte header plus 1704 bytes of chunks.
    EXPECT_EQ(image.size(), 1745u);
    ASSERT_TRUE(manager.storeFavorite(3));
    EXPECT_TRUE(getPreferenceData(kProductPreferencesDomain, "Favorite_3", &image));
}

TEST_F(FavoritesTest, AStoredSlotIsSeenByEveryInstance) {
    manager.selectPreset(1);
    manager.setParameter(6, 0.9);
    ASSERT_TRUE(manager.storeFavorite(2));

    RecordingController otherSink;
    ZYQPresetManager other(&otherSink);
    EXPECT_TRUE(other.isFavoriteAssigned(2));
    EXPECT_FALSE(other.isFavoriteAssigned(1));
    char name[256];
    ASSERT_TRUE(other.favoriteName(2, name));
    EXPECT_STREQ(name, "Vox 1");

    ASSERT_TRUE(other.recallFavorite(2));
    EXPECT_FLOAT_EQ(other.liveRecord().params[6], 0.9f);
    EXPECT_FALSE(other.isModified());
    // Recalling puts the other instance on index 0 and records an undo step, because the recalled
    // values differ from its fresh state.
    EXPECT_EQ(other.currentPresetIndex(), 0);
    EXPECT_TRUE(other.canUndo());

    ASSERT_TRUE(other.clearFavorite(2));
    EXPECT_FALSE(manager.isFavoriteAssigned(2));
}

TEST_F(FavoritesTest, ShortOrForeignValuesDoNotCountAsAssigned) {
    // Forty bytes is shorter than the 41-byte header, so the slot counts as empty. A string stored
    // under the key is also not taken as an image.
    const std::vector<uint8_t> forty(40, 1);
    ASSERT_TRUE(setPreferenceData(kProductPreferencesDomain, "Favorite_1", forty.data(), forty.size()));
    EXPECT_FALSE(manager.isFavoriteAssigned(1));
    ASSERT_TRUE(setPreferenceString(kProductPreferencesDomain, "Favorite_0", std::string(100, 'x').c_str(), 200));
    EXPECT_FALSE(manager.isFavoriteAssigned(0));
    EXPECT_FALSE(manager.recallFavorite(0));
}

TEST_F(FavoritesTest, CopyAndPasteCarryAPresetNamedAfterTheTime) {
    env.clock.time.tm_hour = 9;
    env.clock.time.tm_min = 5;
    env.clock.time.tm_sec = 3;
    manager.selectPreset(4);
    manager.setParameter(6, 0.66);
    ASSERT_TRUE(manager.copyToClipboard());

    RecordingController otherSink;
    ZYQPresetManager other(&otherSink);
    other.selectPreset(2);
    // The undo count is taken after selectPreset, so exactly one more step is expected from the
    // paste.
    const int32_t steps = other.undoRing().count();
    otherSink.sent.clear();
    ASSERT_TRUE(other.pasteFromClipboard());
    EXPECT_STREQ(other.liveRecord().name, "clipboard 09:05:03");
    EXPECT_FLOAT_EQ(other.liveRecord().params[6], 0.66f);
    EXPECT_EQ(other.currentPresetIndex(), 0);
    EXPECT_EQ(other.undoRing().count(), steps + 1);
    // 42 values reach the controller, the same count a favorite recall sends.
    EXPECT_EQ(otherSink.sent.size(), 42u);

    env.clock.localTimeAvailable = false;
    ASSERT_TRUE(manager.copyToClipboard());
    ASSERT_TRUE(other.pasteFromClipboard());
    // Without a local time, the name keeps its trailing space and gets no time after it.
    EXPECT_STREQ(other.liveRecord().name, "clipboard ");
}

TEST_F(FavoritesTest, UnreadableStoredImagesChangeNothing) {
    auto stateFormat = buildPresetImage(makeRecord("state", 0.2f), 0, 100);
    // Format byte 56 is the state container's format, not a preset image's. Chunk count 42 asks
    // for one chunk more than the image holds.
    stateFormat[4] = 56;
    auto badWalk = buildPresetImage(makeRecord("walk", 0.2f), 0, 100);
    putField(badWalk, 13, 42);
    const std::vector<std::vector<uint8_t>> images = {stateFormat, badWalk};
    manager.selectPreset(1);
    const ZYQPresetRecord before = manager.liveRecord();
    const int32_t steps = manager.undoRing().count();
    for (const auto& image : images) {
        ASSERT_TRUE(setPreferenceData(kProductPreferencesDomain, "MemoAPreset", image.data(), image.size()));
        ASSERT_TRUE(setPreferenceData(kProductPreferencesDomain, "Favorite_1", image.data(), image.size()));
        controller.sent.clear();
        EXPECT_FALSE(manager.pasteFromClipboard());
        EXPECT_FALSE(manager.recallFavorite(1));
        char name[256];
        EXPECT_FALSE(manager.favoriteName(1, name));
        EXPECT_TRUE(controller.sent.empty());
        // Both the clipboard and the favorite are refused before anything changes: no values are
        // sent, and the live record and undo count stay the same.
        EXPECT_TRUE(sameRecord(manager.liveRecord(), before));
        EXPECT_EQ(manager.undoRing().count(), steps);
    }
}

TEST_F(FavoritesTest, RecallingTheCurrentValuesSendsButRecordsNoStep) {
    ASSERT_TRUE(manager.storeFavorite(0));
    controller.sent.clear();
    ASSERT_TRUE(manager.recallFavorite(0));
    // Values are sent even when they equal the live ones, but because nothing changed the undo
    // ring stays empty.
    EXPECT_EQ(controller.sent.size(), 42u);
    EXPECT_FALSE(manager.canUndo());
}

}  // namespace
