// VSTGUI subset: the base of every view: size in its parent's coordinates, mouseable area, mouse
// enabling, dirty state, attributes (the tooltip among them), alpha, focus and event entry points.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CButtonState.h"
#include "vstgui/CRect.h"
#include "vstgui/VstKeyCode.h"

#include <map>
#include <vector>

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CView;
class CViewContainer;

enum CMouseEventResult : int32_t {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
    kMouseMoveEventHandledButDontNeedMoreEvents,
};

enum CMouseWheelAxis : int32_t { kMouseWheelAxisX = 0, kMouseWheelAxisY };

enum CCursorType : int32_t {
    kCursorDefault = 0,
    kCursorWait,
    kCursorHSize,
    kCursorVSize,
    kCursorSizeAll,
    kCursorNESWSize,
    kCursorNWSESize,
    kCursorCopy,
    kCursorNotAllowed,
    kCursorHand,
    kCursorIBeam,
    kCursorCrosshair,
};

using CViewAttributeID = uint32_t;
// The tooltip text of a view, a zero-terminated UTF-8 string ('cvtt').
constexpr CViewAttributeID kCViewTooltipAttribute = 0x63767474;

// Messages sent through notify.
extern IdStringPtr kMsgLooseFocus;
extern IdStringPtr kMsgViewSizeChanged;

class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void viewSizeChanged(CView* /*view*/, const CRect& /*oldSize*/) {}
    virtual void viewAttached(CView* /*view*/) {}
    virtual void viewRemoved(CView* /*view*/) {}
    virtual void viewLostFocus(CView* /*view*/) {}
    virtual void viewTookFocus(CView* /*view*/) {}
    virtual void viewWillDelete(CView* /*view*/) {}
};
using IViewListenerAdapter = IViewListener;

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);
    ~CView() override;

    // When true, setDirty(true) invalidates the view at once; when false (the default) it only
    // records the state and the frame's idle turns dirty views into redraws.
    static bool kDirtyCallAlwaysOnMainThread;

    virtual void draw(CDrawContext* context);
    // updateRect is in the parent's coordinates, as the view size is.
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(viewSize); }

    virtual void setViewSize(const CRect& rect, bool invalid = true);
    virtual const CRect& getViewSize() const { return viewSize; }
    CCoord getWidth() const { return viewSize.getWidth(); }
    CCoord getHeight() const { return viewSize.getHeight(); }
    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    virtual const CRect& getMouseableArea() const { return mouseableArea; }
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);

    virtual void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }
    void setTransparency(bool state);
    bool getTransparency() const { return transparent; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }

    virtual void setDirty(bool state = true);
    virtual bool isDirty() const { return dirty; }
    // Asks for a redraw of the whole view now.
    virtual void invalid() { invalidRect(viewSize); }
    // rect is in the parent's coordinates.
    virtual void invalidRect(const CRect& rect);

    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseCancel() { return kMouseEventNotImplemented; }
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    // distance > 0 is up (y) or left (x).
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    // 1 handled, -1 not handled.
    virtual int32_t onKeyDown(VstKeyCode& keyCode);
    virtual int32_t onKeyUp(VstKeyCode& keyCode);

    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return attachedFlag; }
    CView* getParentView() const { return parentView; }
    CFrame* getFrame() const { return parentFrame; }
    // Maps between this view's coordinates (those of its parent) and the frame's content
    // coordinates (inside the frame's own zoom transform).
    virtual CPoint& localToFrame(CPoint& point) const;
    virtual CPoint& frameToLocal(CPoint& point) const;

    virtual void takeFocus();
    virtual void looseFocus();
    virtual bool wantsFocus() const { return wantsFocusFlag; }
    void setWantsFocus(bool state) { wantsFocusFlag = state; }

    bool setAttribute(CViewAttributeID id, uint32_t size, const void* data);
    bool getAttributeSize(CViewAttributeID id, uint32_t& size) const;
    bool getAttribute(CViewAttributeID id, uint32_t size, void* data, uint32_t& outSize) const;
    bool removeAttribute(CViewAttributeID id);
    void setTooltipText(UTF8StringPtr text);

    virtual void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background.get(); }
    virtual void setDisabledBackground(CBitmap* bitmap);
    CBitmap* getDisabledBackground() const { return disabledBackground.get(); }

    void registerViewListener(IViewListener* listener);
    void unregisterViewListener(IViewListener* listener);

    virtual CView* newCopy() const { return nullptr; }

protected:
    // Calls fn for every registered listener; a listener may unregister itself meanwhile.
    template <typename Fn>
    void forEachViewListener(Fn fn) {
        const auto copy = viewListeners;
        for (auto* listener : copy)
            fn(listener);
    }
    virtual void setParentView(CView* parent) { parentView = parent; }
    void setParentFrame(CFrame* frame) { parentFrame = frame; }
    friend class CViewContainer;

    CRect viewSize;
    CRect mouseableArea;

private:
    CView* parentView = nullptr;
    CFrame* parentFrame = nullptr;
    bool mouseEnabled = true;
    bool visible = true;
    bool transparent = false;
    bool dirty = false;
    bool attachedFlag = false;
    bool wantsFocusFlag = false;
    float alphaValue = 1.f;
    SharedPointer<CBitmap> background;
    SharedPointer<CBitmap> disabledBackground;
    std::map<CViewAttributeID, std::vector<char>> attributes;
    std::vector<IViewListener*> viewListeners;
};

}  // namespace VSTGUI
