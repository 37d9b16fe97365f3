// VSTGUI subset: the push button of the in-window prompts (file prompt, alert): a framed text
// label that reports a left click released over it as a value change to its listener.
#pragma once

#include "vstgui/CTextLabel.h"

namespace VSTGUI {

class PromptButton : public CTextLabel {
public:
    PromptButton(const CRect& size, const char* text, IControlListener* listener, int32_t buttonTag)
        : CTextLabel(size, text) {
        setListener(listener);
        tag = buttonTag;
        setBackColor(CColor(70, 74, 84, 255));
        setFrameColor(CColor(110, 114, 124, 255));
    }
    CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override {
        return buttons.isLeftButton() ? kMouseEventHandled : kMouseEventNotHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override {
        if (getViewSize().pointInside(where))
            valueChanged();
        return kMouseEventHandled;
    }
};

}  // namespace VSTGUI
