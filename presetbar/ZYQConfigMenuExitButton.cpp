/*
 * An invisible control: draw paints nothing, and a left click calls pressAndNotify, clears
 * pressed, redraws, and asks for no further mouse events.
 */
#include "presetbar/ZYQConfigMenuExitButton.h"

#include "gui/engine/ZYQMouseState.h"

void ZYQConfigMenuExitButton::draw(ZYQDrawContext*) {}

int32_t ZYQConfigMenuExitButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    pressAndNotify();
    pressed = 0;
    redrawPeer();
    return kZYQMouseHandledNoMoreEvents;
}
