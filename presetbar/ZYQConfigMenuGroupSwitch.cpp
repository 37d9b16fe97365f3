/*
 * The configuration overlay's tab strip. layoutSegments computes a drawn rect and a hit rect for
 * each tab from viewRect and segmentCount, and it must run again after either one changes;
 * setViewSize does this on resize. draw paints the panel, every label, the hovered tab, and then
 * the selected tab with its accent underline. Mouse handlers find the tab under the point through
 * the hit rects. setValue keeps the value a tab index and passes it on to the engine view and any
 * linked control.
 */
#include "presetbar/ZYQConfigMenuGroupSwitch.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/ConfigMenuRows.h"
#include "presetbar/PresetBarDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSegmentInset = 4.;
constexpr double kSegmentGap = 1.;
// The underline is the bottom of the selected tab's shape.
constexpr double kUnderlineHeight = 3.;

const char* segmentLabel(int32_t index) {
    static const char* const labels[] = {"Global settings", "Plugin information", "Product news"};
    // An index past the three labels gets an empty label, so a fourth segment is drawn without
    // text.
    return index >= 0 && index < 3 ? labels[index] : "";
}

}  // namespace

ZYQConfigMenuGroupSwitch::ZYQConfigMenuGroupSwitch(const ZYQRect& rect, int32_t tag)
    : ZYQHorizontalSwitch(rect, tag, nullptr) {
    value = 0.;
    layoutSegments();
}

void ZYQConfigMenuGroupSwitch::setSegmentCount(int32_t count) {
    // The count alone does not move the rects; layoutSegments has to follow.
    segmentCount = std::clamp(count, 1, kConfigMaxSegments);
}

void ZYQConfigMenuGroupSwitch::layoutSegments() {
    const ZYQRect& r = viewRect;
    const double n = segmentCount;
    const double height = r.bottom - r.top;
    // A width of 308 with 3 segments gives floor(300 / 3) = 100, so the segments span 4–104,
    // 105–205 and 206–306.
    const double width = std::floor((r.right - r.left - 2. * kSegmentInset) / n);
    const double drawnHeight = std::trunc(height - 2. * kSegmentInset);
    for (int32_t i = 0; i < kConfigMaxSegments; ++i)
        segmentRects[i] = hitRects[i] = {};
    // Too small when the width is at most 8 + n, or the height at most 8.
    if (r.right - r.left <= 2. * kSegmentInset + n || height <= 2. * kSegmentInset)
        return;
    for (int32_t i = 0; i < segmentCount; ++i) {
        const double left = r.left + kSegmentInset + i * (width + kSegmentGap);
        const double top = r.top + kSegmentInset;
        segmentRects[i] = {left, top, left + width, top + drawnHeight};
        // The hit rect is the full view height tall from the segment's top, so it runs on below
        // the drawn shape.
        hitRects[i] = {left, top, left + width, top + height};
    }
}

void ZYQConfigMenuGroupSwitch::setValue(double newValue) {
    // NaN and infinite values leave the value and the linked control untouched.
    if (!std::isfinite(newValue))
        return;
    // While an edit is open the value stays as it is, but the linked control still gets the
    // current value.
    if (editNesting <= 0) {
        // With 3 segments, a value of 5 becomes 2 and a value of -1 becomes 0.
        value = std::clamp(newValue, 0., static_cast<double>(segmentCount - 1));
        if (engineView)
            engineView->setValue(value);
    }
    if (linkedControl) {
        linkedControl->setValue(value);
        linkedControl->setDirty(true);
    }
}

void ZYQConfigMenuGroupSwitch::setViewSize(const ZYQRect& rect) {
    ZYQBaseControl::setViewSize(rect);
    layoutSegments();
}

void ZYQConfigMenuGroupSwitch::drawSelected(ZYQDrawContext* context, int32_t index) {
    const ZYQRect& rect = segmentRects[index];
    fillConfigShape(context, rect, kOverlaySelectedColor);
    context->setFrameColor(kConfigAccentColor);
    ZYQRect clip;
    context->getClipRect(clip);
    const ZYQRect saved = clip;
    // The second fill is clipped to the rect's bottom 3 points and kept inside the current clip,
    // so the accent forms an underline that follows the shape's rounded corners.
    context->setClipRect({clip.left, std::max(clip.top, rect.bottom - kUnderlineHeight), clip.right, clip.bottom});
    fillConfigShape(context, rect, kConfigAccentColor);
    context->setClipRect(saved);
    drawConfigText(context, segmentLabel(index), rect, kOverlayBrightTextColor, kZYQAlignCenter);
}

void ZYQConfigMenuGroupSwitch::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setFrameColor(kOverlayOutlineColor);
    context->setFillColor(kOverlayPanelColor);
    makeRoundedRectPolygon(viewRect, kZYQDrawFilledAndStroked, context, kConfigCornerRadius);
    context->setFrameColor(kConfigWhite);
    context->setFont(gBarFontArial14);
    for (int32_t i = 0; i < segmentCount; ++i)
        drawConfigText(context, segmentLabel(i), segmentRects[i], kLabelTextColor, kZYQAlignCenter);
    if (hoveredSegment >= 0 && hoveredSegment < segmentCount) {
        fillConfigShape(context, segmentRects[hoveredSegment], kHoverShapeColor);
        drawConfigText(context, segmentLabel(hoveredSegment), segmentRects[hoveredSegment], kOverlayBrightTextColor,
                       kZYQAlignCenter);
    }
    // Rounded to the nearest tab, so 1.4 selects tab 1.
    const int32_t selected = static_cast<int32_t>(value + 0.5);
    // The selected tab is drawn last, over any hover fill.
    if (selected >= 0 && selected < segmentCount)
        drawSelected(context, selected);
}

int32_t ZYQConfigMenuGroupSwitch::segmentAt(const ZYQPoint& where) const {
    // The hit rects sit 1 point apart, so at most one tab matches a point.
    for (int32_t i = 0; i < segmentCount; ++i)
        if (containsClosed(hitRects[i], where))
            return i;
    return -1;
}

int32_t ZYQConfigMenuGroupSwitch::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseNotHandled;
    const int32_t index = segmentAt(where);
    // A click in a gap or the inset sends nothing, yet still takes the mouse.
    if (index >= 0) {
        setValue(index);
        valueChanged();
    }
    redrawPeer();
    return kZYQMouseHandledNoMoreEvents;
}

int32_t ZYQConfigMenuGroupSwitch::onMouseMoved(const ZYQPoint& where, const int32_t&) {
    hoveredSegment = segmentAt(where);
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQConfigMenuGroupSwitch::onMouseEntered(const ZYQPoint& where, const int32_t& buttons) {
    return onMouseMoved(where, buttons);
}

int32_t ZYQConfigMenuGroupSwitch::onMouseExited(const ZYQPoint&, const int32_t&) {
    hoveredSegment = -1;
    redrawPeer();
    return kZYQMouseHandled;
}

bool ZYQConfigMenuGroupSwitch::onWheel(const ZYQPoint&, float, const int32_t&) {
    redrawPeer();
    return true;
}
