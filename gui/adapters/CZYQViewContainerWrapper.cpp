/*
 * Binds an engine container to a CZYQViewContainer, forwarding size, background, overlay, alpha
 * and mouse calls when a container is held, and otherwise doing nothing or returning false, -1 or
 * an empty rect. A control is added either by moving the VSTGUI view of its existing peer into
 * this container or by creating a peer inside it, and the control's owner is then set to this
 * wrapper. Child engine containers are reached through containerOf, which yields their VSTGUI
 * container.
 */
#include "gui/adapters/CZYQViewContainerWrapper.h"

#include "gui/adapters/CZYQBitmap.h"
#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/adapters/ZYQPeerFactory.h"
#include "gui/engine/ZYQFontMaker.h"

namespace ZYQsonics {

namespace {

// Detaches a view from whatever container holds it, keeping its reference for the caller.
void leaveParent(VSTGUI::CView* view) {
    if (auto* parent = dynamic_cast<VSTGUI::CViewContainer*>(view->getParentView()))
        parent->removeView(view, false);
}

}  // namespace

CZYQViewContainerWrapper::CZYQViewContainerWrapper(ZYQMasterGraphicalEngine* engine, CZYQViewContainer* container,
                                                   VSTGUI::IControlListener* listener)
    : ZYQViewContainer(engine), container(container), listener(listener) {
    // Controls make styled and scaled fonts through the engine; this is where they come from.
    if (!currentFontMaker())
        setFontMaker(&createFont);
}

// Returns null for a container that is not this adapter type, so the child-container calls fail
// with false.
CZYQViewContainer* CZYQViewContainerWrapper::containerOf(ZYQViewContainer* wrapper) {
    auto* adapter = dynamic_cast<CZYQViewContainerWrapper*>(wrapper);
    return adapter ? adapter->container : nullptr;
}

void CZYQViewContainerWrapper::setViewSize(const ZYQRect& rect) {
    if (!container)
        return;
    container->setViewSize(toCRect(rect), true);
    container->setMouseableArea(toCRect(rect));
    container->setDirty(true);
}

ZYQRect CZYQViewContainerWrapper::getViewSize() { return container ? toZYQRect(container->getViewSize()) : ZYQRect{}; }

void CZYQViewContainerWrapper::setBackgroundId(int32_t resourceId) {
    // The new bitmap starts with one reference. setBackground takes its own, and forget drops the
    // creator's, so the container is left as the only holder, or the bitmap is released when there
    // is no container.
    auto* bitmap = new CZYQBitmap(static_cast<uint32_t>(resourceId));
    if (container)
        container->setBackground(bitmap);
    bitmap->forget();
}

void CZYQViewContainerWrapper::setBackground(ZYQBitmap* bitmap) {
    auto* wrapper = dynamic_cast<CZYQBitmapWrapper*>(bitmap);
    // A bitmap that is not the adapter type is ignored.
    if (container && wrapper)
        container->setBackground(wrapper->getBitmap());
}

void CZYQViewContainerWrapper::setBackgroundColor(const ZYQColor* color) {
    if (container && color)
        container->setBackgroundColor(toCColor(*color));
}

void CZYQViewContainerWrapper::setOverlayColor(const ZYQColor* color) {
    if (!container || !color)
        return;
    container->setOverlayColor(toCColor(*color));
    container->setDirty(true);
}

void CZYQViewContainerWrapper::setAlphaValue(float alpha) {
    if (container)
        container->setAlphaValue(alpha);
}

void CZYQViewContainerWrapper::setMouseEnabled(bool enabled) {
    if (container)
        container->setMouseEnabled(enabled);
}

void CZYQViewContainerWrapper::setMouseableArea(const ZYQRect& rect) {
    if (container)
        container->setMouseableArea(toCRect(rect));
}

bool CZYQViewContainerWrapper::isAttached() { return container && container->isAttached(); }

void CZYQViewContainerWrapper::setContinuousRedraw(bool state) {
    // The flag is global, so turning it on or off here affects every container.
    if (container)
        gContainerContinuousRedraw = state ? 1 : 0;
}

bool CZYQViewContainerWrapper::addView(ZYQBaseControl* control) {
    if (!container || !control)
        return false;
    // A control that already has an engine view is moved: its VSTGUI view leaves its current
    // parent and joins this container. Otherwise a new peer is made in this container with this
    // wrapper's listener.
    if (control->getEngineView()) {
        VSTGUI::CView* view = hasPeerKind(control->getViewKind()) ? peerView(control) : nullptr;
        if (view) {
            leaveParent(view);
            container->addView(view);
        }
    } else {
        createPeer(control, container, listener);
    }
    // The owner is set even when no VSTGUI view was found for the control.
    control->setOwner(this);
    container->setDirty(true);
    return true;
}

bool CZYQViewContainerWrapper::removeView(ZYQBaseControl* control) {
    if (!container || !control)
        return false;
    const ZYQViewKind kind = control->getViewKind();
    // Only kinds 2 through 14 are looked up. For other kinds, or when no view is found, the owner
    // is still cleared and false is returned.
    VSTGUI::CView* view = kind >= 2 && kind <= 14 ? peerView(control) : nullptr;
    control->setOwner(nullptr);
    if (!view)
        return false;
    // false keeps the view alive, so the control can be added again later.
    container->removeView(view, false);
    return true;
}

int32_t CZYQViewContainerWrapper::getTagAt(const ZYQPoint& point, bool deep) {
    if (!container)
        return -1;
    // deep also searches nested containers. The hit counts only if it is an engine peer bound to a
    // control; anything else gives -1.
    VSTGUI::CView* view = container->getViewAt(toCPoint(point), VSTGUI::GetViewOptions().deep(deep));
    auto* peer = dynamic_cast<ZYQEngineView*>(view);
    return peer && peer->control ? peer->getTag() : -1;
}

bool CZYQViewContainerWrapper::addChildContainer(ZYQViewContainer* child) {
    CZYQViewContainer* childContainer = containerOf(child);
    if (!container || !childContainer)
        return false;
    // Detaching first lets a child move from one container to another.
    leaveParent(childContainer);
    return container->addView(childContainer);
}

bool CZYQViewContainerWrapper::removeChildContainer(ZYQViewContainer* child) {
    CZYQViewContainer* childContainer = containerOf(child);
    return container && childContainer && container->removeView(childContainer, false);
}

bool CZYQViewContainerWrapper::setViewZOrder(ZYQBaseControl* control, uint8_t index) {
    if (!container || !control)
        return false;
    const ZYQViewKind kind = control->getViewKind();
    VSTGUI::CView* view = kind >= 2 && kind <= 14 ? peerView(control) : nullptr;
    // The index goes straight to VSTGUI; the result is false when no view is found or VSTGUI
    // refuses the change.
    return view && container->changeViewZOrder(view, index);
}

bool CZYQViewContainerWrapper::setChildContainerZOrder(ZYQViewContainer* child, uint8_t index) {
    CZYQViewContainer* childContainer = containerOf(child);
    return container && childContainer && container->changeViewZOrder(childContainer, index);
}

void CZYQViewContainerWrapper::setCustomDraw(IZYQCustomDraw* drawer) {
    // Ownership passes to the container, which deletes any previous drawer.
    if (container)
        container->setCustomDraw(drawer);
    else
        delete drawer;  // handed over, with nowhere to go
}

}  // namespace ZYQsonics
