// VSTGUI subset: a scrollbar; its value 0 to 1 is the scroll position over the scroll size. A
// drawer may paint its track and scroller. In overlay style it lies over the content and shows
// only while the mouse is over it or it scrolls, then fades out.
#pragma once

#include "vstgui/CColor.h"
#include "vstgui/CControl.h"
#include "vstgui/CVSTGUITimer.h"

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

    // Timer steps of the overlay style: shown for kOverlayHoldSteps after the last scroll or
    // mouse exit, then faded out over kOverlayFadeSteps.
    static constexpr uint32_t kOverlayStepMs = 50;
    static constexpr int32_t kOverlayHoldSteps = 20;
    static constexpr int32_t kOverlayFadeSteps = 5;

    CScrollbar(const CRect& size, IControlListener* listener, int32_t tag, ScrollbarDirection direction,
               const CRect& scrollSize);
    ~CScrollbar() override;

    ScrollbarDirection getDirection() const { return direction; }
    void setDrawer(IScrollbarDrawer* value);
    IScrollbarDrawer* getDrawer() const { return drawer; }
    // The size of the scrolled content and of its visible part.
    void setScrollSize(const CRect& size, const CRect& visible);
    const CRect& getScrollSize() const { return scrollSize; }
    void setStepValue(float value) { stepValue = value; }
    float getStepValue() const { return stepValue; }
    // The overlay look starts hidden; switching it off shows the scrollbar for good.
    void setOverlayStyle(bool state);
    bool getOverlayStyle() const { return overlayStyle; }
    // The scroll position changed: an overlay scrollbar shows and starts to fade later.
    void onVisualChange();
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
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

private:
    double trackLength() const;
    double scrollerLength() const;
    double along(const CPoint& p) const { return direction == kVertical ? p.y : p.x; }
    void changeValue(float newValue);
    void showOverlay();
    void startOverlayFade();
    void overlayStep();

    ScrollbarDirection direction;
    CRect scrollSize;
    CRect visibleSize;
    IScrollbarDrawer* drawer = nullptr;
    float stepValue = 0.1f;
    bool overlayStyle = false;
    bool mouseInside = false;
    // Steps left before the overlay starts to fade.
    int32_t overlayHold = 0;
    SharedPointer<CVSTGUITimer> overlayTimer;
    bool dragging = false;
    double dragStart = 0.;
    float dragStartValue = 0.f;
    CColor scrollerColor{120, 120, 120, 255};
    CColor backgroundColor{30, 30, 30, 255};
};

}  // namespace VSTGUI
