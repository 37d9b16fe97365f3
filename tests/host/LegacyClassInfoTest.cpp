/*
 * Checks recognition and creation of legacy class-info dictionaries. The cases expect
 * isLegacyClassInfo to accept a four-byte unique_id matching the product code in native or
 * reversed order, an integer version of 0x1000, 0x2000 or 0x3000, and non-empty data, and then to
 * fill ZYQLegacyContent with the version, a swap flag and a view of the data. makeLegacyClassInfo
 * is checked by reading its output back, and legacyFloat by reading floats after a header in both
 * byte orders.
 */
#include "effect/tables/LegacyClassInfo.h"
#include "tests/host/LegacyDictionary.h"

#include <gtest/gtest.h>

using namespace ZYQsonics;
using namespace ZYQsonics::Host::Testing;

namespace {

// One row: the dictionary's inputs, and whether it should be recognised and reported as swapped.
struct RecognitionCase {
    const char* name;
    std::string uniqueId;
    uint64_t version;
    std::vector<uint8_t> data;
    bool legacy;
    bool swapped;
};

TEST(LegacyClassInfo, RecognisesOnlyTheProductCodeAndTheThreeVersions)
{
    // Four bytes, so every accepted row must report length 4 and these same bytes.
    const std::vector<uint8_t> data{1, 2, 3, 4};
    // TNML and LMNT differ only in byte order, and the reversed row expects swapped; lengths 3 and
    // 5, another code, versions 0 and 0x4000, and empty data are each expected to be refused.
    const RecognitionCase cases[] = {
        {"native 0x1000", "TNML", 0x1000, data, true, false},
        {"native 0x2000", "TNML", 0x2000, data, true, false},
        {"native 0x3000", "TNML", 0x3000, data, true, false},
        {"reversed", "LMNT", 0x2000, data, true, true},
        {"unique_id of 3 bytes", "TNM", 0x3000, data, false, false},
        {"unique_id of 5 bytes", "TNMLX", 0x3000, data, false, false},
        {"other product", "ABCD", 0x3000, data, false, false},
        {"version 0x4000", "TNML", 0x4000, data, false, false},
        {"version 0", "TNML", 0, data, false, false},
        {"empty data", "TNML", 0x3000, {}, false, false},
    };
    for (const auto& c : cases) {
        // A fresh dictionary for each row, freed by Plist at the end of the iteration.
        Plist dictionary(legacyDictionary(c.uniqueId, c.version, c.data));
        ZYQLegacyContent content;
        EXPECT_EQ(isLegacyClassInfo(dictionary, kLegacyProductCode, content), c.legacy) << c.name;
        // Content is checked only for accepted rows.
        if (!c.legacy)
            continue;
        // The uint64 version is compared as int32, for example 0x3000 as 12288.
        EXPECT_EQ(content.version, static_cast<int32_t>(c.version)) << c.name;
        EXPECT_EQ(content.swapped, c.swapped) << c.name;
        ASSERT_EQ(content.length, 4u) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(content.data, content.data + 4), data) << c.name;
    }
}

TEST(LegacyClassInfo, WrongTypesAreNotLegacy)
{
    ZYQLegacyContent content;
    // A top-level string and a null pointer must both be refused.
    Plist notDictionary(plist_new_string("TNML"));
    EXPECT_FALSE(isLegacyClassInfo(notDictionary, kLegacyProductCode, content));
    EXPECT_FALSE(isLegacyClassInfo(nullptr, kLegacyProductCode, content));

    Plist versionAsText(legacyDictionary("TNML", 0x3000, {1}));
    // The same value as 0x3000, but stored as a string, so only the type can make it fail.
    plist_dict_set_item(versionAsText, "version", plist_new_string("12288"));
    EXPECT_FALSE(isLegacyClassInfo(versionAsText, kLegacyProductCode, content));

    Plist uniqueIdAsNumber(legacyDictionary("TNML", 0x3000, {1}));
    // unique_id stored as an integer holding the product code rather than as four data bytes.
    plist_dict_set_item(uniqueIdAsNumber, "unique_id", plist_new_uint(kLegacyProductCode));
    EXPECT_FALSE(isLegacyClassInfo(uniqueIdAsNumber, kLegacyProductCode, content));

    Plist noData(legacyDictionary("TNML", 0x3000, {1}));
    plist_dict_remove_item(noData, "data");
    EXPECT_FALSE(isLegacyClassInfo(noData, kLegacyProductCode, content));
}

TEST(LegacyClassInfo, MadeDictionaryIsReadBackAsVersion0x3000)
{
    const uint8_t state[] = {10, 20, 30, 40, 50};
    // The three numbers after the product code are 1, 2 and 3; the checks below expect 2 as
    // subtype and a null name written as an empty string.
    Plist made(makeLegacyClassInfo(state, sizeof state, kLegacyProductCode, 1, 2, 3, nullptr));
    ASSERT_TRUE(made.node);

    ZYQLegacyContent content;
    ASSERT_TRUE(isLegacyClassInfo(made, kLegacyProductCode, content));
    // A made dictionary is expected to carry kLegacyVersionControllerState, which the test name
    // equates with 0x3000, in native byte order.
    EXPECT_EQ(content.version, kLegacyVersionControllerState);
    EXPECT_FALSE(content.swapped);
    EXPECT_EQ(std::vector<uint8_t>(content.data, content.data + content.length),
              std::vector<uint8_t>(state, state + sizeof state));

    uint64_t length = 0;
    const char* uniqueId = plist_get_data_ptr(plist_dict_get_item(made, "unique_id"), &length);
    EXPECT_EQ(std::string(uniqueId, length), "TNML");
    const char* programNumber = plist_get_data_ptr(plist_dict_get_item(made, "program_num"), &length);
    // program_num is four zero bytes.
    EXPECT_EQ(std::string(programNumber, length), std::string(4, '\0'));
    EXPECT_EQ(plist_string_val_compare(plist_dict_get_item(made, "name"), ""), 0);
    EXPECT_EQ(plist_uint_val_compare(plist_dict_get_item(made, "subtype"), 2), 0);
}

TEST(LegacyClassInfo, NothingIsMadeWithoutData)
{
    const uint8_t state[] = {1};
    // Zero or negative length, or null data, must each give nullptr.
    EXPECT_EQ(makeLegacyClassInfo(state, 0, kLegacyProductCode, 1, 2, 3, ""), nullptr);
    EXPECT_EQ(makeLegacyClassInfo(state, -4, kLegacyProductCode, 1, 2, 3, ""), nullptr);
    EXPECT_EQ(makeLegacyClassInfo(nullptr, 4, kLegacyProductCode, 1, 2, 3, ""), nullptr);
}

TEST(LegacyClassInfo, FloatsAreReadInTheDictionarysByteOrder)
{
    for (bool bigEndian : {false, true}) {
        // Three floats after kLegacyFloatHeaderBytes zero bytes, in the byte order that bigEndian
        // selects.
        std::vector<uint8_t> data = floatData({0.25f, -0.5f, 2.0f}, bigEndian, kLegacyFloatHeaderBytes);
        // The content is built by hand here, with its swapped flag standing for big-endian data.
        ZYQLegacyContent content{kLegacyVersionHeaderedFloats, bigEndian, data.data(), data.size()};
        float value = 0.0f;
        ASSERT_TRUE(legacyFloat(content, 0, value)) << bigEndian;
        EXPECT_EQ(value, 0.25f) << bigEndian;
        ASSERT_TRUE(legacyFloat(content, 2, value)) << bigEndian;
        EXPECT_EQ(value, 2.0f) << bigEndian;
        // Index 3 is past the three floats, so the read is refused.
        EXPECT_FALSE(legacyFloat(content, 3, value)) << bigEndian;
    }
}

}  // namespace
