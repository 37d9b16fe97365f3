/*
 * Tests the preference accessors: numbers, UTF-8 strings and byte data kept per domain and key,
 * their removal, and the host's user-defaults file that holds the hints flag and the GUI scale.
 * FreshPreferences gives each test an empty preferences folder, so a test can check that refused
 * calls wrote no file.
 */
#include "presets/Preferences.h"

#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using presets_test::FreshPreferences;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    FreshPreferences preferences;
};

TEST_F(PreferencesTest, DomainsAreFixedAndDistinct) {
    EXPECT_STRNE(preferencesDomain(0), preferencesDomain(1));
    // Domain -7 maps to the same domain as 1, while 0 and 1 differ.
    EXPECT_EQ(preferencesDomain(1), preferencesDomain(-7));
    EXPECT_EQ(preferencesDomain(0), preferencesDomain(0));
}

TEST_F(PreferencesTest, EveryAccessorRefusesAMissingOrEmptyKey) {
    char text[16] = "unchanged";
    double number = 5.0;
    std::vector<uint8_t> data = {1};
    // Both a null key and an empty key are tried against every setter, getter and remover.
    for (const char* key : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_FALSE(setPreferenceNumber(0, key, 1.0));
        EXPECT_FALSE(getPreferenceNumber(0, key, &number));
        EXPECT_FALSE(setPreferenceString(0, key, "x", 16));
        EXPECT_FALSE(getPreferenceString(0, key, text, sizeof(text)));
        EXPECT_FALSE(setPreferenceData(0, key, "x", 1));
        EXPECT_FALSE(getPreferenceData(0, key, &data));
        EXPECT_FALSE(removePreference(0, key));
    }
    // Refused reads leave their outputs as they were.
    EXPECT_EQ(number, 5.0);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_TRUE(std::filesystem::is_empty(preferences.folder())) << "nothing was stored";
}

TEST_F(PreferencesTest, KeysAndTextsMustBeUtf8) {
    EXPECT_FALSE(setPreferenceNumber(0, "bad\xff", 1.0));
    // An overlong encoding of a character is refused, while a valid two-byte sequence is accepted.
    EXPECT_FALSE(setPreferenceString(0, "key", "over\xc0\xaflong", 32));
    EXPECT_TRUE(setPreferenceString(0, "key", "caf\xc3\xa9", 32));
}

TEST_F(PreferencesTest, NumbersAreKeptPerDomain) {
    ASSERT_TRUE(setPreferenceNumber(0, "n", 0.5));
    double value = -1.0;
    EXPECT_FALSE(getPreferenceNumber(1, "n", &value));
    EXPECT_EQ(value, -1.0);
    ASSERT_TRUE(getPreferenceNumber(0, "n", &value));
    EXPECT_EQ(value, 0.5);
}

TEST_F(PreferencesTest, AReadOfAnotherTypeReportsFalseAndLeavesTheOutput) {
    ASSERT_TRUE(setPreferenceString(0, "text", "hello", 16));
    ASSERT_TRUE(setPreferenceNumber(0, "number", 2.0));
    double number = 9.0;
    char text[16] = "keep";
    std::vector<uint8_t> data = {7};
    // Each getter checks the stored type, so a string is read neither as a number nor as data.
    EXPECT_FALSE(getPreferenceNumber(0, "text", &number));
    EXPECT_FALSE(getPreferenceString(0, "number", text, sizeof(text)));
    EXPECT_FALSE(getPreferenceData(0, "text", &data));
    EXPECT_EQ(number, 9.0);
    EXPECT_STREQ(text, "keep");
    EXPECT_EQ(data, std::vector<uint8_t>{7});
}

TEST_F(PreferencesTest, TextsMustFitTheirMaximumWithTheTerminator) {
    // The maximum counts the terminator: ten characters need 11, so 10 and 0 are refused, as is a
    // null text.
    EXPECT_FALSE(setPreferenceString(0, "t", "0123456789", 10));
    EXPECT_FALSE(setPreferenceString(0, "t", "0123456789", 0));
    EXPECT_FALSE(setPreferenceString(0, "t", nullptr, 10));
    ASSERT_TRUE(setPreferenceString(0, "t", "0123456789", 11));

    char small[10] = "keep";
    // A reading buffer needs the same room, so 10 bytes is one short and is refused.
    EXPECT_FALSE(getPreferenceString(0, "t", small, sizeof(small)));
    EXPECT_FALSE(getPreferenceString(0, "t", nullptr, 11));
    char exact[11];
    ASSERT_TRUE(getPreferenceString(0, "t", exact, sizeof(exact)));
    EXPECT_STREQ(exact, "0123456789");
}

TEST_F(PreferencesTest, DataIsStoredReadAndRemoved) {
    const uint8_t blob[] = {0, 1, 2, 0xfe};
    ASSERT_TRUE(setPreferenceData(0, "blob", blob, sizeof(blob)));
    std::vector<uint8_t> read;
    ASSERT_TRUE(getPreferenceData(0, "blob", &read));
    EXPECT_EQ(read, std::vector<uint8_t>(blob, blob + sizeof(blob)));
    ASSERT_TRUE(removePreference(0, "blob"));
    EXPECT_FALSE(getPreferenceData(0, "blob", &read));
}

TEST_F(PreferencesTest, UserDefaultsFormsOfHintsAndZoom) {
    const struct {
        int32_t percent;
        double stored;
    } zoom[] = {{100, 0.1}, {400, 0.4}, {150, 0.15}, {50, 0.07}, {1000, 0.4}, {0, 0.1}, {-20, 0.1}};
    // Stored values follow percent / 1000 with a cap at 0.4. By this table, 50 stores 0.07 rather
    // than 0.05, and zero or negative percents store 0.1.
    for (const auto& c : zoom)
        EXPECT_DOUBLE_EQ(guiScaleUserDefaultsValue(c.percent), c.stored) << c.percent;
    // Hints off (0 or a negative) store -1; on stores 1.
    EXPECT_EQ(hintsShownUserDefaultsValue(0), -1.0);
    EXPECT_EQ(hintsShownUserDefaultsValue(-3), -1.0);
    EXPECT_EQ(hintsShownUserDefaultsValue(1), 1.0);
}

TEST_F(PreferencesTest, UserDefaultsLiveInTheHostsOwnFile) {
    ASSERT_TRUE(writeHintsShownUserDefault(0));
    ASSERT_TRUE(writeGuiScaleUserDefault(150));
    double hints = 0.0, zoom = 0.0;
    // The user-defaults file is read by number key: 78 for the hints flag and 80 for the scale, as
    // written just above.
    ASSERT_TRUE(getUserDefaultsNumber(78, &hints));
    ASSERT_TRUE(getUserDefaultsNumber(80, &zoom));
    EXPECT_EQ(hints, -1.0);
    EXPECT_DOUBLE_EQ(zoom, 0.15);
    // The product domain has no such key; the values land in the host's own plist inside the test
    // folder.
    EXPECT_FALSE(getPreferenceNumber(0, "ZYQ Lumenta: 80", &zoom)) << "not in the product domain";
    EXPECT_TRUE(std::filesystem::exists(preferences.folder() + "/host-test-host.plist"));
}

}  // namespace
