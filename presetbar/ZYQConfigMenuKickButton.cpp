/*
 * A configuration row with a caption and a single button. layout splits the row into caption and
 * button rects, and the constructor sets both texts, truncated to their buffers, before calling
 * it. draw paints the caption row and the button text, and over that a hover fill with brighter
 * text. A left click calls kick, passing whether the point is inside the button, and asks for no
 * further mouse events. Moving the mouse sets hover only while it is over the button.
 */
#include "presetbar/ZYQConfigMenuKickButton.h"

#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/ConfigMenuRows.h"
#include "presetbar/PresetBarDrawing.h"

ZYQConfigMenuKickButton::ZYQConfigMenuKickButton(const ZYQRect& rect, int32_t tag, const char* captionText,
                                                 const char* text)
    : PresetBarBasicControl(rect, tag) {
    setCaption(captionText);
    setButtonText(text);
    ZYQConfigMenuKickButton::layout();
}

void ZYQConfigMenuKickButton::layout() { splitCaptionRow(viewRect, &captionRect, &buttonRect); }

void ZYQConfigMenuKickButton::setCaption(const char* text) { copyTextTruncated(caption, sizeof caption, text); }

void ZYQConfigMenuKickButton::setButtonText(const char* text) {
    copyTextTruncated(buttonText, sizeof buttonText, text);
}

void ZYQConfigMenuKickButton::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    drawCaptionRow(context, viewRect, &buttonRect, captionRect, caption);
    drawConfigText(context, buttonText, buttonRect, kLabelTextColor, kZYQAlignCenter);
    if (!hover)
        return;
    fillConfigShape(context, buttonRect, kHoverShapeColor);
    drawConfigText(context, buttonText, buttonRect, kOverlayBrightTextColor, kZYQAlignCenter);
}

int32_t ZYQConfigMenuKickButton::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    kick(containsClosed(buttonRect, where));
    return kZYQMouseHandledNoMoreEvents;
}

int32_t ZYQConfigMenuKickButton::onMouseMoved(const ZYQPoint& where, const int32_t&) {
    pressed = 0;
    // Hover follows the button rect alone, so the caption never lights up.
    hover = containsClosed(buttonRect, where) ? 1 : 0;
    redrawPeer();
    return kZYQMouseHandled;
}
