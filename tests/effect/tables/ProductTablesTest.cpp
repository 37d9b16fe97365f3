/*
 * Checks the parameter and preset tables through their lookup functions: display texts for
 * normalised values, titles, step counts, flags and defaults, factory presets, category and
 * designer names, and the stepping and gain rounding used for display. Each check calls a table
 * function directly with an out-buffer, then compares the C string or number it leaves. Unknown
 * ids and indices are among the cases, so the fallbacks (" ", "-", "Init", empty strings, a null
 * logo) are pinned too. The logo check installs a provider and removes it again at its end,
 * because the provider outlives the check that sets it.
 */
#include "effect/tables/ProductTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The zero-filled buffer keeps the result a terminated string even if the call writes nothing, and
// the copy into std::string lets the cases compare with ==.
std::string displayText(int32_t id, double value) {
    char out[64] = {};
    getParameterDisplayText(id, out, value);
    return out;
}

struct DisplayCase {
    int32_t id;
    double value;
    const char* expected;
};

// Gains map 0..1 linearly onto -20..+20 dB, so 0.4125 gives 0.4125*40-20 = -3.5. Ids 15, 23 and 27
// show that gain in half-dB steps, so 0.503 (0.12 dB) still reads 0.00dB while 0.51 (0.4 dB) reads
// 0.50dB. Ids with nothing to show, -1 included, give a single space.
TEST(ParameterDisplayTextTest, MatchesTheProductTable) {
    const DisplayCase cases[] = {
        {0, 0.5, "On"},        {0, 0.49, "Off"},       {26, 1.0, "On"},
        {6, 0.5, "0.0"},       {6, 0.0, "-20.0"},      {6, 1.0, "20.0"},
        {6, 0.4125, "-3.5"},  {15, 0.5, "0.00dB"},    {23, 0.4125, "-3.50dB"},
        {27, 1.0, "20.00dB"},  {15, 0.503, "0.00dB"},  {15, 0.51, "0.50dB"},
        {9, 0.0, "20Hz"},      {9, 1.0, "400Hz"},      {17, 0.5, "260Hz"},
        {17, 1.0, "1.00kHz"},  {13, 0.35, "60Hz"},     {13, 0.0, "35Hz"},
        {13, 1.0, "220Hz"},    {20, 0.0, "0.5"},       {20, 0.25, "1.0"},
        {20, 0.5, "2.0"},      {20, 0.75, "3.0"},      {20, 1.0, "5.0"},
        {25, 0.0, "5 kHz"},    {25, 0.2, "8 kHz"},     {25, 0.5, "11kHz"},
        {25, 1.0, "16kHz"},    {1, 0.5, " "},          {11, 0.5, " "},
        {37, 1.0, " "},        {41, 0.5, " "},         {50, 1.0, " "},
        {-1, 0.5, " "},
    };
    // EXPECT rather than ASSERT, so one wrong text still lets every later case report.
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(displayText(c.id, c.value), c.expected) << "id " << c.id << " value " << c.value;
    }
}

// The flags are compared as whole numbers (9, 24, 2, 0), so any bit gained or lost fails, and the
// defaults are compared exactly, so the table must hold these very doubles.
TEST(ParameterTableTest, TitlesStepsFlagsAndDefaults) {
    const struct {
        int32_t id;
        const char* title;
        int32_t steps;
        ZYQParameterFlags flags;
        double defaultValue;
    } cases[] = {
        {0, "EQ all", 1, 9, 1.0},     {1, "-", 0, 24, 0.5},          {5, "-", 1, 9, 0.0},
        {6, "OUTput", 0, 9, 0.5},     {9, "HPFfreq", 0, 9, 0.0},     {13, "LFfreq", 3, 9, 0.35},
        {18, "MFHz*10", 1, 9, 1.0},   {20, "MFQ", 4, 9, 0.5},        {25, "HFfreq", 3, 9, 0.5},
        {27, "HFgain", 0, 9, 0.5},    {37, "-", 0, 24, 1.0},         {39, "-", 0, 24, 0.5},
        {40, "-", 0, 0, 0.5},         {41, "-", 0, 2, 1e-5},         {42, "Latency", 0, 2, 0.0},
        {43, "SmplRte", 0, 2, 0.048}, {49, "-", 0, 0, 0.5},          {50, "-", 0, 0, 0.5},
        {94, "-", 0, 0, 0.5},         {-3, "-", 0, 0, 0.5},
    };
    for (const auto& c : cases) {
        char title[32];
        // The 'x' fill shows that getParameterName writes its own terminator instead of relying on
        // a cleared buffer.
        std::memset(title, 'x', sizeof(title));
        getParameterName(c.id, title);
        EXPECT_STREQ(title, c.title) << "id " << c.id;
        EXPECT_EQ(getParameterStepCount(c.id), c.steps) << "id " << c.id;
        EXPECT_EQ(getParameterFlags(c.id), c.flags) << "id " << c.id;
        EXPECT_EQ(getParameterDefault(c.id), c.defaultValue) << "id " << c.id;
    }
}

// Every id below kParamCount must carry the preset-stored flag and none may carry the
// read-only-output flag.
TEST(ParameterTableTest, ProductParametersAreAllStoredInPresets) {
    for (int32_t id = 0; id < kParamCount; ++id) {
        EXPECT_NE(getParameterFlags(id) & kParamStoredInPreset, 0) << "id " << id;
        EXPECT_EQ(getParameterFlags(id) & kParamReadOnlyOutput, 0) << "id " << id;
    }
}

TEST(ParameterTableTest, OutputTitlesAreZeroPadded) {
    char title[32];
    std::memset(title, 'x', sizeof(title));
    getParameterName(kOutputSampleRateId, title);
    // Starts at byte 7, where a seven-character title ends, and runs to byte 30, so the whole tail
    // of the buffer must be zeros, not just one terminator; the 'x' fill exposes any byte left
    // unwritten.
    for (int i = 7; i < 31; ++i) {
        EXPECT_EQ(title[i], '\0') << "byte " << i;
    }
}

TEST(ParameterTableTest, ShortNameAndUnits) {
    char text[32];
    getParameterShortName(kMfTimes10, text);
    EXPECT_STREQ(text, "MFHz*10");
    // Refilled with 'x' so that the empty units text can only come from a terminator written at
    // byte 0.
    std::memset(text, 'x', sizeof(text));
    getParameterUnits(kMfFreq, text);
    EXPECT_STREQ(text, "");
}

TEST(FactoryPresetTest, PresetZeroEqualsTheDefaults) {
    double values[kParamCount];
    char name[kFactoryPresetNameSize];
    // The -1 starting values show that both indices are actually written by getFactoryPreset.
    ZYQFactoryPresetInfo info{-1, -1};
    getFactoryPreset(0, values, name, &info);
    EXPECT_STREQ(name, "Default");
    EXPECT_EQ(info.categoryIndex, 0);
    EXPECT_EQ(info.designerIndex, 0);
    for (int32_t id = 0; id < kParamCount; ++id) {
        EXPECT_EQ(values[id], getParameterDefault(id)) << "id " << id;
    }
}

// Compared exactly, so the presets must hold these doubles bit for bit, such as 109/150 and the
// double just below 0.8 that std::nextafter gives for Vox 2.
TEST(FactoryPresetTest, PresetsCarryTheirValues) {
    const struct {
        int32_t index;
        const char* name;
        int32_t id;
        double value;
    } cases[] = {
        {1, "Vox 1", kMfFreq, 109.0 / 150.0},
        {2, "Vox 2", kMfFreq, std::nextafter(0.8, 0.0)},
        {2, "Vox 2", kHpf, 1.0},
        {3, "Heavy Drums", kOutput, 0.65},
        {3, "Heavy Drums", kMfQ, 0.25},
        {3, "Heavy Drums", kHfHiQ, 0.65},
        {4, "Big Bass", kMfFreq, 2.0 / 3.0},
        {4, "Big Bass", kHfGain, 0.2},
        {4, "Big Bass", 5, 1.0},
        {4, "Big Bass", 37, 1.0},
        {4, "Big Bass", 38, 0.5},
    };
    for (const auto& c : cases) {
        double values[kParamCount];
        char name[kFactoryPresetNameSize];
        getFactoryPreset(c.index, values, name, nullptr);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(values[c.id], c.value) << c.name << " id " << c.id;
    }
}

TEST(FactoryPresetTest, UnknownIndexGivesInitWithDefaults) {
    // Indices past the known presets, 5 and 7, and negative ones all fall back to a preset named
    // Init that carries the defaults.
    for (int32_t index : {7, 5, -1}) {
        double values[kParamCount];
        char name[kFactoryPresetNameSize];
        getFactoryPreset(index, values, name, nullptr);
        EXPECT_STREQ(name, "Init") << "index " << index;
        for (int32_t id = 0; id < kParamCount; ++id) {
            EXPECT_EQ(values[id], getParameterDefault(id)) << "index " << index << " id " << id;
        }
    }
}

TEST(FactoryPresetTest, NullOutputsAreSkipped) {
    // Any of the three outputs may be null: this call must write nothing, and the next one fills
    // only the name.
    getFactoryPreset(3, nullptr, nullptr, nullptr);
    char name[kFactoryPresetNameSize];
    getFactoryPreset(3, nullptr, name, nullptr);
    EXPECT_STREQ(name, "Heavy Drums");
}

TEST(CategoryAndDesignerTest, KnownAndUnknownIndices) {
    char category[256];
    getPresetCategoryName(0, category);
    EXPECT_STREQ(category, "Miscellaneous");
    getPresetCategoryName(1, category);
    EXPECT_STREQ(category, "");

    ZYQDesignerInfo info{};
    getDesignerInfo(0, &info);
    EXPECT_STREQ(info.name, "ZYQsonics");
    EXPECT_STREQ(info.webAddress, "https://www.zyqsonics.example/");
    EXPECT_EQ(info.logo, nullptr);

    // Unknown index 1 clears the name and leaves the logo null but keeps the web address as it
    // was, which the text written here makes visible.
    std::strcpy(info.webAddress, "kept");
    getDesignerInfo(1, &info);
    EXPECT_STREQ(info.name, "");
    EXPECT_STREQ(info.webAddress, "kept");
    EXPECT_EQ(info.logo, nullptr);
}

// An address that is never dereferenced; it only has to come back unchanged through
// getDesignerInfo.
ZYQBitmap* fakeLogo() {
    return reinterpret_cast<ZYQBitmap*>(0x1000);
}

TEST(CategoryAndDesignerTest, LogoComesFromTheInstalledProvider) {
    setDesignerLogoProvider(&fakeLogo);
    ZYQDesignerInfo info{};
    getDesignerInfo(0, &info);
    EXPECT_EQ(info.logo, fakeLogo());
    // Index 2 is unknown too, so it gets no logo even while a provider is installed.
    getDesignerInfo(2, &info);
    EXPECT_EQ(info.logo, nullptr);
    // Removed so the provider does not stay installed for other designer queries, which expect a
    // null logo.
    setDesignerLogoProvider(nullptr);
}

// The expected indices agree with rounding value*(n-1): 0.6*4 = 2.4 gives 2, 0.2*3 = 0.6 gives 1,
// 0.5*3 = 1.5 gives 2. Values past 1 clamp to the last index, and negatives and NaN give 0.
TEST(QuantisationTest, SteppedChoicesAndGains) {
    EXPECT_EQ(steppedIndex(0.6, 5), 2);
    EXPECT_EQ(steppedIndex(0.1, 4), 0);
    EXPECT_EQ(steppedIndex(0.2, 4), 1);
    EXPECT_EQ(steppedIndex(0.5, 4), 2);
    EXPECT_EQ(steppedIndex(1.7, 4), 3);
    EXPECT_EQ(steppedIndex(-0.5, 4), 0);
    EXPECT_EQ(steppedIndex(std::nan(""), 4), 0);
    EXPECT_EQ(quantisedGainDecibels(0.5), 0.0);
    EXPECT_EQ(quantisedGainDecibels(0.503), 0.0);
    // 0.51 is 0.4 dB before quantising; EXPECT_NEAR allows the half-dB step to come out slightly
    // off 0.5.
    EXPECT_NEAR(quantisedGainDecibels(0.51), 0.5, 1e-12);
    EXPECT_EQ(quantisedGainDecibels(1.0), 20.0);
    EXPECT_EQ(quantisedGainDecibels(0.0), -20.0);
}

}  // namespace
