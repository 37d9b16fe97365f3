/*
 * Lays out a scroll view as an inner content container plus up to two scrollbars, all children of
 * the view itself. The scroll offset is the central state: setOffset clamps it between zero and
 * the content size minus the visible size, shifts the content with a translate transform and
 * writes the offset back to the scrollbars as a 0..1 value. Scrollbar edits come back through
 * valueChanged and wheel notches through onWheel, and both end in setOffset. recalculateSubViews
 * must follow any change of size, style, scrollbar width or content size, because the clamping
 * uses the visible area it sets.
 */
#include "vstgui/CScrollView.h"

#include "vstgui/CDrawContext.h"

#include <algorithm>

namespace VSTGUI {

CScrollView::CScrollView(const CRect& size, const CRect& containerSize, int32_t style, CCoord scrollbarWidth,
                         CBitmap* background)
    : CViewContainer(size), containerSize(containerSize), style(style), scrollbarWidth(scrollbarWidth) {
    if (background)
        setBackground(background);
    scrollContainer = new CViewContainer(CRect(0., 0., size.getWidth(), size.getHeight()));
    scrollContainer->setTransparency(true);
    // The base-class addView is called on purpose: this class's addView forwards into
    // scrollContainer, which would try to add the container to itself.
    CViewContainer::addView(scrollContainer);
    makeScrollbars();
    recalculateSubViews();
}

void CScrollView::makeScrollbars() {
    if (vsb)
        CViewContainer::removeView(vsb, true);
    if (hsb)
        CViewContainer::removeView(hsb, true);
    vsb = hsb = nullptr;
    if (style & kVerticalScrollbar) {
        // The 10-point extent is only a start; recalculateSubViews sets the real rect. The tags 0
        // and 1 tell the bars apart, and this view is their listener.
        vsb = new CScrollbar(CRect(0., 0., scrollbarWidth, 10.), this, 0, CScrollbar::kVertical, containerSize);
        vsb->setOverlayStyle(style & kOverlayScrollbars);
        CViewContainer::addView(vsb);
    }
    if (style & kHorizontalScrollbar) {
        hsb = new CScrollbar(CRect(0., 0., 10., scrollbarWidth), this, 1, CScrollbar::kHorizontal, containerSize);
        hsb->setOverlayStyle(style & kOverlayScrollbars);
        CViewContainer::addView(hsb);
    }
}

// The scrollbars are made again only when the set of scrollbars changes, so that a drawer or
// look given to them stays.
void CScrollView::setStyle(int32_t newStyle) {
    if (style == newStyle)
        return;
    // XOR keeps only the bits that differ: going from kVerticalScrollbar to kVerticalScrollbar |
    // kHorizontalScrollbar gives kHorizontalScrollbar, so the scrollbars are made again.
    const int32_t changed = style ^ newStyle;
    style = newStyle;
    if (changed & (kVerticalScrollbar | kHorizontalScrollbar)) {
        makeScrollbars();
    } else if (changed & kOverlayScrollbars) {
        for (CScrollbar* bar : {vsb, hsb})
            if (bar)
                bar->setOverlayStyle(style & kOverlayScrollbars);
    }
    recalculateSubViews();
}

void CScrollView::setScrollbarWidth(CCoord width) {
    if (scrollbarWidth == width)
        return;
    scrollbarWidth = width;
    makeScrollbars();
    recalculateSubViews();
}

void CScrollView::recalculateSubViews() {
    const double width = getWidth();
    const double height = getHeight();
    const bool overlay = style & kOverlayScrollbars;
    const bool autoHide = style & kAutoHideScrollbars;
    double visibleWidth = width;
    double visibleHeight = height;
    // With auto-hide, the content is compared with the full view size, not with the size left
    // after the other scrollbar.
    const bool showV = vsb && (!autoHide || containerSize.getHeight() > height);
    const bool showH = hsb && (!autoHide || containerSize.getWidth() > width);
    // Non-overlay bars take space from the content: a 200 by 100 view with 16-point bars on both
    // axes leaves 184 by 84.
    if (showV && !overlay)
        visibleWidth -= scrollbarWidth;
    if (showH && !overlay)
        visibleHeight -= scrollbarWidth;
    // Clamped at zero for a scrollbar wider than the view.
    const CRect visible(0., 0., std::max(0., visibleWidth), std::max(0., visibleHeight));
    scrollContainer->setViewSize(visible);
    scrollContainer->setMouseableArea(visible);
    if (vsb) {
        // A vertical bar ends above a visible horizontal bar, so the corner square is left to
        // neither.
        const CRect r(width - scrollbarWidth, 0., width, showH ? height - scrollbarWidth : height);
        vsb->setViewSize(r);
        vsb->setMouseableArea(r);
        vsb->setVisible(showV);
        vsb->setScrollSize(containerSize, visible);
    }
    if (hsb) {
        const CRect r(0., height - scrollbarWidth, showV ? width - scrollbarWidth : width, height);
        hsb->setViewSize(r);
        hsb->setMouseableArea(r);
        hsb->setVisible(showH);
        hsb->setScrollSize(containerSize, visible);
    }
    // Re-clamps the current offset to the new limits and moves the content and the bars to match.
    setOffset(offset);
}

CRect CScrollView::getVisibleClientRect() const { return scrollContainer->getViewSize(); }

// Content 400 high in a visible height of 84 allows offsets from 0 to 316; content smaller than
// the view gives 0.
CPoint CScrollView::maxOffset() const {
    const CRect visible = getVisibleClientRect();
    return CPoint(std::max(0., containerSize.getWidth() - visible.getWidth()),
                  std::max(0., containerSize.getHeight() - visible.getHeight()));
}

void CScrollView::setOffset(CPoint newOffset) {
    const CPoint limit = maxOffset();
    newOffset.x = std::clamp(newOffset.x, 0., limit.x);
    newOffset.y = std::clamp(newOffset.y, 0., limit.y);
    // Only a bar whose axis actually moved is told, so an overlay bar shows and fades only for its
    // own direction.
    if (vsb && newOffset.y != offset.y)
        vsb->onVisualChange();
    if (hsb && newOffset.x != offset.x)
        hsb->onVisualChange();
    offset = newOffset;
    scrollContainer->setTransform(CGraphicsTransform().translate(-offset.x, -offset.y));
    syncScrollbars();
    scrollContainer->invalid();
}

void CScrollView::syncScrollbars() {
    const CPoint limit = maxOffset();
    if (vsb) {
        // The value is offset over limit: an offset of 158 with a limit of 316 gives 0.5. The
        // wheel step 20/316 makes one scrollbar wheel notch move 20 points.
        vsb->setValue(limit.y > 0. ? static_cast<float>(offset.y / limit.y) : 0.f);
        vsb->setStepValue(limit.y > 0. ? static_cast<float>(kWheelStep / limit.y) : 0.f);
        vsb->setDirty(true);
    }
    if (hsb) {
        hsb->setValue(limit.x > 0. ? static_cast<float>(offset.x / limit.x) : 0.f);
        hsb->setStepValue(limit.x > 0. ? static_cast<float>(kWheelStep / limit.x) : 0.f);
        hsb->setDirty(true);
    }
}

void CScrollView::setContainerSize(const CRect& size, bool keepVisibleArea) {
    containerSize = size;
    if (!keepVisibleArea)
        offset = CPoint();
    recalculateSubViews();
}

void CScrollView::scrollTo(const CRect& rect) {
    const CRect visible = getVisibleClientRect();
    CPoint target = offset;
    // Scrolls as little as needed. With a visible height of 84 and offset 0, a rect spanning 100
    // to 120 gives target y 120-84=36. A rect taller than the view is aligned by its top, because
    // the top check comes first.
    if (rect.top < offset.y)
        target.y = rect.top;
    else if (rect.bottom > offset.y + visible.getHeight())
        target.y = rect.bottom - visible.getHeight();
    if (rect.left < offset.x)
        target.x = rect.left;
    else if (rect.right > offset.x + visible.getWidth())
        target.x = rect.right - visible.getWidth();
    setOffset(target);
}

void CScrollView::resetScrollOffset() { setOffset(CPoint()); }

void CScrollView::valueChanged(CControl* control) {
    const CPoint limit = maxOffset();
    // Turns the bar's 0..1 value back into points along that axis.
    if (control == vsb)
        setOffset(CPoint(offset.x, vsb->getValue() * limit.y));
    else if (control == hsb)
        setOffset(CPoint(hsb->getValue() * limit.x, offset.y));
}

bool CScrollView::addView(CView* view) { return scrollContainer->addView(view); }

bool CScrollView::addView(CView* view, CView* before) { return scrollContainer->addView(view, before); }

bool CScrollView::removeView(CView* view, bool withForget) {
    // Content views are removed from the inner container; any other child, such as a scrollbar, is
    // removed from this view.
    if (scrollContainer && scrollContainer->isChild(view))
        return scrollContainer->removeView(view, withForget);
    return CViewContainer::removeView(view, withForget);
}

// Clears only the content; the container and the scrollbars stay.
bool CScrollView::removeAll(bool withForget) { return scrollContainer && scrollContainer->removeAll(withForget); }

void CScrollView::setViewSize(const CRect& rect, bool invalid) {
    CViewContainer::setViewSize(rect, invalid);
    // recalculateSubViews needs the inner container, so it runs only once that container exists.
    if (scrollContainer)
        recalculateSubViews();
}

bool CScrollView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                          const CButtonState& buttons) {
    // Children get the wheel first; the view scrolls only when none of them took it.
    if (CViewContainer::onWheel(where, axis, distance, buttons))
        return true;
    const CPoint limit = maxOffset();
    if (axis == kMouseWheelAxisY && limit.y > 0.) {
        // A positive distance scrolls toward the start: one notch moves 20 points. The event
        // counts as handled only when that axis can scroll.
        setOffset(CPoint(offset.x, offset.y - distance * kWheelStep));
        return true;
    }
    if (axis == kMouseWheelAxisX && limit.x > 0.) {
        setOffset(CPoint(offset.x - distance * kWheelStep, offset.y));
        return true;
    }
    return false;
}

void CScrollView::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
    CViewContainer::drawBackgroundRect(context, rect);
    if (!(style & kDontDrawFrame)) {
        context->setFrameColor(kBlackCColor);
        context->setLineWidth(1.);
        // The frame is drawn half a point inside the edges, so the 1-point stroke stays within the
        // view.
        context->drawRect(CRect(0.5, 0.5, getWidth() - 0.5, getHeight() - 0.5), kDrawStroked);
    }
}

}  // namespace VSTGUI
