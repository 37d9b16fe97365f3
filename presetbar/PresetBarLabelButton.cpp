/*
 * Draws and drives the text buttons of the preset bar. The plain label button flips its value on
 * each left click. The kick button also forces itself back to rest and ends the mouse event stream
 * right after notifying. Both draw the hover shape first, then the label centred in the view rect.
 * The label's colour comes from labelColor, which reads the hover, pressed and dimmed flags kept
 * by the base control.
 */
#include "presetbar/PresetBarLabelButton.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"

namespace {

// Share of the alpha a dimmed label keeps.
constexpr double kDimmedAlpha = 0.3;

}  // namespace

PresetBarLabelButton::PresetBarLabelButton(const ZYQRect& rect, int32_t tag, const char* text)
    : PresetBarBasicControl(rect, tag), font(gBarFontArial14) {
    if (text)
        setLabel(text);
}

void PresetBarLabelButton::setLabel(const char* text) { copyTextTruncated(label, sizeof label, text); }

void PresetBarLabelButton::setFont(ZYQFont* newFont) {
    if (newFont)
        font = newFont;
}

// Later checks override earlier ones, so pressed beats hover, and dimming is applied on top of
// whichever colour won. Example: hovered, pressed and dimmed with showHover true gives the pressed
// colour at 0.3 of its alpha.
ZYQColor PresetBarLabelButton::labelColor(bool showHover) const {
    ZYQColor color = kLabelTextColor;
    if (showHover && hover)
        color = kLabelHoverTextColor;
    if (pressed)
        color = kLabelPressedTextColor;
    if (dimmed)
        color = scaledAlpha(color, kDimmedAlpha);
    return color;
}

void PresetBarLabelButton::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    // The text box is the view rect raised by one point.
    const ZYQRect textRect{viewRect.left, viewRect.top - 1., viewRect.right, viewRect.bottom - 1.};
    context->setLineWidth(1.);
    drawHoverShape(context);
    context->setFont(font);
    // Plain label buttons pass false, so their text never takes the hover colour; hover shows only
    // through the hover shape.
    context->setFontColor(labelColor(false));
    context->drawString(label, textRect, kZYQAlignCenter);
}

// Clicks without the left button are swallowed as handled and change nothing.
int32_t PresetBarLabelButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandled;
    toggleValue();
    pressAndNotify();
    // With releaseAtOnce the pressed mark clears at once, and no moved or up events follow.
    if (releaseAtOnce) {
        pressed = 0;
        return kZYQMouseHandledNoMoreEvents;
    }
    return kZYQMouseHandled;
}

int32_t PresetBarLabelKickButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandled;
    toggleValue();
    pressAndNotify();
    // Enabled, pressed, hover and the highlight countdown are all reset and the peer redrawn, so
    // the button looks at rest as soon as it has fired.
    enabled = 1;
    pressed = 0;
    hover = 0;
    highlightCountdown = 0;
    redrawPeer();
    return kZYQMouseHandledNoMoreEvents;
}
