/*
 * Joins the engine text edit and the VSTGUI box in both directions. Engine calls are forwarded to
 * the box, and the box's commit copies the text into the engine control, notifies VSTGUI
 * listeners, then asks the control to commit. A Control- or Alt-click on a visible owner control
 * resets that control instead of opening the field.
 */
#include "gui/adapters/CZYQEditBoxWrapper.h"

#include "gui/adapters/PeerSupport.h"
#include "gui/adapters/TextPeerSupport.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/engine/ZYQTextEdit.h"
#include "vstgui/CFrame.h"

namespace ZYQsonics {

void CZYQEditBoxWrapper::setTooltip(const char* text) { setTooltipAttribute(this, text); }

void CZYQEditBoxWrapper::setHint(const char* text) { setHintAttribute(this, text); }

void CZYQEditBoxWrapper::setBackColor(const ZYQColor* color) {
    if (color)
        applyBackColor(this, *color);
}

void CZYQEditBoxWrapper::setValue(double newValue) {
    CZYQEditBox::setValue(static_cast<float>(newValue));
    CZYQEditBox::setDirty(true);
}

void CZYQEditBoxWrapper::setViewSize(const ZYQRect& rect) {
    // The mouseable area takes the same rect before the view moves, so clicks land on the new
    // rect.
    CZYQEditBox::setMouseableArea(toCRect(rect));
    CZYQEditBox::setViewSize(toCRect(rect), true);
}

void CZYQEditBoxWrapper::setTag(int32_t newTag) {
    // A negative tag is ignored and the old tag stays.
    if (newTag >= 0)
        CZYQEditBox::setTag(newTag);
}

void CZYQEditBoxWrapper::setText(const char* text) {
    CZYQEditBox::setText(VSTGUI::UTF8String(text));
    CZYQEditBox::setDirty(true);
}

void CZYQEditBoxWrapper::setFont(ZYQFont* font) { applyFont(this, font); }

void CZYQEditBoxWrapper::setFontColor(const ZYQColor& color) { applyFontColor(this, color); }

void CZYQEditBoxWrapper::takeFocus() {
    // The frame's focus view is set first, then the field opens; a plain click goes through
    // CZYQEditBox and opens the field without this step.
    if (VSTGUI::CFrame* frame = getFrame())
        frame->setFocusView(this);
    CZYQEditBox::takeFocus();
}

void CZYQEditBoxWrapper::setEditFontColor(const ZYQColor& color) {
    editFontColor = toCColor(color);
    editFontColorSet = true;
}

// Half a point is added to each axis, so an offset of (0, 0) still shifts the box by (0.5, 0.5)
// while editing, because takeFocus shifts on any nonzero offset.
void CZYQEditBoxWrapper::setEditOffset(double dx, double dy) { editOffset = {dx + 0.5, dy + 0.5}; }

void CZYQEditBoxWrapper::setWheelSteps(int64_t steps) {
    // A count of 1 or fewer keeps the current count, which starts at 2.
    if (steps > 1)
        wheelSteps = steps;
}

void CZYQEditBoxWrapper::setStyle(int32_t style) {
    applyStyle(this, style);
    CZYQEditBox::setDirty(true);
}

void CZYQEditBoxWrapper::engineValueChanged() {
    if (getListener())
        getListener()->valueChanged(this);
}

void CZYQEditBoxWrapper::commit() {
    // dynamic_cast gives null when control is not a text edit; then only the VSTGUI listeners hear
    // the commit.
    auto* edit = dynamic_cast<ZYQTextEdit*>(control);
    const std::string text = CZYQEditBox::getText().getString();
    if (edit)
        edit->setText(text.c_str());
    // CControl's valueChanged is called directly, because CZYQEditBox::valueChanged would call
    // commit again.
    VSTGUI::CControl::valueChanged();
    if (edit)
        edit->commitText();
}

VSTGUI::CMouseEventResult CZYQEditBoxWrapper::onMouseDown(VSTGUI::CPoint& where,
                                                          const VSTGUI::CButtonState& buttons) {
    auto* edit = dynamic_cast<ZYQTextEdit*>(control);
    ZYQBaseControl* shown = edit ? edit->getOwnerControl() : nullptr;
    // The reset needs a left click while not editing, an owner control that is visible, and
    // Control or Alt held.
    const bool resetShortcut = buttons.isLeftButton() && !editing && shown &&
                               (engineButtons(buttons) & (kZYQControl | kZYQAlt)) && shown->isVisible();
    if (resetShortcut) {
        shown->resetToDefault();
        return VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    return CZYQEditBox::onMouseDown(where, buttons);
}

}  // namespace ZYQsonics
