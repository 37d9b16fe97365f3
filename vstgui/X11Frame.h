// VSTGUI subset: the platform frame on X11: a pugl child window of the host's window, drawn with
// cairo, whose connection and redraws run on the run loop. No X11 header is needed here.
#pragma once

#include "vstgui/IPlatformFrame.h"
#include "vstgui/Tooltip.h"
#include "vstgui/X11SelectionReader.h"

#include <memory>

struct PuglWorldImpl;
struct PuglViewImpl;

namespace VSTGUI {

class X11Frame : public IPlatformFrame, private X11::IEventHandler, private X11::ITimerHandler {
public:
    // Null when the run loop, the parent window or the X11 connection is missing.
    static SharedPointer<X11Frame> create(IPlatformFrameCallback* callback, const CRect& size,
                                          unsigned long parentWindow, const SharedPointer<X11::IRunLoop>& runLoop);
    ~X11Frame() override;

    bool getGlobalPosition(CPoint& pos) const override;
    bool setSize(const CRect& newSize) override;
    bool getSize(CRect& size) const override;
    bool getCurrentMousePosition(CPoint& where) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool setMouseCursor(CCursorType type) override;
    bool invalidRect(const CRect& rect) override;
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    // The X11 window id of the frame's own window.
    void* getPlatformRepresentation() const override;
    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    void flush() override;
    bool waitAndProcessEvents(int timeoutMs) override;
    bool requestClipboardText(ClipboardSelection which, IClipboardReceiver* receiver) override;
    void cancelClipboardRequest(IClipboardReceiver* receiver) override;

    // Internal: one pugl event (a const PuglEvent*).
    int handlePuglEvent(const void* event);

private:
    X11Frame(IPlatformFrameCallback* callback, const CRect& size, const SharedPointer<X11::IRunLoop>& runLoop);
    bool realize(unsigned long parentWindow);
    void onEvent() override;
    void onTimer() override;
    void draw(const CRect& rect);
    // Tells the callback, once per shrinking, that the frame's window or its parent is smaller
    // than the frame.
    void checkWindowSizes();
    // With no window holding the keyboard focus, the server drops every key: typed right after
    // a click, keys would come before the click's focus request and be lost. The pointer
    // entering the frame's window gives it the focus then.
    void takeFocusNoWindowHas();
    // Asks for the whole view, at its current size, to be drawn.
    void redrawAll();
    CButtonState modifierState(uint32_t puglMods) const;
    // The window lost the pointer during a press: no held button's release will come.
    void cancelPress(const CPoint& where);

    IPlatformFrameCallback* callback;
    CRect size;
    SharedPointer<X11::IRunLoop> runLoop;
    PuglWorldImpl* world = nullptr;
    PuglViewImpl* view = nullptr;
    bool handlersRegistered = false;
    int32_t pressedButtons = 0;  // the held buttons, from the press and release events alone
    bool exitPending = false;  // the pointer left during a press
    uint32_t lastPressButton = 0;
    double lastPressTime = -1.;
    CPoint lastPressPoint;
    Tooltip tooltip;
    // Made at the first paste.
    std::unique_ptr<X11SelectionReader> selectionReader;
    unsigned long parentWindow = 0;
    bool shrinkReported = false;
};

}  // namespace VSTGUI
