/*
 * Opens a borderless, fixed-size window on its own X connection for a frame to be placed in as a
 * child, kept above the editor's top-level window and out of the taskbar. create opens the
 * connection, finds the top-level window, creates and describes the window, and registers it with
 * the host's run loop, which then calls onEvent when the connection has data. handleEvent gives
 * the window the focus once it is shown after orderFront, and asks the delegate to close on Escape
 * or when the focus leaves for another window. The destructor unregisters, moves any remaining
 * children out and closes the connection.
 */
#include "vstgui/X11FloatingWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
// The interval of the timer that realize registers next to the connection's event handler.
constexpr uint64_t kQueuedEventsIntervalMs = 16;

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

unsigned pixelSpan(CCoord span) { return static_cast<unsigned>(std::lround(clampWindowSpan(span))); }

// X11 coordinates are 16-bit; not a number gives 0.
int pixelCoordinate(CCoord value) {
    // Example: 40000.4 becomes 32767 and -12.6 becomes -13; an infinity gives 0, as NaN does.
    return std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, -32768., 32767.))) : 0;
}

bool hasProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Asking for zero length fetches no data but still reports the type, which is None exactly
    // when the window lacks the property.
    XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &count, &remaining,
                       &data);
    if (data)
        XFree(data);
    return type != None;
}

// The editor's top-level window: its highest ancestor that the window manager manages (it
// carries WM_STATE) or, without a window manager, its ancestor just below the root.
Window topLevelOf(Display* display, Window view) {
    // With True the atom is only looked up, so it is None when no client created WM_STATE, and the
    // search ends at the ancestor just below the root.
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    Window managed = 0;
    Window current = view;
    for (;;) {
        // The climb overwrites managed at each hit, so the highest managed ancestor wins. Example:
        // view, host window (with WM_STATE), window manager frame, root gives the host window.
        if (wmState != None && hasProperty(display, current, wmState))
            managed = current;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        const Status queried = XQueryTree(display, current, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        // A failed query also ends the climb at the window reached so far.
        if (!queried || parent == root || parent == 0)
            return managed ? managed : current;
        current = parent;
    }
}

int ignoreError(Display*, XErrorEvent*) { return 0; }

// Runs requests whose errors are expected and harmless; Xlib's default handler would end the
// host on them.
template <typename Requests>
void withErrorsIgnored(Display* display, Requests requests) {
    // The first sync hands the errors of earlier requests to the previous handler; the second
    // collects these requests' errors while ignoreError is set. The handler is process-wide, so it
    // is restored at once.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ignoreError);
    requests();
    XSync(display, False);
    XSetErrorHandler(previous);
}

// Gives the window the focus once it is viewable. A window that stopped being viewable in the
// meantime answers BadMatch.
bool focusWhenViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    // Focusing a window that is not viewable fails, so an unmapped window is left for a later
    // event.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    withErrorsIgnored(display, [&] { XSetInputFocus(display, window, RevertToParent, CurrentTime); });
    return true;
}

// A frame still inside the window (another holder keeps it) destroys its own window later: it
// is moved out, hidden, so that it still exists then.
void releaseChildren(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    withErrorsIgnored(display, [&] {
        // Reparenting to the root keeps the children alive when this window is destroyed;
        // unmapping them first keeps them off the screen at 0,0.
        for (unsigned i = 0; i < count; ++i) {
            XUnmapWindow(display, children[i]);
            XReparentWindow(display, children[i], root, 0, 0);
        }
    });
    if (children)
        XFree(children);
}
}  // namespace

SharedPointer<X11FloatingWindow> X11FloatingWindow::create(unsigned long editorView, CCoord width, CCoord height,
                                                           const SharedPointer<X11::IRunLoop>& runLoop) {
    // Without a run loop nothing would read the connection's events.
    if (!runLoop || editorView == 0)
        return {};
    SharedPointer<X11FloatingWindow> window(new X11FloatingWindow(runLoop), false);
    // A failed window is dropped with this pointer, and its destructor unregisters only if
    // handlerRegistered was set by a successful registration.
    if (!window->realize(editorView, pixelSpan(width), pixelSpan(height)))
        return {};
    return window;
}

X11FloatingWindow::X11FloatingWindow(const SharedPointer<X11::IRunLoop>& runLoop) : runLoop(runLoop) {}

bool X11FloatingWindow::realize(unsigned long editorView, unsigned newWidth, unsigned newHeight) {
    // A connection of its own, so this window's events are read apart from the host's.
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    display = d;
    width = newWidth;
    height = newHeight;
    // Found before the window is made, so setWindowProperties can name it in the transient-for
    // hint.
    transientFor = topLevelOf(d, editorView);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
    // StructureNotify brings MapNotify, FocusChange the FocusOut that closes the window, and
    // KeyPress the Escape key.
    attributes.event_mask = StructureNotifyMask | VisibilityChangeMask | FocusChangeMask | KeyPressMask;
    window = XCreateWindow(d, DefaultRootWindow(d), x, y, width, height, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (!window)
        return false;
    setWindowProperties();
    // The frame is made on another connection as a child of this window: the server must
    // know the window first.
    XSync(d, False);
    handlerRegistered = runLoop->registerEventHandler(ConnectionNumber(d), this);
    // Unless the handler is registered no event is ever read, so realize fails without it.
    if (!handlerRegistered)
        return false;
    runLoop->registerTimer(kQueuedEventsIntervalMs, this);
    return true;
}

void X11FloatingWindow::setWindowProperties() {
    Display* d = asDisplay(display);
    // Motif hints: flags (decorations given), functions, decorations (none), input mode, status.
    const long motifHints[5] = {2, 0, 0, 0, 0};
    // With False the atom is created when absent, since the property is written either way.
    const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motifHints),
                    5);
    // Window managers keep a transient window above and together with its owner, here the editor's
    // top-level window.
    XSetTransientForHint(d, window, transientFor);
    const Atom states[2] = {XInternAtom(d, "_NET_WM_STATE_ABOVE", False),
                            XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False)};
    // Written before the first map, when a window manager reads _NET_WM_STATE as the initial
    // state.
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states), 2);
    XWMHints hints{};
    hints.flags = InputHint;
    // Lets the window manager give this window the keyboard focus, which Escape and the focus-out
    // close depend on.
    hints.input = True;
    XSetWMHints(d, window, &hints);
    char className[] = "ZYQLumentaFloatingWindow";
    XClassHint classHint{className, className};
    XSetClassHint(d, window, &classHint);
    updateSizeHints();
}

// Fixed size at the position the program chose.
void X11FloatingWindow::updateSizeHints() {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    // An equal minimum, maximum and size keep the window manager from resizing the window;
    // USPosition and USSize ask it to use x, y and the size as given.
    hints->flags = USPosition | USSize | PMinSize | PMaxSize;
    hints->x = x;
    hints->y = y;
    hints->width = hints->min_width = hints->max_width = static_cast<int>(width);
    hints->height = hints->min_height = hints->max_height = static_cast<int>(height);
    XSetWMNormalHints(asDisplay(display), window, hints);
    XFree(hints);
}

X11FloatingWindow::~X11FloatingWindow() {
    // Unregistered first, so that no callback reaches the object while it is torn down.
    if (handlerRegistered) {
        runLoop->unregisterTimer(this);
        runLoop->unregisterEventHandler(this);
    }
    Display* d = asDisplay(display);
    if (!d)
        return;
    if (window) {
        // Destroying the window would destroy its children too, so they are moved out first.
        releaseChildren(d, window);
        XDestroyWindow(d, window);
    }
    XCloseDisplay(d);
}

void* X11FloatingWindow::getContentView() const { return reinterpret_cast<void*>(window); }

void* X11FloatingWindow::getParentWindow() const { return reinterpret_cast<void*>(transientFor); }

void X11FloatingWindow::setContentSize(CCoord newWidth, CCoord newHeight) {
    width = pixelSpan(newWidth);
    height = pixelSpan(newHeight);
    // Hints come first: with min and max still at the old size, a window manager could hold the
    // window to it.
    updateSizeHints();
    XResizeWindow(asDisplay(display), window, width, height);
    XFlush(asDisplay(display));
}

void X11FloatingWindow::setTopLeft(const CPoint& where) {
    // Kept in x and y so that later size-hint updates repeat the position.
    x = pixelCoordinate(where.x);
    y = pixelCoordinate(where.y);
    updateSizeHints();
    XMoveWindow(asDisplay(display), window, x, y);
    XFlush(asDisplay(display));
}

void X11FloatingWindow::orderFront() {
    // Set before mapping because MapNotify arrives on some later read, and handleEvent gives the
    // focus then.
    focusWhenMapped = true;
    XMapRaised(asDisplay(display), window);
    XFlush(asDisplay(display));
}

void X11FloatingWindow::orderOut() {
    // Cleared so that a map or visibility event still queued does not focus a hidden window.
    focusWhenMapped = false;
    XUnmapWindow(asDisplay(display), window);
    // Sends the buffered request now instead of at the next read of the connection.
    XFlush(asDisplay(display));
}

void X11FloatingWindow::onEvent() {
    SharedPointer<X11FloatingWindow> self(this);  // the delegate may let go of the window
    Display* d = asDisplay(display);
    // XPending also counts events Xlib has already read into its queue, so every buffered event is
    // handled, not only the ones that made the descriptor readable.
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        handleEvent(&event);
    }
}

void X11FloatingWindow::handleEvent(void* data) {
    const XEvent& event = *static_cast<XEvent*>(data);
    // Only events for this window itself are handled.
    if (event.xany.window != window)
        return;
    switch (event.type) {
        case MapNotify:
        case VisibilityNotify:
            // The flag stays set while the window is not yet viewable, so the next MapNotify or
            // VisibilityNotify tries again.
            if (focusWhenMapped && focusWhenViewable(asDisplay(display), window))
                focusWhenMapped = false;
            break;
        case KeyPress: {
            XKeyEvent key = event.xkey;
            // Keysym index 0 ignores Shift and the other modifiers, so any Escape press closes.
            if (XLookupKeysym(&key, 0) == XK_Escape && delegate)
                delegate->floatingWindowUserClose();
            break;
        }
        case FocusOut:
            // The focus moving into the window's own frame is no loss, and a grab passes.
            if (event.xfocus.mode != NotifyNormal && event.xfocus.mode != NotifyWhileGrabbed)
                break;
            if (event.xfocus.detail == NotifyInferior || event.xfocus.detail == NotifyPointer)
                break;
            // The focus went to another window in normal mode, which is handled like Escape.
            if (delegate)
                delegate->floatingWindowUserClose();
            break;
        default:
            break;
    }
}

}  // namespace VSTGUI
