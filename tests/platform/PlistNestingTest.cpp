#include "platform/PlistNesting.h"
#include "tests/support/DeepPlists.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <ostream>
#include <string>
#include <vector>

namespace ZYQsonics {

void PrintTo(PlistShape shape, std::ostream* out) {
    static const char* const kNames[] = {"Within", "TooDeep", "TooLarge", "Unreadable"};
    *out << kNames[static_cast<int>(shape)];
}

namespace {

using Testing::deepBinaryPlist;
using Testing::deepXmlPlist;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

bool within(const std::vector<uint8_t>& bytes) {
    return checkPlistShape(bytes.data(), bytes.size()) == PlistShape::Within;
}

// What the property-list library makes of bytes the check lets through.
bool libraryParses(const std::vector<uint8_t>& bytes) {
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return false;
    plist_free(root);
    return true;
}

const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

TEST(PlistNestingTest, XmlIsMeasuredAsTheLibraryReadsIt) {
    const struct {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"a preferences file",
         std::string(kHeader) + "<plist version=\"1.0\"><dict><key>a</key><real>0.5</real>"
                                "<key>b</key><data>AAE=</data><key>c</key><true/></dict></plist>",
         true},
        {"16 levels", deepXmlPlist(kMaxPlistNesting - 1), true},
        {"17 levels", deepXmlPlist(kMaxPlistNesting), false},
        {"175,000 levels", deepXmlPlist(175000), false},
        {"closing tags hidden in a comment",
         "<plist><array><!-- </array></array> -->" + deepXmlPlist(kMaxPlistNesting - 1).substr(60), false},
        {"opening tags in an internal subset",
         "<!DOCTYPE plist [ <array><array> ]><plist>" + deepXmlPlist(kMaxPlistNesting - 1).substr(60), true},
        {"a closing tag in character data",
         "<plist><array><string><![CDATA[</array></array>]]></string></array></plist>", true},
        {"an unfinished tag", "<plist><array", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(within(bytesOf(c.text)), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(libraryParses(bytesOf(c.text))) << c.name;
        }
    }
}

TEST(PlistNestingTest, BinaryListsAreMeasuredOverTheirObjectGraph) {
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "data", plist_new_data("abc", 3));
    plist_dict_set_item(dictionary, "list", plist_new_array());
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(dictionary, &binary, &length);
    plist_free(dictionary);
    const std::vector<uint8_t> written(binary, binary + length);
    free(binary);

    std::vector<uint8_t> loop = deepBinaryPlist(2);
    loop[12] = 0;  // the first array, at offset 8, now holds itself

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool accepted;
    } cases[] = {
        {"written by the library", written, true},
        {"16 levels", deepBinaryPlist(kMaxPlistNesting), true},
        {"17 levels", deepBinaryPlist(kMaxPlistNesting + 1), false},
        {"50,000 levels", deepBinaryPlist(50000), false},
        {"16 levels, each holding the next twice", deepBinaryPlist(kMaxPlistNesting, 2), true},
        {"60 levels, each holding the next 20 times", deepBinaryPlist(60, 20), false},
        {"an array holding itself", loop, false},
        {"cut before its trailer", std::vector<uint8_t>(written.begin(), written.end() - 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(within(c.bytes), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(libraryParses(c.bytes)) << c.name;
        }
    }
}

// A binary list whose top array references one data object of `dataBytes` bytes `count` times.
std::vector<uint8_t> sharedDataPlist(uint32_t count, uint32_t dataBytes) {
    auto putBigEndian = [](std::vector<uint8_t>& out, uint64_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
    };
    std::vector<uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xAF, 0x12};
    putBigEndian(out, count, 4);
    for (uint32_t k = 0; k < count; ++k) putBigEndian(out, 1, 4);
    const uint64_t dataOffset = out.size();
    out.insert(out.end(), {0x4F, 0x12});
    putBigEndian(out, dataBytes, 4);
    out.resize(out.size() + dataBytes, 0x55);
    const uint64_t tableOffset = out.size();
    putBigEndian(out, 8, 4);
    putBigEndian(out, dataOffset, 4);
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 4, 4});
    putBigEndian(out, 2, 8);  // object count
    putBigEndian(out, 0, 8);  // top object
    putBigEndian(out, tableOffset, 8);
    return out;
}

// The library copies a binary list's object wherever it is referenced, so what counts is the
// tree with every reference expanded; an XML list's tree grows only with its text.
TEST(PlistNestingTest, TreesAreMeasuredWithEverySharedReferenceExpanded) {
    // <plist> and <array> count too.
    auto xmlElements = [](uint64_t count) {
        std::string text = std::string(kHeader) + "<plist><array>";
        for (uint64_t i = 2; i < count; ++i) text += "<true/>";
        return bytesOf(text + "</array></plist>");
    };
    std::vector<uint8_t> unreferenced = Testing::deepBinaryPlist(5);
    unreferenced[unreferenced.size() - 9] = 4;  // the top object: the last, empty array
    std::vector<uint8_t> overlong = sharedDataPlist(1, 4);
    for (size_t i = 20; i < 24; ++i) overlong[i] = 0xFF;  // the data's length

    // Small limits show where each bound lies; the defaults hold for the hostile file.
    auto objects = [](uint64_t most) { return PlistLimits{kMaxPlistNesting, most, kMaxPlistPayloadBytes}; };
    auto bytes = [](uint64_t most) { return PlistLimits{kMaxPlistNesting, kMaxPlistObjects, most}; };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PlistLimits limits;
        PlistShape shape;
    } cases[] = {
        {"12 levels of arrays each referencing the next 10 times: 10^12 objects",
         Testing::deepBinaryPlist(13, 10), PlistLimits{}, PlistShape::TooLarge},
        {"the same under a dictionary", Testing::sharedReferencePlist(), PlistLimits{}, PlistShape::TooLarge},
        {"16 levels each referencing the next twice", Testing::deepBinaryPlist(16, 2), PlistLimits{},
         PlistShape::Within},
        {"3 levels of 10 references: 1,111 objects, as many as allowed", Testing::deepBinaryPlist(4, 10),
         objects(1111), PlistShape::Within},
        {"1,111 objects, one more than allowed", Testing::deepBinaryPlist(4, 10), objects(1110),
         PlistShape::TooLarge},
        {"1,000 bytes of data referenced 3 times, as many bytes as allowed", sharedDataPlist(3, 1000), bytes(3000),
         PlistShape::Within},
        {"the same, one byte more than allowed", sharedDataPlist(3, 1000), bytes(2999), PlistShape::TooLarge},
        {"one object in use, as many listed as allowed", unreferenced, objects(5), PlistShape::Within},
        {"one object in use, more listed than allowed", unreferenced, objects(4), PlistShape::TooLarge},
        {"data claiming more bytes than the file holds", overlong, PlistLimits{}, PlistShape::Unreadable},
        {"XML with as many elements as allowed", xmlElements(100), objects(100), PlistShape::Within},
        {"XML with one element more", xmlElements(101), objects(100), PlistShape::TooLarge},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkPlistShape(c.bytes.data(), c.bytes.size(), c.limits), c.shape) << c.name;
        if (c.shape == PlistShape::Within) {
            EXPECT_TRUE(libraryParses(c.bytes)) << c.name;
        }
    }
}

}  // namespace
}  // namespace ZYQsonics
