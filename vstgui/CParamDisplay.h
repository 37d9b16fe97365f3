// VSTGUI subset: a control that shows its value as text over a background, in a font and colours.
#pragma once

#include "vstgui/CColor.h"
#include "vstgui/CControl.h"
#include "vstgui/CDrawDefs.h"
#include "vstgui/CFontDesc.h"

#include <functional>
#include <string>

namespace VSTGUI {

// Holds the look (font, colours, alignment, style bits, inset) that CParamDisplay.cpp's draw path
// reads. Each setter is virtual and ends in drawStyleChanged.
class CParamDisplay : public CControl {
public:
    // Bit flags, combined with OR into the style value; for example, kNoFrame | kShadowText gives
    // 0x41.
    enum Style : int32_t {
        kShadowText = 1 << 0,
        k3DIn = 1 << 1,
        k3DOut = 1 << 2,
        kNoTextStyle = 1 << 3,
        // Suppresses the filled background and the frame, but not a background bitmap.
        kNoDrawStyle = 1 << 4,
        kRoundRectStyle = 1 << 5,
        kNoFrame = 1 << 6,
        // Kept by the display: whether text is drawn anti-aliased.
        kAntialias = 1 << 7,
    };
    using ValueToStringFunction = std::function<bool(float value, std::string& result, CParamDisplay* display)>;

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    ~CParamDisplay() override;

    virtual void setFont(CFontRef font);
    CFontRef getFont() const { return font.get(); }
    virtual void setFontColor(const CColor& color);
    CColor getFontColor() const { return fontColor; }
    virtual void setBackColor(const CColor& color);
    CColor getBackColor() const { return backColor; }
    virtual void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return frameColor; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    virtual void setStyle(int32_t value);
    int32_t getStyle() const { return style; }
    virtual void setTextInset(const CPoint& inset);
    CPoint getTextInset() const { return textInset; }
    // The function gets the value and a string to fill, and returns true when it produced the
    // text.
    void setValueToStringFunction(const ValueToStringFunction& func) { valueToString = func; }
    // Sets the same function as setValueToStringFunction.
    void setValueToStringFunction2(const ValueToStringFunction& func) { valueToString = func; }
    // Digits after the decimal point in the text used when no value-to-string function gives text.
    void setPrecision(uint8_t value) { precision = value; }

    void draw(CDrawContext* context) override;

protected:
    // The value as text: through the value-to-string function, else with the precision.
    std::string valueText() const;
    virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
    virtual void drawPlatformText(CDrawContext* context, UTF8StringPtr text, const CRect& rect);
    // Draws over the whole view size, minus the text inset.
    void drawPlatformText(CDrawContext* context, UTF8StringPtr text) { drawPlatformText(context, text, getViewSize()); }
    // A font, colour, alignment or style changed.
    virtual void drawStyleChanged() { setDirty(true); }

    // Protected, so subclasses can call or replace the formatter directly.
    ValueToStringFunction valueToString;

private:
    // Shared ownership: the font stays alive as long as this display holds it, even after the
    // caller releases its own reference.
    SharedPointer<CFontDesc> font;
    // The defaults give white text on a black background with a black frame.
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    // Has no default member value; the constructor always sets it.
    int32_t style;
    CPoint textInset;
    uint8_t precision = 2;
};

}  // namespace VSTGUI
