/*
 * Keeps the full text next to a truncated copy. The truncated copy is recomputed whenever the
 * text, truncate mode, view size or font changes. draw shows the truncated copy when it is not
 * empty, else the full text.
 */
#include "vstgui/CTextLabel.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/FontMeasure.h"
#include "vstgui/TextTruncation.h"

namespace VSTGUI {

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr txt, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style), text(txt) {}

void CTextLabel::setText(const UTF8String& newText) {
    // Equal text skips truncation and redraw.
    if (text == newText)
        return;
    text = newText;
    calculateTruncatedText();
    setDirty(true);
}

void CTextLabel::setTextTruncateMode(TextTruncateMode mode) {
    if (truncateMode != mode) {
        truncateMode = mode;
        calculateTruncatedText();
        setDirty(true);
    }
}

void CTextLabel::setViewSize(const CRect& rect, bool invalid) {
    CParamDisplay::setViewSize(rect, invalid);
    calculateTruncatedText();
}

void CTextLabel::setFont(CFontRef font) {
    CParamDisplay::setFont(font);
    calculateTruncatedText();
}

void CTextLabel::calculateTruncatedText() {
    // Cleared first, so every early return leaves the full text shown.
    truncatedText = UTF8String();
    if (truncateMode == kTruncateNone || text.empty() || !getFont())
        return;
    // Width less the text inset on both sides: width 100 and inset 4 give 92.
    const double available = getWidth() - 2. * getTextInset().x;
    const std::string& full = text.getString();
    CFontRef font = getFont();
    const std::string shown =
        truncateToWidth(full, truncateMode == kTruncateTail ? TruncatedEnd::kTail : TruncatedEnd::kHead, available,
                        [font](const std::string& candidate) { return measureStringWidth(font, candidate); });
    // Stored only when shortened, so an empty truncatedText means the full text fits.
    if (shown != full)
        truncatedText = UTF8String(shown);
}

void CTextLabel::draw(CDrawContext* context) {
    if (!context)
        return;
    drawBack(context);
    const UTF8String& shown = truncatedText.empty() ? text : truncatedText;
    // kNoTextStyle hides the text, but the background is still drawn.
    if (!shown.empty() && !(getStyle() & kNoTextStyle))
        drawPlatformText(context, shown.data());
    setDirty(false);
}

}  // namespace VSTGUI
