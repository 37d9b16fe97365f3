#include "vstgui/X11SelectionReader.h"

#include "vstgui/PlatformTextEdit.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

namespace VSTGUI {

namespace {

// Property data is read in pieces of this many 32-bit units.
constexpr long kPieceUnits = 16 * 1024;
// How often a transfer that may be late is looked at.
constexpr uint64_t kTimeoutCheckMs = 250;

// Latin-1, the encoding of the STRING target, as UTF-8.
std::string latin1ToUTF8(const std::string& bytes) {
    std::string out;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A property's current type and size in bytes, its data left unread.
bool propertySize(Display* display, Window window, Atom property, Atom& type, unsigned long& size) {
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                                          &count, &size, &data);
    if (data)
        XFree(data);
    return status == Success;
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
    // An unmapped window to receive the answers. Its property changes are watched from the
    // start: an incremental answer begins when the reader deletes the first property, and
    // the owner's next piece may come at once.
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    propertyNames[0] = XInternAtom(display, "ZYQ_SELECTION", False);
    propertyNames[1] = XInternAtom(display, "ZYQ_SELECTION_2", False);
    property = propertyNames[0];
    utf8String = XInternAtom(display, "UTF8_STRING", False);
    incr = XInternAtom(display, "INCR", False);
    registered = runLoop->registerEventHandler(ConnectionNumber(display), this);
    timerRegistered = registered && runLoop->registerTimer(kTimeoutCheckMs, this);
    XFlush(display);
}

X11SelectionReader::~X11SelectionReader() {
    if (timerRegistered)
        runLoop->unregisterTimer(this);
    if (registered)
        runLoop->unregisterEventHandler(this);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

bool X11SelectionReader::request(ClipboardSelection which, IClipboardReceiver* receiver) {
    if (!receiver)
        return false;
    const Atom selection =
        which == ClipboardSelection::kPrimary ? XA_PRIMARY : XInternAtom(display, "CLIPBOARD", False);
    waiting.push_back({receiver, selection});
    startNext();
    // Sends the request; an answer found on the way is handed over from the run loop.
    readEvents();
    return true;
}

int X11SelectionReader::connection() const { return ConnectionNumber(display); }

void X11SelectionReader::cancel(IClipboardReceiver* receiver) {
    // The active transfer goes on to its end unseen, so that its owner is not left waiting.
    if (active.receiver == receiver)
        active.receiver = nullptr;
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&](const Request& r) { return r.receiver == receiver; }),
                  waiting.end());
    answers.erase(std::remove_if(answers.begin(), answers.end(),
                                 [&](const Answer& a) { return a.receiver == receiver; }),
                  answers.end());
}

void X11SelectionReader::startNext() {
    if (stage != Stage::kIdle || waiting.empty())
        return;
    active = waiting.front();
    waiting.pop_front();
    stage = Stage::kAsked;
    target = utf8String;
    deadline = std::chrono::steady_clock::now() + kTransferTimeout;
    kept.clear();
    keptType = None;
    convert();
}

void X11SelectionReader::convert() {
    XDeleteProperty(display, window, property);
    XConvertSelection(display, active.selection, target, property, window, CurrentTime);
}

void X11SelectionReader::onEvent() {
    readEvents();
    deliverAnswers();
}

void X11SelectionReader::onTimer() {
    readEvents();
    deliverAnswers();
}

// Sends what is asked and handles every event that has come. Xlib may move events from the
// connection into its own queue on any call that talks to the server, where the run loop's wait
// on the connection no longer sees them; so the last call here is an XPending that found the
// queue empty after sending everything, and whatever comes later wakes the run loop.
void X11SelectionReader::readEvents() {
    giveUpWhenLate();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionNotify)
            onSelectionNotify(&event.xselection);
        else if (event.type == PropertyNotify && event.xproperty.window == window &&
                 event.xproperty.state == PropertyNewValue)
            onPropertyNewValue(event.xproperty.atom);
        giveUpWhenLate();
    }
}

void X11SelectionReader::onSelectionNotify(const void* event) {
    const auto& notice = *static_cast<const XSelectionEvent*>(event);
    if (stage != Stage::kAsked || notice.requestor != window || notice.selection != active.selection ||
        notice.target != target || (notice.property != None && notice.property != property))
        return;  // not the answer to the active request
    if (notice.property != None) {
        readAnswer();
    } else if (target == utf8String) {
        // No UTF-8 text: plain Latin-1 text, else nothing.
        target = XA_STRING;
        convert();
    } else {
        finish();
    }
}

void X11SelectionReader::onPropertyNewValue(unsigned long atom) {
    if (atom == abandonedProperty)
        XDeleteProperty(display, window, atom);  // the owner of a transfer given up goes on to its end
    else if (atom == property && stage == Stage::kReceiving)
        readPiece();
    else if (atom == property && stage == Stage::kDraining)
        dropPiece();
}

void X11SelectionReader::readAnswer() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, property, 0, kMaxBytes / 4, True, AnyPropertyType,
                                         &type, &format, &count, &after, &data) == Success;
    std::string text;
    if (read && data && format == 8 && type != incr)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (read && type == incr) {
        // Reading deleted the property, which asks the owner for the first piece.
        stage = Stage::kReceiving;
        return;
    }
    if (after > 0)
        XDeleteProperty(display, window, property);  // the rest of a long answer, not wanted
    answer(type == XA_STRING ? latin1ToUTF8(text) : text);
    finish();
}

void X11SelectionReader::readPiece() {
    bool empty = true;
    for (long offset = 0;; offset += kPieceUnits) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The read that reaches the end of the piece deletes it, which asks for the next one.
        if (XGetWindowProperty(display, window, property, offset, kPieceUnits, True, AnyPropertyType, &type,
                               &format, &count, &after, &data) != Success || type == None)
            return;
        empty = empty && count == 0;
        if (data && format == 8) {
            keptType = type;
            kept.append(reinterpret_cast<const char*>(data), std::min<size_t>(count, kMaxBytes - kept.size()));
        }
        if (data)
            XFree(data);
        if (after == 0)
            break;
        if (keptAllWanted()) {
            XDeleteProperty(display, window, property);
            break;
        }
    }
    if (empty) {  // the zero-length piece ends the transfer
        answer(keptText());
        finish();
    } else if (keptAllWanted()) {
        answer(keptText());
        stage = Stage::kDraining;
    }
}

void X11SelectionReader::dropPiece() {
    Atom type = None;
    unsigned long size = 0;
    if (!propertySize(display, window, property, type, size) || type == None)
        return;
    XDeleteProperty(display, window, property);
    if (size == 0)
        finish();
}

std::string X11SelectionReader::keptText() const { return keptType == XA_STRING ? latin1ToUTF8(kept) : kept; }

// Enough for a paste: as much as is taken, or a first line followed by a line break, after
// which nothing changes what is pasted.
bool X11SelectionReader::keptAllWanted() const {
    if (kept.size() >= static_cast<size_t>(kMaxBytes))
        return true;
    const std::string text = keptText();
    const size_t lastBreak = text.find_last_of("\r\n");
    return lastBreak != std::string::npos && !singleLineOf(text.substr(0, lastBreak)).empty();
}

void X11SelectionReader::answer(std::string text) {
    if (active.receiver && !text.empty())
        answers.push_back({active.receiver, std::move(text)});
    active.receiver = nullptr;
}

void X11SelectionReader::finish() {
    stage = Stage::kIdle;
    active = {};
    startNext();
}

void X11SelectionReader::giveUpWhenLate() {
    if (stage == Stage::kIdle || std::chrono::steady_clock::now() < deadline)
        return;
    // A late answer or piece lands in the old property, where it is dropped.
    abandonedProperty = property;
    property = property == propertyNames[0] ? propertyNames[1] : propertyNames[0];
    finish();
}

void X11SelectionReader::deliverAnswers() {
    const std::weak_ptr<bool> alive = lifetime;
    while (!answers.empty()) {
        Answer next = std::move(answers.front());
        answers.pop_front();
        next.receiver->clipboardTextReceived(next.text);
        if (alive.expired())
            return;
    }
}

}  // namespace VSTGUI
