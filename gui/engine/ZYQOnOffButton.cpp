/*
 * A toggle whose draw uses the lower half of its background when the value is at least 0.5; a left
 * press or a wheel step sets the value and reports it.
 */
#include "gui/engine/ZYQOnOffButton.h"

ZYQOnOffButton::ZYQOnOffButton(const ZYQRect& rect, int32_t tag, ZYQBitmap* background)
    : ZYQBaseControl(rect, tag, background, kZYQViewOnOffButton) {
    dimShape = 0;
}

void ZYQOnOffButton::draw(ZYQDrawContext* context) {
    ZYQPoint offset;
    if (value >= 0.5 && background)
        offset.y = static_cast<int32_t>(background->getHeight() * 0.5);
    drawDimmableBackground(context, offset);
}

int32_t ZYQOnOffButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseNotHandled;
    // Rounds the value to 0 or 1 and sets the other: 0.4 becomes 1 and 0.6 becomes 0.
    value = static_cast<int32_t>(value + 0.5) != 0 ? 0. : 1.;
    beginEdit();
    valueChanged();
    redrawPeer();
    return kZYQMouseHandled;
}

bool ZYQOnOffButton::onWheel(const ZYQPoint&, float distance, const int32_t&) {
    // A wheel distance above 0.1 turns it off and one below -0.1 turns it on; any other step still
    // reports the unchanged value.
    if (value >= 0.5) {
        if (distance > 0.1f)
            value = 0.;
    } else if (distance < -0.1f) {
        value = 1.;
    }
    beginEdit();
    valueChanged();
    endEdit();
    redrawPeer();
    return true;
}
