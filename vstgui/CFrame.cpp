/*
 * Implements the window's root view: each platform callback runs inside an EventScope, and when
 * the outermost scope ends, the work queued through doAfterEventProcessing runs. Mouse-downs pass
 * observers, then the modal view on top of the session stack or the container's own routing; the
 * press record and heldButtons send moves and the release to whatever took the down. mouseViews
 * holds the hovered chain and yields enter and exit notices. Keys pass hooks, the focus view, Tab
 * navigation and then the modal view. onViewRemoved clears the focus, the modal press owner and
 * hover entries for views that leave the tree.
 */
#include "vstgui/CFrame.h"

#include "vstgui/CDrawContext.h"

#include <algorithm>

namespace VSTGUI {

// Counts nested event processing; the outermost scope runs the work queued meanwhile.
class CFrame::EventScope {
public:
    // The reference keeps the frame alive while handlers run, since one of them may call close,
    // which drops the caller's reference.
    explicit EventScope(CFrame& frame) : frame(frame) {
        frame.remember();
        ++frame.eventDepth;
    }
    ~EventScope() {
        // Only the outermost scope drains the queue: a handler that runs events itself lifts
        // eventDepth to 2, and the inner scope brings it back to 1 without running anything.
        if (--frame.eventDepth == 0)
            frame.runAfterEventWork();
        frame.forget();
    }

private:
    CFrame& frame;
};

namespace {
// NotHandled and NotImplemented both count as declining, so an observer returning either lets the
// event go on.
bool handled(CMouseEventResult r) { return r != kMouseEventNotHandled && r != kMouseEventNotImplemented; }
}  // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor) : CViewContainer(size), editor(editor) {
    // The frame is its own parent frame, so asking it for its parent frame gives the frame itself.
    setParentFrame(this);
}

CFrame::~CFrame() {
    // Hovered views hear their exit and drop the reference the chain holds before removeAll
    // releases the children.
    clearMouseViews(CPoint(), 0);
    modalSessions.clear();
    focusView = nullptr;
    removeAll(true);
}

bool CFrame::open(void* parent, PlatformType type, IPlatformFrameConfig* config) {
    // An open frame keeps its platform frame; a second open fails.
    if (platformFrame)
        return false;
    if (type == PlatformType::kDefaultNative)
        type = PlatformType::kX11EmbedWindowID;
    platformFrame = createPlatformFrame(this, getViewSize(), parent, type, config);
    if (!platformFrame)
        return false;
    // The view tree is attached only after a platform frame exists.
    attached(nullptr);
    invalid();
    return true;
}

void CFrame::close() {
    clearMouseViews(CPoint(), 0);
    setFocusView(nullptr);
    // Works on a copy because endModalViewSession erases from modalSessions while the loop runs.
    for (auto& session : std::vector<ModalSession>(modalSessions))
        endModalViewSession(session.id);
    removeAll(true);
    // Balances the attached call in open; a frame that never opened is not told it was removed.
    if (isAttached())
        removed(nullptr);
    platformFrame.reset();
    // This may destroy the frame, so nothing touches a member afterwards.
    forget();
}

bool CFrame::setSize(CCoord width, CCoord height) {
    const CRect old = getViewSize();
    // An unchanged size succeeds without asking the editor or the platform.
    if (width == old.getWidth() && height == old.getHeight())
        return true;
    // The top-left corner stays: old (10,20,110,220) with width 300 and height 50 gives
    // (10,20,310,70).
    CRect newSize(old.left, old.top, old.left + width, old.top + height);
    // The editor can veto first; if the platform then refuses, the frame keeps its old size.
    if (editor && !editor->beforeSizeChange(newSize, old))
        return false;
    if (platformFrame && !platformFrame->setSize(newSize))
        return false;
    setViewSize(newSize);
    return true;
}

void CFrame::setViewSize(const CRect& rect, bool invalidate) {
    CViewContainer::setViewSize(rect, invalidate);
    // The mouseable area follows the view size, so hit testing covers the whole frame after a
    // resize.
    setMouseableArea(rect);
}

bool CFrame::setZoom(double zoomFactor) {
    // A zero scale has no inverse, which hit testing would need.
    if (zoomFactor == 0.)
        return false;
    zoom = zoomFactor;
    // At zoom 2 a point at (10,10) in the frame is drawn at (20,20) in the platform view.
    setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    invalid();
    return true;
}

void CFrame::setFocusView(CView* view) {
    if (view == focusView)
        return;
    CView* old = focusView;
    focusView = view;
    if (old)
        old->looseFocus();
    // looseFocus may itself call setFocusView, so the view takes the focus only if it is still the
    // focus view. A view that does not want focus is recorded but not told.
    if (view && focusView == view && view->wantsFocus())
        view->takeFocus();
}

void CFrame::collectFocusViews(CViewContainer* container, std::vector<CView*>& out) const {
    for (CView* child : container->getChildren()) {
        // Hidden or mouse-disabled views are skipped together with everything inside them.
        // Containers are searched but never become candidates themselves.
        if (!child->isVisible() || !child->getMouseEnabled())
            continue;
        if (auto* inner = dynamic_cast<CViewContainer*>(child))
            collectFocusViews(inner, out);
        else if (child->wantsFocus())
            out.push_back(child);
    }
}

bool CFrame::advanceNextFocusView(CView* oldFocus, bool reverse) {
    std::vector<CView*> candidates;
    CView* modal = getModalView();
    // While a modal view is shown only its subtree counts; a modal view that is not a container
    // gives no candidates, so focus is cleared and false is returned.
    if (auto* modalContainer = dynamic_cast<CViewContainer*>(modal))
        collectFocusViews(modalContainer, candidates);
    else if (!modal)
        collectFocusViews(this, candidates);
    if (candidates.empty()) {
        setFocusView(nullptr);
        return false;
    }
    auto it = std::find(candidates.begin(), candidates.end(), oldFocus);
    size_t index = 0;
    if (it != candidates.end()) {
        const size_t at = static_cast<size_t>(it - candidates.begin());
        // The index wraps: with 3 candidates and the old focus at 0, reverse gives (0+3-1)%3 = 2,
        // and forward from 2 gives 0.
        index = reverse ? (at + candidates.size() - 1) % candidates.size() : (at + 1) % candidates.size();
    } else if (reverse) {
        index = candidates.size() - 1;
    }
    setFocusView(candidates[index]);
    return true;
}

std::optional<ModalViewSessionID> CFrame::beginModalViewSession(CView* view) {
    // The view must have no parent; it becomes the frame's topmost child.
    if (!view || view->getParentView())
        return std::nullopt;
    if (!addView(view))
        return std::nullopt;
    // Hovered views beneath get their exit before the modal view appears.
    clearMouseViews(CPoint(), 0);
    // A tooltip shown over the window would cover the modal view (a prompt, an alert, a menu).
    if (platformFrame)
        platformFrame->hideTooltip();
    // IDs start at 1 and rise with each session; the last session's view is the modal view, so
    // sessions stack.
    ModalSession session{nextSessionID++, view};
    modalSessions.push_back(session);
    return session.id;
}

bool CFrame::endModalViewSession(ModalViewSessionID sessionID) {
    // Any session can be ended, not only the top one; the rest keep their order.
    auto it = std::find_if(modalSessions.begin(), modalSessions.end(),
                           [&](const ModalSession& s) { return s.id == sessionID; });
    if (it == modalSessions.end())
        return false;
    CView* view = it->view;
    modalSessions.erase(it);
    // Otherwise a later move or release would reach a view that is no longer in the tree.
    if (modalMouseDownView == view)
        modalMouseDownView = nullptr;
    clearMouseViews(CPoint(), 0);
    removeView(view, true);
    return true;
}

CView* CFrame::getModalView() const { return modalSessions.empty() ? nullptr : modalSessions.back().view; }

void CFrame::doAfterEventProcessing(const std::function<void()>& func) {
    if (!func)
        return;
    // Queued work runs in the outermost EventScope destructor.
    if (inEventProcessing())
        afterEventWork.push_back(func);
    else
        func();
}

void CFrame::runAfterEventWork() {
    while (!afterEventWork.empty()) {
        // The queue is moved out so that functions can queue more while the batch runs; the loop
        // runs those in the same drain. clear follows because a moved-from vector is valid but not
        // guaranteed empty.
        auto work = std::move(afterEventWork);
        afterEventWork.clear();
        for (auto& func : work)
            func();
    }
}

void CFrame::registerMouseObserver(IMouseObserver* observer) {
    // Null and duplicate entries are ignored, so each observer hears every event once.
    if (observer && std::find(mouseObservers.begin(), mouseObservers.end(), observer) == mouseObservers.end())
        mouseObservers.push_back(observer);
}

void CFrame::unregisterMouseObserver(IMouseObserver* observer) {
    mouseObservers.erase(std::remove(mouseObservers.begin(), mouseObservers.end(), observer), mouseObservers.end());
}

void CFrame::registerKeyboardHook(IKeyboardHook* hook) {
    if (hook && std::find(keyboardHooks.begin(), keyboardHooks.end(), hook) == keyboardHooks.end())
        keyboardHooks.push_back(hook);
}

void CFrame::unregisterKeyboardHook(IKeyboardHook* hook) {
    keyboardHooks.erase(std::remove(keyboardHooks.begin(), keyboardHooks.end(), hook), keyboardHooks.end());
}

bool CFrame::getCurrentMouseLocation(CPoint& where) const {
    // False without a platform frame, and where is left unchanged.
    return platformFrame && platformFrame->getCurrentMousePosition(where);
}

CButtonState CFrame::getCurrentMouseButtons() const {
    CButtonState buttons;
    if (platformFrame)
        platformFrame->getCurrentMouseButtons(buttons);
    return buttons;
}

void CFrame::setCursor(CCursorType type) {
    if (platformFrame)
        platformFrame->setMouseCursor(type);
}

void CFrame::idle() {
    // Holds the frame while dirty views are invalidated.
    remember();
    invalidateDirtyViews();
    forget();
}

void CFrame::beginEdit(int32_t index) {
    if (editor)
        editor->beginEdit(index);
}

void CFrame::endEdit(int32_t index) {
    if (editor)
        editor->endEdit(index);
}

CView* CFrame::getViewAt(const CPoint& where, const GetViewOptions& options) const {
    CView* modal = getModalView();
    // While a modal view is shown only it is searched, so views beneath it are never found.
    if (!modal)
        return CViewContainer::getViewAt(where, options);
    const CPoint p = toChildCoordinates(where);
    if (auto* container = dynamic_cast<CViewContainer*>(modal)) {
        // A deep search inside the modal container comes first; the container itself is returned
        // only when includeViewContainer is set and the point lies inside it.
        if (options.getDeep())
            if (CView* inner = container->getViewAt(p, options))
                return inner;
        if (options.getIncludeViewContainer() && container->getViewSize().pointInside(p))
            return container;
        return nullptr;
    }
    // A modal view that is not a container is returned whenever the point lies inside it, whatever
    // the options.
    return modal->getViewSize().pointInside(p) ? modal : nullptr;
}

void CFrame::invalid() {
    if (platformFrame)
        platformFrame->invalidRect(CRect(0., 0., getWidth(), getHeight()));
}

void CFrame::invalidRect(const CRect& rect) {
    if (!platformFrame)
        return;
    // Both corners go through the zoom transform and the result is then clipped to the frame size:
    // (10,10,50,50) at zoom 2 gives (20,20,100,100), and nothing is sent when the clipped area is
    // empty.
    CPoint a = getTransform().transform(rect.getTopLeft());
    CPoint b = getTransform().transform(rect.getBottomRight());
    CRect r = CRect(a.x, a.y, b.x, b.y).normalize();
    r.bound(CRect(0., 0., getWidth(), getHeight()));
    if (!r.isEmpty())
        platformFrame->invalidRect(r);
}

void CFrame::onViewRemoved(CView* view) {
    // Removing the frame itself changes none of its own records.
    if (view == this)
        return;
    if (focusView == view)
        focusView = nullptr;
    if (modalMouseDownView == view)
        modalMouseDownView = nullptr;
    auto it = std::find(mouseViews.begin(), mouseViews.end(), view);
    if (it == mouseViews.end())
        return;
    // Views inside the removed one go with it. The pointer has left them all: each hears so,
    // innermost first, so that none keeps a hover look for the next time it is shown.
    std::vector<CView*> left(it, mouseViews.end());
    // The entries are erased before any notice, so handlers that look at the hover chain no longer
    // find the removed views.
    mouseViews.erase(it, mouseViews.end());
    for (auto inner = left.rbegin(); inner != left.rend(); ++inner) {
        // A point far outside any view, since removed views have no position to report.
        CPoint nowhere(-1e6, -1e6);
        (*inner)->onMouseExited(nowhere, 0);
        // The copy lets an observer unregister itself during the notice.
        for (auto* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseExited(*inner, this);
        (*inner)->forget();
    }
}

void CFrame::checkMouseViews(const CPoint& where, const CButtonState& buttons) {
    // The chain runs from the deepest hit view up to the frame, outermost first, in the same order
    // as mouseViews.
    std::vector<CView*> chain;
    for (CView* v = getViewAt(where, GetViewOptions().deep().mouseEnabled().includeViewContainer());
         v && v != this; v = v->getParentView())
        chain.insert(chain.begin(), v);
    const CPoint content = toChildCoordinates(where);
    // Views that are no longer under the pointer get their exit, innermost first; views still in
    // the chain get nothing.
    for (auto it = mouseViews.rbegin(); it != mouseViews.rend(); ++it) {
        CView* view = *it;
        if (std::find(chain.begin(), chain.end(), view) != chain.end())
            continue;
        CPoint p = content;
        view->frameToLocal(p);
        view->onMouseExited(p, buttons);
        for (auto* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseExited(view, this);
    }
    std::vector<CView*> old;
    old.swap(mouseViews);
    for (CView* view : chain) {
        // Each chain view takes a new reference before the old list's references are dropped, so a
        // view that stays hovered survives the swap and keeps one net reference.
        view->remember();
        mouseViews.push_back(view);
        if (std::find(old.begin(), old.end(), view) != old.end())
            continue;
        CPoint p = content;
        view->frameToLocal(p);
        view->onMouseEntered(p, buttons);
        for (auto* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseEntered(view, this);
    }
    for (CView* view : old)
        view->forget();
}

void CFrame::clearMouseViews(const CPoint& where, const CButtonState& buttons) {
    std::vector<CView*> old;
    old.swap(mouseViews);
    const CPoint content = toChildCoordinates(where);
    // Unlike checkMouseViews, every hovered view exits, innermost first, and drops its reference.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        CPoint p = content;
        (*it)->frameToLocal(p);
        (*it)->onMouseExited(p, buttons);
        for (auto* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseExited(*it, this);
        (*it)->forget();
    }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
    const int32_t pressed = buttons.getButtonState();
    // While a press runs, another button down is only recorded in heldButtons and routes nothing.
    if (press.buttons != 0) {
        // Another button during a press belongs to that press: it clicks nothing. Only the
        // press's release or a cancel from the platform ends it.
        heldButtons |= pressed;
        return kMouseEventHandled;
    }
    // Only buttons not already held begin the press: with A still held from an earlier press and B
    // going down in state A|B, fresh is B, so releasing A later does not end this press. With no
    // new bit, the whole state is used.
    const int32_t fresh = pressed & ~heldButtons;
    heldButtons |= pressed;
    press.buttons = fresh ? fresh : pressed;
    press.inModal = getModalView() != nullptr;
    // The serial tells this press apart from one that begins and ends while routeMouseDown runs
    // events itself.
    const uint32_t serial = ++press.serial;
    const CMouseEventResult result = routeMouseDown(where, buttons);
    if (press.serial != serial || press.buttons == 0) {
        // The handler ran events itself (a prompt waiting for its answer) and this press
        // ended meanwhile: what took it must not wait for its moves or its release.
        const bool otherPress = press.buttons != 0;
        // A nested press that went to a modal view keeps modalMouseDownView; one that did not
        // keeps the container's mouse-down chain. Whichever the nested press does not use is
        // cleared.
        if (!otherPress || press.inModal)
            clearMouseDownChain();
        if (!otherPress || !press.inModal)
            modalMouseDownView = nullptr;
    }
    return result;
}

CMouseEventResult CFrame::routeMouseDown(CPoint& where, const CButtonState& buttons) {
    // Observers come first; one that handles the down swallows it, and focus stays unchanged.
    for (auto* observer : std::vector<IMouseObserver*>(mouseObservers))
        if (handled(observer->onMouseDown(this, where, buttons)))
            return kMouseEventHandled;
    // A click on any view other than the focus view drops the focus before that view hears the
    // down.
    if (focusView) {
        CView* hit = getViewAt(where, GetViewOptions().deep().mouseEnabled());
        if (hit != focusView)
            setFocusView(nullptr);
    }
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::onMouseDown(where, buttons);
    CPoint p = toChildCoordinates(where);
    // A click outside the modal view is not handled, and views beneath it never get it.
    if (!modal->getMouseEnabled() || !modal->hitTest(p, buttons))
        return kMouseEventNotHandled;
    const CMouseEventResult result = modal->onMouseDown(p, buttons);
    // Only a handled down makes the modal view the owner of the moves and the release.
    if (result == kMouseEventHandled)
        modalMouseDownView = modal;
    return result;
}

// Ends the running press without a release: the view that took it gets a mouse cancel.
void CFrame::endPress() {
    // Read before the press is reset below.
    const bool inModal = press.inModal;
    press.buttons = 0;
    heldButtons = 0;
    if (inModal) {
        if (CView* view = modalMouseDownView) {
            // Cleared before the cancel is sent; remember keeps the view alive if its cancel
            // handler ends the session that holds it.
            modalMouseDownView = nullptr;
            view->remember();
            view->onMouseCancel();
            view->forget();
        }
    } else {
        // For a press outside a modal view, the cancel follows the container's own mouse-down
        // routing.
        CViewContainer::onMouseCancel();
    }
}

void CFrame::clearMouseDownChain() {
    for (CViewContainer* container = this; container;) {
        // The next container is read before clearing, since clearing would lose the link.
        auto* next = dynamic_cast<CViewContainer*>(container->getMouseDownView());
        container->clearMouseDownView();
        container = next;
    }
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    // While a press runs the pointer belongs to it: no view it crosses hears of it.
    if (press.buttons == 0)
        checkMouseViews(where, buttons);
    for (auto* observer : std::vector<IMouseObserver*>(mouseObservers))
        observer->onMouseMoved(this, where, buttons);
    if (press.buttons != 0) {
        if (!press.inModal)
            return getMouseDownView() ? CViewContainer::onMouseMoved(where, buttons) : kMouseEventNotHandled;
        if (!modalMouseDownView)
            return kMouseEventNotHandled;
        CPoint p = toChildCoordinates(where);
        return modalMouseDownView->onMouseMoved(p, buttons);
    }
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::onMouseMoved(where, buttons);
    CPoint p = toChildCoordinates(where);
    // Without a press, the modal view gets moves only when its hit test passes.
    if (modal->hitTest(p, buttons))
        return modal->onMouseMoved(p, buttons);
    return kMouseEventNotHandled;
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
    const int32_t released = buttons.getButtonState();
    // Released buttons leave heldButtons even when no press runs, so the record stays in step.
    heldButtons &= ~released;
    if (press.buttons == 0)
        return kMouseEventNotHandled;
    if (!(released & press.buttons))
        return kMouseEventHandled;  // another button (or none named) let go: the press goes on
    const bool inModal = press.inModal;
    // The press ends before the handler runs, so a down during nested events in onMouseUp starts a
    // new press.
    press.buttons = 0;
    CMouseEventResult result = kMouseEventNotHandled;
    if (inModal) {
        if (CView* view = modalMouseDownView) {
            modalMouseDownView = nullptr;
            CPoint p = toChildCoordinates(where);
            // The up handler may end the modal session, which removes the view; the reference
            // keeps it alive until the call returns.
            view->remember();
            result = view->onMouseUp(p, buttons);
            view->forget();
        }
    } else {
        result = CViewContainer::onMouseUp(where, buttons);
    }
    return result;
}

CMouseEventResult CFrame::onMouseCancel() {
    if (press.buttons == 0) {
        // With no press, a cancel still forgets every held button.
        heldButtons = 0;
        return kMouseEventNotHandled;
    }
    endPress();
    return kMouseEventHandled;
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons) {
    // When the pointer leaves the window, every hovered view exits.
    clearMouseViews(where, buttons);
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons) {
    if (press.buttons != 0)
        return false;  // the pointer belongs to the running press
    checkMouseViews(where, buttons);
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::onWheel(where, axis, distance, buttons);
    const CPoint p = toChildCoordinates(where);
    // The modal view gets the wheel only inside its mouseable area.
    return modal->getMouseableArea().pointInside(p) && modal->onWheel(p, axis, distance, buttons);
}

int32_t CFrame::onKeyDown(VstKeyCode& keyCode) {
    // The copy lets a hook unregister itself; any result other than -1 consumes the key.
    for (auto* hook : std::vector<IKeyboardHook*>(keyboardHooks))
        if (hook->onKeyDown(keyCode, this) != -1)
            return 1;
    if (focusView && focusView->onKeyDown(keyCode) != -1)
        return 1;
    // Tab reaches here only when the focus view declined it; Shift+Tab moves backwards, and other
    // modifiers fall through.
    if (keyCode.virt == VKEY_TAB && keyCode.modifier == 0)
        return advanceNextFocusView(focusView) ? 1 : -1;
    if (keyCode.virt == VKEY_TAB && keyCode.modifier == MODIFIER_SHIFT)
        return advanceNextFocusView(focusView, true) ? 1 : -1;
    // The modal view gets the key unless it is the focus view, which has already declined it.
    if (CView* modal = getModalView(); modal && modal != focusView)
        return modal->onKeyDown(keyCode);
    return -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& keyCode) {
    for (auto* hook : std::vector<IKeyboardHook*>(keyboardHooks))
        if (hook->onKeyUp(keyCode, this) != -1)
            return 1;
    if (focusView && focusView->onKeyUp(keyCode) != -1)
        return 1;
    if (CView* modal = getModalView(); modal && modal != focusView)
        return modal->onKeyUp(keyCode);
    return -1;
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& rect) {
    if (!context)
        return;
    remember();
    CRect update = rect;
    // The background is filled over the whole requested rect, which may reach past the frame,
    // while the views draw only within its part inside the frame.
    update.bound(CRect(0., 0., getWidth(), getHeight()));
    context->saveGlobalState();
    context->setClipRect(rect);
    fillWindowBackground(context, rect);
    context->setClipRect(update);
    drawRect(context, update);
    context->restoreGlobalState();
    forget();
}

void CFrame::fillWindowBackground(CDrawContext* context, const CRect& update) {
    // The frame's own background, drawn through the zoom transform, covers only its size times
    // the zoom, and only the frame's size: the rest of the window, which a host may give the
    // frame beyond the zoomed views or beyond the frame itself, gets the colour here.
    if (getTransparency() || getBackground() || getBackgroundColor().alpha == 0)
        return;
    context->setFillColor(getBackgroundColor());
    context->drawRect(update, kDrawFilled);
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons) {
    // Each platform callback counts as event processing until it returns.
    EventScope scope(*this);
    return onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons) {
    EventScope scope(*this);
    return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons) {
    EventScope scope(*this);
    return onMouseUp(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons) {
    EventScope scope(*this);
    return onMouseExited(where, buttons);
}

void CFrame::platformOnMouseCancel() {
    EventScope scope(*this);
    onMouseCancel();
}

bool CFrame::platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                  const CButtonState& buttons) {
    EventScope scope(*this);
    return onWheel(where, axis, distance, buttons);
}

bool CFrame::platformOnKeyDown(VstKeyCode& keyCode) {
    EventScope scope(*this);
    return onKeyDown(keyCode) == 1;
}

bool CFrame::platformOnKeyUp(VstKeyCode& keyCode) {
    EventScope scope(*this);
    return onKeyUp(keyCode) == 1;
}

void CFrame::platformOnActivate(bool state) {
    // Losing activation drops the focus; activation does not restore it.
    if (!state && focusView)
        setFocusView(nullptr);
}

void CFrame::platformOnWindowShrunk() {
    if (editor)
        editor->restoreWindowSize();
}

}  // namespace VSTGUI
