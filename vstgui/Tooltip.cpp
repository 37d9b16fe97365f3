/*
 * Lays out the tooltip text as one line per newline, sizes a box to the widest line plus padding,
 * places it below the given rect inside the bounds, and paints it. show computes and stores the
 * lines, the line height and the box that draw later uses. hide clears them, and draw does nothing
 * while hidden.
 */
#include "vstgui/Tooltip.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/FontMeasure.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
constexpr double kFontSize = 11.;
constexpr double kPadding = 4.;

SharedPointer<CFontDesc> tooltipFont() { return makeOwned<CFontDesc>("Arial", kFontSize, 0); }

// Example: "a\nb\n" gives "a", "b" and a last empty line, which still adds a line of height. An
// empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}
}  // namespace

void Tooltip::show(const CRect& rect, const std::string& value, const CRect& bounds) {
    text = value;
    lines = splitLines(text);
    auto font = tooltipFont();
    // Rounded up so that every line starts on a whole pixel.
    lineHeight = std::ceil(measureLineHeight(font.get()));
    double longest = 0.;
    for (const auto& line : lines)
        longest = std::max(longest, measureStringWidth(font.get(), line));
    const double width = std::ceil(longest) + 2. * kPadding;
    const double height = static_cast<double>(lines.size()) * lineHeight + 2. * kPadding;
    double x = rect.left;
    // The box starts at the rect's bottom edge, just below it, and at its left edge.
    double y = rect.top + rect.getHeight();
    // Example: with bounds from 0 to 200 and a width of 60, x = 180 moves to 140. When the box is
    // wider than the bounds, max puts it at bounds.left and it overflows on the right. The same
    // holds for y.
    x = std::max(bounds.left, std::min(x, bounds.right - width));
    y = std::max(bounds.top, std::min(y, bounds.bottom - height));
    // On whole pixels, so that the area invalidated when it hides is exactly what it covered.
    x = std::floor(x);
    y = std::floor(y);
    box = CRect(x, y, x + width, y + std::ceil(height));
    // An empty text still gets a box from its one empty line, but it stays hidden.
    visible = !text.empty();
}

void Tooltip::hide() {
    visible = false;
    text.clear();
    lines.clear();
}

void Tooltip::draw(CDrawContext* context) const {
    if (!visible || !context)
        return;
    // Made again for each draw, at the same size that show measured with.
    auto font = tooltipFont();
    context->saveGlobalState();
    context->setGlobalAlpha(1.f);
    context->setFillColor(CColor(255, 255, 225, 255));
    context->setFrameColor(CColor(90, 90, 90, 255));
    context->setLineWidth(1.);
    context->drawRect(box, kDrawFilled);
    // The border inside the box: a line on the box's edge would reach half a pixel past it.
    CRect border = box;
    border.inset(0.5, 0.5);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->drawRect(border, kDrawStroked);
    context->setFont(font.get());
    context->setFontColor(kBlackCColor);
    // Each line gets a rect one line high inside the padding, moved down by lineHeight after each
    // line.
    CRect lineRect(box.left + kPadding, box.top + kPadding, box.right - kPadding, box.top + kPadding + lineHeight);
    for (const auto& line : lines) {
        context->drawString(line.c_str(), lineRect, kLeftText);
        lineRect.offset(0., lineHeight);
    }
    context->restoreGlobalState();
}

}  // namespace VSTGUI
