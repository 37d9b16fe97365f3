/*
 * Tests the text record that stores a manifest entry in preferences. formatUpdateManifestCache
 * writes "u2", ten header integers, sixteen requirement integers and five length-prefixed strings,
 * all separated by '|'. parseUpdateManifestCache accepts only that exact form. A refused read
 * leaves the manifest zeroed, while an accepted read cleans control characters and invalid UTF-8
 * in the strings it checks. repairUtf8 is tested on its own for its in-place byte replacement.
 */
#include "update/ResultCache.h"
#include "update/Utf8Repair.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Chosen to stress the format: a negative revision, a '|', a ':' and a newline in summary, a
// multibyte character in changelog and an empty info.
ZYQUpdateManifest sampleManifest() {
    ZYQUpdateManifest m{};
    m.valid = true;
    m.major = 1;
    m.minor = 10;
    m.revision = -2;
    m.buildDate = 20261101;
    m.infoType = 6;
    m.minOs[kOsMacIntel] = {true, 2, {10, 13, 0}};
    m.minOs[kOsWinArm] = {true, 3, {11, 0, 1}};
    std::strcpy(m.downloadHost, "dl.zyqsonics.example");
    std::strcpy(m.summary, "Fixes | and : and\nline breaks");
    std::strcpy(m.changelog, "caf\xC3\xA9");
    std::strcpy(m.info, "");
    std::strcpy(m.info2, "https://zyqsonics.example/a");
    return m;
}

std::string format(const ZYQUpdateManifest& m) {
    char text[kUpdateCacheCapacity];
    EXPECT_TRUE(formatUpdateManifestCache(&m, text, sizeof text));
    return text;
}

// The text of a record with no requirements and empty strings, with the given header fields.
std::string textWith(const std::string& header, const std::string& requirements = "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                     const std::string& strings = "|0:|0:|0:|0:|0:") {
    // Each requirement is four integers: a count and three values. Each string is its byte length,
    // a colon and the bytes, so a '|' inside a string needs no escaping.
    return "u2" + header + requirements + strings;
}

// Header of a valid 1.9.2 entry with build date 20261028 and every remaining field 0.
const std::string kHeader = "|1|1|9|2|20261028|0|0|0|0|0";

TEST(ResultCache, WritesTheDocumentedLayout) {
    ZYQUpdateManifest m{};
    m.valid = true;
    m.major = 1;
    m.minor = 9;
    m.revision = 2;
    m.buildDate = 20261028;
    EXPECT_EQ(format(m), textWith(kHeader));

    m.minOs[kOsMacIntel] = {false, 0, {10, 13, 0}};  // absent: count 0, values as stored
    std::strcpy(m.summary, "a|b");
    // An absent requirement is written with count 0 but keeps its stored values, and summary "a|b"
    // is written as 3:a|b.
    EXPECT_EQ(format(m), textWith(kHeader, "|0|10|13|0|0|0|0|0|0|0|0|0|0|0|0|0", "|0:|3:a|b|0:|0:|0:"));
}

TEST(ResultCache, RoundTripKeepsEveryField) {
    const ZYQUpdateManifest written = sampleManifest();
    ZYQUpdateManifest read{};
    ASSERT_TRUE(parseUpdateManifestCache(format(written).c_str(), &read));
    EXPECT_EQ(read.valid, written.valid);
    EXPECT_EQ(read.major, written.major);
    EXPECT_EQ(read.minor, written.minor);
    EXPECT_EQ(read.revision, written.revision);
    EXPECT_EQ(read.buildDate, written.buildDate);
    EXPECT_EQ(read.infoType, written.infoType);
    for (int i = 0; i < kOsRequirementCount; ++i) {
        EXPECT_EQ(read.minOs[i].present, written.minOs[i].present) << i;
        EXPECT_EQ(read.minOs[i].count, written.minOs[i].count) << i;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(read.minOs[i].values[k], written.minOs[i].values[k]) << i;
        }
    }
    EXPECT_STREQ(read.downloadHost, written.downloadHost);
    EXPECT_STREQ(read.summary, written.summary);
    EXPECT_STREQ(read.changelog, written.changelog);
    EXPECT_STREQ(read.info, written.info);
    EXPECT_STREQ(read.info2, written.info2);
}

TEST(ResultCache, RefusesTextsNotExactlyOfTheForm) {
    const std::string good = textWith(kHeader);
    struct Case {
        const char* name;
        std::string text;
    };
    // Each of these must be refused: another tag, a space inside a number, a valid flag of 2,
    // anything after the last field, a missing field, requirement counts of 1, 4 or below 0, an
    // integer outside int32, a lone minus, a negative or too long string length, a summary over
    // 1024 bytes and a host over 253.
    const Case cases[] = {
        {"other tag", "u1" + good.substr(2)},
        {"space among integers", "u2|1| 1|9|2|20261028|0|0|0|0|0" + good.substr(2 + kHeader.size())},
        {"valid flag 2", "u2|2" + good.substr(4)},
        {"extra byte", good + "x"},
        {"missing field", good.substr(0, good.size() - 3)},
        {"requirement count 1", textWith(kHeader, "|1|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0")},
        {"requirement count 4", textWith(kHeader, "|4|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0")},
        {"negative requirement count", textWith(kHeader, "|-2|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0")},
        {"integer above int32", textWith("|1|2147483648|9|2|20261028|0|0|0|0|0")},
        {"lone minus", textWith("|1|-|9|2|20261028|0|0|0|0|0")},
        {"negative string length", textWith(kHeader, "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", "|-1:|0:|0:|0:|0:")},
        {"string longer than the text", textWith(kHeader, "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", "|0:|0:|0:|0:|5:ab")},
        {"summary of 1025", textWith(kHeader, "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                                     "|0:|1025:" + std::string(1025, 'a') + "|0:|0:|0:")},
        {"host of 254", textWith(kHeader, "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                                 "|254:" + std::string(254, 'h') + "|0:|0:|0:|0:")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        ZYQUpdateManifest m = sampleManifest();
        EXPECT_FALSE(parseUpdateManifestCache(c.text.c_str(), &m)) << c.name;
        // The test starts from sampleManifest, whose major is 1, so a major of 0 shows that a
        // refusal clears the record instead of leaving it.
        EXPECT_EQ(m.major, 0) << c.name << ": the record is zeroed";
        EXPECT_FALSE(m.valid) << c.name;
    }
}

TEST(ResultCache, AcceptsBoundaryValues) {
    ZYQUpdateManifest m{};
    // Accepted edge values: INT32_MIN, the leading zeros of 007 read as 7, negative header fields,
    // and a summary of exactly 1024 bytes.
    ASSERT_TRUE(parseUpdateManifestCache(
        textWith("|0|-2147483648|007|2|0|-1|5|0|0|-9", "|0|10|13|0|0|0|0|0|0|0|0|0|0|0|0|0",
                 "|0:|1024:" + std::string(1024, 's') + "|0:|0:|0:")
            .c_str(),
        &m));
    EXPECT_FALSE(m.valid);
    EXPECT_EQ(m.major, INT32_MIN);
    EXPECT_EQ(m.minor, 7);
    EXPECT_EQ(m.infoType, -1);
    EXPECT_FALSE(m.minOs[kOsMacIntel].present);
    EXPECT_EQ(m.minOs[kOsMacIntel].values[0], 10);
    EXPECT_EQ(m.minOs[kOsMacIntel].values[1], 13);
    EXPECT_EQ(std::strlen(m.summary), 1024u);
}

TEST(ResultCache, CleansControlCharactersOnReading) {
    struct Case {
        const char* name;
        std::string summary;
        std::string info;
        std::string expectedSummary;
        std::string expectedInfo;
    };
    // In summary, CR LF and a lone CR become LF, and backspace, tab and vertical tab stay. In
    // info, line breaks and tabs are dropped. Form feed, 0x01, 0x1F and DEL are removed where they
    // occur, and each invalid UTF-8 byte becomes '?'.
    const Case cases[] = {
        {"line endings", "a\r\nb\rc\n", "x\r\ny", "a\nb\nc\n", "xy"},
        {"kept controls", "\x08\t\x0B", "\t", "\x08\t\x0B", ""},
        {"removed controls", "a\x0C\x01\x7F" "b", "a\x1F\x7F" "b", "ab", "ab"},
        {"invalid utf-8", "ok\xC3\xA9 \xFF\xC3 \xE2\x82", "\xED\xA0\x80", "ok\xC3\xA9 ?? ??", "???"},
    };
    for (const Case& c : cases) {
        ZYQUpdateManifest m{};
        const std::string strings = "|0:|" + std::to_string(c.summary.size()) + ":" + c.summary + "|0:|" +
                                    std::to_string(c.info.size()) + ":" + c.info + "|0:";
        ASSERT_TRUE(parseUpdateManifestCache(textWith(kHeader, "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", strings).c_str(),
                                             &m))
            << c.name;
        EXPECT_EQ(std::string(m.summary), c.expectedSummary) << c.name;
        EXPECT_EQ(std::string(m.info), c.expectedInfo) << c.name;
    }
}

TEST(ResultCache, WriterNeedsRoomForEverything) {
    ZYQUpdateManifest m = sampleManifest();
    std::memset(m.summary, 's', 1024);
    std::memset(m.changelog, 'c', 1024);
    std::memset(m.info, 'i', 256);
    std::memset(m.info2, 'j', 256);
    std::memset(m.downloadHost, 'h', 253);
    // Also a whole record with the longest texts fits 4096 bytes.
    char text[kUpdateCacheCapacity];
    ASSERT_TRUE(formatUpdateManifestCache(&m, text, sizeof text));

    // length excludes the NUL, so length + 1 bytes fits exactly and length bytes fails. A failed
    // write leaves an empty string in the buffer, and a null buffer fails.
    const size_t length = std::strlen(text);
    EXPECT_TRUE(formatUpdateManifestCache(&m, text, length + 1));
    EXPECT_FALSE(formatUpdateManifestCache(&m, text, length));
    EXPECT_EQ(text[0], '\0');
    EXPECT_FALSE(formatUpdateManifestCache(&m, text, 2));
    EXPECT_EQ(text[0], '\0');
    EXPECT_FALSE(formatUpdateManifestCache(&m, nullptr, 100));
}

TEST(Utf8Repair, ReplacesEachInvalidByteAndKeepsValidText) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Each byte of an invalid sequence becomes its own '?', so the length never changes. A valid
    // four-byte character passes through unchanged.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xC0\xAF", "??"},          // overlong
        {"\xE0\x80\xAF", "???"},     // overlong
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\xED\xBF\xBF", "???"},     // surrogate
        {"a\x80" "b", "a?b"},
        {"\xE2\x82", "??"},          // cut at the end
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        repairUtf8(text.data());
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
