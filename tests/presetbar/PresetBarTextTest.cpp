/*
 * Checks the preset bar's text helpers on fixed inputs. These are the per-character width table,
 * middle elision by that table and by a measuring function, designer initials, line wrapping in a
 * fixed buffer and the rounded-rectangle polygon. The helpers edit C strings in place, so elided,
 * initials and wrapped copy the input into a buffer of known size and read the result back up to
 * the first NUL. lineLengths turns wrapped text into its line lengths so results can be compared
 * as numbers.
 */
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string elided(const std::string& text, double width) {
    // elideMiddle writes into the buffer, so the text is copied and given its terminator first.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    elideMiddle(buffer.data(), width);
    return buffer.data();
}

std::string initials(const char* name) {
    // Prefilled with "x" so a call that writes nothing would show up; the empty-name case expects
    // "", so an empty result must actually be written. Eight bytes hold the longest result,
    // "A.B.C.", plus its NUL.
    char out[8] = "x";
    designerInitials(name, out);
    return out;
}

std::vector<size_t> lineLengths(const std::string& text) {
    std::vector<size_t> lengths;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lengths.push_back(end - start);
    // The piece after the last newline is always pushed. Text without newlines gives one length,
    // and a trailing newline gives a final 0.
    lengths.push_back(text.size() - start);
    return lengths;
}

std::string wrapped(const std::string& text, int columns, size_t capacity) {
    // Capacity bounds how far wrapText may grow the text. It must be at least text.size() + 1, or
    // the copy runs past the buffer.
    std::vector<char> buffer(capacity, '\0');
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    wrapText(buffer.data(), columns, capacity);
    return buffer.data();
}

TEST(CharacterWidth, FollowsTheTable) {
    const struct {
        char c;
        int64_t width;
    } cases[] = {{'\0', 0}, {'\t', 7}, {' ', 4}, {'i', 3}, {'r', 5}, {'*', 6}, {'e', 7}, {'5', 8},
                 {'a', 9},  {'A', 10}, {'m', 11}, {'M', 12}, {'W', 14}, {'@', 15}, {'{', 7}, {'\xC3', 7}};
    // Bytes are printed as unsigned numbers, so a failing byte such as 0xC3 shows as its code
    // rather than as a raw byte.
    for (const auto& c : cases)
        EXPECT_EQ(presetBarCharWidth(c.c), c.width) << "code " << static_cast<int>(static_cast<unsigned char>(c.c));
}

TEST(ElideMiddle, KeepsStartAndEndAroundDots) {
    const std::string long300 = [] {
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += static_cast<char>('a' + i % 26);
        return text;
    }();
    const struct {
        std::string text;
        double width;
        std::string expected;
    } cases[] = {
        {"Short", 70., "Short"},
        {"Bass Boost Deluxe Edition", 1000., "Bass Boost Deluxe Edition"},
        // The head runs to the first character reaching the room the 9-character tail leaves; its
        // last three characters become the dots.
        {"Bass Boost Deluxe Edition", 120., "Bass B...e Edition"},
        // The cut lands at index 2: the tail is appended without dots.
        {"WWWWWWWWWWWWWWW", 160., "WWWWWWWWWWW"},
        // A tail wider than the whole field keeps only what fits of it.
        {"WWWWWWWWWWWWWWWWWWWW", 30., "WW"},
        {"Anything at all", -5., ""},
    };
    // Worked row: twenty W at width 30 gives "WW". The nine-W tail (9 x 14 = 126) is wider than
    // the field, so only what fits of it is kept: 2 x 14 = 28, while a third W would reach 42. A
    // negative width gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(elided(c.text, c.width), c.expected) << c.text << " at " << c.width;

    const std::string result = elided(long300, 400.);
    // The kept tail is input positions 262 to 270, the nine characters ending at index 270 of the
    // 300. The whole result stays under 271 characters and contains the dots.
    EXPECT_EQ(result.substr(result.size() - 9), long300.substr(262, 9));
    EXPECT_LT(result.size(), 271u);
    EXPECT_NE(result.find("..."), std::string::npos);
}

TEST(ElideMiddle, NeverSplitsACharacter) {
    const std::string name = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    for (double width = 0.; width < 150.; width += 5.) {
        const std::string result = elided(name, width);
        // Every lead byte 0xC3 must be followed by another byte, and every 0xA9 must follow a
        // 0xC3. So no two-byte sequence is split at any width from 0 to 145 in steps of 5.
        for (size_t i = 0; i < result.size(); ++i) {
            const auto byte = static_cast<unsigned char>(result[i]);
            if (byte == 0xC3) {
                ASSERT_LT(i + 1, result.size()) << "width " << width;
            }
            if (byte == 0xA9) {
                ASSERT_TRUE(i > 0 && static_cast<unsigned char>(result[i - 1]) == 0xC3) << "width " << width;
            }
        }
    }
}

// With a font ten points per character (UTF-8 sequences counted once), wider than the table.
TEST(ElideMiddleToFit, ShortensFurtherWhenTheFontIsWiderThanTheTable) {
    auto tenPerCharacter = [](const char* text) {
        double width = 0.;
        for (; *text; ++text)
            width += (static_cast<unsigned char>(*text) & 0xC0) == 0x80 ? 0. : 10.;
        return width;
    };
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    std::string accents;
    for (int i = 0; i < 40; ++i)
        accents += "\xC3\xA9";
    const struct {
        std::string text;
        double width;
        std::string expected;
    } cases[] = {
        // What the table gives already fits.
        {"Warm Bass", 328., "Warm Bass"},
        {accents, 100., "\xC3\xA9...\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        // The head gives way first, then the tail; nothing fits at all: empty.
        {letters, 200., "abcdefgh...FGHIJKLMN"},
        {letters, 100., "...HIJKLMN"},
        {letters, 2., ""},
    };
    // Worked rows: at 200 the result is 8 + 3 + 9 = 20 units of 10, exactly the width. At 100 the
    // head is gone, and 3 dots plus 7 letters make 100. At 2 not even the dots fit. The accent row
    // keeps one accent, the dots and four accents, 80 in all.
    for (const auto& c : cases)
        EXPECT_EQ(elideMiddleToFit(c.text.c_str(), c.width, tenPerCharacter), c.expected) << c.text << " at " << c.width;
}

TEST(DesignerInitials, OneToThreeInitialsWithPoints) {
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {{"John Ronald Tolkien", "J.R.T."}, {"Prince", "P."},     {"John ", "J.."},
                 {"Ada Lovelace", "A.L."},          {"", ""},           {"A B C D", "A.B.C."}};
    // A trailing space yields an empty second initial, hence "J..", and a fourth word is dropped.
    for (const auto& c : cases)
        EXPECT_EQ(initials(c.name), c.expected) << '"' << c.name << '"';
    char untouched[8] = "keep";
    // A null name leaves the output buffer exactly as it was.
    designerInitials(nullptr, untouched);
    EXPECT_STREQ(untouched, "keep");
}

TEST(WrapText, CutsLongLinesIntoEvenPieces) {
    // 250 characters need four lines of at most 80. The pieces are kept even, 63 + 63 + 63 + 61 =
    // 250, and the three inserted newlines give 253 bytes, within 264.
    EXPECT_EQ(lineLengths(wrapped(std::string(250, 'x'), 80, 264)), (std::vector<size_t>{63, 63, 63, 61}));

    // Breaks go to the space nearest to each ideal break.
    std::string words;
    for (int i = 0; i < 30; ++i)
        words += "word" + std::to_string(i % 10) + " ";
    words.pop_back();
    const std::string result = wrapped(words, 80, 264);
    // A word break turns a space into the newline, so the length is unchanged.
    EXPECT_EQ(result.size(), words.size());
    for (size_t length : lineLengths(result))
        EXPECT_LE(length, 80u);
    EXPECT_EQ(lineLengths(result).size(), 3u);
    // In the last check below, 100 characters and the NUL fill all 101 bytes, leaving no byte for
    // an inserted newline.
    EXPECT_EQ(result.find(" \n"), std::string::npos);

    // Existing line breaks stay; short lines are not touched.
    EXPECT_EQ(wrapped("one\ntwo", 80, 264), "one\ntwo");
    // No room for another break: wrapping stops, the text stays whole.
    EXPECT_EQ(wrapped(std::string(100, 'y'), 80, 101), std::string(100, 'y'));
}

TEST(RoundedRectPolygon, TenPointsPerCornerCounterClockwise) {
    ZYQPoint points[kRoundedRectPoints];
    // Rect {10, 20, 50, 40} as left, top, right, bottom, with radius 4, so the corner centres are
    // (14, 24), (14, 36), (46, 36) and (46, 24).
    roundedRectPoints({10., 20., 50., 40.}, 4., points);
    const struct {
        int index;
        double x;
        double y;
    } cases[] = {
        {0, 14., 20.},  {8, 10., 24.},  {9, 10., 24.},  {10, 10., 36.}, {18, 14., 40.},
        {20, 46., 40.}, {28, 50., 36.}, {30, 50., 24.}, {38, 46., 20.}, {40, 14., 20.},
    };
    // Index 0 is where the top edge meets the first corner, and indices 8 and 9 are the same
    // point, where that corner meets the left edge. Each later corner starts ten indices on, and
    // index 40 repeats index 0, closing the outline.
    for (const auto& c : cases) {
        EXPECT_NEAR(points[c.index].x, c.x, 1e-9) << "point " << c.index;
        EXPECT_NEAR(points[c.index].y, c.y, 1e-9) << "point " << c.index;
    }
    // The arc samples lie on the corner circle.
    EXPECT_NEAR(std::hypot(points[4].x - 14., points[4].y - 24.), 4., 1e-9);
}

}  // namespace
