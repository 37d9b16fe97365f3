/*
 * Draws a momentary button from a vertical strip of bitmap frames and turns each left press into a
 * complete edit that reports 1.0, then resets the value to 0.
 */
#include "gui/engine/ZYQKickButton.h"

ZYQKickButton::ZYQKickButton(const ZYQRect& rect, int32_t tag, ZYQBitmap* background)
    : ZYQBaseControl(rect, tag, background, kZYQViewKickButton),
      frameHeight(static_cast<int32_t>(rect.getHeight())) {
    value = 0.;
}

void ZYQKickButton::draw(ZYQDrawContext* context) {
    if (!context || !background)
        return;
    // Frame index is 0 for normal, 1 for hovered, and 2 whenever pressed. Hovered and pressed
    // gives 1 + 1 = 2, which is read at y offset 2 * frameHeight.
    const int32_t index = hover ? (pressed ? 1 : 0) + 1 : (pressed ? 1 : 0) * 2;
    context->drawBitmap(background, viewRect, ZYQPoint{0., static_cast<double>(index * frameHeight)}, 1.f);
}

int32_t ZYQKickButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    pressed = true;
    value = 1.;
    beginEdit();
    valueChanged();
    endEdit();
    redrawPeer();
    // Reset right after the edit, so the button rests at 0 between clicks.
    value = 0.;
    pressed = false;
    return kZYQMouseHandledNoMoreEvents;
}

int32_t ZYQKickButton::onMouseUp(const ZYQPoint&, const int32_t&) {
    value = 0.;
    pressed = false;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQKickButton::onMouseEntered(const ZYQPoint&, const int32_t&) {
    hover = true;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQKickButton::onMouseExited(const ZYQPoint&, const int32_t&) {
    hover = false;
    redrawPeer();
    return kZYQMouseHandled;
}
