// VSTGUI subset: the floating window on X11: an undecorated top-level window of fixed size,
// transient for the editor's top-level window and kept above it. It takes the focus once it is
// mapped and tells its delegate about Escape and about the focus leaving it. Its connection,
// and a timer that picks up events Xlib has already read, run on the run loop. No X11 header
// is needed here.
#pragma once

#include "vstgui/IPlatformFloatingWindow.h"
#include "vstgui/RunLoop.h"

namespace VSTGUI {

class X11FloatingWindow : public IPlatformFloatingWindow, private X11::IEventHandler, private X11::ITimerHandler {
public:
    // Null when the run loop, the editor's view or the X11 connection is missing.
    static SharedPointer<X11FloatingWindow> create(unsigned long editorView, CCoord width, CCoord height,
                                                   const SharedPointer<X11::IRunLoop>& runLoop);
    ~X11FloatingWindow() override;

    void setDelegate(IFloatingWindowDelegate* newDelegate) override { delegate = newDelegate; }
    // The X11 window id of the top-level window.
    void* getContentView() const override;
    PlatformType getContentType() const override { return PlatformType::kX11EmbedWindowID; }
    void* getParentWindow() const override;
    void setContentSize(CCoord width, CCoord height) override;
    void setTopLeft(const CPoint& where) override;
    void orderFront() override;
    void orderOut() override;
    std::vector<Screen> getScreens() const override { return VSTGUI::getScreens(); }

private:
    explicit X11FloatingWindow(const SharedPointer<X11::IRunLoop>& runLoop);
    bool realize(unsigned long editorView, unsigned width, unsigned height);
    void setWindowProperties();
    void updateSizeHints();
    void onEvent() override;
    // Xlib may read events while it sends requests; those would not wake the run loop.
    void onTimer() override { onEvent(); }
    // One X event (an XEvent*).
    void handleEvent(void* event);

    SharedPointer<X11::IRunLoop> runLoop;
    void* display = nullptr;
    unsigned long window = 0;
    unsigned long transientFor = 0;
    IFloatingWindowDelegate* delegate = nullptr;
    bool handlerRegistered = false;
    bool focusWhenMapped = false;
    int x = 0;
    int y = 0;
    unsigned width = 1;
    unsigned height = 1;
};

}  // namespace VSTGUI
