/*
 * Forwards the engine's text-control calls to a plain VSTGUI label, converting engine rects,
 * colours and strings, and marks the label dirty after visible changes. Tooltips, hints, back
 * colour, font, font colour and style go through shared peer helpers.
 */
#include "gui/adapters/CZYQTextLabelWrapper.h"

#include "gui/adapters/PeerSupport.h"
#include "gui/adapters/TextPeerSupport.h"
#include "gui/adapters/VstguiConversions.h"

#include <algorithm>

namespace ZYQsonics {

void CZYQTextLabelWrapper::setTooltip(const char* text) { setTooltipAttribute(this, text); }

void CZYQTextLabelWrapper::setHint(const char* text) { setHintAttribute(this, text); }

void CZYQTextLabelWrapper::setBackColor(const ZYQColor* color) {
    if (color)
        applyBackColor(this, *color);
}

void CZYQTextLabelWrapper::setValue(double newValue) {
    // The value is clamped to the label's min and max as a float; for example, 1.5 with a range of
    // 0 to 1 becomes 1.
    CZYQTextLabel::setValue(std::clamp(static_cast<float>(newValue), getMin(), getMax()));
    CZYQTextLabel::setDirty(true);
}

void CZYQTextLabelWrapper::setViewSize(const ZYQRect& rect) {
    // The mouseable area follows the new rect as well as the view size.
    CZYQTextLabel::setMouseableArea(toCRect(rect));
    CZYQTextLabel::setViewSize(toCRect(rect), true);
}

void CZYQTextLabelWrapper::setTag(int32_t newTag) {
    // A negative tag is ignored, and the previous tag stays.
    if (newTag >= 0)
        CZYQTextLabel::setTag(newTag);
}

void CZYQTextLabelWrapper::setText(const char* text) {
    CZYQTextLabel::setText(VSTGUI::UTF8String(text));
    CZYQTextLabel::setDirty(true);
}

void CZYQTextLabelWrapper::setFont(ZYQFont* font) { applyFont(this, font); }

void CZYQTextLabelWrapper::setFontColor(const ZYQColor& color) { applyFontColor(this, color); }

void CZYQTextLabelWrapper::setStyle(int32_t style) {
    applyStyle(this, style);
    CZYQTextLabel::setDirty(true);
}

}  // namespace ZYQsonics
