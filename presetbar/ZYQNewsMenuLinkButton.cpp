/*
 * Draws a rounded link button of the news panel and turns a left press into a kick. The hint
 * becomes the tooltip only while the button is enabled and the hint is non-empty. updateTooltip
 * works this out again after every change to either.
 */
#include "presetbar/ZYQNewsMenuLinkButton.h"

#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/ConfigMenuRows.h"
#include "presetbar/PresetBarDrawing.h"

namespace {

constexpr double kOutlineWidth = 2.;

}  // namespace

ZYQNewsMenuLinkButton::ZYQNewsMenuLinkButton(const ZYQRect& rect, int32_t tag, const char* text, ZYQFont* font)
    : PresetBarBasicControl(rect, tag), font(font) {
    // Text longer than 31 bytes is cut to fit the 32-byte buffer.
    copyTextTruncated(caption, sizeof caption, text);
}

void ZYQNewsMenuLinkButton::setFont(ZYQFont* newFont) {
    if (newFont)
        font = newFont;
}

void ZYQNewsMenuLinkButton::updateTooltip() {
    if (enabled && hint[0])
        setTooltip(hint);
    else
        setTooltip(nullptr);
}

void ZYQNewsMenuLinkButton::setEnabled(bool state) {
    // The base stores the state first, so updateTooltip reads the new value.
    PresetBarBasicControl::setEnabled(state);
    updateTooltip();
    redrawPeer();
}

void ZYQNewsMenuLinkButton::setHint(const char* text) {
    copyTextTruncated(hint, sizeof hint, text);
    updateTooltip();
}

void ZYQNewsMenuLinkButton::draw(ZYQDrawContext* context) {
    if (!context || !enabled)
        return;
    context->setFillColor(kOverlayPanelColor);
    makeRoundedRectPolygon(viewRect, kZYQDrawFilled, context, kLinkCornerRadius);
    context->setFont(font);
    drawConfigText(context, caption, viewRect, kLabelTextColor, kZYQAlignCenter);
    // The hover shape is painted over the plain look, so the caption is drawn again on top in the
    // bright colour; otherwise the shape would cover it.
    if (hover) {
        context->setFillColor(kHoverShapeColor);
        makeRoundedRectPolygon(viewRect, kZYQDrawFilled, context, kLinkCornerRadius);
        drawConfigText(context, caption, viewRect, kOverlayBrightTextColor, kZYQAlignCenter);
    }
    if (framed) {
        context->setLineWidth(kOutlineWidth);
        context->setFrameColor(kConfigAccentColor);
        makeRoundedRectPolygon(viewRect, kZYQDrawStroked, context, kLinkCornerRadius);
    }
}

int32_t ZYQNewsMenuLinkButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    // A disabled button reports the press as not handled, so it can go on to other views. Presses
    // with other buttons than the left are taken without a kick.
    if (!enabled)
        return kZYQMouseNotHandled;
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    kick(true);
    return kZYQMouseHandledNoMoreEvents;
}
