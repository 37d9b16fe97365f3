// Host: the top-level X11 window that a plug-in's view is embedded in. Its connection is served
// by the run loop; closing the window is noted for the caller, a size given to it from outside
// (the user dragging an edge through the window manager) is reported, and so is a new size of
// a window embedded in it.
#pragma once

#include "host/RunLoop.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace ZYQsonics::Host {

class X11HostWindow {
public:
    // Null when no display can be opened; error says why.
    static X11HostWindow* create(RunLoop& runLoop, int width, int height, const std::string& title, std::string& error);
    ~X11HostWindow();

    // The X11 window id a view is attached to.
    unsigned long nativeWindow() const { return window; }
    bool resize(int width, int height);
    // A window that is not resizable asks the window manager to keep it at the size the host
    // gives it; resizable is the default.
    void setResizable(bool state);
    // Called with the new size when the window got a size that the host did not ask for.
    void setResizedFromOutside(std::function<void(int width, int height)> handler) { resizedFromOutside = std::move(handler); }
    // Called with the window and its new size when a window embedded in this one got a size.
    void setChildResized(std::function<void(unsigned long child, int width, int height)> handler) {
        childResized = std::move(handler);
    }
    // Gives an embedded window a size; false when it is not one of this window's children.
    bool resizeChild(unsigned long child, int width, int height);
    int width() const { return currentWidth; }
    int height() const { return currentHeight; }
    bool isClosed() const { return closed; }
    // Waits until the X server has handled every request so far.
    void sync();
    // Writes the window's pixels, its embedded views included, as a PNG file.
    bool capture(const std::string& path, std::string& error);
    void processEvents();

private:
    class ConnectionHandler;
    X11HostWindow(RunLoop& runLoop, void* display, unsigned long window, int width, int height);
    void applySizeHints();
    // Without a window manager no window may hold the keyboard focus, and the server then drops
    // every key (typed right after a click, before the view's own focus request arrives); the
    // window takes it then, as a window manager would give it.
    void takeFocusNoWindowHas();
    void sizeChanged(int width, int height);

    RunLoop& runLoop;
    void* display;
    unsigned long window;
    unsigned long deleteAtom = 0;
    int currentWidth;
    int currentHeight;
    bool closed = false;
    bool resizable = true;
    // Sizes asked of the server whose configure notifications have not come back yet.
    std::deque<std::pair<int, int>> requestedSizes;
    std::function<void(int, int)> resizedFromOutside;
    std::function<void(unsigned long, int, int)> childResized;
    ConnectionHandler* handler = nullptr;
};

}  // namespace ZYQsonics::Host
