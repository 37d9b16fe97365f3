// VSTGUI subset: a container that shows part of a larger content and scrolls it with scrollbars
// and the wheel. Views added to it go into its content.
#pragma once

#include "vstgui/CScrollbar.h"
#include "vstgui/CViewContainer.h"

namespace VSTGUI {

class CScrollView : public CViewContainer, public IControlListener {
public:
    enum CScrollViewStyle : int32_t {
        kHorizontalScrollbar = 1 << 0,
        kVerticalScrollbar = 1 << 1,
        kDontDrawFrame = 1 << 2,
        kAutoDragScrolling = 1 << 3,
        // Scrollbars lie over the content, in their fading overlay look.
        kOverlayScrollbars = 1 << 4,
        kFollowFocusView = 1 << 5,
        // A scrollbar shows only while the content is larger than the view in its direction.
        kAutoHideScrollbars = 1 << 6,
    };
    // Points scrolled by one wheel notch.
    static constexpr CCoord kWheelStep = 20.;

    CScrollView(const CRect& size, const CRect& containerSize, int32_t style, CCoord scrollbarWidth = 16,
                CBitmap* background = nullptr);

    // The content's size; keepVisibleArea keeps the scroll offset where it can.
    virtual void setContainerSize(const CRect& size, bool keepVisibleArea = false);
    const CRect& getContainerSize() const { return containerSize; }
    CScrollbar* getVerticalScrollbar() const { return vsb; }
    CScrollbar* getHorizontalScrollbar() const { return hsb; }
    CViewContainer* getScrollContainer() const { return scrollContainer; }
    virtual void setStyle(int32_t style);
    int32_t getStyle() const { return style; }
    virtual void setScrollbarWidth(CCoord width);
    CCoord getScrollbarWidth() const { return scrollbarWidth; }
    // Scrolls so that the rect of the content is visible.
    virtual void scrollTo(const CRect& rect);
    void resetScrollOffset();
    const CPoint& getScrollOffset() const { return offset; }
    // The visible part of the view, in the scroll view's child coordinates.
    CRect getVisibleClientRect() const;
    // Lays out the content area and the scrollbars.
    virtual void recalculateSubViews();

    bool addView(CView* view) override;
    bool addView(CView* view, CView* before) override;
    bool removeView(CView* view, bool withForget = true) override;
    bool removeAll(bool withForget = true) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    void drawBackgroundRect(CDrawContext* context, const CRect& rect) override;
    void valueChanged(CControl* control) override;

private:
    void makeScrollbars();
    void setOffset(CPoint newOffset);
    CPoint maxOffset() const;
    void syncScrollbars();

    CRect containerSize;
    int32_t style;
    CCoord scrollbarWidth;
    CViewContainer* scrollContainer = nullptr;
    CScrollbar* vsb = nullptr;
    CScrollbar* hsb = nullptr;
    CPoint offset;
};

}  // namespace VSTGUI
