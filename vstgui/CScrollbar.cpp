/*
 * Draws a scrollbar as a track and a scroller whose length shows the visible fraction of the
 * content and whose position shows the control value in 0..1. Track clicks, drags and the wheel
 * all go through changeValue, which clamps and notifies the listener only when the value really
 * changed; each gesture is wrapped in beginEdit and endEdit. In overlay style the bar is
 * transparent while the mouse is outside. After a visual change, a timer keeps it shown for some
 * ticks and then lowers its alpha step by step until it reaches zero.
 */
#include "vstgui/CScrollbar.h"

#include "vstgui/CDrawContext.h"

#include <algorithm>

namespace VSTGUI {

namespace {
// The scroller is never shorter than this, unless the track itself is shorter.
constexpr double kMinScrollerLength = 12.;
}

CScrollbar::CScrollbar(const CRect& size, IControlListener* listener, int32_t tag, ScrollbarDirection direction,
                       const CRect& scrollSize)
    : CControl(size, listener, tag), direction(direction), scrollSize(scrollSize), visibleSize(size) {
    setWantsFocus(false);
}

CScrollbar::~CScrollbar() {
    // The timer callback captures this, so it is stopped before the bar goes away.
    if (overlayTimer)
        overlayTimer->stop();
}

void CScrollbar::setDrawer(IScrollbarDrawer* value) {
    drawer = value;
    setDirty(true);
}

void CScrollbar::setScrollSize(const CRect& size, const CRect& visible) {
    scrollSize = size;
    visibleSize = visible;
    setDirty(true);
}

void CScrollbar::setOverlayStyle(bool state) {
    if (overlayStyle == state)
        return;
    overlayStyle = state;
    if (overlayTimer)
        overlayTimer->stop();
    // Turning overlay on hides the bar unless the mouse is over it; turning it off makes the bar
    // fully opaque.
    setAlphaValue(state && !mouseInside ? 0.f : 1.f);
    setDirty(true);
}

void CScrollbar::onVisualChange() {
    // Ignored outside overlay style; with the mouse inside, the bar stays shown without fading.
    if (!overlayStyle)
        return;
    showOverlay();
    if (!mouseInside)
        startOverlayFade();
}

void CScrollbar::showOverlay() {
    if (overlayTimer)
        overlayTimer->stop();
    setAlphaValue(1.f);
}

// Without a run loop the timer cannot start and the scrollbar stays shown.
void CScrollbar::startOverlayFade() {
    if (!overlayTimer)
        overlayTimer = makeOwned<CVSTGUITimer>([this](CVSTGUITimer*) { overlayStep(); }, kOverlayStepMs, false);
    overlayHold = kOverlayHoldSteps;
    overlayTimer->start();
}

void CScrollbar::overlayStep() {
    // The first ticks only count down the hold; the fade starts after it.
    if (overlayHold > 0) {
        --overlayHold;
        return;
    }
    const float alpha = getAlphaValue() - 1.f / kOverlayFadeSteps;
    // Alpha below 0.01 snaps to zero, so float leftovers cannot keep the timer running.
    setAlphaValue(alpha < 0.01f ? 0.f : alpha);
    if (getAlphaValue() == 0.f)
        overlayTimer->stop();
}

double CScrollbar::getVisibleFraction() const {
    const double content = direction == kVertical ? scrollSize.getHeight() : scrollSize.getWidth();
    const double visible = direction == kVertical ? visibleSize.getHeight() : visibleSize.getWidth();
    // No content, or content that fits, gives 1: the scroller fills the track and mouse and wheel
    // input is ignored.
    if (content <= 0. || visible >= content)
        return 1.;
    return visible / content;
}

double CScrollbar::trackLength() const { return direction == kVertical ? getHeight() : getWidth(); }

double CScrollbar::scrollerLength() const {
    // A track of 84 with a fraction of 0.21 gives 17.64; a track of 30 gives 6.3, which is raised
    // to 12.
    return std::min(trackLength(), std::max(kMinScrollerLength, trackLength() * getVisibleFraction()));
}

CRect CScrollbar::getScrollerRect() const {
    const double length = scrollerLength();
    // The free room is shared by the value: a track of 84, a scroller of 17.64 and a value of 0.5
    // put the scroller 33.18 points down.
    const double offset = (trackLength() - length) * std::clamp(getValueNormalized(), 0.f, 1.f);
    CRect r = getViewSize();
    if (direction == kVertical) {
        r.top += offset;
        r.bottom = r.top + length;
    } else {
        r.left += offset;
        r.right = r.left + length;
    }
    return r;
}

void CScrollbar::draw(CDrawContext* context) {
    if (!context)
        return;
    if (drawer) {
        drawer->drawScrollbarBackground(context, getViewSize(), direction, this);
        drawer->drawScrollbarScroller(context, getScrollerRect(), direction, this);
    } else {
        if (!overlayStyle) {
            context->setFillColor(backgroundColor);
            context->drawRect(getViewSize(), kDrawFilled);
        }
        CRect r = getScrollerRect();
        // The scroller is drawn 2 points inside its computed rect.
        r.inset(2., 2.);
        context->setFillColor(scrollerColor);
        context->drawRect(r, kDrawFilled);
    }
    setDirty(false);
}

void CScrollbar::changeValue(float newValue) {
    const float old = value;
    setValue(std::clamp(newValue, 0.f, 1.f));
    // Clamping can leave the value unchanged at either end; then no listener call and no redraw
    // follow.
    if (value != old) {
        valueChanged();
        setDirty(true);
    }
}

CMouseEventResult CScrollbar::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton() || getVisibleFraction() >= 1.)
        return kMouseEventNotHandled;
    // The edit begins before the possible jump, so the jump and the drag that follows report as
    // one edit.
    beginEdit();
    const CRect scroller = getScrollerRect();
    if (!scroller.pointInside(where)) {
        // A click on the track moves the scroller's centre there.
        const double start = direction == kVertical ? getViewSize().top : getViewSize().left;
        const double room = trackLength() - scrollerLength();
        // The room is zero when the scroller fills the track; the guard avoids dividing by it.
        if (room > 0.)
            changeValue(static_cast<float>((along(where) - start - scrollerLength() / 2.) / room));
    }
    dragging = true;
    // The drag start is taken after the jump, so dragging goes on from the new position.
    dragStart = along(where);
    dragStartValue = value;
    return kMouseEventHandled;
}

CMouseEventResult CScrollbar::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!dragging || !buttons.isLeftButton())
        return kMouseEventNotHandled;
    const double room = trackLength() - scrollerLength();
    if (room > 0.)
        changeValue(dragStartValue + static_cast<float>((along(where) - dragStart) / room));
    return kMouseEventHandled;
}

CMouseEventResult CScrollbar::onMouseUp(CPoint&, const CButtonState&) {
    // endEdit is called only for a press that began an edit, so the begin and end calls stay
    // paired.
    if (!dragging)
        return kMouseEventNotHandled;
    dragging = false;
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CScrollbar::onMouseCancel() {
    if (dragging) {
        dragging = false;
        endEdit();
    }
    return kMouseEventHandled;
}

CMouseEventResult CScrollbar::onMouseEntered(CPoint&, const CButtonState&) {
    mouseInside = true;
    if (overlayStyle)
        showOverlay();
    return kMouseEventHandled;
}

CMouseEventResult CScrollbar::onMouseExited(CPoint&, const CButtonState&) {
    mouseInside = false;
    if (overlayStyle)
        startOverlayFade();
    return kMouseEventHandled;
}

bool CScrollbar::onWheel(const CPoint&, const CMouseWheelAxis& axis, const float& distance, const CButtonState&) {
    if (getVisibleFraction() >= 1.)
        return false;
    // Only the wheel axis matching the bar's direction is used.
    if ((direction == kVertical) != (axis == kMouseWheelAxisY))
        return false;
    beginEdit();
    // A positive distance lowers the value by the step that the owner set, which scrolls toward
    // the start.
    changeValue(value - distance * stepValue);
    endEdit();
    return true;
}

}  // namespace VSTGUI
