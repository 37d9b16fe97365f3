/*
 * A link button that draws its label centred and underlined, and changes colour while the mouse is
 * over it. A left click passes the link to the platform opener, clears the hover state, redraws
 * and then tells the listener. The label is derived from the link when none is given, so the link
 * is stored first.
 */
#include "gui/engine/ZYQWebsiteLinkButton.h"

#include "effect/tables/ProductInfo.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQTextCopy.h"
#include "platform/Platform.h"

#include <cstring>

const char* const kZYQDefaultLink = ZYQsonics::kVendorUrl;

namespace {
// The button's own font: made here, so the button adopts the maker's reference.
ZYQFont* ownFont() { return makeFont("Arial", 0, 14.); }

// The address as people write it: without "https://" and without a closing "/".
void copyShownAddress(char* out, size_t size, const char* address) {
    // Everything up to and including the first "://" is dropped; an address without a scheme is
    // copied as it is.
    const char* scheme = std::strstr(address, "://");
    copyTextTruncated(out, size, scheme ? scheme + 3 : address);
    const size_t length = std::strlen(out);
    // Only one closing "/" is removed; an empty result stays empty.
    if (length > 0 && out[length - 1] == '/')
        out[length - 1] = '\0';
}
}  // namespace

ZYQWebsiteLinkButton::ZYQWebsiteLinkButton(const ZYQRect& rect, int32_t tag, const char* labelText,
                                           const char* linkText)
    : ZYQCustomControl(rect, tag, nullptr), font(ownFont()) {
    if (ZYQFont* made = font.get())
        made->release();
    // Copied before the label because a null label is derived from this buffer.
    copyTextTruncated(link, sizeof link, linkText ? linkText : kZYQDefaultLink);
    if (labelText)
        copyTextTruncated(label, sizeof label, labelText);
    else
        copyShownAddress(label, sizeof label, link);
}

void ZYQWebsiteLinkButton::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    // Text and underline share the colour, so both switch together on hover.
    const ZYQColor& color = hover ? hoverColor : normalColor;
    context->setFont(font.get());
    context->setFontColor(color);
    context->setFrameColor(color);
    context->drawString(label, viewRect, kZYQAlignCenter);
    // The underline is 4 points wider than the text and centred in the rect. For a rect 200 wide
    // and a text 96 wide, width is 100 and x is left + 50.
    const double width = context->getStringWidth(label) + 4.;
    const double x = viewRect.left + (viewRect.getWidth() - width) * 0.5;
    context->setLineWidth(1.);
    // Drawn 3 points above the rect's bottom.
    context->drawLine(ZYQPoint{x, viewRect.bottom - 3.}, ZYQPoint{x + width, viewRect.bottom - 3.});
}

int32_t ZYQWebsiteLinkButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (buttons & kZYQLeftButton) {
        // The value is 1 only around the open call; no edit is reported, so the listener is the
        // only way to hear of the click.
        value = 1.;
        ZYQsonics::platformOpener().openUrl(link);
        value = 0.;
        // Hover is cleared so the button is redrawn in its normal colour after the click, even if
        // no exit event arrives.
        hover = false;
        redrawPeer();
        if (listener)
            listener->linkButtonClicked(this);
    }
    // Returned for every button, not only for a left click.
    return kZYQMouseHandledNoMoreEvents;
}

int32_t ZYQWebsiteLinkButton::onMouseEntered(const ZYQPoint&, const int32_t&) {
    hover = mouseInside = true;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQWebsiteLinkButton::onMouseExited(const ZYQPoint&, const int32_t&) {
    hover = mouseInside = false;
    redrawPeer();
    return kZYQMouseHandled;
}

void ZYQWebsiteLinkButton::setScale(double factor) {
    ZYQBaseControl::setScale(factor);
    // Redrawn only when scaling changed the font.
    if (font.scale(factor))
        redrawPeer();
}
