/*
 * Implements the base view state and its event defaults. Attributes are byte copies in a map keyed
 * by id; the tooltip is one of them. Listener notifications go through forEachViewListener.
 * attached and removed set and clear the parent and frame pointers, and redraw requests travel up
 * the parents through invalidRect.
 */
#include "vstgui/CView.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI {

bool CView::kDirtyCallAlwaysOnMainThread = false;
IdStringPtr kMsgLooseFocus = "LooseFocus";
IdStringPtr kMsgViewSizeChanged = "kMsgViewSizeChanged";

CView::CView(const CRect& size) : viewSize(size), mouseableArea(size) {}

CView::~CView() {
    forEachViewListener([this](IViewListener* l) { l->viewWillDelete(this); });
}

void CView::draw(CDrawContext* context) {
    if (!context)
        return;
    // The disabled background is used only while the mouse is disabled and one is set.
    CBitmap* bitmap = (!mouseEnabled && disabledBackground) ? disabledBackground.get() : background.get();
    if (bitmap)
        bitmap->draw(context, viewSize);
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect& /*updateRect*/) { draw(context); }

void CView::setViewSize(const CRect& rect, bool invalidate) {
    // The same size causes no invalidation and no listener call.
    if (rect == viewSize)
        return;
    const CRect old = viewSize;
    // Invalidating before and after the change redraws both the old and the new area; listeners
    // get the old size.
    if (invalidate)
        invalid();
    viewSize = rect;
    if (invalidate)
        invalid();
    forEachViewListener([&](IViewListener* l) { l->viewSizeChanged(this, old); });
}

bool CView::hitTest(const CPoint& where, const CButtonState& /*buttons*/) { return mouseableArea.pointInside(where); }

void CView::setVisible(bool state) {
    if (visible == state)
        return;
    // Hiding invalidates before visible is cleared, and showing after it is set, because
    // invalidRect does nothing for an invisible view.
    if (!state)
        invalid();
    visible = state;
    if (state)
        invalid();
}

void CView::setTransparency(bool state) {
    if (transparent != state) {
        transparent = state;
        setDirty(true);
    }
}

void CView::setAlphaValue(float alpha) {
    // Out-of-range values are clamped: 1.5 becomes 1.
    alpha = std::clamp(alpha, 0.f, 1.f);
    if (alphaValue != alpha) {
        alphaValue = alpha;
        setDirty(true);
    }
}

void CView::setDirty(bool state) {
    // In immediate mode the view is invalidated and dirty stays false.
    if (state && kDirtyCallAlwaysOnMainThread) {
        invalid();
        dirty = false;
        return;
    }
    dirty = state;
}

void CView::invalidRect(const CRect& rect) {
    // Passes the rect up unchanged, because the view size is already in the parent's coordinates;
    // nothing goes up from a detached or hidden view.
    if (attachedFlag && parentView && visible)
        parentView->invalidRect(rect);
}

// The defaults report not implemented, or -1 for keys, so the caller can try elsewhere.
CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) { return false; }
int32_t CView::onKeyDown(VstKeyCode&) { return -1; }
int32_t CView::onKeyUp(VstKeyCode&) { return -1; }

bool CView::attached(CView* parent) {
    // A second attach returns false and changes nothing; the frame is taken from the parent.
    if (attachedFlag)
        return false;
    parentView = parent;
    if (parent)
        parentFrame = parent->getFrame();
    attachedFlag = true;
    forEachViewListener([this](IViewListener* l) { l->viewAttached(this); });
    return true;
}

bool CView::removed(CView* /*parent*/) {
    if (!attachedFlag)
        return false;
    // The frame is told while parentFrame is still set, before it is cleared.
    if (parentFrame)
        parentFrame->onViewRemoved(this);
    attachedFlag = false;
    parentFrame = nullptr;
    forEachViewListener([this](IViewListener* l) { l->viewRemoved(this); });
    return true;
}

// The base adds no offset and defers to the parent; with no parent the point is returned
// unchanged.
CPoint& CView::localToFrame(CPoint& point) const {
    if (parentView)
        return parentView->localToFrame(point);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const {
    if (parentView)
        return parentView->frameToLocal(point);
    return point;
}

void CView::takeFocus() {
    forEachViewListener([this](IViewListener* l) { l->viewTookFocus(this); });
}

void CView::looseFocus() {
    forEachViewListener([this](IViewListener* l) { l->viewLostFocus(this); });
}

bool CView::setAttribute(CViewAttributeID id, uint32_t size, const void* data) {
    // Null data is allowed only for size 0, which stores an empty value; any existing value with
    // this id is replaced.
    if (!data && size > 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    attributes[id].assign(bytes, bytes + size);
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, uint32_t& size) const {
    auto it = attributes.find(id);
    if (it == attributes.end())
        return false;
    size = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::getAttribute(CViewAttributeID id, uint32_t size, void* data, uint32_t& outSize) const {
    auto it = attributes.find(id);
    // Fails when the buffer is smaller than the stored value: 6 bytes stored and size 4 give false
    // with outSize untouched. Null data is allowed only for an empty value.
    if (it == attributes.end() || size < it->second.size() || (!data && !it->second.empty()))
        return false;
    outSize = static_cast<uint32_t>(it->second.size());
    if (outSize > 0)
        std::memcpy(data, it->second.data(), outSize);
    return true;
}

// True only if the attribute existed.
bool CView::removeAttribute(CViewAttributeID id) { return attributes.erase(id) > 0; }

void CView::setTooltipText(UTF8StringPtr text) {
    if (!text || !*text) {
        removeAttribute(kCViewTooltipAttribute);
        return;
    }
    // Stored with its terminating zero, so "Gain" takes 5 bytes; null or empty text removes the
    // tooltip instead.
    setAttribute(kCViewTooltipAttribute, static_cast<uint32_t>(std::strlen(text) + 1), text);
}

void CView::setBackground(CBitmap* bitmap) {
    background = SharedPointer<CBitmap>(bitmap);
    setDirty(true);
}

void CView::setDisabledBackground(CBitmap* bitmap) {
    disabledBackground = SharedPointer<CBitmap>(bitmap);
    setDirty(true);
}

void CView::registerViewListener(IViewListener* listener) {
    // Null and already registered listeners are ignored.
    if (listener && std::find(viewListeners.begin(), viewListeners.end(), listener) == viewListeners.end())
        viewListeners.push_back(listener);
}

void CView::unregisterViewListener(IViewListener* listener) {
    // Removes every equal entry; an unknown listener is a no-op.
    viewListeners.erase(std::remove(viewListeners.begin(), viewListeners.end(), listener), viewListeners.end());
}

}  // namespace VSTGUI
