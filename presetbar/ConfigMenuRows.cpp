/*
 * Helpers that the configuration overlay's rows share: the split of a row, a rounded fill in the
 * overlay's corner radius, and text drawing. drawCaptionRow builds on the other helpers, so each
 * row is painted background first and caption last.
 */
#include "presetbar/ConfigMenuRows.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/PresetBarDrawing.h"

#include <cmath>

namespace {

constexpr double kCaptionIndent = 20.;

}  // namespace

void splitCaptionRow(const ZYQRect& row, ZYQRect* caption, ZYQRect* part) {
    // A 200 wide row starting at 0 gives half = 99, so the caption runs from 20 to 99 and the part
    // from 101 to 200. floor keeps both edges on whole points when the width is odd.
    const double half = std::floor(row.getWidth() / 2. - 1.);
    *caption = {row.left + kCaptionIndent, row.top, row.left + half, row.bottom};
    *part = {row.right - half, row.top, row.right, row.bottom};
}

void fillConfigShape(ZYQDrawContext* context, const ZYQRect& rect, const ZYQColor& color) {
    context->setFillColor(color);
    makeRoundedRectPolygon(rect, kZYQDrawFilled, context, kConfigCornerRadius);
}

void drawCaptionRow(ZYQDrawContext* context, const ZYQRect& row, const ZYQRect* part, const ZYQRect& captionRect,
                    const char* caption) {
    fillConfigShape(context, row, kConfigRowColor);
    if (part)
        fillConfigShape(context, *part, kOverlayPanelColor);
    context->setFrameColor(kConfigWhite);
    context->setFont(gBarFontArial14);
    drawConfigText(context, caption, captionRect, kLabelTextColor, kZYQAlignLeft);
}

void drawConfigText(ZYQDrawContext* context, const char* text, const ZYQRect& rect, const ZYQColor& color,
                    ZYQTextAlign align) {
    context->setFontColor(color);
    context->drawString(text, rect, align);
}
