// GUI engine: the peer of a text control (edit box or text label).
#pragma once

#include "gui/engine/ZYQEngineView.h"
#include "gui/engine/ZYQFont.h"

class ZYQEngineTextEdit : public ZYQEngineView {
public:
    // Null shows the empty text.
    virtual void setText(const char* text) = 0;
    virtual const char* getText() = 0;
    // Null is ignored.
    virtual void setFont(ZYQFont* font) = 0;
    virtual void setFontColor(const ZYQColor& color) = 0;
    // Opens the text field.
    virtual void takeFocus() = 0;
    virtual void reservedTextOperation() {}
    virtual bool isEditing() = 0;
    // The font colour while the text field is open.
    virtual void setEditFontColor(const ZYQColor& color) = 0;
    virtual void setExtraColor1(const ZYQColor& /*color*/) {}
    virtual void setExtraColor2(const ZYQColor& /*color*/) {}
    virtual void setExtraColor3(const ZYQColor& /*color*/) {}
    virtual void setCornerRadius(float /*radius*/) {}
    // How far the view moves while the text field is open (half a point is added).
    virtual void setEditOffset(double dx, double dy) = 0;
    virtual void setWheelSteps(int64_t steps) = 0;
    virtual void setStyle(int32_t style) = 0;
    virtual void setExtraFlag(uint8_t /*flag*/) {}
};
