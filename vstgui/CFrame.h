// VSTGUI subset: the root view of a window. Routes the platform frame's events to its views
// (through its zoom transform), keeps the focus view, modal view sessions, mouse observers and
// keyboard hooks, and runs work queued during event processing once the event is done.
// A press belongs to the view that took its mouse-down until the button that began it is
// released, or the platform cancels it: other buttons pressed meanwhile, the wheel and the
// views the pointer crosses take no part in it. Which buttons are held is learnt from the
// mouse events alone.
#pragma once

#include "vstgui/CViewContainer.h"
#include "vstgui/IPlatformFrame.h"
#include "vstgui/VSTGUIEditorInterface.h"

#include <functional>
#include <optional>
#include <vector>

namespace VSTGUI {

class CFrame;

class IMouseObserver {
public:
    virtual ~IMouseObserver() = default;
    virtual void onMouseEntered(CView* view, CFrame* frame) = 0;
    virtual void onMouseExited(CView* view, CFrame* frame) = 0;
    virtual CMouseEventResult onMouseMoved(CFrame* /*frame*/, const CPoint& /*where*/,
                                           const CButtonState& /*buttons*/) {
        return kMouseEventNotHandled;
    }
    virtual CMouseEventResult onMouseDown(CFrame* /*frame*/, const CPoint& /*where*/,
                                          const CButtonState& /*buttons*/) {
        return kMouseEventNotHandled;
    }
};

// Sees every key before the focus view does; 1 consumes the key, -1 lets it travel on.
class IKeyboardHook {
public:
    virtual ~IKeyboardHook() = default;
    virtual int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) = 0;
    virtual int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) = 0;
};

using ModalViewSessionID = uint32_t;

class CFrame : public CViewContainer, public IPlatformFrameCallback {
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);

    // Opens the platform frame: an X11 child window of parent (an X11 window id) for
    // kX11EmbedWindowID and kDefaultNative, an image surface for kHeadless.
    bool open(void* parent, PlatformType type = PlatformType::kDefaultNative,
              IPlatformFrameConfig* config = nullptr);
    // Removes every view, drops the platform frame and the caller's reference.
    void close();
    IPlatformFrame* getPlatformFrame() const { return platformFrame.get(); }
    VSTGUIEditorInterface* getEditor() const { return editor; }

    // Resizes the platform view and then the frame; the editor may veto.
    virtual bool setSize(CCoord width, CCoord height);
    void setViewSize(const CRect& rect, bool invalid = true) override;
    // A uniform drawing transform; hit testing maps through its inverse. The caller sizes the
    // frame for it. False for a zoom of 0.
    virtual bool setZoom(double zoomFactor);
    double getZoom() const { return zoom; }

    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    // Gives the focus to the next (or previous) view that wants it; true when one took it.
    bool advanceNextFocusView(CView* oldFocus, bool reverse = false);

    std::optional<ModalViewSessionID> beginModalViewSession(CView* view);
    bool endModalViewSession(ModalViewSessionID sessionID);
    CView* getModalView() const;

    // Runs func once the current event has been processed, or at once outside event processing.
    void doAfterEventProcessing(const std::function<void()>& func);
    bool inEventProcessing() const { return eventDepth > 0; }

    void registerMouseObserver(IMouseObserver* observer);
    void unregisterMouseObserver(IMouseObserver* observer);
    void registerKeyboardHook(IKeyboardHook* hook);
    void unregisterKeyboardHook(IKeyboardHook* hook);

    // The mouse position in platform view coordinates (zoomed pixels), polled from the platform.
    bool getCurrentMouseLocation(CPoint& where) const;
    CButtonState getCurrentMouseButtons() const;
    void setCursor(CCursorType type);

    // Turns dirty views into redraws.
    virtual void idle();
    void beginEdit(int32_t index);
    void endEdit(int32_t index);

    CView* getViewAt(const CPoint& where, const GetViewOptions& options = GetViewOptions()) const override;
    using CViewContainer::getViewAt;
    void invalid() override;
    void invalidRect(const CRect& rect) override;
    CPoint& localToFrame(CPoint& point) const override { return point; }
    CPoint& frameToLocal(CPoint& point) const override { return point; }

    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    // Ends the running press without a release (the view that took it hears of the cancel)
    // and forgets every held button.
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    int32_t onKeyUp(VstKeyCode& keyCode) override;

    // Called by a view that leaves this frame's tree.
    void onViewRemoved(CView* view);
    // Whether a press runs: a button went down in this frame and is not yet released.
    bool isPressRunning() const { return press.buttons != 0; }

    // IPlatformFrameCallback
    void platformDrawRect(CDrawContext* context, const CRect& rect) override;
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override;
    void platformOnMouseCancel() override;
    bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons) override;
    bool platformOnKeyDown(VstKeyCode& keyCode) override;
    bool platformOnKeyUp(VstKeyCode& keyCode) override;
    void platformOnActivate(bool state) override;
    void platformOnWindowShrunk() override;

protected:
    ~CFrame() override;
    CPoint getOrigin() const override { return CPoint(); }

private:
    struct ModalSession {
        ModalViewSessionID id;
        CView* view;
    };
    // The running press: the button(s) that began it (0 while none runs), whether its
    // mouse-down went to a modal view, and a serial that tells presses apart.
    struct Press {
        int32_t buttons = 0;
        bool inModal = false;
        uint32_t serial = 0;
    };
    class EventScope;

    CMouseEventResult routeMouseDown(CPoint& where, const CButtonState& buttons);
    void endPress();
    void clearMouseDownChain();
    void checkMouseViews(const CPoint& where, const CButtonState& buttons);
    void clearMouseViews(const CPoint& where, const CButtonState& buttons);
    void runAfterEventWork();
    void fillWindowBackground(CDrawContext* context, const CRect& update);
    void collectFocusViews(CViewContainer* container, std::vector<CView*>& out) const;

    VSTGUIEditorInterface* editor;
    SharedPointer<IPlatformFrame> platformFrame;
    double zoom = 1.;
    CView* focusView = nullptr;
    std::vector<ModalSession> modalSessions;
    ModalViewSessionID nextSessionID = 1;
    CView* modalMouseDownView = nullptr;
    Press press;
    int32_t heldButtons = 0;  // mouse buttons seen going down and not yet up
    std::vector<CView*> mouseViews;  // outermost first, each holding one reference
    std::vector<IMouseObserver*> mouseObservers;
    std::vector<IKeyboardHook*> keyboardHooks;
    std::vector<std::function<void()>> afterEventWork;
    int eventDepth = 0;
};

}  // namespace VSTGUI
