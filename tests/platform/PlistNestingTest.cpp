/*
 * Tests checkPlistShape, which reads the raw bytes of an XML or binary property list and
 * classifies them as Within, TooDeep, TooLarge, Unreadable or HoldsNul, under PlistLimits on
 * nesting depth, object count, keys per dictionary, payload bytes, reference work and file size.
 * Every case goes through expectShape: the check runs first, and only bytes it lets through are
 * then parsed by libplist, whose tree is measured and has to fit inside what the check counted.
 * The XML cases probe markup that a careless scanner could read differently from the library
 * (quotes, comments, processing instructions, character data), and the binary cases probe shared
 * references and self-references, which the library expands into copies. Extra helpers flag a NUL
 * inside a text the library builds, and others build keys that collide in the library's
 * dictionary.
 */
#include "platform/PlistNesting.h"
#include "tests/support/DeepPlists.h"
#include "tests/support/PlistBytes.h"
#include "tests/support/PlistTree.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace ZYQsonics {

// Lets gtest print a PlistShape by name; kNames must list one name per enumerator in declaration
// order, since the enum value indexes it directly.
void PrintTo(PlistShape shape, std::ostream* out) {
    static const char* const kNames[] = {"Within", "TooDeep", "TooLarge", "Unreadable", "HoldsNul"};
    *out << kNames[static_cast<int>(shape)];
}

namespace {

using Testing::collidingKeys;
using Testing::deepBinaryPlist;
using Testing::deepXmlPlist;
using Testing::sharedDataPlist;

// Copies every byte of the string, embedded NULs included, because the string's length is used and
// not a terminator.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// What the property-list library builds of the bytes, measured as the check measures; a depth
// of 0 when it builds nothing.
PlistMeasure libraryTree(const std::vector<uint8_t>& bytes) {
    plist_t root = nullptr;
    // The parse result is not checked: on failure root stays null and measuring null gives the
    // depth of 0 callers test for.
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &root);
    const PlistMeasure tree = Testing::measurePlistTree(root);
    if (root) plist_free(root);
    return tree;
}

// True when the library builds a text of the bytes whose length passes its first NUL: the
// library's own accessor would abort on it. Texts are read without that accessor; keys are not
// read at all (theirs has no other).
bool libraryTextHoldsNul(const std::vector<uint8_t>& bytes) {
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &root);
    bool found = false;
    // An explicit stack instead of recursion, so a deeply nested tree cannot exhaust the call
    // stack.
    std::vector<plist_t> pending;
    if (root) pending.push_back(root);
    while (!pending.empty() && !found) {
        const plist_t node = pending.back();
        pending.pop_back();
        if (plist_get_node_type(node) == PLIST_STRING) {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            // plist_get_string_ptr reports the stored length; strlen stops at the first NUL, so
            // the two differ exactly when a NUL sits inside the text.
            found = text && std::strlen(text) != length;
        } else if (plist_get_node_type(node) == PLIST_ARRAY) {
            for (uint32_t i = 0; i < plist_array_get_size(node); ++i) pending.push_back(plist_array_get_item(node, i));
        } else if (plist_get_node_type(node) == PLIST_DICT) {
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            for (plist_t value = nullptr;; value = nullptr) {
                // Passing nullptr for the key means keys are never fetched; only values are pushed
                // for inspection.
                plist_dict_next_item(node, iterator, nullptr, &value);
                // A null value marks the end of the dictionary's items.
                if (!value) break;
                pending.push_back(value);
            }
            // The iterator from plist_dict_new_iter is released with free once the walk is done.
            std::free(iterator);
        }
    }
    if (root) plist_free(root);
    return found;
}

// The check on the bytes, and, when it lets them through, the library on the same bytes: the
// tree it builds must hold no more than the check counted.
void expectShape(const std::vector<uint8_t>& bytes, const PlistLimits& limits, PlistShape expected,
                 const std::string& name) {
    PlistMeasure counted;
    // counted receives the check's own measure of the bytes, which is what the library's tree is
    // compared against.
    const PlistShape shape = checkPlistShape(bytes.data(), bytes.size(), limits, &counted);
    EXPECT_EQ(shape, expected) << name;
    // Bytes the check refuses are never handed to the library, so the deepest and largest cases
    // cost only the check.
    if (shape != PlistShape::Within) return;
    const PlistMeasure tree = libraryTree(bytes);
    // A depth above 0 shows the library really built a tree from bytes the check accepted.
    EXPECT_GT(tree.depth, 0) << name << ": the library parses it";
    // On failure every measured field is printed as library figure over counted figure.
    EXPECT_TRUE(Testing::fitsMeasure(tree, counted))
        << name << ": depth " << tree.depth << "/" << counted.depth << ", objects " << tree.objects << "/"
        << counted.objects << ", keys " << tree.mostDictionaryKeys << "/" << counted.mostDictionaryKeys << ", bytes "
        << tree.payloadBytes << "/" << counted.payloadBytes;
}

// The XML declaration and document type line that precede a property list the way a preferences
// file starts.
const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// For example repeat("ab", 3) gives "ababab"; a count of 0 gives an empty string.
std::string repeat(const std::string& text, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += text;
    return out;
}

// Arrays `depth` levels deep.
std::string nested(size_t depth) { return repeat("<array>", depth) + repeat("</array>", depth); }

std::string inPlist(const std::string& value) { return "<plist version=\"1.0\">" + value + "</plist>\n"; }

// What the library writes itself.
std::vector<uint8_t> writtenByTheLibrary(bool binary) {
    plist_t dictionary = plist_new_dict();
    // The length is given as 7 so the data keeps its embedded zero byte and the bytes after it.
    plist_dict_set_item(dictionary, "data", plist_new_data("abc\0def", 7));
    // The key and the text hold XML special characters and "]]>", so the XML writer has to escape
    // them and the check has to read them back at their true lengths.
    plist_dict_set_item(dictionary, "text & <markup>", plist_new_string("\"quoted\" & <escaped> ]]>"));
    plist_t list = plist_new_array();
    plist_array_append_item(list, plist_new_real(0.5));
    plist_array_append_item(list, plist_new_bool(1));
    plist_dict_set_item(dictionary, "list", list);
    // binary selects the binary format; otherwise the library writes XML.
    const std::string bytes = Testing::writtenPlist(dictionary, binary);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Markup the two readers could take differently: each hides or shows 20 levels of arrays to a
// reader that gets it wrong. The check reads it as the library does, or refuses it.
TEST(PlistNestingTest, XmlIsReadAsTheLibraryReadsIt) {
    // Twenty levels is more than kMaxPlistNesting, which the "16 levels" case uses; any case that
    // exposes these arrays to the library must come out TooDeep, and one that hides them correctly
    // Within.
    const std::string deep = nested(20);
    const std::vector<uint8_t> library = writtenByTheLibrary(false);
    const std::string written(library.begin(), library.end());
    const struct {
        const char* name;
        std::string text;
        PlistShape shape;
    } cases[] = {
        {"a preferences file",
         std::string(kHeader) + inPlist("<dict><key>a</key><real>0.5</real><key>b</key><data>AAE=</data>"
                                        "<key>c</key><true/><key>d</key><string>x</string></dict>"),
         PlistShape::Within},
        {"no header", inPlist("<dict/>"), PlistShape::Within},
        {"no <plist> element", "<dict><key>a</key><true/></dict>", PlistShape::Within},
        {"written by the library", written, PlistShape::Within},
        {"16 levels", deepXmlPlist(kMaxPlistNesting), PlistShape::Within},
        {"17 levels", deepXmlPlist(kMaxPlistNesting + 1), PlistShape::TooDeep},
        {"175,000 levels", deepXmlPlist(175000), PlistShape::TooDeep},

        {"a quoted '[' in the document type", Testing::doctypeHiddenDeepPlist(20), PlistShape::Unreadable},
        {"a quoted '>' in the document type", "<!DOCTYPE plist \"a>b\">" + inPlist(deep), PlistShape::TooDeep},
        {"an internal subset", "<!DOCTYPE plist [ <!ENTITY e \"x\"> ]>" + inPlist("<true/>"),
         PlistShape::Unreadable},
        {"a document type after an element", inPlist("<array><!DOCTYPE x><true/></array>"), PlistShape::Unreadable},
        {"a quoted '?>' in a processing instruction", "<?xml version=\"?>\" ?>" + inPlist(deep),
         PlistShape::TooDeep},
        {"arrays inside a processing instruction's quotes", "<?x \"?>" + deep + "\" ?>" + inPlist("<true/>"),
         PlistShape::Within},
        {"\"<!-->\" opens a comment and does not close it",
         inPlist("<array>" + repeat("<array><!--></array>-->", 19) + repeat("</array>", 20)), PlistShape::TooDeep},
        {"quotes inside a comment", inPlist("<array><!-- \" -->" + deep + "<!-- \" --></array>"),
         PlistShape::TooDeep},
        {"arrays inside a comment", inPlist("<array><!-- " + deep + " --></array>"), PlistShape::Within},
        {"closing tags inside quoted attributes",
         inPlist(repeat("<array a=\"></array>\">", 20) + repeat("</array>", 20)), PlistShape::TooDeep},
        {"a quoted '>' in an attribute", inPlist("<array a=\">\"><true/></array>"), PlistShape::Within},
        {"closing tags in character data of a value",
         inPlist("<array><string><![CDATA[</array></array>]]></string></array>"), PlistShape::Within},
        {"arrays inside a comment in a value", inPlist("<array><string>a<!-- " + deep + " -->b</string></array>"),
         PlistShape::Within},
        {"a closing tag inside a comment in a value",
         inPlist("<array><string>a<!-- </string> -->" + deep + "</string></array>"), PlistShape::Unreadable},
        {"character data between elements", inPlist("<array><![CDATA[" + deep + "]]></array>"),
         PlistShape::Unreadable},
        {"markup in a value", inPlist("<array><string>a<array/></string></array>"), PlistShape::Unreadable},
        {"a closing tag of another element", inPlist("<array><true/></dict>"), PlistShape::Unreadable},
        {"an element the library does not know", inPlist("<array><foo/></array>"), PlistShape::Unreadable},
        {"a <plist> element inside a value", inPlist("<array><plist>" + deep + "</plist></array>"),
         PlistShape::Unreadable},
        {"'/' that does not end the tag", inPlist("<array/ >" + deep + "</array>"), PlistShape::Unreadable},
        {"a value after an empty root, which the library puts inside it", inPlist("<array/>" + nested(16)),
         PlistShape::Unreadable},
        {"a value after the <plist> element", inPlist("<array/>") + nested(16), PlistShape::Unreadable},
        {"an unfinished tag", "<plist><array", PlistShape::Unreadable},
        {"an unfinished value", inPlist("<array><true/>"), PlistShape::Unreadable},
    };
    // Default limits throughout, so depth is the only bound these cases come near.
    for (const auto& c : cases) expectShape(bytesOf(c.text), PlistLimits{}, c.shape, c.name);
}

TEST(PlistNestingTest, BinaryListsAreMeasuredOverTheirObjectGraph) {
    const std::vector<uint8_t> written = writtenByTheLibrary(true);
    std::vector<uint8_t> loop = deepBinaryPlist(2);
    // deepBinaryPlist(2) is a top array holding one empty array; after this byte change the array
    // refers to itself, and its expansion never ends.
    loop[12] = 0;  // the first array, at offset 8, now holds itself

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PlistShape shape;
    } cases[] = {
        {"written by the library", written, PlistShape::Within},
        {"16 levels", deepBinaryPlist(kMaxPlistNesting), PlistShape::Within},
        {"17 levels", deepBinaryPlist(kMaxPlistNesting + 1), PlistShape::TooDeep},
        {"16,000 levels", deepBinaryPlist(16000), PlistShape::TooDeep},
        {"14 levels, each holding the next twice: 16,383 objects", deepBinaryPlist(14, 2), PlistShape::Within},
        {"60 levels, each holding the next 20 times", deepBinaryPlist(60, 20), PlistShape::TooDeep},
        {"an array holding itself", loop, PlistShape::TooDeep},
        {"cut before its trailer", std::vector<uint8_t>(written.begin(), written.end() - 1), PlistShape::Unreadable},
    };
    // A truncated trailer has to come out Unreadable rather than being read past the end of the
    // bytes.
    for (const auto& c : cases) expectShape(c.bytes, PlistLimits{}, c.shape, c.name);
}

// Each with* helper keeps the default PlistLimits and lowers one bound, so a case can reach that
// bound without touching the others.
PlistLimits withKeys(uint64_t most) {
    PlistLimits limits;
    limits.maxDictionaryKeys = most;
    return limits;
}

PlistLimits withObjects(uint64_t most) {
    PlistLimits limits;
    limits.maxObjects = most;
    return limits;
}

PlistLimits withBytes(uint64_t most) {
    PlistLimits limits;
    limits.maxPayloadBytes = most;
    return limits;
}

PlistLimits withReferenceWork(uint64_t most) {
    PlistLimits limits;
    limits.maxReferenceWork = most;
    return limits;
}

// The library copies a binary list's object wherever it is referenced, so what counts is the
// tree with every reference expanded; an XML list's tree grows only with its text, which the
// library shrinks (references, base64) but never grows.
TEST(PlistNestingTest, TreesAreMeasuredWithEverySharedReferenceExpanded) {
    // The array counts too.
    auto xmlElements = [](uint64_t count) { return bytesOf(inPlist("<array>" + repeat("<true/>", count - 1) + "</array>")); };
    std::vector<uint8_t> unreferenced = deepBinaryPlist(5);
    unreferenced[unreferenced.size() - 9] = 4;  // the top object: the last, empty array
    // sharedDataPlist(references, bytes): here one reference to 4 bytes of data, whose stored
    // length the next lines overwrite.
    std::vector<uint8_t> overlong = sharedDataPlist(1, 4);
    for (size_t i = 20; i < 24; ++i) overlong[i] = 0xFF;  // the data's length

    // For deepBinaryPlist(levels, fanout), every level below the top is referenced fanout times,
    // so (4, 10) expands to 1 + 10 + 100 + 1,000 = 1,111 objects, exactly what withObjects(1111)
    // allows and one more than withObjects(1110).
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PlistLimits limits;
        PlistShape shape;
    } cases[] = {
        {"12 levels of arrays each referencing the next 10 times: 10^12 objects", deepBinaryPlist(13, 10),
         PlistLimits{}, PlistShape::TooLarge},
        {"the same under a dictionary", Testing::sharedReferencePlist(), PlistLimits{}, PlistShape::TooLarge},
        {"16 levels each referencing the next twice: 65,535 objects", deepBinaryPlist(16, 2), PlistLimits{},
         PlistShape::TooLarge},
        {"3 levels of 10 references: 1,111 objects, as many as allowed", deepBinaryPlist(4, 10), withObjects(1111),
         PlistShape::Within},
        {"1,111 objects, one more than allowed", deepBinaryPlist(4, 10), withObjects(1110), PlistShape::TooLarge},
        {"1,000 bytes of data referenced 3 times, as many bytes as allowed", sharedDataPlist(3, 1000), withBytes(3000),
         PlistShape::Within},
        {"the same, one byte more than allowed", sharedDataPlist(3, 1000), withBytes(2999), PlistShape::TooLarge},
        {"one object in use, as many listed as allowed", unreferenced, withObjects(5), PlistShape::Within},
        {"one object in use, more listed than allowed", unreferenced, withObjects(4), PlistShape::TooLarge},
        {"data claiming more bytes than the file holds", overlong, PlistLimits{}, PlistShape::Unreadable},
        {"1 MiB of data referenced 17 times", sharedDataPlist(17, 1u << 20), PlistLimits{}, PlistShape::TooLarge},
        {"XML with as many elements as allowed", xmlElements(100), withObjects(100), PlistShape::Within},
        {"XML with one element more", xmlElements(101), withObjects(100), PlistShape::TooLarge},
        {"XML text of as many bytes as allowed, '&amp;' counted as the '&' it is",
         bytesOf(inPlist("<array><string>a&amp;b</string><key>&lt;&gt;</key></array>")), withBytes(5),
         PlistShape::Within},
        {"XML text of one byte more", bytesOf(inPlist("<array><string>a&amp;bc</string><key>&lt;&gt;</key></array>")),
         withBytes(5), PlistShape::TooLarge},
        {"XML references times the length of their text, as many as allowed",
         bytesOf(inPlist("<array><string>&amp;&lt;" + std::string(15, 'x') + "</string><key>k</key></array>")),
         withReferenceWork(48), PlistShape::Within},
        {"one byte more", bytesOf(inPlist("<array><string>&amp;&lt;" + std::string(16, 'x') + "</string></array>")),
         withReferenceWork(48), PlistShape::TooLarge},
        {"80,000 references in one text", bytesOf(inPlist("<string>" + repeat("&amp;", 80000) + "</string>")),
         PlistLimits{}, PlistShape::TooLarge},
        {"base64 counted as the bytes it decodes to",
         bytesOf(inPlist("<data>\n\tQUJD\n\tREVG\n</data>")), withBytes(6), PlistShape::Within},
        {"base64 of one byte more", bytesOf(inPlist("<data>\n\tQUJD\n\tREVG\n\tRw==\n</data>")), withBytes(6),
         PlistShape::TooLarge},
        {"a text split by comments into as many pieces as allowed",
         bytesOf(inPlist("<string>a" + repeat("<!---->b", 99) + "</string>")), withObjects(100), PlistShape::Within},
        {"one comment more", bytesOf(inPlist("<string>a" + repeat("<!---->b", 100) + "</string>")), withObjects(100),
         PlistShape::TooLarge},
        {"character data: the text before it and its own, two pieces each",
         bytesOf(inPlist("<string>" + repeat("a<![CDATA[b]]>", 50) + "</string>")), withObjects(101),
         PlistShape::Within},
        {"the same, one object fewer allowed",
         bytesOf(inPlist("<string>" + repeat("a<![CDATA[b]]>", 50) + "</string>")), withObjects(100),
         PlistShape::TooLarge},
        {"20,000 comments in a text of 140 KB", bytesOf(Testing::commentSplitXmlPlist("updres", 20000)), PlistLimits{},
         PlistShape::TooLarge},
        {"a binary array of one reference fewer than the objects allowed", deepBinaryPlist(2, kMaxPlistObjects - 1),
         PlistLimits{}, PlistShape::Within},
        {"one reference more", deepBinaryPlist(2, kMaxPlistObjects), PlistLimits{}, PlistShape::TooLarge},
    };
    // Every case in the table goes through expectShape with its own limits.
    for (const auto& c : cases) expectShape(c.bytes, c.limits, c.shape, c.name);
}

// A list of exactly `size` bytes: a value behind a comment that fills the rest.
std::vector<uint8_t> paddedTo(size_t size) {
    const std::string before = "<plist><!--", after = "--><true/></plist>";
    // size must be at least the 29 bytes of the two fixed pieces; the rest is filled with spaces
    // inside the comment, so only the file size changes between cases.
    return bytesOf(before + std::string(size - before.size() - after.size(), ' ') + after);
}

PlistLimits withFileBytes(uint64_t most) {
    PlistLimits limits;
    limits.maxFileBytes = most;
    return limits;
}

// A file is refused on its size before anything in it is read: whatever else the check or the
// library does with it costs at most in proportion to that.
TEST(PlistNestingTest, FilesAreBoundedInSize) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PlistLimits limits;
        PlistShape shape;
    } cases[] = {
        {"as large as allowed", paddedTo(kMaxPlistFileBytes), PlistLimits{}, PlistShape::Within},
        {"one byte more", paddedTo(kMaxPlistFileBytes + 1), PlistLimits{}, PlistShape::TooLarge},
        {"a binary list one byte larger than allowed", deepBinaryPlist(2), withFileBytes(deepBinaryPlist(2).size() - 1),
         PlistShape::TooLarge},
        {"2,390,000 comments in one text: 16 MiB", bytesOf(Testing::commentSplitXmlPlist("updres", 2390000)),
         PlistLimits{}, PlistShape::TooLarge},
    };
    for (const auto& c : cases) expectShape(c.bytes, c.limits, c.shape, c.name);
}

// The library keeps a NUL inside a key or a text (stopping there as it decodes the text's
// character references), and its accessors then abort on that key or text: any NUL in a key or
// a text is refused in both formats, and XML, which has no NUL character, holds none anywhere.
TEST(PlistNestingTest, KeysAndTextsHoldingANulAreRefused) {
    using Testing::asciiObject;
    using Testing::binaryDictionaryPlist;
    using Testing::utf16Object;
    // Built with a count, since a string literal would end at the NUL.
    const std::string nul(1, '\0');
    // Wraps one value under the key "k" inside a dictionary inside a plist element.
    auto xml = [](const std::string& value) { return bytesOf(inPlist("<dict><key>k</key>" + value + "</dict>")); };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PlistShape shape;
        // Whether libplist itself builds a text with a NUL before its stored end, which shows
        // which refused cases the library would really trip over.
        bool libraryTextHoldsNul;
    } cases[] = {
        {"XML: a text of one NUL", xml("<string>" + nul + "</string>"), PlistShape::HoldsNul, true},
        {"XML: a NUL before references, which the library leaves as they are",
         xml("<string>" + nul + "&amp;&amp;&amp;</string>"), PlistShape::HoldsNul, true},
        {"XML: a NUL in character data", xml("<string>a<![CDATA[" + nul + "]]>b</string>"), PlistShape::HoldsNul,
         true},
        {"XML: a NUL in a key", bytesOf(inPlist("<dict><key>a" + nul + "b</key><true/></dict>")),
         PlistShape::HoldsNul, false},
        {"XML: a NUL in a comment", xml("<string>a<!--" + nul + "-->b</string>"), PlistShape::HoldsNul, false},
        {"XML: a NUL in data", xml("<data>QUJD" + nul + "</data>"), PlistShape::HoldsNul, false},
        {"XML: a NUL between elements", xml("<true/>" + nul), PlistShape::HoldsNul, false},
        {"binary: a UTF-16 text holding U+0000",
         binaryDictionaryPlist({{asciiObject("k"), utf16Object(std::u16string(u"a\0b", 3))}}), PlistShape::HoldsNul,
         true},
        {"binary: a one-byte text holding a NUL", binaryDictionaryPlist({{asciiObject("k"), asciiObject("a" + nul)}}),
         PlistShape::HoldsNul, false},
        {"binary: a UTF-16 key holding U+0000",
         binaryDictionaryPlist({{utf16Object(std::u16string(1, u'\0')), asciiObject("x")}}), PlistShape::HoldsNul,
         false},
        {"binary: a one-byte key holding a NUL", binaryDictionaryPlist({{asciiObject(nul), asciiObject("x")}}),
         PlistShape::HoldsNul, false},
        {"binary: UTF-16 units with a zero byte",
         binaryDictionaryPlist({{asciiObject("k"), utf16Object(u"\u0100\u0001")}}), PlistShape::Within, false},
        {"binary: data holding zero bytes",
         binaryDictionaryPlist({{asciiObject("k"), Testing::dataObject({0, 0, 0})}}), PlistShape::Within, false},
    };
    // Both checks run on every case: the check's verdict, and what the library makes of the same
    // bytes.
    for (const auto& c : cases) {
        expectShape(c.bytes, PlistLimits{}, c.shape, c.name);
        // Runs the library even on refused bytes, to show that a refusal matches the library
        // building such a text.
        EXPECT_EQ(libraryTextHoldsNul(c.bytes), c.libraryTextHoldsNul) << c.name;
    }
}

// Keys of one hash make each insertion into the library's dictionary compare with every key
// before it; the count of keys is bounded in each dictionary, in both formats.
TEST(PlistNestingTest, DictionariesHoldABoundedNumberOfKeys) {
    // One key list sits exactly at kMaxPlistDictionaryKeys and one goes one past it, so each
    // format is tested on both sides of the bound.
    const std::vector<std::string> allowed = collidingKeys(kMaxPlistDictionaryKeys);
    const std::vector<std::string> oneMore = collidingKeys(kMaxPlistDictionaryKeys + 1);
    // Builds an array of `dictionaries` dictionaries, each holding `keys` colliding keys with true
    // values.
    auto withKeysInArray = [](size_t dictionaries, size_t keys) {
        std::string dictionary = "<dict>";
        for (const std::string& key : collidingKeys(keys)) dictionary += "<key>" + key + "</key><true/>";
        return bytesOf(inPlist("<array>" + repeat(dictionary + "</dict>", dictionaries) + "</array>"));
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PlistLimits limits;
        PlistShape shape;
    } cases[] = {
        {"XML, as many keys as allowed", bytesOf(Testing::keysXmlPlist(allowed)), PlistLimits{}, PlistShape::Within},
        {"XML, one key more", bytesOf(Testing::keysXmlPlist(oneMore)), PlistLimits{}, PlistShape::TooLarge},
        {"XML, 16,384 keys", bytesOf(Testing::keysXmlPlist(collidingKeys(16384))), PlistLimits{},
         PlistShape::TooLarge},
        {"binary, as many keys as allowed", Testing::keysBinaryPlist(allowed), PlistLimits{}, PlistShape::Within},
        {"binary, one key more", Testing::keysBinaryPlist(oneMore), PlistLimits{}, PlistShape::TooLarge},
        {"binary, 131,072 keys", Testing::keysBinaryPlist(collidingKeys(131072)), PlistLimits{},
         PlistShape::TooLarge},
        {"keys are counted per dictionary", withKeysInArray(3, 10), withKeys(10), PlistShape::Within},
        {"a dictionary of one key more", withKeysInArray(3, 11), withKeys(10), PlistShape::TooLarge},
        {"keys in an array are texts", bytesOf(inPlist("<array>" + repeat("<key>k</key>", 11) + "</array>")),
         withKeys(10), PlistShape::Within},
    };
    // With withKeys(10), three dictionaries of 10 keys each pass although 30 keys are present in
    // total, which shows the bound applies to each dictionary.
    for (const auto& c : cases) expectShape(c.bytes, c.limits, c.shape, c.name);
}

}  // namespace
}  // namespace ZYQsonics
