/*
 * Lists the monitors of the default X display through XRandR, each with its frame and a work area
 * cut from the window manager's desktop work area. Each call opens its own connection and closes
 * it before returning. With no display the list is empty; when XRandR gives no monitors, one
 * screen covering the default screen is returned.
 */
#include "vstgui/Screens.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace VSTGUI {

namespace {
// The desktop's work area from the window manager, or an empty rect.
CRect workAreaOf(Display* display) {
    // With only-if-exists set, an atom no client has made gives None, and no work area is assumed.
    Atom property = XInternAtom(display, "_NET_WORKAREA", True);
    if (property == None)
        return {};
    Atom type;
    int format;
    unsigned long count = 0;
    unsigned long remaining;
    unsigned char* data = nullptr;
    CRect area;
    // Asks for four 32-bit items, the first desktop's x, y, width and height; Xlib hands format 32
    // data back as longs.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 32 && count >= 4) {
        const auto* v = reinterpret_cast<const long*>(data);
        area = CRect(v[0], v[1], v[0] + v[2], v[1] + v[3]);
    }
    if (data)
        XFree(data);
    return area;
}
}  // namespace

std::vector<Screen> getScreens() {
    std::vector<Screen> screens;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return screens;
    const CRect desktopWorkArea = workAreaOf(display);
    int count = 0;
    // True asks for the active monitors only.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    for (int i = 0; monitors && i < count; ++i) {
        Screen screen;
        screen.frame = CRect(monitors[i].x, monitors[i].y, monitors[i].x + monitors[i].width,
                             monitors[i].y + monitors[i].height);
        screen.workArea = screen.frame;
        screen.primary = monitors[i].primary != 0;
        // A monitor keeps its frame as work area unless clipping to the desktop work area leaves
        // something: a monitor at x 1920 with a work area from 0 to 1920 keeps its frame.
        if (!desktopWorkArea.isEmpty()) {
            CRect bounded = screen.frame;
            bounded.bound(desktopWorkArea);
            if (!bounded.isEmpty())
                screen.workArea = bounded;
        }
        screens.push_back(screen);
    }
    if (monitors)
        XRRFreeMonitors(monitors);
    if (screens.empty()) {
        const int s = DefaultScreen(display);
        Screen screen;
        screen.frame = CRect(0., 0., DisplayWidth(display, s), DisplayHeight(display, s));
        screen.workArea = desktopWorkArea.isEmpty() ? screen.frame : desktopWorkArea;
        screens.push_back(screen);
    }
    XCloseDisplay(display);
    return screens;
}

}  // namespace VSTGUI
