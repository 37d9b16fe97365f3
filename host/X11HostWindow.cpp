/*
 * Owns an X11 top-level window and its display connection, whose descriptor is registered with the
 * run loop so that incoming data calls processEvents. Events set the closed flag, feed sizeChanged
 * for the window itself, or go to the childResized callback for windows embedded in it. resize
 * queues each size it asks for, so that sizeChanged can tell the host's own resizes from sizes the
 * window manager or the user gave. The destructor unregisters the handler before the window and
 * connection are destroyed.
 */
#include "host/X11HostWindow.h"

#include "vst3/CountedHandler.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <atomic>
#include <cairo.h>

namespace ZYQsonics::Host {

using namespace Steinberg;

// Runs whenever the run loop finds the connection's descriptor readable; it keeps a plain
// reference to the window, so the destructor unregisters it before anything else.
class X11HostWindow::ConnectionHandler : public CountedHandler<Linux::IEventHandler> {
public:
    explicit ConnectionHandler(X11HostWindow& window) : window(window) {}
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override { window.processEvents(); }

private:
    X11HostWindow& window;
};

X11HostWindow* X11HostWindow::create(RunLoop& runLoop, int width, int height, const std::string& title,
                                     std::string& error) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "cannot open the X11 display (is DISPLAY set?)";
        return nullptr;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                              static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, title.c_str());
    // Substructure: the embedded view's window reports its size changes here too.
    XSelectInput(display, window, StructureNotifyMask | SubstructureNotifyMask);
    auto* result = new X11HostWindow(runLoop, display, window, width, height);
    // Registering WM_DELETE_WINDOW makes the window manager send a ClientMessage on close, which
    // processEvents turns into the closed flag.
    Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteAtom, 1);
    result->deleteAtom = deleteAtom;
    XMapWindow(display, window);
    // The sync gets the map request to the server before the focus check asks which window holds
    // the focus.
    XSync(display, False);
    result->takeFocusNoWindowHas();
    return result;
}

X11HostWindow::X11HostWindow(RunLoop& runLoop, void* display, unsigned long window, int width, int height)
    : runLoop(runLoop), display(display), window(window), currentWidth(width), currentHeight(height) {
    handler = new ConnectionHandler(*this);
    runLoop.registerEventHandler(handler, ConnectionNumber(static_cast<Display*>(display)));
}

X11HostWindow::~X11HostWindow() {
    // Unregistering first keeps the run loop from calling processEvents on a closed connection.
    runLoop.unregisterEventHandler(handler);
    handler->release();
    auto* d = static_cast<Display*>(display);
    XDestroyWindow(d, window);
    XCloseDisplay(d);
}

void X11HostWindow::processEvents() {
    auto* d = static_cast<Display*>(display);
    // Drains every queued event; XPending also reads what has arrived on the socket, so one
    // readable notification can deliver several events.
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        // A child's ConfigureNotify arrives through SubstructureNotifyMask with event set to this
        // window and window set to the child; the window's own ones name the window itself.
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteAtom)
            closed = true;
        else if (event.type == DestroyNotify && event.xdestroywindow.window == window)
            closed = true;
        else if (event.type == ConfigureNotify && event.xconfigure.window == window)
            sizeChanged(event.xconfigure.width, event.xconfigure.height);
        else if (event.type == ConfigureNotify && event.xconfigure.event == window && childResized)
            childResized(event.xconfigure.window, event.xconfigure.width, event.xconfigure.height);
    }
}

void X11HostWindow::sizeChanged(int width, int height) {
    // The host's own requests come back in order; one that matches ends the wait for those
    // before it, whose notifications the server may have merged.
    for (auto it = requestedSizes.begin(); it != requestedSizes.end(); ++it) {
        // Example: requests for 800x600 then 1000x700 are queued; if the server merges them and
        // reports only 1000x700, both entries are dropped and currentWidth already holds 1000.
        if (it->first == width && it->second == height) {
            requestedSizes.erase(requestedSizes.begin(), it + 1);
            return;
        }
    }
    // Any other size while a request is under way is the window manager's answer to it: taken
    // as it is, so that a window manager and the host never resize the window in turn forever.
    const bool answer = !requestedSizes.empty();
    requestedSizes.clear();
    // A notification for the size the window already has, such as after a move, changes nothing.
    if (width == currentWidth && height == currentHeight)
        return;
    currentWidth = width;
    currentHeight = height;
    // Only a size with no request pending counts as coming from outside; a window manager's answer
    // to a request is adopted silently.
    if (!answer && resizedFromOutside)
        resizedFromOutside(width, height);
}

bool X11HostWindow::resize(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    if (width == currentWidth && height == currentHeight)
        return true;  // the server would send no notification to wait for
    auto* d = static_cast<Display*>(display);
    // The size is stored before the server confirms it, so the size hints set next pin a
    // non-resizable window to the new size, not the old one.
    currentWidth = width;
    currentHeight = height;
    applySizeHints();
    XResizeWindow(d, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(d);
    // sizeChanged removes this entry, and any before it, when the matching notification returns.
    requestedSizes.emplace_back(width, height);
    return true;
}

namespace {
// Returning 0 tells Xlib the error is handled, so the process keeps running.
int ignoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool X11HostWindow::resizeChild(unsigned long child, int width, int height) {
    auto* d = static_cast<Display*>(display);
    if (width <= 0 || height <= 0)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool found = false;
    // Only a direct child of this window is accepted; the list XQueryTree returns is freed whether
    // or not the child is in it.
    if (XQueryTree(d, window, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count; ++i)
            found = found || children[i] == child;
    if (children)
        XFree(children);
    if (!found)
        return false;
    // The embedding program may destroy its window at any time; Xlib's default handler would
    // end the host on the error that the request then meets.
    XSync(d, False);
    XErrorHandler previous = XSetErrorHandler(ignoreError);
    XResizeWindow(d, static_cast<Window>(child), static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(d, False);
    XSetErrorHandler(previous);
    return true;
}

void X11HostWindow::takeFocusNoWindowHas() {
    auto* d = static_cast<Display*>(display);
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(d, &focus, &revertTo);
    // Some window already has the focus, so it is left where it is.
    if (focus != None)
        return;
    // A window manager may not have mapped the window yet: the request then fails, harmlessly.
    XErrorHandler previous = XSetErrorHandler(ignoreError);
    XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    XSetErrorHandler(previous);
}

void X11HostWindow::setResizable(bool state) {
    resizable = state;
    applySizeHints();
    XFlush(static_cast<Display*>(display));
}

void X11HostWindow::applySizeHints() {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    // A resizable window's hints carry no flags, which lifts any minimum and maximum set earlier.
    if (!resizable) {
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = currentWidth;
        hints->min_height = hints->max_height = currentHeight;
    }
    XSetWMNormalHints(static_cast<Display*>(display), window, hints);
    XFree(hints);
}

void X11HostWindow::sync() { XSync(static_cast<Display*>(display), False); }

bool X11HostWindow::capture(const std::string& path, std::string& error) {
    auto* d = static_cast<Display*>(display);
    // The sync gets pending drawing requests to the server before its pixels are read.
    XSync(d, False);
    XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(currentWidth),
                              static_cast<unsigned>(currentHeight), AllPlanes, ZPixmap);
    if (!image) {
        error = "cannot read the window's pixels";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, currentWidth, currentHeight);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < currentHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < currentWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Each channel is masked and shifted down by the position of its lowest bit; e.g.
            // red_mask 0xFF0000 shifts by 16, giving 0 to 255 for an 8-bit channel.
            const uint32_t r = (pixel & image->red_mask) >> __builtin_ctzl(image->red_mask);
            const uint32_t g = (pixel & image->green_mask) >> __builtin_ctzl(image->green_mask);
            const uint32_t b = (pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
            row[x] = (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo its pixel memory was written directly before it encodes the PNG.
    cairo_surface_mark_dirty(surface);
    XDestroyImage(image);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

}  // namespace ZYQsonics::Host
