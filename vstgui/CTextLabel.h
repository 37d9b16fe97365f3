// VSTGUI subset: a display that shows a text instead of its value; text that does not fit is
// shortened by the truncate mode.
#pragma once

#include "vstgui/CParamDisplay.h"
#include "vstgui/UTF8String.h"

namespace VSTGUI {

class CTextLabel : public CParamDisplay {
public:
    enum TextTruncateMode : int32_t { kTruncateNone = 0, kTruncateHead, kTruncateTail };

    CTextLabel(const CRect& size, UTF8StringPtr text = nullptr, CBitmap* background = nullptr, int32_t style = 0);

    virtual void setText(const UTF8String& text);
    const UTF8String& getText() const { return text; }
    void setTextTruncateMode(TextTruncateMode mode);
    TextTruncateMode getTextTruncateMode() const { return truncateMode; }
    // The shortened text, empty when the whole text fits or no truncation applies.
    const UTF8String& getTruncatedText() const { return truncatedText; }

    void draw(CDrawContext* context) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void setFont(CFontRef font) override;

protected:
    void calculateTruncatedText();

private:
    UTF8String text;
    UTF8String truncatedText;
    TextTruncateMode truncateMode = kTruncateNone;
};

}  // namespace VSTGUI
