/*
 * Holds the pressed and hover marks that the bar controls share, and redraws on each change. The
 * mouse handlers set the marks, and tickHighlight lets a countdown clear them. The inner rect is
 * recomputed whenever the radii or the view size change. Subclass clicks go through toggleValue
 * and pressAndNotify, and one-shot pushes through kick.
 */
#include "presetbar/PresetBarBasicControl.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"

#include <algorithm>

PresetBarBasicControl::PresetBarBasicControl(const ZYQRect& rect, int32_t tag)
    : ZYQCustomControl(rect, tag, nullptr) {
    customDefaultValue = 0.5;
    backColor = kBarBackgroundColor;
    // A 20 high control gets radii 4 and a 6 high one radii 3, so the rounded ends never exceed
    // half the height.
    radiusX = radiusY = std::min(rect.getHeight() / 2., 4.);
    updateInnerRect();
}

void PresetBarBasicControl::updateInnerRect() {
    const ZYQRect& r = viewRect;
    // Each edge is clamped against its opposite to keep left ≤ right. With a 6 wide rect and
    // radius 4, left+4 = 4 and right-4 = 2, which give an inner span of 2 to 4 instead of the
    // inverted 4 to 2.
    innerRect = {std::min(r.left + radiusX, r.right - radiusX), std::min(r.top + radiusY, r.bottom - radiusY),
                 std::max(r.right - radiusX, r.left + radiusX), std::max(r.bottom - radiusY, r.top + radiusY)};
}

void PresetBarBasicControl::setCornerRadii(double horizontal, double vertical) {
    radiusX = horizontal;
    radiusY = vertical;
    updateInnerRect();
}

void PresetBarBasicControl::setViewSize(const ZYQRect& rect) {
    ZYQBaseControl::setViewSize(rect);
    updateInnerRect();
    layout();
}

int32_t PresetBarBasicControl::onMouseMoved(const ZYQPoint&, const int32_t&) {
    pressed = 0;
    hover = 1;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t PresetBarBasicControl::onMouseUp(const ZYQPoint&, const int32_t&) {
    pressed = 0;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t PresetBarBasicControl::onMouseEntered(const ZYQPoint&, const int32_t&) {
    hover = 1;
    // Entering again zeroes the countdown that an exit started, so a later tick does not clear the
    // returning hover.
    highlightCountdown = 0;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t PresetBarBasicControl::onMouseExited(const ZYQPoint&, const int32_t&) {
    pressed = 0;
    hover = 0;
    highlightCountdown = kPressHighlightTicks;
    redrawPeer();
    return kZYQMouseHandled;
}

void PresetBarBasicControl::tickHighlight() {
    if (highlightCountdown == 0)
        return;
    if (highlightCountdown <= 1) {
        pressed = 0;
        hover = 0;
        redrawPeer();
    }
    --highlightCountdown;
}

void PresetBarBasicControl::drawHoverShape(ZYQDrawContext* context) {
    if (!hover)
        return;
    context->setFillColor(kHoverShapeColor);
    makeRoundedRectPolygon(innerRect, kZYQDrawFilled, context, kHoverShapeRadius);
}

void PresetBarBasicControl::toggleValue() {
    // Rounds first: 0.4 becomes 0 and toggles to 1, while 0.5 becomes 1 and toggles to 0.
    setValue(static_cast<int32_t>(value + 0.5) != 0 ? 0. : 1.);
}

void PresetBarBasicControl::pressAndNotify() {
    pressed = 1;
    highlightCountdown = kPressHighlightTicks;
    redrawPeer();
    // valueChanged runs between two redraws, so the pressed state shows before listeners act and
    // again after they may have changed the value.
    valueChanged();
    redrawPeer();
}

void PresetBarBasicControl::kick(bool report) {
    pressed = 1;
    highlightCountdown = kPressHighlightTicks;
    redrawPeer();
    if (report) {
        setValue(1.);
        valueChanged();
    }
    pressed = 0;
    setValue(0.);
    redrawPeer();
}
