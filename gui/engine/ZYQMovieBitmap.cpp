/*
 * Shows one frame of a vertical strip chosen by a value in 0 to 1; a left click reports the value
 * 0 as one complete edit, and the wheel is swallowed without any change.
 */
#include "gui/engine/ZYQMovieBitmap.h"

#include <algorithm>
#include <cmath>

ZYQMovieBitmap::ZYQMovieBitmap(const ZYQRect& rect, int32_t tag, ZYQBitmap* background, int32_t frames)
    : ZYQCustomControl(rect, tag, background), frames(frames) {
    value = 0.;
}

void ZYQMovieBitmap::setValue(double newValue) {
    if (!std::isfinite(newValue))
        return;
    newValue = std::clamp(newValue, 0., 1.);
    if (newValue == value)
        return;
    value = newValue;
    redrawPeer();
}

// Truncates value x (frames - 1), never below 0: 10 frames at value 0.5 give 4.5, so frame 4.
int32_t ZYQMovieBitmap::frameIndex() const { return std::max(0, static_cast<int32_t>(value * (frames - 1))); }

void ZYQMovieBitmap::draw(ZYQDrawContext* context) {
    if (!context || !background)
        return;
    // Frame n begins n view heights down the strip.
    const ZYQPoint offset{0., std::trunc(frameIndex() * viewRect.getHeight())};
    context->drawBitmap(background, viewRect, offset, 1.f);
}

int32_t ZYQMovieBitmap::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandled;
    value = 0.;
    beginEdit();
    valueChanged();
    endEdit();
    return kZYQMouseHandledNoMoreEvents;
}

bool ZYQMovieBitmap::onWheel(const ZYQPoint&, float, const int32_t&) { return true; }
