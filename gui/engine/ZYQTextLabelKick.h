// GUI engine: a text on a filled background that reports a click as one complete edit with the
// value 1.0.
#pragma once

#include "gui/engine/ZYQBaseControl.h"
#include "gui/engine/ZYQScaledFont.h"
#include "gui/engine/ZYQTextEdit.h"

class ZYQTextLabelKick : public ZYQBaseControl {
public:
    // alignment as ZYQDrawContext::drawString takes it.
    ZYQTextLabelKick(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background, int32_t alignment);

    // At most 255 bytes, cut on a character boundary; an unchanged text does nothing.
    void setText(const char* text);
    void setTextColor(const ZYQColor& color);
    // Null keeps the current font; the peer redraws either way.
    void setFont(ZYQFont* font);
    const char* getText() const { return text; }
    ZYQFont* getFont() const { return font.get(); }
    const ZYQColor& getTextColor() const { return textColor; }

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    void setScale(double factor) override;

private:
    char text[kZYQControlTextSize] = {};
    ZYQColor textColor = makeZYQColor(255, 255, 255, 255);
    ZYQScaledFont font;
    int32_t alignment;
};
