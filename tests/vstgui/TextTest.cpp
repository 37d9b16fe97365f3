/*
 * Tests text drawing on the offscreen context: family resolution, string width, setFont with a
 * size and style, horizontal alignment, baseline placement, malformed UTF-8 and makeValidUTF8.
 * Drawn text is located with probe::paintedBox, which returns in points the box of pixels above an
 * alpha threshold. Positions are therefore compared with tolerances that allow for glyph side
 * bearings and antialiasing.
 */
#include "SurfaceProbe.h"

#include "vstgui/CFontDesc.h"
#include "vstgui/UTF8Text.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

TEST(FontTest, FamiliesResolveToTheInstalledFonts) {
    struct Case {
        const char* requested;
        const char* resolved;
    } cases[] = {{"Arial", "Liberation Sans"}, {"Comic Sans MS", "Comic Neue"}};
    // Each requested family must resolve to the listed family, and a failure is labelled with the
    // requested name.
    for (const auto& c : cases) {
        CFontDesc font(c.requested, 12.);
        EXPECT_EQ(font.getPlatformFont()->getResolvedFamily(), c.resolved) << c.requested;
    }
}

TEST(TextTest, WidthGrowsWithSizeAndNeedsAFont) {
    auto context = probe::makeSurface();
    // With no font set, the width is 0 rather than a measure in some default font.
    EXPECT_EQ(context->getStringWidth("Lumenta"), 0.);
    auto small = makeOwned<CFontDesc>("Arial", 10.);
    auto large = makeOwned<CFontDesc>("Arial", 20.);
    context->setFont(small.get());
    const double narrow = context->getStringWidth("Lumenta");
    context->setFont(large.get());
    const double wide = context->getStringWidth("Lumenta");
    EXPECT_GT(narrow, 20.);
    // Doubling the size from 10 to 20 must double the width to within half a point.
    EXPECT_NEAR(wide, 2. * narrow, 0.5);
    EXPECT_EQ(context->getStringWidth(""), 0.);
}

TEST(TextTest, SetFontWithSizeMakesAResizedCopy) {
    auto context = probe::makeSurface();
    auto font = makeOwned<CFontDesc>("Arial", 10.);
    context->setFont(font.get(), 14., kBoldFace);
    EXPECT_EQ(context->getFont()->getSize(), 14.);
    EXPECT_EQ(context->getFont()->getStyle(), kBoldFace);
    // The context holds a copy at 14 points and bold, while the caller's font keeps its 10 points.
    EXPECT_EQ(font->getSize(), 10.);
}

struct AlignCase {
    CHoriTxtAlign align;
    double expectedLeft;  // where the text starts, in points; -1 for centred
};

TEST(TextTest, AlignmentPlacesTheTextInTheRect) {
    const CRect rect(20., 0., 180., 40.);
    // Each alignment gets a fresh 200×40 surface, so ink from an earlier pass cannot widen the
    // box.
    for (auto align : {kLeftText, kCenterText, kRightText}) {
        auto context = probe::makeSurface(200., 40.);
        auto font = makeOwned<CFontDesc>("Arial", 14.);
        context->setFont(font.get());
        context->setFontColor(kBlackCColor);
        const double width = context->getStringWidth("HHHH");
        context->drawString("HHHH", rect, align);
        const CRect box = probe::paintedBox(*context);
        ASSERT_FALSE(box.isEmpty());
        // With w the string width, left gives 20, right gives 180 − w, and centre gives 20 + (160
        // − w) / 2.
        const double expectedLeft = align == kLeftText     ? rect.left
                                    : align == kRightText ? rect.right - width
                                                          : rect.left + (rect.getWidth() - width) / 2.;
        EXPECT_NEAR(box.left, expectedLeft, 2.) << "alignment " << align;
        // Capital letters sit centred vertically in the rect.
        EXPECT_NEAR((box.top + box.bottom) / 2., 20., 1.) << "alignment " << align;
    }
}

TEST(TextTest, BaselinePointPlacesTheText) {
    auto context = probe::makeSurface(100., 40.);
    auto font = makeOwned<CFontDesc>("Arial", 20.);
    context->setFont(font.get());
    context->drawString("H", CPoint(10., 30.));
    const CRect box = probe::paintedBox(*context);
    // "H" has no descender, so its ink ends at the baseline y = 30; a top above 18 means a cap
    // height over 12 points at size 20.
    EXPECT_NEAR(box.bottom, 30., 0.6);
    EXPECT_NEAR(box.left, 10., 2.5);
    EXPECT_LT(box.top, 18.);
}

TEST(TextTest, MalformedUtf8DoesNotStopLaterDrawing) {
    auto context = probe::makeSurface();
    auto font = makeOwned<CFontDesc>("Arial", 12.);
    context->setFont(font.get());
    // The drawn string holds invalid bytes, and the context must stay usable afterwards.
    context->drawString("bad \xFF\xC0\xAF text", CRect(0., 0., 40., 20.));
    EXPECT_GT(context->getStringWidth("\xE2\x82"), 0.);
    context->setFillColor(kRedCColor);
    context->drawRect(CRect(30., 30., 40., 40.), kDrawFilled);
    EXPECT_EQ(cairo_status(context->getCairoContext()), CAIRO_STATUS_SUCCESS);
    // pixelAt reads premultiplied colour, which equals kRedCColor only because that red is opaque.
    EXPECT_EQ(probe::pixelAt(*context, 35., 35.), kRedCColor);
}

TEST(Utf8Test, MalformedSequencesBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* input;
        std::string expected;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x8E\x9B", "\xF0\x9F\x8E\x9B"},
        {"a\xFFz", "a" + replacement + "z"},
        {"cut \xE2\x82", "cut " + replacement + replacement},
        {"\xC0\xAF", replacement + replacement},          // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // above U+10FFFF
    };
    // In these cases every byte the decoder rejects becomes one replacement sequence, which is why
    // the expected counts match the byte counts.
    for (const auto& c : cases)
        EXPECT_EQ(makeValidUTF8(c.input), c.expected) << c.input;
    // A null input gives an empty string.
    EXPECT_EQ(makeValidUTF8(nullptr), "");
}

}  // namespace
