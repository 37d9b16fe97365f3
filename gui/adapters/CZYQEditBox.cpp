/*
 * Runs the text field's edit cycle. takeFocus saves the text and view rect, applies the edit
 * colour and offset, then opens VSTGUI's field. looseFocus detaches the platform field, commits
 * its text through beginEdit, setText, valueChanged (which calls the overridable commit) and
 * endEdit, then tells the parents and restores the rect. The mouse, key and wheel handlers decide
 * when that cycle starts or ends, and draw paints the text opaque whatever the context's global
 * alpha.
 */
#include "gui/adapters/CZYQEditBox.h"

#include "gui/engine/ZYQTextEdit.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"

#include <algorithm>

namespace ZYQsonics {

CZYQEditBox::CZYQEditBox(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag)
    : CTextEdit(size, listener, tag, nullptr, nullptr, 0) {
    setWantsFocus(false);
    setTextInset(VSTGUI::CPoint(0., 0.));
    // The engine's text buffers hold this much; the field takes no more than they keep.
    setMaxTextLength(kZYQMaxFieldText);
}

void CZYQEditBox::takeFocus() {
    if (editing)
        return;
    // Kept so that Escape can put back the text as it was when editing began.
    savedText = getText().getString();
    editing = true;
    if (editFontColorSet)
        setFontColor(editFontColor);
    // Saved before any shift so looseFocus can return the view exactly; moved records whether it
    // has to.
    savedViewRect = getViewSize();
    moved = false;
    if (editOffset.x != 0. || editOffset.y != 0.) {
        VSTGUI::CRect shifted = savedViewRect;
        shifted.offset(editOffset.x, editOffset.y);
        CTextEdit::setViewSize(shifted, false);
        moved = true;
    }
    CTextEdit::takeFocus();
}

void CZYQEditBox::looseFocus() {
    // With no platform field there is no open edit, so the call returns before touching editing or
    // the rect.
    auto field = detachPlatformTextEdit();
    if (!field)
        return;
    const std::string typed = field->getText();
    // Only an edit opened by takeFocus commits, and it commits the field's text even when
    // unchanged.
    if (editing) {
        CTextEdit::beginEdit();
        setText(VSTGUI::UTF8String(typed));
        valueChanged();
        CTextEdit::endEdit();
    }
    field.reset();
    tellFocusLost();
    if (getFrame() && getFrame()->getFocusView() == this)
        getFrame()->setFocusView(nullptr);
    editing = false;
    if (moved) {
        CTextEdit::setViewSize(savedViewRect, false);
        moved = false;
    }
    setDirty(true);
}

void CZYQEditBox::tellFocusLost() {
    // Up the parent chain until one takes the message; the chain ends at the frame.
    for (VSTGUI::CView* receiver = getParentView(); receiver;
         receiver = receiver == getFrame() ? nullptr : receiver->getParentView())
        if (receiver->notify(this, VSTGUI::kMsgLooseFocus) == VSTGUI::kMessageNotified)
            break;
    // Calls CView's version directly, past CTextEdit's, so the view listeners hear of the loss
    // without the text edit ending a field that is already gone.
    VSTGUI::CView::looseFocus();
}

void CZYQEditBox::setText(const VSTGUI::UTF8String& text) { CTextEdit::setText(text); }

void CZYQEditBox::valueChanged() { commit(); }

void CZYQEditBox::draw(VSTGUI::CDrawContext* context) {
    if (!context)
        return;
    // The text stays fully opaque even when a parent draws at reduced global alpha; the caller's
    // alpha is restored afterwards.
    const float alpha = context->getGlobalAlpha();
    context->setGlobalAlpha(1.f);
    CTextEdit::draw(context);
    context->setGlobalAlpha(alpha);
}

VSTGUI::CMouseEventResult CZYQEditBox::onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) {
    // While editing, the middle button pastes the primary selection, as in every text field.
    if (editing && buttons.getButtonState() == VSTGUI::kMButton)
        return CTextEdit::onMouseDown(where, buttons);
    if (!buttons.isLeftButton())
        return VSTGUI::kMouseEventNotHandled;
    // A click on a box that already has the focus is left to the open field.
    if (getFrame() && getFrame()->getFocusView() == this)
        return VSTGUI::kMouseEventNotHandled;
    // With the double-click style a single click does nothing, so the field opens only on a double
    // click.
    if ((getStyle() & kDoubleClickStyle) && !buttons.isDoubleClick())
        return VSTGUI::kMouseEventNotHandled;
    // The qualified call runs this class's takeFocus and not a subclass's override.
    CZYQEditBox::takeFocus();
    return VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t CZYQEditBox::onKeyDown(VSTGUI::VstKeyCode& key) {
    // Returning -1 leaves the key to others; 1 says the key was used.
    if (!editing)
        return -1;
    if (key.virt == VSTGUI::VKEY_TAB) {
        looseFocus();
        return -1;
    }
    if (key.virt == VSTGUI::VKEY_ESCAPE) {
        setText(VSTGUI::UTF8String(savedText));
        setDirty(true);
        looseFocus();
        return 1;
    }
    return -1;
}

bool CZYQEditBox::onWheel(const VSTGUI::CPoint&, const VSTGUI::CMouseWheelAxis&, const float& distance,
                          const VSTGUI::CButtonState&) {
    // Steps of 1 or fewer give no wheel stepping, and with no listener nobody would hear the
    // change. Example: 4 steps, value 0.5, distance 1 gives 0.75, then the result is clamped to
    // min and max.
    if (wheelSteps <= 1 || !getListener())
        return false;
    const float newValue = std::clamp(getValue() + distance / static_cast<float>(wheelSteps), getMin(), getMax());
    // A value left unchanged by the clamp still counts as handled, but the listener is not told.
    if (newValue == getValue())
        return true;
    CTextEdit::beginEdit();
    CTextEdit::setValue(newValue);
    getListener()->valueChanged(this);
    CTextEdit::endEdit();
    return true;
}

}  // namespace ZYQsonics
