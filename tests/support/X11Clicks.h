// Tests: a mouse button pressed and released over a point of a window, sent to it as the X
// server delivers a click (for the wheel, buttons 4 and 5, a notch), and a key pressed and
// released with the modifier state given. Include after GoogleTest:
// Xlib's None macro clashes with GoogleTest's own.
#pragma once

#include <X11/Xlib.h>

inline void sendClick(Display* display, Window window, int x, int y, unsigned button = Button1) {
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = button;
        event.xbutton.same_screen = True;
        // The release comes with the button still down in its state, as a real one does.
        event.xbutton.state = type == ButtonRelease ? Button1Mask << (button - Button1) : 0;
        XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    XFlush(display);
}

inline void sendKey(Display* display, Window window, KeySym symbol, unsigned state = 0) {
    for (int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = XKeysymToKeycode(display, symbol);
        event.xkey.state = state;
        event.xkey.same_screen = True;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
}
