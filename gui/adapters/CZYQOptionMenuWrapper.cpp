/*
 * Presents an engine control through a VSTGUI option menu. draw lends the VSTGUI context to the
 * control for the call, and mouse and wheel events go to the control first. A left, right or Apple
 * press schedules VSTGUI's pop-up after event processing. Entries are added, retitled and selected
 * by index from engine calls, and engineValueChanged sends the value to VSTGUI listeners inside a
 * begin/end edit pair.
 */
#include "gui/adapters/CZYQOptionMenuWrapper.h"

#include "gui/adapters/PeerSupport.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/engine/ZYQBaseControl.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"

namespace ZYQsonics {

namespace {
// Disabled and separator types map to their VSTGUI flags; every other type becomes a plain entry.
int32_t itemFlags(int32_t type) {
    if (type == kZYQMenuEntryDisabled)
        return VSTGUI::CMenuItem::kDisabled;
    if (type == kZYQMenuEntrySeparator)
        return VSTGUI::CMenuItem::kSeparator;
    return VSTGUI::CMenuItem::kNoFlags;
}
}  // namespace

CZYQOptionMenuWrapper::CZYQOptionMenuWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener,
                                             int32_t tag, VSTGUI::CBitmap* background)
    : CZYQOptionMenu(size, listener, tag, background) {}

void CZYQOptionMenuWrapper::setTooltip(const char* text) { setTooltipAttribute(this, text); }

void CZYQOptionMenuWrapper::setHint(const char* text) { setHintAttribute(this, text); }

void CZYQOptionMenuWrapper::setValue(double newValue) {
    CZYQOptionMenu::setValue(static_cast<float>(newValue));
    CZYQOptionMenu::setDirty(true);
}

void CZYQOptionMenuWrapper::setViewSize(const ZYQRect& rect) {
    CZYQOptionMenu::setMouseableArea(toCRect(rect));
    CZYQOptionMenu::setViewSize(toCRect(rect), true);
}

void CZYQOptionMenuWrapper::setTag(int32_t newTag) {
    if (newTag >= 0)
        CZYQOptionMenu::setTag(newTag);
}

void CZYQOptionMenuWrapper::addEntry(const char* title, int32_t index, int32_t type) {
    // A negative index appends at a running count that grows only on such appends. Example: two
    // appends take 0 and 1, and after an explicit entry at index 0 the next append still asks for
    // 2.
    if (index < 0)
        index = static_cast<int32_t>(appendCount++);
    CZYQOptionMenu::addEntry(VSTGUI::UTF8String(title), index, itemFlags(type));
}

void CZYQOptionMenuWrapper::setEntryTitle(const char* title, int32_t index) {
    if (VSTGUI::CMenuItem* item = getEntry(index))
        item->setTitle(VSTGUI::UTF8String(title));
}

void CZYQOptionMenuWrapper::setCurrent(int32_t index) {
    // A separator is never the current entry.
    if (VSTGUI::CMenuItem* item = getEntry(index); item && item->isSeparator())
        return;
    // The value is set along with the current entry, so getCurrent, which reads the value, agrees
    // with it.
    CZYQOptionMenu::setValue(static_cast<float>(index));
    CZYQOptionMenu::setCurrent(index, true);
}

// Adding 0.5 before truncating rounds the float to the nearest index, so 2.9999 reads as 3.
int32_t CZYQOptionMenuWrapper::getCurrent() { return static_cast<int32_t>(CZYQOptionMenu::getValue() + 0.5f); }

const char* CZYQOptionMenuWrapper::getEntryTitle(int32_t index) {
    VSTGUI::CMenuItem* item = getEntry(index);
    return item ? item->getTitle().data() : nullptr;
}

void CZYQOptionMenuWrapper::engineValueChanged() {
    CZYQOptionMenu::beginEdit();
    VSTGUI::CControl::valueChanged();
    CZYQOptionMenu::endEdit();
}

void CZYQOptionMenuWrapper::draw(VSTGUI::CDrawContext* drawContext) {
    if (!drawContext)
        return;
    // context is set only for the length of the control's draw and is cleared afterwards, so it
    // never points at a context VSTGUI has finished with.
    drawContext->setDrawMode(VSTGUI::CDrawMode(kZYQDrawModeSmooth));
    context = drawContext;
    if (control)
        control->draw(this);
    context = nullptr;
    CZYQOptionMenu::setDirty(false);
}

VSTGUI::CMouseEventResult CZYQOptionMenuWrapper::onMouseDown(VSTGUI::CPoint& where,
                                                             const VSTGUI::CButtonState& buttons) {
    // The control sees every press first, even one that opens no pop-up.
    if (control)
        control->onMouseDown(toZYQPoint(where), engineButtons(buttons));
    lastButton = buttons;
    VSTGUI::CFrame* frame = getFrame();
    // Only left, right or Apple presses open the menu, and only when the view has a frame.
    if (!(buttons & (VSTGUI::kLButton | VSTGUI::kRButton | VSTGUI::kApple)) || !frame)
        return VSTGUI::kMouseEventNotHandled;
    // The pop-up runs after the press, never inside it; the action keeps the menu alive.
    VSTGUI::SharedPointer<CZYQOptionMenuWrapper> self(this);
    frame->doAfterEventProcessing([self]() {
        // Only when a clicked-state background is set is the view invalidated before and after the
        // pop-up.
        const bool clickedBitmap = self->getBackgroundWhenClicked() != nullptr;
        if (clickedBitmap)
            self->CZYQOptionMenu::invalid();
        self->CZYQOptionMenu::popup();
        if (clickedBitmap)
            self->CZYQOptionMenu::invalid();
    });
    return VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

VSTGUI::CMouseEventResult CZYQOptionMenuWrapper::onMouseEntered(VSTGUI::CPoint& where,
                                                                const VSTGUI::CButtonState& buttons) {
    if (!control)
        return VSTGUI::kMouseEventNotHandled;
    return mouseResult(control->onMouseEntered(toZYQPoint(where), engineButtons(buttons)));
}

VSTGUI::CMouseEventResult CZYQOptionMenuWrapper::onMouseExited(VSTGUI::CPoint& where,
                                                               const VSTGUI::CButtonState& buttons) {
    if (!control)
        return VSTGUI::kMouseEventNotHandled;
    return mouseResult(control->onMouseExited(toZYQPoint(where), engineButtons(buttons)));
}

bool CZYQOptionMenuWrapper::onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis&,
                                    const float& distance, const VSTGUI::CButtonState& buttons) {
    // Without a control the wheel event is not handled.
    return control && control->onWheel(toZYQPoint(where), distance, engineButtons(buttons));
}

}  // namespace ZYQsonics
