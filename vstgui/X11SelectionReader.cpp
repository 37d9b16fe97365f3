#include "vstgui/X11SelectionReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <utility>

namespace VSTGUI {

namespace {

// Latin-1, the encoding of the STRING target, as UTF-8.
std::string latin1ToUTF8(const unsigned char* bytes, unsigned long count) {
    std::string out;
    for (unsigned long i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<X11SelectionReader> X11SelectionReader::create(const std::string& displayName,
                                                               const SharedPointer<X11::IRunLoop>& runLoop) {
    if (!runLoop)
        return nullptr;
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display)
        return nullptr;
    std::unique_ptr<X11SelectionReader> reader(new X11SelectionReader(display, runLoop));
    if (!reader->registered)
        return nullptr;
    return reader;
}

X11SelectionReader::X11SelectionReader(_XDisplay* display, const SharedPointer<X11::IRunLoop>& runLoop)
    : display(display), runLoop(runLoop) {
    // An unmapped window to receive the answers; no other event is asked for.
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    property = XInternAtom(display, "ZYQ_SELECTION", False);
    utf8String = XInternAtom(display, "UTF8_STRING", False);
    incr = XInternAtom(display, "INCR", False);
    registered = runLoop->registerEventHandler(ConnectionNumber(display), this);
    XFlush(display);
}

X11SelectionReader::~X11SelectionReader() {
    if (registered)
        runLoop->unregisterEventHandler(this);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

bool X11SelectionReader::request(ClipboardSelection which, IClipboardReceiver* target) {
    if (!target)
        return false;
    receiver = target;
    pendingSelection = which == ClipboardSelection::kPrimary ? XA_PRIMARY : XInternAtom(display, "CLIPBOARD", False);
    pendingTarget = utf8String;
    convert();
    return true;
}

int X11SelectionReader::connection() const { return ConnectionNumber(display); }

void X11SelectionReader::cancel(IClipboardReceiver* target) {
    if (receiver == target)
        receiver = nullptr;
}

void X11SelectionReader::convert() {
    XDeleteProperty(display, window, property);
    XConvertSelection(display, pendingSelection, pendingTarget, property, window, CurrentTime);
    XFlush(display);
}

bool X11SelectionReader::readAnswer(std::string& text) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, kMaxBytes / 4, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success)
        return false;
    // An answer in pieces (INCR) only comes for more than a field could take.
    const bool taken = data && format == 8 && type != incr;
    if (taken)
        text = type == XA_STRING ? latin1ToUTF8(data, count) : std::string(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return taken;
}

void X11SelectionReader::onEvent() {
    IClipboardReceiver* answered = nullptr;
    std::string text;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionNotify || !receiver)
            continue;
        const XSelectionEvent& answer = event.xselection;
        if (answer.requestor != window || answer.selection != pendingSelection || answer.target != pendingTarget)
            continue;  // an answer to a request made before the pending one
        if (answer.property == None && pendingTarget == utf8String) {
            // No UTF-8 text: plain Latin-1 text, else nothing.
            pendingTarget = XA_STRING;
            convert();
            continue;
        }
        IClipboardReceiver* asked = std::exchange(receiver, nullptr);
        if (answer.property != None && readAnswer(text) && !text.empty())
            answered = asked;
    }
    // Last: the receiver may end the frame that owns this reader.
    if (answered)
        answered->clipboardTextReceived(text);
}

}  // namespace VSTGUI
