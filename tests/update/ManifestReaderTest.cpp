/*
 * Tests parseUpdateManifest, which reads a JSON update manifest of a given length and fills in the
 * entry for kProduct. The parameterized grammar cases map each document to one result. kManifestOk
 * means the product entry was read. kManifestProductMissing means a well-formed schema-1 document
 * without that entry. kManifestBadSchema covers a wrong or absent schema, and kManifestMalformed
 * covers anything outside the grammar or its limits. The other tests check every field of the
 * entry, the int32 range, how long strings are cut, escape decoding and the length and null
 * checks.
 */
#include "update/UpdateManifest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr char kProduct[] = "ZYQ Lumenta";

struct Parsed {
    ZYQManifestParseResult result;
    ZYQUpdateManifest manifest;
};

// Passes the string's own size, so the parser never relies on a terminating NUL.
Parsed parse(const std::string& document) {
    Parsed parsed{};
    parsed.result = parseUpdateManifest(document.data(), static_cast<int64_t>(document.size()), kProduct,
                                        &parsed.manifest);
    return parsed;
}

// A schema-1 document whose product entry holds `entryMembers`.
std::string withEntry(const std::string& entryMembers) {
    // Wraps the given members in the product's object inside plugins of a schema-1 document.
    return R"({"schema":1,"plugins":{"ZYQ Lumenta":{)" + entryMembers + "}}}";
}

std::string nestedArrays(int depth) {
    // nestedArrays(3) is "[[[]]]", three levels deep.
    return std::string(depth, '[') + std::string(depth, ']');
}

struct ResultCase {
    const char* name;
    std::string document;
    ZYQManifestParseResult expected;
};

class ManifestResultTest : public testing::TestWithParam<ResultCase> {};

TEST_P(ManifestResultTest, GivesExpectedResult) {
    const ResultCase& c = GetParam();
    EXPECT_EQ(parse(c.document).result, c.expected) << c.name << ": " << c.document;
}

// A missing schema is a schema problem, not a malformed document, while a schema of 1.0 or "1" is
// malformed because it must be a plain integer. Whitespace means space, tab, CR and LF only.
// Unknown members of any JSON kind are skipped but must still be valid, and nesting is allowed up
// to 16 arrays deep, also inside the product entry.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ManifestResultTest,
    testing::Values(
        ResultCase{"empty plugins", R"({"schema":1,"plugins":{}})", kManifestProductMissing},
        ResultCase{"product listed", withEntry(R"("major":1,"minor":9,"revision":2)"), kManifestOk},
        ResultCase{"other products only", R"({"schema":1,"plugins":{"ZYQ Other":{"major":3}}})",
                   kManifestProductMissing},
        ResultCase{"empty object", "{}", kManifestBadSchema},
        ResultCase{"schema 2", R"({"schema":2,"plugins":{}})", kManifestBadSchema},
        ResultCase{"schema as fraction", R"({"schema":1.0,"plugins":{}})", kManifestMalformed},
        ResultCase{"schema as string", R"({"schema":"1","plugins":{}})", kManifestMalformed},
        ResultCase{"trailing letter", R"({"schema":1,"plugins":{}} x)", kManifestMalformed},
        ResultCase{"trailing whitespace", "{\"schema\":1,\"plugins\":{}} \t\r\n", kManifestProductMissing},
        ResultCase{"leading whitespace", " \n{\"schema\":1,\"plugins\":{}}", kManifestProductMissing},
        ResultCase{"top level array", "[1]", kManifestMalformed},
        ResultCase{"two objects", "{}{}", kManifestMalformed},
        ResultCase{"form feed is no whitespace", "{\f}", kManifestMalformed},
        ResultCase{"trailing comma", R"({"schema":1,})", kManifestMalformed},
        ResultCase{"unterminated", R"({"schema":1)", kManifestMalformed},
        ResultCase{"unterminated string", R"({"schema)", kManifestMalformed},
        ResultCase{"leading zero", withEntry(R"("major":01)"), kManifestMalformed},
        ResultCase{"plus sign", withEntry(R"("major":+1)"), kManifestMalformed},
        ResultCase{"exponent", withEntry(R"("major":1e3)"), kManifestMalformed},
        ResultCase{"lone minus", withEntry(R"("major":-)"), kManifestMalformed},
        ResultCase{"above int32", withEntry(R"("major":2147483648)"), kManifestMalformed},
        ResultCase{"far above int32", withEntry(R"("major":99999999999999999999999)"), kManifestMalformed},
        ResultCase{"below int32", withEntry(R"("major":-2147483649)"), kManifestMalformed},
        ResultCase{"entry not an object", R"({"schema":1,"plugins":{"ZYQ Lumenta":[1]}})", kManifestMalformed},
        ResultCase{"minOS not an object", withEntry(R"("minOS":[10])"), kManifestMalformed},
        ResultCase{"minOS element not integer", withEntry(R"("minOS":{"macIntel":[10,"13"]})"),
                   kManifestMalformed},
        ResultCase{"unknown escape", withEntry(R"("summary":"a\x")"), kManifestMalformed},
        ResultCase{"lone low surrogate", withEntry(R"("summary":"\uDE00")"), kManifestMalformed},
        ResultCase{"unpaired high surrogate", withEntry(R"("summary":"\uD83Dx")"), kManifestMalformed},
        ResultCase{"escaped nul", withEntry(R"("summary":"\u0000")"), kManifestMalformed},
        ResultCase{"short hex escape", withEntry(R"("summary":"\u12")"), kManifestMalformed},
        ResultCase{"raw control byte", withEntry("\"summary\":\"a\tb\""), kManifestMalformed},
        ResultCase{"skipped scalars", R"({"schema":1,"a":true,"b":false,"c":null,"d":-1.5e+3,"e":"x\"y","plugins":{}})",
                   kManifestProductMissing},
        ResultCase{"skipped upper-case literal", R"({"schema":1,"a":True,"plugins":{}})", kManifestMalformed},
        ResultCase{"16 nested arrays skipped", R"({"schema":1,"x":)" + nestedArrays(16) + R"(,"plugins":{}})",
                   kManifestProductMissing},
        ResultCase{"17 nested arrays refused", R"({"schema":1,"x":)" + nestedArrays(17) + R"(,"plugins":{}})",
                   kManifestMalformed},
        ResultCase{"deep nesting in product entry", withEntry(R"("x":)" + nestedArrays(17)), kManifestMalformed}),
    [](const testing::TestParamInfo<ResultCase>& info) {
        // Test names may only contain letters, digits and underscores, so every other character
        // becomes '_'. For example, "schema 2" becomes "schema_2", and the names must stay
        // distinct after this replacement.
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(ManifestReader, ReadsEveryFieldOfTheProductEntry) {
    // Duplicate keys on purpose: downloadHost appears twice at the top level and the product
    // appears twice in plugins. Unknown members such as extra and nested values are skipped.
    const Parsed p = parse(R"({"downloadHost":"old.example","schema":1,"downloadHost":"dl.zyqsonics.example",
        "plugins":{"Someone Else":{"major":9},
                   "ZYQ Lumenta":{"major":1,"minor":10,"revision":3,"buildDate":20261101,"infoType":6,
                                  "summary":"Line\none","changelog":"A \"B\" \/ C","info":"i","info2":"https://x",
                                  "extra":{"nested":[1,2,{"k":null}]},
                                  "minOS":{"macIntel":[10,13],"macArm":[11,0,1],"win":[10],"winArm":[10,13,1,5],
                                           "linux":[1,2]}},
                   "ZYQ Lumenta":{"major":7,"minor":7,"revision":7}}})");
    ASSERT_EQ(p.result, kManifestOk);
    const ZYQUpdateManifest& m = p.manifest;
    EXPECT_STREQ(m.downloadHost, "dl.zyqsonics.example");  // the later occurrence wins
    EXPECT_TRUE(m.valid);
    EXPECT_EQ(m.major, 1);  // the second entry of the same name is skipped
    EXPECT_EQ(m.minor, 10);
    EXPECT_EQ(m.revision, 3);
    EXPECT_EQ(m.buildDate, 20261101);
    EXPECT_EQ(m.infoType, 6);
    EXPECT_STREQ(m.summary, "Line\none");
    EXPECT_STREQ(m.changelog, "A \"B\" / C");
    EXPECT_STREQ(m.info, "i");
    EXPECT_STREQ(m.info2, "https://x");

    // minOS arrays of two or three components are kept with their count, and unused slots stay 0.
    // One or four components leave the requirement absent and zeroed.
    const ZYQOsRequirement& intel = m.minOs[kOsMacIntel];
    EXPECT_TRUE(intel.present);
    EXPECT_EQ(intel.count, 2);
    EXPECT_EQ(intel.values[0], 10);
    EXPECT_EQ(intel.values[1], 13);
    EXPECT_EQ(intel.values[2], 0);
    const ZYQOsRequirement& arm = m.minOs[kOsMacArm];
    EXPECT_TRUE(arm.present);
    EXPECT_EQ(arm.count, 3);
    EXPECT_EQ(arm.values[2], 1);
    EXPECT_FALSE(m.minOs[kOsWin].present);  // one component
    const ZYQOsRequirement& four = m.minOs[kOsWinArm];
    EXPECT_FALSE(four.present);  // four components: cleared
    EXPECT_EQ(four.count, 0);
    EXPECT_EQ(four.values[0], 0);
}

TEST(ManifestReader, IntegerLimits) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // "-0" reads as 0, both int32 ends are accepted, and whitespace around the number is skipped.
    for (const Case& c : {Case{"-0", 0}, Case{"0", 0}, Case{"-2147483648", INT32_MIN},
                          Case{"2147483647", INT32_MAX}, Case{"  42 ", 42}}) {
        const Parsed p = parse(withEntry(std::string("\"major\":") + c.text));
        ASSERT_EQ(p.result, kManifestOk) << c.text;
        EXPECT_EQ(p.manifest.major, c.value) << c.text;
    }
}

TEST(ManifestReader, EntryWithoutRevisionIsReadButNotValid) {
    // Without a revision the entry is still read (minor stays 9), but valid is false.
    const Parsed p = parse(withEntry(R"("major":1,"minor":9)"));
    EXPECT_EQ(p.result, kManifestOk);
    EXPECT_FALSE(p.manifest.valid);
    EXPECT_EQ(p.manifest.minor, 9);
}

TEST(ManifestReader, LongStringsAreCutAtWholeCharacters) {
    // 2000 ASCII bytes are cut to 1024.
    const Parsed ascii = parse(withEntry("\"summary\":\"" + std::string(2000, 'a') + "\""));
    ASSERT_EQ(ascii.result, kManifestOk);
    EXPECT_EQ(std::strlen(ascii.manifest.summary), 1024u);

    // 1023 ASCII bytes, then a two-byte character that would need bytes 1024 and 1025.
    const Parsed split = parse(withEntry("\"summary\":\"" + std::string(1023, 'a') + "\xC3\xA9tail\""));
    // Cutting before the two-byte character leaves 1023 bytes rather than half a character.
    ASSERT_EQ(split.result, kManifestOk);
    EXPECT_EQ(std::strlen(split.manifest.summary), 1023u);

    // An escape that does not fit is dropped with everything after it, and reading goes on.
    const Parsed escaped = parse(withEntry("\"info\":\"" + std::string(255, 'b') + "\\u00e9x\",\"major\":4"));
    ASSERT_EQ(escaped.result, kManifestOk);
    EXPECT_EQ(std::strlen(escaped.manifest.info), 255u);
    EXPECT_EQ(escaped.manifest.major, 4);

    // A 300-byte host is cut to 253 bytes, even though the document has no product entry.
    const Parsed host = parse(R"({"schema":1,"downloadHost":")" + std::string(300, 'h') + R"(","plugins":{}})");
    EXPECT_EQ(std::strlen(host.manifest.downloadHost), 253u);
}

TEST(ManifestReader, UnicodeEscapesBecomeUtf8) {
    const Parsed p = parse(withEntry(R"("summary":"\uD83D\uDE00","info":"\u00E9\u20ac","info2":"\u0041")"));
    ASSERT_EQ(p.result, kManifestOk);
    EXPECT_STREQ(p.manifest.summary, "\xF0\x9F\x98\x80");
    EXPECT_STREQ(p.manifest.info, "\xC3\xA9\xE2\x82\xAC");
    EXPECT_STREQ(p.manifest.info2, "A");
}

TEST(ManifestReader, ReadsOnlyTheGivenLength) {
    // Bytes past the given length are never read, so the garbage suffix does not make the document
    // malformed.
    const std::string document = R"({"schema":1,"plugins":{}})";
    const std::string padded = document + "garbage";
    ZYQUpdateManifest m{};
    EXPECT_EQ(parseUpdateManifest(padded.data(), static_cast<int64_t>(document.size()), kProduct, &m),
              kManifestProductMissing);
}

TEST(ManifestReader, RefusesMissingInputAndBadLengths) {
    ZYQUpdateManifest m{};
    const char document[] = "{}";
    // A null document or product, a zero length, or a length above kManifestMaxLength is refused
    // as malformed.
    EXPECT_EQ(parseUpdateManifest(nullptr, 2, kProduct, &m), kManifestMalformed);
    EXPECT_EQ(parseUpdateManifest(document, 2, nullptr, &m), kManifestMalformed);
    EXPECT_EQ(parseUpdateManifest(document, 0, kProduct, &m), kManifestMalformed);
    EXPECT_EQ(parseUpdateManifest(document, kManifestMaxLength + 1, kProduct, &m), kManifestMalformed);
}

}  // namespace
