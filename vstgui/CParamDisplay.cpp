/*
 * Draws a parameter display: the background (a bitmap, or a filled rect with an optional 1-point
 * frame), then the value as text in the display's font and colours. Every style setter stores a
 * value only when it differs and then calls drawStyleChanged, so a redraw is queued only for real
 * changes. draw is the single entry: drawBack first, then valueText turned into a string and
 * passed to drawPlatformText, and finally the dirty flag is cleared.
 */
#include "vstgui/CParamDisplay.h"

#include "vstgui/CDrawContext.h"

#include <cstdio>

namespace VSTGUI {

// The display has no listener and tag -1, and it does not take keyboard focus. It starts with a
// 12-point Arial font.
CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, -1, background), font(makeOwned<CFontDesc>("Arial", 12., 0)), style(style) {
    setWantsFocus(false);
}

CParamDisplay::~CParamDisplay() = default;

void CParamDisplay::setFont(CFontRef newFont) {
    // A null font, or the font already held, changes nothing and queues no redraw.
    if (!newFont || newFont == font.get())
        return;
    font = SharedPointer<CFontDesc>(newFont);
    drawStyleChanged();
}

void CParamDisplay::setFontColor(const CColor& color) {
    if (fontColor != color) {
        fontColor = color;
        drawStyleChanged();
    }
}

void CParamDisplay::setBackColor(const CColor& color) {
    if (backColor != color) {
        backColor = color;
        drawStyleChanged();
    }
}

void CParamDisplay::setFrameColor(const CColor& color) {
    if (frameColor != color) {
        frameColor = color;
        drawStyleChanged();
    }
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align) {
    if (horiAlign != align) {
        horiAlign = align;
        drawStyleChanged();
    }
}

void CParamDisplay::setStyle(int32_t value) {
    if (style != value) {
        style = value;
        drawStyleChanged();
    }
}

void CParamDisplay::setTextInset(const CPoint& inset) {
    if (textInset != inset) {
        textInset = inset;
        drawStyleChanged();
    }
}

std::string CParamDisplay::valueText() const {
    std::string result;
    // A custom function wins only when it returns true; when it returns false, the result string
    // it may have filled is thrown away and the number format below is used.
    if (valueToString && valueToString(value, result, const_cast<CParamDisplay*>(this)))
        return result;
    char buffer[64];
    // Precision gives the digits after the point: a value of 0.5 with precision 2 gives "0.50".
    std::snprintf(buffer, sizeof(buffer), "%.*f", static_cast<int>(precision), static_cast<double>(value));
    return buffer;
}

void CParamDisplay::draw(CDrawContext* context) {
    if (!context)
        return;
    drawBack(context);
    if (!(style & kNoTextStyle))
        drawPlatformText(context, valueText().c_str());
    // Cleared last, so the dirty state set by setters during drawing does not survive the draw.
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* newBack) {
    CBitmap* bitmap = newBack ? newBack : getBackground();
    // A bitmap fills the whole view size and replaces both the fill and the frame.
    if (bitmap) {
        bitmap->draw(context, getViewSize());
        return;
    }
    // A transparent display shows only its text: neither background nor frame.
    if ((style & kNoDrawStyle) || getTransparency())
        return;
    context->setFillColor(backColor);
    context->drawRect(getViewSize(), kDrawFilled);
    if (!(style & kNoFrame)) {
        context->setFrameColor(frameColor);
        context->setLineWidth(1.);
        CRect r = getViewSize();
        // The rect is inset by half the line width, so the 1-point stroke, centred on its path,
        // stays inside the view.
        r.inset(0.5, 0.5);
        context->drawRect(r, kDrawStroked);
    }
}

void CParamDisplay::drawPlatformText(CDrawContext* context, UTF8StringPtr text, const CRect& rect) {
    // Null text, empty text or no font draws nothing and leaves the context untouched.
    if (!text || !*text || !font)
        return;
    CRect textRect = rect;
    // The inset applies on both sides: an inset x of 3 makes the text area 6 points narrower.
    textRect.inset(textInset.x, textInset.y);
    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    // The clip becomes the intersection of the current clip and the display rect, so the text
    // cannot paint outside the display; the saved global state brings the old clip back
    // afterwards.
    clip.bound(rect);
    context->setClipRect(clip);
    context->setFont(font.get());
    if (style & kShadowText) {
        context->setFontColor(CColor(0, 0, 0, 255));
        CRect shadow = textRect;
        shadow.offset(1., 1.);
        // The shadow is drawn first, in opaque black, one point right and down, so the real text
        // covers it.
        context->drawString(text, shadow, horiAlign, true);
    }
    context->setFontColor(fontColor);
    context->drawString(text, textRect, horiAlign, true);
    context->restoreGlobalState();
}

}  // namespace VSTGUI
