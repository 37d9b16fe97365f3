/*
 * Bridges a VSTGUI control to an engine control held in `control`. VSTGUI's draw and mouse calls
 * are converted to engine points and button bits and passed on, and the engine's results are
 * mapped back to VSTGUI results. The engine calls back through the ZYQEngineView methods, which
 * map onto CControl. The draw context is lent to the engine only for the duration of a draw. After
 * a mouse down, up, cancel or wheel event, the view is invalidated if the engine marked it dirty.
 */
#include "gui/adapters/CZYQBaseControlWrapper.h"

#include "gui/adapters/PeerSupport.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/engine/ZYQBaseControl.h"
#include "vstgui/CDrawContext.h"

namespace ZYQsonics {

CZYQBaseControlWrapper::CZYQBaseControlWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener,
                                               int32_t tag)
    : CControl(size, listener, tag) {
    // pen starts at the view's top-left corner, converted to an engine point.
    pen = toZYQPoint(size.getTopLeft());
}

void CZYQBaseControlWrapper::redraw() { CControl::setDirty(true); }

void CZYQBaseControlWrapper::invalid() { CControl::invalid(); }

// The engine control's value is copied into CControl's value first, so the listener reads the
// current value.
void CZYQBaseControlWrapper::valueChanged() {
    if (control)
        value = static_cast<float>(control->getValue());
    if (getListener())
        getListener()->valueChanged(this);
}

void CZYQBaseControlWrapper::beginEdit() { CControl::beginEdit(); }

void CZYQBaseControlWrapper::endEdit() { CControl::endEdit(); }

void CZYQBaseControlWrapper::setTooltip(const char* text) { setTooltipAttribute(this, text); }

void CZYQBaseControlWrapper::setHint(const char* text) { setHintAttribute(this, text); }

// The value is also marked dirty so the next redraw shows it.
void CZYQBaseControlWrapper::setValue(double newValue) {
    CControl::setValue(static_cast<float>(newValue));
    CControl::setDirty(true);
}

void CZYQBaseControlWrapper::setViewSize(const ZYQRect& rect) {
    // The mouseable area and the view size both come from the same rectangle; the view size is set
    // with invalidation on.
    CControl::setMouseableArea(toCRect(rect));
    CControl::setViewSize(toCRect(rect), true);
}

bool CZYQBaseControlWrapper::isAttached() { return CControl::isAttached(); }

ZYQOffscreenContext* CZYQBaseControlWrapper::createOffscreen(double width, double height, double scaleFactor) {
    return createPeerOffscreen(this, width, height, scaleFactor);
}

// Negative tags leave the current tag unchanged.
void CZYQBaseControlWrapper::setTag(int32_t newTag) {
    if (newTag >= 0)
        CControl::setTag(newTag);
}

int32_t CZYQBaseControlWrapper::getTag() { return CControl::getTag(); }

void CZYQBaseControlWrapper::setMouseableArea(const ZYQRect& rect) { CControl::setMouseableArea(toCRect(rect)); }

// Only mouse enabling changes; drawing is unaffected.
void CZYQBaseControlWrapper::setVisible(bool visible) { setMouseEnabled(visible); }

void CZYQBaseControlWrapper::setCursor(int32_t kind) { setPeerCursor(this, kind); }

void CZYQBaseControlWrapper::draw(VSTGUI::CDrawContext* drawContext) {
    if (!drawContext)
        return;
    // The drawing context is switched to smooth drawing before the engine draws.
    drawContext->setDrawMode(VSTGUI::CDrawMode(kZYQDrawModeSmooth));
    // The context is held only while the engine draws and is cleared afterwards, so no pointer
    // outlives this call. Clearing the dirty flag then marks this draw as up to date.
    context = drawContext;
    if (control)
        control->draw(this);
    context = nullptr;
    CControl::setDirty(false);
}

void CZYQBaseControlWrapper::invalidIfDirty() {
    if (isDirty())
        CControl::invalid();
}

// Mouse down is mapped with mouseDownResult, unlike the other events, which use mouseResult.
VSTGUI::CMouseEventResult CZYQBaseControlWrapper::onMouseDown(VSTGUI::CPoint& where,
                                                              const VSTGUI::CButtonState& buttons) {
    if (!control)
        return VSTGUI::kMouseEventNotHandled;
    const ZYQPoint point = toZYQPoint(where);
    const int32_t bits = engineButtons(buttons);
    const VSTGUI::CMouseEventResult result = mouseDownResult(control->onMouseDown(point, bits));
    invalidIfDirty();
    return result;
}

VSTGUI::CMouseEventResult CZYQBaseControlWrapper::onMouseMoved(VSTGUI::CPoint& where,
                                                               const VSTGUI::CButtonState& buttons) {
    if (!control)
        return VSTGUI::kMouseEventNotHandled;
    // Mouse moves do not invalidate here; only down, up, cancel and wheel call invalidIfDirty.
    return mouseResult(control->onMouseMoved(toZYQPoint(where), engineButtons(buttons)));
}

VSTGUI::CMouseEventResult CZYQBaseControlWrapper::onMouseUp(VSTGUI::CPoint& where,
                                                             const VSTGUI::CButtonState& buttons) {
    // Without an engine control the event is reported as not handled, but the dirty check still
    // runs.
    VSTGUI::CMouseEventResult result = VSTGUI::kMouseEventNotHandled;
    if (control)
        result = mouseResult(control->onMouseUp(toZYQPoint(where), engineButtons(buttons)));
    invalidIfDirty();
    return result;
}

VSTGUI::CMouseEventResult CZYQBaseControlWrapper::onMouseEntered(VSTGUI::CPoint& where,
                                                                 const VSTGUI::CButtonState& buttons) {
    if (!control)
        return VSTGUI::kMouseEventNotHandled;
    return mouseResult(control->onMouseEntered(toZYQPoint(where), engineButtons(buttons)));
}

VSTGUI::CMouseEventResult CZYQBaseControlWrapper::onMouseExited(VSTGUI::CPoint& where,
                                                                const VSTGUI::CButtonState& buttons) {
    if (!control)
        return VSTGUI::kMouseEventNotHandled;
    return mouseResult(control->onMouseExited(toZYQPoint(where), engineButtons(buttons)));
}

// A cancel is always reported as handled, whether or not there is an engine control.
VSTGUI::CMouseEventResult CZYQBaseControlWrapper::onMouseCancel() {
    if (control)
        control->onMouseCancel();
    invalidIfDirty();
    return VSTGUI::kMouseEventHandled;
}

// The wheel axis is ignored; only the distance reaches the engine.
bool CZYQBaseControlWrapper::onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis&,
                                     const float& distance, const VSTGUI::CButtonState& buttons) {
    if (!control) {
        invalidIfDirty();
        return false;
    }
    // While a gesture is open the wheel changes nothing.
    if (control->isEditing())
        return true;
    const bool handled = control->onWheel(toZYQPoint(where), distance, engineButtons(buttons));
    invalidIfDirty();
    return handled;
}

bool CZYQBaseControlWrapper::removed(VSTGUI::CView* parent) {
    if (control && control->isEditing())
        control->onMouseCancel();
    // CControl counts nested beginEdit calls and each endEdit closes one, so the loop runs until
    // none are open.
    while (isEditing())
        CControl::endEdit();
    return CControl::removed(parent);
}

}  // namespace ZYQsonics
