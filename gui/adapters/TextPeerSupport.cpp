/*
 * Pushes text settings onto a VSTGUI parameter display. The colour and style setters compare with
 * the display's current value first and report whether anything changed.
 */
#include "gui/adapters/TextPeerSupport.h"

#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/adapters/VstguiConversions.h"

namespace ZYQsonics {

// The dynamic_cast yields null both for a null font and for one that is not a CZYQFontWrapper, so
// both are skipped.
void applyFont(VSTGUI::CParamDisplay* display, ZYQFont* font) {
    auto* wrapper = dynamic_cast<CZYQFontWrapper*>(font);
    if (wrapper && wrapper->getFontDesc())
        display->setFont(wrapper->getFontDesc());
}

// An equal colour is not set again, and false tells the caller that nothing needs redrawing.
bool applyFontColor(VSTGUI::CParamDisplay* display, const ZYQColor& color) {
    if (display->getFontColor() == toCColor(color))
        return false;
    display->setFontColor(toCColor(color));
    return true;
}

bool applyBackColor(VSTGUI::CParamDisplay* display, const ZYQColor& color) {
    if (display->getBackColor() == toCColor(color))
        return false;
    display->setBackColor(toCColor(color));
    return true;
}

// For example, a display style of 0x81 and a requested 0x04 give 0x84. The qualified call runs
// CParamDisplay's own setStyle, not an override.
bool applyStyle(VSTGUI::CParamDisplay* display, int32_t style) {
    const int32_t kept = display->getStyle() & VSTGUI::CParamDisplay::kAntialias;
    const int32_t newStyle = (style & ~VSTGUI::CParamDisplay::kAntialias) | kept;
    if (newStyle == display->getStyle())
        return false;
    display->VSTGUI::CParamDisplay::setStyle(newStyle);
    return true;
}

// The value is cast straight to CHoriTxtAlign, so only 0 to 2 are accepted.
void applyAlignment(VSTGUI::CParamDisplay* display, int32_t alignment) {
    if (alignment >= 0 && alignment <= 2)
        display->setHoriAlign(static_cast<VSTGUI::CHoriTxtAlign>(alignment));
}

}  // namespace ZYQsonics
