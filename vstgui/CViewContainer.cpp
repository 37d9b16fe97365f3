/*
 * Keeps an ordered list of child views, in which later children are drawn above earlier ones and
 * are hit-tested first. Drawing, invalidation, hit testing and mouse events pass between the
 * container's parent coordinates and its children's coordinates through the child-to-parent
 * transform. Adding and removing keep each child's parent link and attached state in step with the
 * container's, and removal with forget and the destructor release the container's reference. A
 * press that a child handles is captured in mouseDownView, which then gets the moves, release or
 * cancel, and removal or detaching drops that capture.
 */
#include "vstgui/CViewContainer.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"

#include <algorithm>

namespace VSTGUI {

namespace {
// Only the top-left and bottom-right corners are transformed and then normalized, so a flipping
// scale still gives a positive size: a scale of -1 turns (0,0,10,10) into corners (0,0) and
// (-10,-10), normalized to (-10,-10,0,0).
CRect mapBounds(const CGraphicsTransform& t, const CRect& r) {
    CPoint a = t.transform(r.getTopLeft());
    CPoint b = t.transform(r.getBottomRight());
    return CRect(a.x, a.y, b.x, b.y).normalize();
}

// Not-handled and not-implemented both count as unhandled, so callers move on to the next view.
bool handled(CMouseEventResult r) { return r != kMouseEventNotHandled && r != kMouseEventNotImplemented; }
}  // namespace

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer() { removeAll(true); }

bool CViewContainer::addView(CView* view) { return insertView(view, nullptr); }

bool CViewContainer::addView(CView* view, CView* before) { return insertView(view, before); }

bool CViewContainer::insertView(CView* view, CView* before) {
    // A view is refused when it is null, is the container itself, or already has a parent or is
    // attached, so it sits in at most one container; on refusal the caller keeps its reference.
    if (!view || view == this || view->getParentView() || view->isAttached())
        return false;
    // When before is null or not a child, find returns end and the view is appended as the topmost
    // child.
    auto pos = std::find(children.begin(), children.end(), before);
    children.insert(pos, view);
    view->setParentView(this);
    // While detached, the child is attached later by attached() below.
    if (isAttached())
        view->attached(this);
    view->invalid();
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget) {
    auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end())
        return false;
    // Invalidated while the view still has its parent, so the area it covered is redrawn.
    view->invalid();
    // Dropping the capture keeps mouse events from reaching a view that may be destroyed by forget
    // below.
    if (view == mouseDownView)
        mouseDownView = nullptr;
    children.erase(it);
    // removed runs before the parent link is cleared, and forget comes last because it may destroy
    // the view.
    if (view->isAttached())
        view->removed(this);
    view->setParentView(nullptr);
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget) {
    mouseDownView = nullptr;
    // Always takes the last child, so each removeView finds it and the loop ends on an empty list.
    while (!children.empty())
        removeView(children.back(), withForget);
    return true;
}

bool CViewContainer::changeViewZOrder(CView* view, uint32_t newIndex) {
    auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end())
        return false;
    children.erase(it);
    // The clamp applies after the erase: with three children, index 10 becomes 2, the topmost
    // place.
    newIndex = std::min<uint32_t>(newIndex, static_cast<uint32_t>(children.size()));
    children.insert(children.begin() + newIndex, view);
    view->invalid();
    return true;
}

bool CViewContainer::isChild(CView* view, bool deep) const {
    for (CView* child : children) {
        if (child == view)
            return true;
        if (deep)
            if (auto* container = dynamic_cast<CViewContainer*>(child); container && container->isChild(view, true))
                return true;
    }
    return false;
}

CPoint CViewContainer::toChildCoordinates(const CPoint& where) const {
    return getChildToParentTransform().inverse().transform(where);
}

CView* CViewContainer::getViewAt(const CPoint& where, const GetViewOptions& options) const {
    // Converting once makes p the parent coordinates of every child, which is what a nested
    // container's getViewAt expects.
    const CPoint p = toChildCoordinates(where);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!options.getIncludeInvisible() && !child->isVisible())
            continue;
        if (options.getMouseEnabled() && !child->getMouseEnabled())
            continue;
        const CRect& area = options.getMouseEnabled() ? child->getMouseableArea() : child->getViewSize();
        if (!area.pointInside(p))
            continue;
        auto* container = dynamic_cast<CViewContainer*>(child);
        // A deep search returns the innermost match; a container with nothing under the point is
        // returned only with includeViewContainer, otherwise lower siblings are tried.
        if (container && options.getDeep()) {
            if (CView* inner = container->getViewAt(p, options))
                return inner;
        }
        if (!container || options.getIncludeViewContainer())
            return child;
    }
    return nullptr;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep, bool mustBeMouseEnabled) const {
    return getViewAt(where, GetViewOptions().deep(deep).mouseEnabled(mustBeMouseEnabled));
}

void CViewContainer::setBackgroundColor(const CColor& color) {
    if (backgroundColor != color) {
        backgroundColor = color;
        setDirty(true);
    }
}

void CViewContainer::setTransform(const CGraphicsTransform& t) {
    if (transform != t) {
        transform = t;
        invalid();
    }
}

void CViewContainer::draw(CDrawContext* context) { drawRect(context, viewSize); }

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    if (!context)
        return;
    CRect oldClip;
    context->getClipRect(oldClip);
    // updateRect is in parent coordinates; it is narrowed to the bounds and the current clip, and
    // an empty result skips drawing.
    CRect clip = updateRect;
    clip.bound(getBoundsInParent());
    clip.bound(oldClip);
    if (clip.isEmpty())
        return;
    const CGraphicsTransform toParent = getChildToParentTransform();
    // Background and children draw in child coordinates, so the clip is mapped back through the
    // inverse transform.
    const CRect localClip = mapBounds(toParent.inverse(), clip);
    context->saveGlobalState();
    {
        CDrawContext::Transform scope(*context, toParent);
        context->setClipRect(localClip);
        drawBackgroundRect(context, localClip);
        drawChildren(context, localClip);
    }
    context->restoreGlobalState();
    setDirty(false);
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& localClip) {
    const float alpha = context->getGlobalAlpha();
    // The loop runs over a copy, so a child that changes the list while drawing does not break it.
    const auto copy = children;
    for (CView* child : copy) {
        if (!child->isVisible() || !child->checkUpdate(localClip))
            continue;
        CRect childClip = child->getViewSize();
        childClip.bound(localClip);
        if (childClip.isEmpty())
            continue;
        // Each child gets its own saved state so its clip and alpha do not leak to the next
        // sibling.
        context->saveGlobalState();
        context->setClipRect(childClip);
        // Alpha multiplies down the tree: context 0.5 and child 0.5 draw the child at 0.25.
        context->setGlobalAlpha(alpha * child->getAlphaValue());
        child->drawRect(context, childClip);
        context->restoreGlobalState();
    }
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
    const CRect local(0., 0., viewSize.getWidth(), viewSize.getHeight());
    if (CBitmap* bitmap = getBackground()) {
        // The bitmap covers the whole area; a colour fills only the part of rect inside it, and
        // not at all when transparent or fully see-through.
        bitmap->draw(context, local, backgroundOffset);
    } else if (!getTransparency() && backgroundColor.alpha != 0) {
        context->setFillColor(backgroundColor);
        CRect r = rect;
        r.bound(local);
        context->drawRect(r, kDrawFilled);
    }
}

void CViewContainer::invalid() {
    if (isAttached() && isVisible())
        if (CView* parent = getParentView())
            parent->invalidRect(viewSize);
}

void CViewContainer::invalidRect(const CRect& rect) {
    if (!isAttached() || !isVisible())
        return;
    // The child-coordinate rect is mapped out, clipped to the bounds and passed up, so
    // invalidation climbs one container at a time.
    CRect r = mapBounds(getChildToParentTransform(), rect);
    r.bound(getBoundsInParent());
    if (r.isEmpty())
        return;
    if (CView* parent = getParentView())
        parent->invalidRect(r);
}

bool CViewContainer::invalidateDirtyViews() {
    if (!isVisible())
        return false;
    // A dirty container invalidates its whole area, which covers its children, so they are not
    // visited and keep their flags.
    if (isDirty()) {
        invalid();
        setDirty(false);
        return true;
    }
    bool found = false;
    const auto copy = children;
    for (CView* child : copy) {
        if (auto* container = dynamic_cast<CViewContainer*>(child)) {
            // With |= every child is visited even after a dirty view was found.
            found |= container->invalidateDirtyViews();
        } else if (child->isDirty() && child->isVisible()) {
            child->invalid();
            child->setDirty(false);
            found = true;
        }
    }
    return found;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
    const CPoint p = toChildCoordinates(where);
    const auto copy = children;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        CView* child = *it;
        if (!child->getMouseEnabled() || !child->isVisible() || !child->hitTest(p, buttons))
            continue;
        CPoint local = p;
        // The extra reference keeps the child alive if its handler removes it; membership is read
        // before it is dropped.
        child->remember();
        const CMouseEventResult result = child->onMouseDown(local, buttons);
        const bool stillChild = child->getParentView() == this;
        child->forget();
        if (!handled(result))
            continue;
        // Only kMouseEventHandled captures, and only a child still attached here; other handled
        // results pass up uncaptured, and unhandled ones fall to the child below.
        if (result == kMouseEventHandled && stillChild)
            mouseDownView = child;
        return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons) {
    CView* view = mouseDownView;
    if (!view)
        return kMouseEventNotHandled;
    CPoint p = toChildCoordinates(where);
    view->remember();
    const CMouseEventResult result = view->onMouseUp(p, buttons);
    mouseDownView = nullptr;
    view->forget();
    return result;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    CView* view = mouseDownView;
    CPoint p = toChildCoordinates(where);
    if (!view) {
        // Without a press the view under the mouse sees the move (hover); with a button held
        // the move belongs to whatever took that button's press, never to a view it crosses.
        if (buttons.getButtonState() != 0)
            return kMouseEventNotHandled;
        // getViewAt takes parent coordinates while the child gets p; without deep, a hovered child
        // container gets the move and repeats this search inside itself.
        CView* hover = getViewAt(where, GetViewOptions().mouseEnabled().includeViewContainer());
        if (!hover)
            return kMouseEventNotHandled;
        return hover->onMouseMoved(p, buttons);
    }
    // The view keeps its press until it asks for no more events or the press is released.
    view->remember();
    CMouseEventResult result = view->onMouseMoved(p, buttons);
    // The view loses the capture but the result goes up as handled, so an outer container keeps
    // this one captured; its next move with a button held finds nothing here and returns not
    // handled.
    if (result == kMouseMoveEventHandledButDontNeedMoreEvents) {
        if (mouseDownView == view)
            mouseDownView = nullptr;
        result = kMouseEventHandled;
    }
    view->forget();
    return result;
}

CMouseEventResult CViewContainer::onMouseCancel() {
    CView* view = mouseDownView;
    if (!view)
        return kMouseEventNotHandled;
    // Cleared before the handler, so a nested event during cancellation finds nothing captured.
    mouseDownView = nullptr;
    view->remember();
    const CMouseEventResult result = view->onMouseCancel();
    view->forget();
    return result;
}

void CViewContainer::clearMouseDownView() { mouseDownView = nullptr; }

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons) {
    const CPoint p = toChildCoordinates(where);
    const auto copy = children;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        CView* child = *it;
        if (!child->getMouseEnabled() || !child->isVisible() || !child->getMouseableArea().pointInside(p))
            continue;
        if (child->onWheel(p, axis, distance, buttons))
            return true;
    }
    return false;
}

bool CViewContainer::attached(CView* parent) {
    if (!CView::attached(parent))
        return false;
    const auto copy = children;
    for (CView* child : copy)
        child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent) {
    if (!isAttached())
        return false;
    // Children are detached while the container is still attached, before the base clears its own
    // state.
    mouseDownView = nullptr;
    const auto copy = children;
    for (CView* child : copy)
        child->removed(this);
    return CView::removed(parent);
}

CPoint& CViewContainer::localToFrame(CPoint& point) const {
    if (!getParentView())
        return point;
    point = getChildToParentTransform().transform(point);
    return getParentView()->localToFrame(point);
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const {
    if (!getParentView())
        return point;
    // The parent converts first, down to its child coordinates, which are this container's parent
    // coordinates, and then this container's inverse transform applies.
    getParentView()->frameToLocal(point);
    point = toChildCoordinates(point);
    return point;
}

}  // namespace VSTGUI
