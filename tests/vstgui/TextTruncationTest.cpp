// Shortening a text to a width: the cut keeps whole UTF-8 characters, keeps as much as fits, and
// finds it with a few measurements however long the text is.
#include "vstgui/TextTruncation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VSTGUI;

namespace {

// One point per character, counting how often it is asked.
struct CharacterRuler {
    int measurements = 0;
    double operator()(const std::string& text) {
        ++measurements;
        double width = 0.;
        for (unsigned char byte : text)
            width += (byte & 0xC0) == 0x80 ? 0. : 1.;
        return width;
    }
};

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(TextTruncation, KeepsTheMostWholeCharactersThatFitInAFewMeasurements) {
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* description;
        std::string text;
        TruncatedEnd cut;
        double available;
        std::string expected;
    };
    const Case cases[] = {
        {"a text that fits stays whole", "abc", TruncatedEnd::kTail, 3., "abc"},
        {"the tail gives way to the ellipsis", "abcdef", TruncatedEnd::kTail, 5., "abc.."},
        {"the head gives way to the ellipsis", "abcdef", TruncatedEnd::kHead, 5., "..def"},
        {"too narrow for any character", "abcdef", TruncatedEnd::kTail, 1., ".."},
        {"too narrow for any character, head", "abcdef", TruncatedEnd::kHead, 1., ".."},
        {"multi-byte characters are kept whole", repeated(euro, 85), TruncatedEnd::kTail, 12.,
         repeated(euro, 10) + ".."},
        {"multi-byte characters are kept whole, head", "a" + repeated(euro, 20), TruncatedEnd::kHead, 6.,
         ".." + repeated(euro, 4)},
        {"a 64 KiB line", repeated("x", 65536), TruncatedEnd::kTail, 100., repeated("x", 98) + ".."},
        {"a 64 KiB line, head", repeated("y", 65536), TruncatedEnd::kHead, 100., ".." + repeated("y", 98)},
    };
    for (const Case& c : cases) {
        CharacterRuler ruler;
        const std::string shown = truncateToWidth(c.text, c.cut, c.available, std::ref(ruler));
        EXPECT_EQ(shown, c.expected) << c.description;
        // The whole text once, then halving the characters.
        const int allowed = 2 + static_cast<int>(std::ceil(std::log2(static_cast<double>(c.text.size()))));
        EXPECT_LE(ruler.measurements, allowed) << c.description;
    }
}

}  // namespace
