// GUI adapters: the peer of a text edit (view kind 11). The committed text goes to the engine
// control, then to the editor; a Control- or Alt-click on a box that shows another control's
// value resets that control instead of opening the text field.
#pragma once

#include "gui/adapters/CZYQEditBox.h"
#include "gui/adapters/EngineViewBridge.h"
#include "gui/engine/ZYQEngineTextEdit.h"

namespace ZYQsonics {

class CZYQEditBoxWrapper : public CZYQEditBox, public EngineViewBridge<ZYQEngineTextEdit> {
public:
    CZYQEditBoxWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag)
        : CZYQEditBox(size, listener, tag) {}

    // ZYQEngineView
    void redraw() override { CZYQEditBox::setDirty(true); }
    void invalid() override { CZYQEditBox::invalid(); }
    void setTooltip(const char* text) override;
    void setHint(const char* text) override;
    void setBackColor(const ZYQColor* color) override;
    void setValue(double value) override;
    void setViewSize(const ZYQRect& rect) override;
    bool isAttached() override { return CZYQEditBox::isAttached(); }
    void setTag(int32_t tag) override;
    int32_t getTag() override { return CZYQEditBox::getTag(); }
    void setMouseableArea(const ZYQRect&) override {}
    void setVisible(bool visible) override { setMouseEnabled(visible); }

    // ZYQEngineTextEdit
    void setText(const char* text) override;
    const char* getText() override { return CZYQEditBox::getText().data(); }
    void setFont(ZYQFont* font) override;
    void setFontColor(const ZYQColor& color) override;
    // Makes the box the frame's focus view and opens the text field.
    void takeFocus() override;
    bool isEditing() override { return editing; }
    void setEditFontColor(const ZYQColor& color) override;
    void setEditOffset(double dx, double dy) override;
    void setWheelSteps(int64_t steps) override;
    void setStyle(int32_t style) override;

    using CZYQEditBox::setFont;
    using CZYQEditBox::setFontColor;
    using CZYQEditBox::setText;
    using CZYQEditBox::setValue;
    using CZYQEditBox::setViewSize;

    // VSTGUI
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

protected:
    void engineValueChanged() override;
    // The text goes to the control, then to the listeners, then the control hears of the commit.
    void commit() override;
};

}  // namespace ZYQsonics
