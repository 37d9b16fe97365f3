// The tooltip's layout: one line per "\n"-separated part, the box as wide as the longest line
// and as tall as its lines, each line's ink inside its own band.
#include "SurfaceProbe.h"

#include "vstgui/FontMeasure.h"
#include "vstgui/Tooltip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

constexpr double kPadding = 4.;

// The box (in points) of the dark text pixels inside the area; empty when there are none.
CRect inkBox(COffscreenContext& context, const CRect& area) {
    context.endDraw();
    CBitmapPixelAccess* access = CBitmapPixelAccess::create(context.getBitmap());
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (double y = area.top; y < area.bottom; y += 0.5) {
        for (double x = area.left; x < area.right; x += 0.5) {
            CColor c;
            if (!access->setPosition(static_cast<uint32_t>(x * probe::kScale), static_cast<uint32_t>(y * probe::kScale)))
                continue;
            access->getColor(c);
            if (c.alpha > 200 && c.red < 120 && c.green < 120 && c.blue < 120) {
                left = std::min(left, x);
                right = std::max(right, x + 0.5);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 0.5);
            }
        }
    }
    access->forget();
    return right < left ? CRect() : CRect(left, top, right, bottom);
}

double textWidth(const std::string& text) {
    auto font = makeOwned<CFontDesc>("Arial", 11., 0);
    return measureStringWidth(font.get(), text);
}

TEST(TooltipTest, BreaksLinesAtLineFeeds) {
    const struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Output level meter.", {"Output level meter."}},
        {"HFgain:\nHigh shelf gain.", {"HFgain:", "High shelf gain."}},
        {"A\nBB wide line\nC\nDDDD\nE", {"A", "BB wide line", "C", "DDDD", "E"}},
    };
    double oneLineHeight = 0.;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto surface = probe::makeSurface(200., 120.);
        Tooltip tooltip;
        tooltip.show(CRect(10., 10., 35., 25.), c.text, CRect(0., 0., 200., 120.));
        surface->beginDraw();
        tooltip.draw(surface.get());
        const CRect box = tooltip.getBounds();
        EXPECT_EQ(box.left, 10.);
        EXPECT_EQ(box.top, 25.);

        double longest = 0.;
        for (const auto& line : c.lines)
            longest = std::max(longest, textWidth(line));
        EXPECT_EQ(box.getWidth(), std::ceil(longest) + 2. * kPadding);
        const double lineHeight = (box.getHeight() - 2. * kPadding) / static_cast<double>(c.lines.size());
        if (oneLineHeight == 0.)
            oneLineHeight = lineHeight;
        EXPECT_EQ(lineHeight, oneLineHeight) << "every line is as tall as a single line";

        // Each line's ink lies in its own band and is as wide as that line, no wider: a line
        // feed drawn as a glyph would widen the first line.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(c.lines[i]);
            const double top = box.top + kPadding + lineHeight * static_cast<double>(i);
            const CRect ink = inkBox(*surface, CRect(box.left + 1., top, box.right - 1., top + lineHeight));
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_LE(ink.right, box.left + kPadding + textWidth(c.lines[i]) + 1.);
            EXPECT_GE(ink.right, box.left + kPadding + textWidth(c.lines[i]) - 2.);
        }
        EXPECT_TRUE(inkBox(*surface, CRect(box.left, box.bottom + 1., box.right, 120.)).isEmpty())
            << "nothing below the box";
    }
}

TEST(TooltipTest, TallBoxStaysInsideTheBounds) {
    Tooltip tooltip;
    tooltip.show(CRect(10., 90., 35., 105.), "1\n2\n3\n4\n5", CRect(0., 0., 200., 100.));
    EXPECT_EQ(tooltip.getBounds().bottom, 100.);
    EXPECT_GT(tooltip.getBounds().getHeight(), 50.);
}

}  // namespace

namespace {

// What a hidden tooltip's box is invalidated with must hold everything it drew, its border
// included, wherever the pointer put it (whole or fractional positions).
TEST(Tooltip, DrawsNothingOutsideItsBounds) {
    for (const CRect& at : {CRect(10, 10, 30, 25), CRect(10.4, 12.7, 30.4, 27.7)}) {
        SCOPED_TRACE(at.left);
        Tooltip tooltip;
        tooltip.show(at, "Scroll to zoom", CRect(0, 0, 200, 100));
        const CRect bounds = tooltip.getBounds();
        EXPECT_EQ(bounds.left, std::floor(bounds.left));
        EXPECT_EQ(bounds.bottom, std::floor(bounds.bottom));
        auto surface = probe::makeSurface(200, 100);
        surface->beginDraw();
        tooltip.draw(surface.get());
        EXPECT_EQ(probe::paintedBox(*surface, 0), bounds);
    }
}

}  // namespace
