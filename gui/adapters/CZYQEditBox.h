// GUI adapters: a VSTGUI text edit that commits its text at every end of editing (Return, a
// click elsewhere, Tab, Escape, the focus moving), moves by an offset while editing, can show
// another font colour while editing and steps its value with the wheel.
#pragma once

#include "gui/engine/ZYQGeometry.h"
#include "vstgui/CTextEdit.h"

#include <string>

namespace ZYQsonics {

class CZYQEditBox : public VSTGUI::CTextEdit {
public:
    CZYQEditBox(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);

    // Opens the text field; nothing while already editing.
    void takeFocus() override;
    // Ends editing: the field's text is committed once (begin edit, text, value changed, end
    // edit), changed or not; the view returns to its rect.
    void looseFocus() override;
    void setText(const VSTGUI::UTF8String& text) override;
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    // While editing: Tab ends editing and travels on; Escape puts the saved text back and ends.
    int32_t onKeyDown(VSTGUI::VstKeyCode& key) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;
    // VSTGUI's value change of the box: the commit.
    void valueChanged() override;

    bool isEditingText() const { return editing; }

protected:
    // The parents (a "LooseFocus" message) and the view listeners learn that the focus is gone.
    void tellFocusLost();
    // What a value change of the box does; by default VSTGUI's listeners hear of it.
    virtual void commit() { CTextEdit::valueChanged(); }

    bool editing = false;
    std::string savedText;
    bool editFontColorSet = false;
    VSTGUI::CColor editFontColor{255, 255, 255, 255};
    ZYQPoint editOffset;
    int64_t wheelSteps = 2;
    VSTGUI::CRect savedViewRect;
    bool moved = false;
};

}  // namespace ZYQsonics
