/*
 * Tests, on a real X display, the floating window that the test view opens from an editor session:
 * a top-level window placed at a fixed offset from the host's window, without decorations,
 * transient for the host, kept above and off the taskbar, and closed exactly once by Escape or by
 * the focus moving to the host. SetUp opens a second display connection, installs an error handler
 * that swallows X errors, and opens the session. TearDown undoes these steps in reverse order.
 * Each test drives the host only through runUntil or runTicks, so the host reads its events only
 * while the test lets it.
 */
#include "host/EditorCommand.h"
#include "host/FloatingWindowTestView.h"

// GoogleTest before Xlib, whose None macro would clash with GoogleTest's own.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace ZYQsonics::Host {

namespace {

// The window may be gone by the time it is asked about.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// Reads at most 16 items of a 32-bit property. The result is empty when the property is absent,
// has another type, or has another format; any items after the sixteenth are dropped.
std::vector<long> longProperty(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Xlib hands back format-32 data as an array of C long, whatever the width of long, so the
    // cast reads one item per long.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data)
        XFree(data);
    return values;
}

class FloatingWindowOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        // A window that closed while the test asks about it would otherwise raise an X error that
        // ends the process. The previous handler is kept so TearDown can restore it.
        previousHandler = XSetErrorHandler(ignoreError);
        view = new FloatingWindowTestView();
        std::string error;
        ASSERT_TRUE(session.open(view, error)) << error;
    }
    void TearDown() override
    {
        session.close();
        if (view)
            view->release();
        if (display) {
            XSetErrorHandler(previousHandler);
            XCloseDisplay(display);
        }
    }
    // Runs the host's loop until done answers true, at most 100 timer ticks.
    bool runUntil(const std::function<bool()>& done)
    {
        // XSync comes before each tick so that requests this connection made, such as a focus
        // change or a sent key, are at the server before the host reads its events. `done` is
        // checked once more at the end, so a condition met on the hundredth tick still counts.
        for (int tick = 0; tick < 100 && !done(); ++tick) {
            XSync(display, False);
            session.runTicks(1);
        }
        return done();
    }
    bool viewable(Window window)
    {
        XWindowAttributes attributes;
        // For a window that no longer exists the call returns zero, because the error is
        // swallowed, so the result is false and the attributes are never read.
        return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    }
    Window focus()
    {
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(display, &focused, &revert);
        return focused;
    }
    // Opened, on screen and focused.
    Window waitForWindow()
    {
        Window window = 0;
        // The result of runUntil is not checked. The returned window is 0 if the view never opened
        // one, but it may be open and not yet focused once the 100 ticks have run out.
        runUntil([&] {
            window = view->floatingWindowId();
            return window != 0 && viewable(window) && focus() == window;
        });
        return window;
    }

    Display* display = nullptr;
    XErrorHandler previousHandler = nullptr;
    FloatingWindowTestView* view = nullptr;
    EditorSession session;
};

}  // namespace

TEST_F(FloatingWindowOnX11, TopLevelAboveTheHostWithoutDecorations)
{
    const Window window = waitForWindow();
    ASSERT_NE(window, 0u) << "the test view opens its floating window on its first idle tick";

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, FloatingWindowTestView::kWindowWidth);
    EXPECT_EQ(attributes.height, FloatingWindowTestView::kWindowHeight);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display, window, &root, &parent, &children, &count));
    XFree(children);
    EXPECT_EQ(parent, root) << "a top-level window, not a child of the host's";
    int hostX = 0;
    int hostY = 0;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translating both origins to the root window gives their screen positions, so the offset is
    // checked in screen pixels.
    XTranslateCoordinates(display, session.window()->nativeWindow(), root, 0, 0, &hostX, &hostY, &child);
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    EXPECT_EQ(x, hostX + FloatingWindowTestView::kOffsetX);
    EXPECT_EQ(y, hostY + FloatingWindowTestView::kOffsetY);

    const std::vector<long> motif = longProperty(display, window, "_MOTIF_WM_HINTS", AnyPropertyType);
    ASSERT_GE(motif.size(), 3u);
    // The first item holds the Motif flags, where 2 marks the decorations field as given. The
    // third item is that field, and 0 there means no decorations.
    EXPECT_TRUE(motif[0] & 2) << "decorations given";
    EXPECT_EQ(motif[2], 0) << "no decorations";
    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(display, window, &transientFor));
    EXPECT_EQ(transientFor, session.window()->nativeWindow());
    const std::vector<long> states = longProperty(display, window, "_NET_WM_STATE", XA_ATOM);
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"})
        EXPECT_NE(std::find(states.begin(), states.end(), static_cast<long>(XInternAtom(display, state, False))),
                  states.end())
            << state;

    // The focus moving into the window's own frame keeps it open.
    XSetInputFocus(display, view->floatingFrameId(), RevertToParent, CurrentTime);
    XSync(display, False);
    session.runTicks(3);
    EXPECT_TRUE(view->isFloatingOpen());

    // Escape closes it, tells the listener and sends the close tag, once.
    XEvent escape{};
    escape.xkey.type = KeyPress;
    escape.xkey.display = display;
    escape.xkey.window = window;
    escape.xkey.root = root;
    escape.xkey.same_screen = True;
    escape.xkey.keycode = XKeysymToKeycode(display, XK_Escape);
    // A synthetic KeyPress sent straight to the window reaches it whatever the focus is.
    XSendEvent(display, window, False, KeyPressMask, &escape);
    EXPECT_TRUE(runUntil([&] { return view->listenerCloses() > 0; }));
    // The extra ticks give a second close the chance to happen, which would show up as a count of
    // 2.
    session.runTicks(3);
    EXPECT_FALSE(view->isFloatingOpen());
    EXPECT_FALSE(viewable(window));
    EXPECT_EQ(view->listenerCloses(), 1);
    EXPECT_EQ(view->closeTags(), 1);
}

TEST_F(FloatingWindowOnX11, FocusGoingToTheHostClosesIt)
{
    ASSERT_NE(waitForWindow(), 0u);
    XSetInputFocus(display, session.window()->nativeWindow(), RevertToParent, CurrentTime);
    EXPECT_TRUE(runUntil([&] { return view->listenerCloses() > 0; }));
    EXPECT_EQ(view->closeTags(), 1);

    // Opened again, it is a new window with the focus.
    ASSERT_TRUE(view->openFloating());
    // waitForWindow also needs the focus on the window, so the new window must take the focus
    // again.
    EXPECT_NE(waitForWindow(), 0u);
}

}  // namespace ZYQsonics::Host
