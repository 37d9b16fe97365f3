/*
 * Hosts the editor in a pugl child window of the host's window, drawn through pugl's cairo
 * backend, and turns pugl events into calls on the frame callback. create checks its arguments and
 * realize sets up the pugl world and view, watches the parent's structure events, and registers
 * the X connection and a redraw timer with the run loop. onEvent, onTimer, flush and
 * waitAndProcessEvents all run puglUpdate, which calls back into handlePuglEvent through
 * onPuglEvent. Pointer state (held buttons, a delayed exit, the last press for double clicks) is
 * kept from press, release and crossing events alone, and clipboard reads go through a selection
 * reader made on first use.
 */
#include "vstgui/X11Frame.h"

#include "vstgui/CDrawContext.h"

#include <X11/Xlib.h>
// pugl's headers declare C functions without C linkage for C++.
extern "C" {
#include <pugl/cairo.h>
#include <pugl/pugl.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <poll.h>

namespace VSTGUI {

namespace {
// Two presses of the same button make a double click when the second comes less than this long
// after the first, as compared with pugl's event times, and within kDoubleClickDistance pixels on
// each axis.
constexpr double kDoubleClickTime = 0.4;
constexpr double kDoubleClickDistance = 4.;
// The run loop timer period; each tick runs onEvent, so events Xlib has already queued and posted
// redraws are handled at least this often.
constexpr uint64_t kRedrawIntervalMs = 16;

// Pugl's event callback forwards to the frame stored as the view's handle; once the destructor has
// cleared the handle, events reach no frame and still return success.
PuglStatus onPuglEvent(PuglView* view, const PuglEvent* event) {
    auto* frame = static_cast<X11Frame*>(puglGetHandle(view));
    return frame ? static_cast<PuglStatus>(frame->handlePuglEvent(event)) : PUGL_SUCCESS;
}

// The header only forward-declares PuglWorldImpl and PuglViewImpl; these casts turn the stored
// pointers back into pugl's types.
PuglWorld* asWorld(PuglWorldImpl* w) { return reinterpret_cast<PuglWorld*>(w); }
PuglView* asView(PuglViewImpl* v) { return reinterpret_cast<PuglView*>(v); }

// Maps pugl buttons 0, 1 and 2 to left, right and middle, and 3 and 4 to buttons 4 and 5; any
// other button gives 0, which the press and release handling treat as no button.
int32_t buttonBit(uint32_t puglButton) {
    switch (puglButton) {
        case 0: return kLButton;
        case 1: return kRButton;
        case 2: return kMButton;
        case 3: return kButton4;
        case 4: return kButton5;
        default: return 0;
    }
}

// Keys with no virtual key give 0; the key handler then passes on only printable ASCII typed with
// Control.
uint8_t virtualKey(uint32_t key) {
    switch (key) {
        case PUGL_KEY_BACKSPACE: return VKEY_BACK;
        case '\t': return VKEY_TAB;
        case '\r': return VKEY_RETURN;
        case PUGL_KEY_ESCAPE: return VKEY_ESCAPE;
        case PUGL_KEY_DELETE: return VKEY_DELETE;
        case PUGL_KEY_LEFT: return VKEY_LEFT;
        case PUGL_KEY_RIGHT: return VKEY_RIGHT;
        case PUGL_KEY_UP: return VKEY_UP;
        case PUGL_KEY_DOWN: return VKEY_DOWN;
        case PUGL_KEY_HOME: return VKEY_HOME;
        case PUGL_KEY_END: return VKEY_END;
        case PUGL_KEY_PAGE_UP: return VKEY_PAGEUP;
        case PUGL_KEY_PAGE_DOWN: return VKEY_PAGEDOWN;
        case PUGL_KEY_INSERT: return VKEY_INSERT;
        default: return 0;
    }
}

// Modifier bits for key codes; mouse states get their modifier bits from modifierState instead,
// which maps the same pugl bits differently.
uint8_t keyModifiers(uint32_t mods) {
    uint8_t result = 0;
    if (mods & PUGL_MOD_SHIFT)
        result |= MODIFIER_SHIFT;
    if (mods & PUGL_MOD_ALT)
        result |= MODIFIER_ALTERNATE;
    if (mods & PUGL_MOD_CTRL)
        result |= MODIFIER_COMMAND;
    if (mods & PUGL_MOD_SUPER)
        result |= MODIFIER_CONTROL;
    return result;
}

// Cursor types with no pugl match fall back to the arrow.
PuglCursor puglCursor(CCursorType type) {
    switch (type) {
        case kCursorHSize: return PUGL_CURSOR_LEFT_RIGHT;
        case kCursorVSize: return PUGL_CURSOR_UP_DOWN;
        case kCursorNWSESize: return PUGL_CURSOR_DIAGONAL;
        case kCursorNESWSize: return PUGL_CURSOR_ANTI_DIAGONAL;
        case kCursorNotAllowed: return PUGL_CURSOR_NO;
        case kCursorHand: return PUGL_CURSOR_HAND;
        case kCursorIBeam: return PUGL_CURSOR_CARET;
        case kCursorCrosshair: return PUGL_CURSOR_CROSSHAIR;
        default: return PUGL_CURSOR_ARROW;
    }
}
}  // namespace

// The SharedPointer is made with false so it adopts the new object's first reference rather than
// adding one; when realize fails, dropping it runs the destructor, which frees whatever realize
// had made.
SharedPointer<X11Frame> X11Frame::create(IPlatformFrameCallback* callback, const CRect& size,
                                         unsigned long parentWindow, const SharedPointer<X11::IRunLoop>& runLoop) {
    if (!callback || !runLoop || parentWindow == 0)
        return {};
    SharedPointer<X11Frame> frame(new X11Frame(callback, size, runLoop), false);
    if (!frame->realize(parentWindow))
        return {};
    return frame;
}

X11Frame::X11Frame(IPlatformFrameCallback* callback, const CRect& size, const SharedPointer<X11::IRunLoop>& runLoop)
    : callback(callback), size(size), runLoop(runLoop) {}

// Each failing step returns false and leaves what was made in world and view for the destructor.
// The size hint is the frame size rounded, at least 1 pixel per axis: a 0.4 by 300.6 rect asks for
// 1 by 301.
bool X11Frame::realize(unsigned long parentWindow) {
    PuglWorld* w = puglNewWorld(PUGL_MODULE, 0);
    if (!w)
        return false;
    world = reinterpret_cast<PuglWorldImpl*>(w);
    puglSetClassName(w, "ZYQLumentaFrame");
    PuglView* v = puglNewView(w);
    if (!v)
        return false;
    view = reinterpret_cast<PuglViewImpl*>(v);
    puglSetHandle(v, this);
    puglSetBackend(v, puglCairoBackend());
    puglSetEventFunc(v, onPuglEvent);
    puglSetViewHint(v, PUGL_RESIZABLE, PUGL_FALSE);
    const auto width = static_cast<PuglSpan>(std::max(1., std::round(size.getWidth())));
    const auto height = static_cast<PuglSpan>(std::max(1., std::round(size.getHeight())));
    puglSetSizeHint(v, PUGL_DEFAULT_SIZE, width, height);
    puglSetParentWindow(v, static_cast<PuglNativeView>(parentWindow));
    if (puglRealize(v) != PUGL_SUCCESS)
        return false;
    puglShow(v);
    auto* display = static_cast<Display*>(puglGetNativeWorld(w));
    // The parent's size changes wake a nested event loop (pugl passes over them otherwise).
    this->parentWindow = parentWindow;
    XSelectInput(display, static_cast<Window>(parentWindow), StructureNotifyMask);
    // Readiness on the X connection wakes onEvent; if this fails no timer is registered, and
    // handlersRegistered stays false so the destructor unregisters nothing.
    handlersRegistered = runLoop->registerEventHandler(ConnectionNumber(display), this);
    if (!handlersRegistered)
        return false;
    // The timer's result is not checked; the destructor unregisters it together with the handler
    // whenever the handler was registered.
    runLoop->registerTimer(kRedrawIntervalMs, this);
    // Sends the input selection and the window's creation now rather than with some later request.
    XFlush(display);
    return true;
}

// The selection reader goes first, then the frame's timer and handler; the handle is cleared
// before the view is freed so no pugl event reaches the frame during teardown.
X11Frame::~X11Frame() {
    selectionReader.reset();
    if (handlersRegistered) {
        runLoop->unregisterTimer(this);
        runLoop->unregisterEventHandler(this);
    }
    if (view) {
        puglSetHandle(asView(view), nullptr);
        puglFreeView(asView(view));
    }
    if (world)
        puglFreeWorld(asWorld(world));
}

// Handles, without waiting, everything pugl can read now, including posted redraws; the self
// reference keeps the frame alive until puglUpdate returns even if a callback drops the last
// outside reference.
void X11Frame::onEvent() {
    SharedPointer<X11Frame> self(this);  // an event may close the frame
    puglUpdate(asWorld(world), 0.);
}
void X11Frame::onTimer() { onEvent(); }
void X11Frame::flush() { puglUpdate(asWorld(world), 0.); }

// Returns false only when poll fails for a reason other than a signal, or the X connection reports
// an error or hang-up; a timeout or interruption returns true after one round of event handling.
// The reader's connection is polled as a second entry only when a reader exists.
bool X11Frame::waitAndProcessEvents(int timeoutMs) {
    auto* display = static_cast<Display*>(puglGetNativeWorld(asWorld(world)));
    // Events Xlib has already read would not wake the poll. A paste's answer comes on the
    // selection reader's connection.
    bool eventsCame = XPending(display) > 0;
    if (!eventsCame) {
        pollfd connections[2] = {{ConnectionNumber(display), POLLIN, 0}, {-1, POLLIN, 0}};
        if (selectionReader)
            connections[1].fd = selectionReader->connection();
        const int ready = poll(connections, selectionReader ? 2 : 1, timeoutMs);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0 && (connections[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
        // Only readiness on the frame's own connection counts for the size check; a wake from the
        // selection reader alone does not.
        eventsCame = ready > 0 && (connections[0].revents & POLLIN);
    }
    SharedPointer<X11Frame> self(this);  // an event may close the frame
    if (selectionReader)
        selectionReader->processEvents();
    puglUpdate(asWorld(world), 0.);
    // The host reads its window's events only once this loop ends.
    if (eventsCame)
        checkWindowSizes();
    return true;
}

namespace {
// An X error handler that ignores every error; checkWindowSizes installs it only around its one
// query.
int ignoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

// The callback hears only the change from not shrunk to shrunk: with a 400 by 300 frame and a
// parent that becomes 350 wide, the first check reports and later ones stay silent until both
// windows are 400 by 300 or more again.
void X11Frame::checkWindowSizes() {
    auto* display = static_cast<Display*>(puglGetNativeWorld(asWorld(world)));
    const PuglRect own = puglGetFrame(asView(view));
    // The host may destroy its window at any time; Xlib's default handler would end the
    // program on the error that the question then meets.
    XSync(display, False);
    // Syncing first lets errors from earlier requests reach the previous handler rather than
    // ignoreError.
    XErrorHandler previous = XSetErrorHandler(ignoreError);
    XWindowAttributes parent{};
    // A parent that is gone leaves known false, and only the frame's own window is compared.
    const bool known = XGetWindowAttributes(display, static_cast<Window>(parentWindow), &parent) != 0;
    XSetErrorHandler(previous);
    const double width = std::round(size.getWidth());
    const double height = std::round(size.getHeight());
    const bool shrunk = own.width < width || own.height < height ||
                        (known && (parent.width < width || parent.height < height));
    if (shrunk && !shrinkReported)
        callback->platformOnWindowShrunk();
    shrinkReported = shrunk;
}

void X11Frame::takeFocusNoWindowHas() {
    auto* display = static_cast<Display*>(puglGetNativeWorld(asWorld(world)));
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    // Only None counts as no focus; any window, or the pointer root, holding the focus leaves it
    // alone.
    if (focus == None)
        puglGrabFocus(asView(view));
}

// The surface rect is the larger of the frame size and the window size on each axis, while only
// the asked-for rect is cleared to black and drawn; the tooltip is painted over the callback's
// drawing.
void X11Frame::draw(const CRect& rect) {
    auto* cr = static_cast<cairo_t*>(puglGetContext(asView(view)));
    if (!cr)
        return;
    // A host may make the window larger than the frame without asking it (an embedding toolkit
    // that lays out its own child window); the surface covers the whole window all the same.
    const PuglRect window = puglGetFrame(asView(view));
    CDrawContext context(cr, CRect(0., 0., std::max<double>(size.getWidth(), window.width),
                                   std::max<double>(size.getHeight(), window.height)), 1.);
    context.setFillColor(kBlackCColor);
    context.drawRect(rect, kDrawFilled);
    callback->platformDrawRect(&context, rect);
    tooltip.draw(&context);
    context.endDraw();
}

// Mouse state bits from pugl modifiers; Super maps to kApple.
CButtonState X11Frame::modifierState(uint32_t mods) const {
    int32_t state = 0;
    if (mods & PUGL_MOD_SHIFT)
        state |= kShift;
    if (mods & PUGL_MOD_CTRL)
        state |= kControl;
    if (mods & PUGL_MOD_ALT)
        state |= kAlt;
    if (mods & PUGL_MOD_SUPER)
        state |= kApple;
    return state;
}

// Every pointer entry first tries takeFocusNoWindowHas and then goes through the switch like any
// other event; every event returns success to pugl.
int X11Frame::handlePuglEvent(const void* data) {
    const auto* event = static_cast<const PuglEvent*>(data);
    if (event->type == PUGL_POINTER_IN)
        takeFocusNoWindowHas();
    switch (event->type) {
        case PUGL_CONFIGURE:
            // The server's answer to a resize may come after other drawing at an older size.
            redrawAll();
            break;
        case PUGL_EXPOSE:
            // Pugl's expose gives an origin and size; CRect takes left, top, right and bottom.
            draw(CRect(event->expose.x, event->expose.y, event->expose.x + event->expose.width,
                       event->expose.y + event->expose.height));
            break;
        case PUGL_BUTTON_PRESS: {
            const auto& b = event->button;
            const int32_t bit = buttonBit(b.button);
            if (bit == 0)
                break;  // a button without a bit (X11 button 10 and up) takes no part in presses
            // Any press of a known button takes the keyboard focus.
            puglGrabFocus(asView(view));
            CPoint where(b.x, b.y);
            if (pressedButtons & bit)
                cancelPress(where);  // the button's release never reached the window
            pressedButtons |= bit;
            // The state passed down holds every button now held, not only the one pressed.
            int32_t state = pressedButtons | modifierState(b.state);
            // Presses at (10,10) at 1.0 s and (13,12) at 1.3 s make a double click; lastPressTime
            // then becomes -1, so a third quick press starts a new pair instead of making another
            // double click.
            if (b.button == lastPressButton && b.time - lastPressTime < kDoubleClickTime &&
                std::abs(where.x - lastPressPoint.x) <= kDoubleClickDistance &&
                std::abs(where.y - lastPressPoint.y) <= kDoubleClickDistance) {
                state |= kDoubleClick;
                lastPressTime = -1.;
            } else {
                lastPressTime = b.time;
            }
            lastPressButton = b.button;
            lastPressPoint = where;
            callback->platformOnMouseDown(where, state);
            break;
        }
        case PUGL_BUTTON_RELEASE: {
            const auto& b = event->button;
            const int32_t bit = buttonBit(b.button);
            if (!(pressedButtons & bit))
                break;  // no bit, or a press the window never saw or already cancelled
            CPoint where(b.x, b.y);
            pressedButtons &= ~bit;
            // The release reports only its own button's bit; when the last held button goes up
            // after the pointer left during the press, the delayed exit is sent now.
            callback->platformOnMouseUp(where, bit | modifierState(b.state));
            if (pressedButtons == 0 && exitPending) {
                exitPending = false;
                callback->platformOnMouseExited(where, modifierState(b.state));
            }
            break;
        }
        case PUGL_MOTION: {
            CPoint where(event->motion.x, event->motion.y);
            // Motion carries the held buttons as counted from press and release events.
            callback->platformOnMouseMoved(where, pressedButtons | modifierState(event->motion.state));
            break;
        }
        case PUGL_POINTER_IN:
            // Coming back in during a press means the pointer is no longer outside, so no delayed
            // exit is sent.
            exitPending = false;
            if (event->crossing.mode != PUGL_CROSSING_NORMAL)
                cancelPress(CPoint(event->crossing.x, event->crossing.y));
            break;
        case PUGL_POINTER_OUT: {
            // A crossing made by a grab or its end: the window no longer has the pointer, so
            // the releases of the held buttons will not come to it.
            if (event->crossing.mode != PUGL_CROSSING_NORMAL)
                cancelPress(CPoint(event->crossing.x, event->crossing.y));
            // While a button is held the window keeps the pointer (X11's implicit grab): the
            // press goes on outside it, so the pointer leaves only when the press ends.
            if (pressedButtons != 0) {
                exitPending = true;
                break;
            }
            CPoint where(event->crossing.x, event->crossing.y);
            callback->platformOnMouseExited(where, modifierState(event->crossing.state));
            break;
        }
        // The four directions give one step each, up and left positive; smooth scrolling sends dy
        // as it is and dx negated, each only when non-zero.
        case PUGL_SCROLL: {
            const auto& s = event->scroll;
            const CPoint where(s.x, s.y);
            const CButtonState state = modifierState(s.state);
            switch (s.direction) {
                case PUGL_SCROLL_UP: callback->platformOnMouseWheel(where, kMouseWheelAxisY, 1.f, state); break;
                case PUGL_SCROLL_DOWN: callback->platformOnMouseWheel(where, kMouseWheelAxisY, -1.f, state); break;
                case PUGL_SCROLL_LEFT: callback->platformOnMouseWheel(where, kMouseWheelAxisX, 1.f, state); break;
                case PUGL_SCROLL_RIGHT: callback->platformOnMouseWheel(where, kMouseWheelAxisX, -1.f, state); break;
                default:
                    if (s.dy != 0.)
                        callback->platformOnMouseWheel(where, kMouseWheelAxisY, static_cast<float>(s.dy), state);
                    if (s.dx != 0.)
                        callback->platformOnMouseWheel(where, kMouseWheelAxisX, static_cast<float>(-s.dx), state);
                    break;
            }
            break;
        }
        // Presses and releases share one path; keys with a virtual key always pass, other keys
        // only as printable ASCII from 0x20 to 0x7E with Control held, so Control plus v arrives
        // as character 0x76 with the command modifier.
        case PUGL_KEY_PRESS:
        case PUGL_KEY_RELEASE: {
            VstKeyCode key;
            key.virt = virtualKey(event->key.key);
            key.modifier = keyModifiers(event->key.state);
            if (key.virt == 0) {
                // Characters arrive as text events, except with Control: a shortcut (Control-V)
                // comes as its key's character with the modifier.
                const uint32_t c = event->key.key;
                if (!(event->key.state & PUGL_MOD_CTRL) || c < 0x20 || c > 0x7E)
                    break;
                key.character = static_cast<int32_t>(c);
            }
            if (event->type == PUGL_KEY_PRESS)
                callback->platformOnKeyDown(key);
            else
                callback->platformOnKeyUp(key);
            break;
        }
        // Typed text goes down as a key down at once followed by a key up; control characters, DEL
        // and text typed with Control are dropped.
        case PUGL_TEXT: {
            const uint32_t c = event->text.character;
            if (c < 0x20 || c == 0x7F || (event->text.state & PUGL_MOD_CTRL))
                break;  // text typed with Control came with its key press
            VstKeyCode key;
            key.character = static_cast<int32_t>(c);
            key.modifier = keyModifiers(event->text.state);
            callback->platformOnKeyDown(key);
            callback->platformOnKeyUp(key);
            break;
        }
        case PUGL_UNMAP:
            // A hidden window loses the pointer grab that a press holds.
            cancelPress(lastPressPoint);
            break;
        case PUGL_FOCUS_OUT:
            callback->platformOnActivate(false);
            break;
        default:
            break;
    }
    return PUGL_SUCCESS;
}

// Does nothing without held buttons; otherwise clears them all, tells the callback to cancel, and
// sends any delayed exit at the given point with no modifiers.
void X11Frame::cancelPress(const CPoint& where) {
    if (pressedButtons == 0)
        return;
    pressedButtons = 0;
    callback->platformOnMouseCancel();
    if (exitPending) {
        exitPending = false;
        CPoint at = where;
        callback->platformOnMouseExited(at, 0);
    }
}

// Translates the window's origin into root coordinates; false when the server cannot translate
// them.
bool X11Frame::getGlobalPosition(CPoint& pos) const {
    auto* display = static_cast<Display*>(puglGetNativeWorld(asWorld(world)));
    const Window window = static_cast<Window>(puglGetNativeView(asView(view)));
    int x = 0;
    int y = 0;
    Window child;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    pos = CPoint(x, y);
    return true;
}

bool X11Frame::setSize(const CRect& newSize) {
    // puglSetSize would keep pugl's idea of the size until the server's configure notification
    // comes back, so the next redraw would still cover (and make its surface for) the old
    // size. Setting the frame takes the new size at once.
    const PuglRect frame{static_cast<PuglCoord>(std::round(newSize.left)), static_cast<PuglCoord>(std::round(newSize.top)),
                         static_cast<PuglSpan>(std::max(1., std::round(newSize.getWidth()))),
                         static_cast<PuglSpan>(std::max(1., std::round(newSize.getHeight())))};
    // On failure the stored size stays as it was.
    if (puglSetFrame(asView(view), frame) != PUGL_SUCCESS)
        return false;
    size = newSize;
    redrawAll();
    return true;
}

void X11Frame::redrawAll() {
    // Uses pugl's current frame rather than size, so the rect follows the window as pugl knows it.
    const PuglRect frame = puglGetFrame(asView(view));
    puglPostRedisplayRect(asView(view), PuglRect{0, 0, frame.width, frame.height});
}

// Returns the size given at creation or last set by setSize, not the window's size on the server.
bool X11Frame::getSize(CRect& out) const {
    out = size;
    return true;
}

bool X11Frame::getCurrentMousePosition(CPoint& where) const {
    auto* display = static_cast<Display*>(puglGetNativeWorld(asWorld(world)));
    const Window window = static_cast<Window>(puglGetNativeView(asView(view)));
    Window root;
    Window child;
    int rootX, rootY, x, y;
    unsigned int mask;
    // The position is relative to the frame's window; XQueryPointer fails when the pointer is on
    // another screen.
    if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask))
        return false;
    where = CPoint(x, y);
    return true;
}

// Reads buttons and modifiers from the server, unlike the press-counted pressedButtons: X buttons
// 1, 2 and 3 map to left, middle and right, Mod1 to kAlt and Mod4 to kApple.
bool X11Frame::getCurrentMouseButtons(CButtonState& buttons) const {
    auto* display = static_cast<Display*>(puglGetNativeWorld(asWorld(world)));
    const Window window = static_cast<Window>(puglGetNativeView(asView(view)));
    Window root;
    Window child;
    int rootX, rootY, x, y;
    unsigned int mask = 0;
    if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask))
        return false;
    int32_t state = 0;
    if (mask & Button1Mask)
        state |= kLButton;
    if (mask & Button2Mask)
        state |= kMButton;
    if (mask & Button3Mask)
        state |= kRButton;
    if (mask & ShiftMask)
        state |= kShift;
    if (mask & ControlMask)
        state |= kControl;
    if (mask & Mod1Mask)
        state |= kAlt;
    if (mask & Mod4Mask)
        state |= kApple;
    buttons = state;
    return true;
}

bool X11Frame::setMouseCursor(CCursorType type) { return puglSetCursor(asView(view), puglCursor(type)) == PUGL_SUCCESS; }

// Clips to the frame and widens to whole pixels: (-2.5, 10.2, 30.7, 20) in a 100 by 100 frame
// becomes left 0, top 10, width 31, height 10. A rect empty after clipping asks for nothing and
// returns true.
bool X11Frame::invalidRect(const CRect& rect) {
    const double left = std::max(0., std::floor(rect.left));
    const double top = std::max(0., std::floor(rect.top));
    const double right = std::min(size.getWidth(), std::ceil(rect.right));
    const double bottom = std::min(size.getHeight(), std::ceil(rect.bottom));
    if (right <= left || bottom <= top)
        return true;
    const PuglRect r{static_cast<PuglCoord>(left), static_cast<PuglCoord>(top),
                     static_cast<PuglSpan>(right - left), static_cast<PuglSpan>(bottom - top)};
    return puglPostRedisplayRect(asView(view), r) == PUGL_SUCCESS;
}

// The reader is made on the first request, on the display this frame uses; if that fails the
// request fails and the next one tries again.
bool X11Frame::requestClipboardText(ClipboardSelection which, IClipboardReceiver* receiver) {
    if (!selectionReader) {
        auto* display = static_cast<Display*>(puglGetNativeWorld(asWorld(world)));
        selectionReader = X11SelectionReader::create(DisplayString(display), runLoop);
    }
    return selectionReader && selectionReader->request(which, receiver);
}

void X11Frame::cancelClipboardRequest(IClipboardReceiver* receiver) {
    if (selectionReader)
        selectionReader->cancel(receiver);
}

// Invalidating the old and the new bounds wipes the previous tooltip and paints the new one; a
// null text shows as empty, and the tooltip is placed within the frame's rect.
bool X11Frame::showTooltip(const CRect& rect, const char* utf8Text) {
    invalidRect(tooltip.getBounds());
    tooltip.show(rect, utf8Text ? utf8Text : "", CRect(0., 0., size.getWidth(), size.getHeight()));
    invalidRect(tooltip.getBounds());
    return true;
}

bool X11Frame::hideTooltip() {
    // Invalidated before hiding, while the bounds still describe the shown tooltip.
    invalidRect(tooltip.getBounds());
    tooltip.hide();
    return true;
}

void* X11Frame::getPlatformRepresentation() const {
    // The native view id, cast to a pointer.
    return reinterpret_cast<void*>(puglGetNativeView(asView(view)));
}

}  // namespace VSTGUI
