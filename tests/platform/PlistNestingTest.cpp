#include "platform/PlistNesting.h"
#include "tests/support/DeepPlists.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <string>
#include <vector>

namespace ZYQsonics {
namespace {

using Testing::deepBinaryPlist;
using Testing::deepXmlPlist;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

bool within(const std::vector<uint8_t>& bytes) { return plistNestingWithin(bytes.data(), bytes.size()); }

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

}  // namespace
}  // namespace ZYQsonics
