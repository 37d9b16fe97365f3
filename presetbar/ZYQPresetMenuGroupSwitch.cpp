/*
 * Draws the browser's group switch and maps clicks on its segments to the switch value. The
 * segments come from splitIntoThirds on the view rect, both at construction and on every resize,
 * and segmentAt and draw both use them. A click stores segment index × 0.5 as the value, and
 * group() turns the value back into an index. hovered follows the segment under the mouse and
 * affects only drawing.
 */
#include "presetbar/ZYQPresetMenuGroupSwitch.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarDrawing.h"
#include "presets/PresetLibrary.h"

namespace {

const char* const kGroupNames[kBrowserSegments] = {"Application", "Designer", "My presets"};
// The group colour marks the bottom of the chosen segment.
constexpr double kAccentHeight = 3.;
constexpr double kSeparatorInset = 3.;

}  // namespace

ZYQPresetMenuGroupSwitch::ZYQPresetMenuGroupSwitch(const ZYQRect& rect, int32_t tag)
    : ZYQHorizontalSwitch(rect, tag, nullptr) {
    splitIntoThirds(viewRect, segments);
}

void ZYQPresetMenuGroupSwitch::setViewSize(const ZYQRect& rect) {
    ZYQHorizontalSwitch::setViewSize(rect);
    splitIntoThirds(viewRect, segments);
}

// Rounds 2 × value to the nearest index: 0.5 gives 1.5, which truncates to 1; 1.0 gives 2.5, which
// truncates to 2.
int32_t ZYQPresetMenuGroupSwitch::group() const { return static_cast<int32_t>(2. * value + 0.5); }

int32_t ZYQPresetMenuGroupSwitch::segmentAt(const ZYQPoint& where) const {
    // Segments are tried in order with their edges included, so a point on a shared edge goes to
    // the lower index.
    for (int32_t i = 0; i < kBrowserSegments; ++i)
        if (containsClosed(segments[i], where))
            return i;
    return -1;
}

void ZYQPresetMenuGroupSwitch::drawSegmentName(ZYQDrawContext* context, int32_t index, const ZYQColor& color) {
    context->setFontColor(color);
    context->drawString(kGroupNames[index], segments[index], kZYQAlignCenter);
}

void ZYQPresetMenuGroupSwitch::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    context->setFrameColor(kOverlayOutlineColor);
    context->setFillColor(kOverlayPanelColor);
    makeRoundedRectPolygon(viewRect, kZYQDrawFilledAndStroked, context, kBrowserCornerRadius);
    context->setFont(gBrowserFontArial14);
    for (int32_t i = 0; i < kBrowserSegments; ++i)
        drawSegmentName(context, i, kLabelTextColor);
    // Hover is drawn before the selection, so when the hovered segment is also the chosen one, the
    // selected fill covers the hover.
    if (hovered >= 0 && hovered < kBrowserSegments) {
        context->setFillColor(kHoverShapeColor);
        makeRoundedRectPolygon(segments[hovered], kZYQDrawFilled, context, kBrowserCornerRadius);
        drawSegmentName(context, hovered, kOverlayBrightTextColor);
    }
    const int32_t selected = group();
    if (selected >= 0 && selected < kBrowserSegments) {
        const ZYQRect& chosen = segments[selected];
        context->setFillColor(kOverlaySelectedColor);
        makeRoundedRectPolygon(chosen, kZYQDrawFilled, context, kBrowserCornerRadius);
        // The clip is narrowed to the bottom 3 points and the rounded shape filled again in the
        // group colour, giving an accent strip with the segment's corners; the old clip is put
        // back before the name is drawn.
        ZYQRect previousClip;
        context->getClipRect(previousClip);
        context->setClipRect({chosen.left, chosen.bottom - kAccentHeight, chosen.right, chosen.bottom});
        context->setFillColor(groupAccentColor(selected));
        makeRoundedRectPolygon(chosen, kZYQDrawFilled, context, kBrowserCornerRadius);
        context->setClipRect(previousClip);
        drawSegmentName(context, selected, kOverlayBrightTextColor);
    }
    // The two segments that are not chosen are kept apart by a line unless one is under the mouse.
    if (hovered >= 0 && hovered != selected)
        return;
    // The line stands on segment 0's right edge when kUserGroup is chosen and on segment 1's when
    // kFactoryGroup is; any other group gets no line.
    const ZYQRect* leftOfLine = selected == kUserGroup      ? &segments[0]
                                : selected == kFactoryGroup ? &segments[1]
                                                            : nullptr;
    if (!leftOfLine)
        return;
    context->setFrameColor(kBrowserSeparatorColor);
    context->drawLine({leftOfLine->right, leftOfLine->top + kSeparatorInset},
                      {leftOfLine->right, leftOfLine->bottom - kSeparatorInset});
}

int32_t ZYQPresetMenuGroupSwitch::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseNotHandled;
    const int32_t index = segmentAt(where);
    // A click between segments changes nothing and sends no notification, but it still redraws.
    if (index >= 0) {
        setValue(index * 0.5);
        valueChanged();
    }
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQPresetMenuGroupSwitch::onMouseMoved(const ZYQPoint& where, const int32_t&) {
    // segmentAt gives -1 or a segment index, and either fits the int8_t field.
    hovered = static_cast<int8_t>(segmentAt(where));
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQPresetMenuGroupSwitch::onMouseEntered(const ZYQPoint& where, const int32_t& buttons) {
    // Entering counts as a move, so the hover shows at once.
    return onMouseMoved(where, buttons);
}

int32_t ZYQPresetMenuGroupSwitch::onMouseExited(const ZYQPoint&, const int32_t&) {
    hovered = -1;
    redrawPeer();
    return kZYQMouseHandled;
}

// Wheel events are consumed without touching the value, so scrolling never steps the group.
bool ZYQPresetMenuGroupSwitch::onWheel(const ZYQPoint&, float, const int32_t&) {
    redrawPeer();
    return true;
}
