#include "vstgui/CTextLabel.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/FontMeasure.h"
#include "vstgui/UTF8Text.h"

namespace VSTGUI {

namespace {
constexpr const char* kEllipsis = "..";

// Byte offsets of the starts of the UTF-8 characters of the text.
std::vector<size_t> characterStarts(const std::string& s) {
    std::vector<size_t> starts;
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0;
    while (i < s.size()) {
        starts.push_back(i);
        const size_t n = utf8SequenceLength(bytes + i, s.size() - i);
        i += n ? n : 1;
    }
    return starts;
}
}  // namespace

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr txt, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style), text(txt) {}

void CTextLabel::setText(const UTF8String& newText) {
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
    truncatedText = UTF8String();
    if (truncateMode == kTruncateNone || text.empty() || !getFont())
        return;
    const double available = getWidth() - 2. * getTextInset().x;
    const std::string& full = text.getString();
    if (measureStringWidth(getFont(), full) <= available)
        return;
    const auto starts = characterStarts(full);
    for (size_t drop = 1; drop <= starts.size(); ++drop) {
        const size_t keep = starts.size() - drop;
        std::string candidate;
        if (truncateMode == kTruncateTail)
            candidate = full.substr(0, starts[keep == 0 ? 0 : keep]) + kEllipsis;
        else
            candidate = kEllipsis + (drop < starts.size() ? full.substr(starts[drop]) : std::string());
        if (keep == 0 || measureStringWidth(getFont(), candidate) <= available) {
            truncatedText = UTF8String(candidate);
            return;
        }
    }
}

void CTextLabel::draw(CDrawContext* context) {
    if (!context)
        return;
    drawBack(context);
    const UTF8String& shown = truncatedText.empty() ? text : truncatedText;
    if (!shown.empty() && !(getStyle() & kNoTextStyle))
        drawPlatformText(context, shown.data());
    setDirty(false);
}

}  // namespace VSTGUI
