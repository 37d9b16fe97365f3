// Test support: another program's selection owner under an X server (Xvfb), for pastes.
// Include after GoogleTest: Xlib's None macro clashes with GoogleTest's own.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>

namespace ZYQsonics::Testing {

// Owns a selection on a connection of its own and serves it as a single-threaded program does:
// with UTF-8 text, or with Latin-1 text only; whole, or, when pieceSize is not 0 and the text is
// longer, in pieces of that size, each sent when the requestor deleted the one before, ended by
// a piece of length 0. While a transfer runs, later requests wait for it.
class SelectionOwner {
public:
    SelectionOwner(const char* name, std::string text, bool utf8, size_t pieceSize = 0)
        : text(std::move(text)), utf8(utf8), pieceSize(pieceSize) {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        selection = XInternAtom(display, name, False);
        utf8String = XInternAtom(display, "UTF8_STRING", False);
        incr = XInternAtom(display, "INCR", False);
        XSetSelectionOwner(display, selection, window, CurrentTime);
        XSync(display, False);
    }
    ~SelectionOwner() {
        if (!display)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    bool owns() const { return display && XGetSelectionOwner(display, selection) == window; }
    bool busy() const { return transfer.running || !waiting.empty(); }

    // Handles the events that have come.
    void serve() {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) {
                waiting.push_back(event.xselectionrequest);
                ++requests;
            }
            else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete && transfer.running &&
                     event.xproperty.window == transfer.requestor && event.xproperty.atom == transfer.property)
                sendNextPiece();
        }
        while (!transfer.running && !waiting.empty()) {
            answer(waiting.front());
            waiting.pop_front();
        }
        XFlush(display);
    }

    int requests = 0;
    int transfersStarted = 0;
    int transfersFinished = 0;

private:
    struct Transfer {
        bool running = false;
        Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        size_t sent = 0;
        bool endSent = false;
    };

    void answer(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{SelectionNotify, 0, True, display, request.requestor, request.selection,
                              request.target, request.property, request.time};
        if (request.target != XA_STRING && !(utf8 && request.target == utf8String)) {
            reply.property = 0;  // refused: no such target
        } else if (pieceSize == 0 || text.size() <= pieceSize) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        } else {
            // Deletions of the property are watched before the requestor can see it.
            XSelectInput(display, request.requestor, PropertyChangeMask);
            const long lowerBound = static_cast<long>(text.size());
            XChangeProperty(display, request.requestor, request.property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&lowerBound), 1);
            transfer = {true, request.requestor, request.property, request.target, 0, false};
            ++transfersStarted;
        }
        XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    }

    void sendNextPiece() {
        if (transfer.endSent) {  // the requestor took the end
            XSelectInput(display, transfer.requestor, NoEventMask);
            transfer.running = false;
            ++transfersFinished;
            return;
        }
        const size_t length = std::min(pieceSize, text.size() - transfer.sent);
        XChangeProperty(display, transfer.requestor, transfer.property, transfer.type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data() + transfer.sent),
                        static_cast<int>(length));
        transfer.sent += length;
        transfer.endSent = length == 0;
    }

    Display* display = nullptr;
    Window window = 0;
    Atom selection = 0;
    Atom utf8String = 0;
    Atom incr = 0;
    std::string text;
    bool utf8;
    size_t pieceSize;
    std::deque<XSelectionRequestEvent> waiting;
    Transfer transfer;
};

}  // namespace ZYQsonics::Testing
