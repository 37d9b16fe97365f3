// VSTGUI subset: a scrollbar; its value 0 to 1 is the scroll position over the scroll size. A
// drawer may paint its track and scroller.
#pragma once

#include "vstgui/CColor.h"
#include "vstgui/CControl.h"

namespace VSTGUI {

class CScrollbar;

class IScrollbarDrawer {
public:
    virtual ~IScrollbarDrawer() = default;
    virtual void drawScrollbarBackground(CDrawContext* context, const CRect& size, int32_t direction,
                                         CScrollbar* bar) = 0;
    virtual void drawScrollbarScroller(CDrawContext* context, const CRect& size, int32_t direction,
                                       CScrollbar* bar) = 0;
};

class CScrollbar : public CControl {
public:
    enum ScrollbarDirection : int32_t { kHorizontal, kVertical };

    CScrollbar(const CRect& size, IControlListener* listener, int32_t tag, ScrollbarDirection direction,
               const CRect& scrollSize);

    ScrollbarDirection getDirection() const { return direction; }
    void setDrawer(IScrollbarDrawer* value);
    IScrollbarDrawer* getDrawer() const { return drawer; }
    // The size of the scrolled content and of its visible part.
    void setScrollSize(const CRect& size, const CRect& visible);
    const CRect& getScrollSize() const { return scrollSize; }
    void setStepValue(float value) { stepValue = value; }
    float getStepValue() const { return stepValue; }
    void setOverlayStyle(bool state);
    bool getOverlayStyle() const { return overlayStyle; }
    void setScrollerColor(const CColor& c) { scrollerColor = c; setDirty(true); }
    void setBackgroundColor(const CColor& c) { backgroundColor = c; setDirty(true); }
    // The scroller's rect in the scrollbar's (parent) coordinates.
    CRect getScrollerRect() const;
    // The fraction of the content that is visible (1 when it all fits).
    double getVisibleFraction() const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

private:
    double trackLength() const;
    double scrollerLength() const;
    double along(const CPoint& p) const { return direction == kVertical ? p.y : p.x; }
    void changeValue(float newValue);

    ScrollbarDirection direction;
    CRect scrollSize;
    CRect visibleSize;
    IScrollbarDrawer* drawer = nullptr;
    float stepValue = 0.1f;
    bool overlayStyle = false;
    bool dragging = false;
    double dragStart = 0.;
    float dragStartValue = 0.f;
    CColor scrollerColor{120, 120, 120, 255};
    CColor backgroundColor{30, 30, 30, 255};
};

}  // namespace VSTGUI
