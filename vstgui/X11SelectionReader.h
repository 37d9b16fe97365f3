// VSTGUI subset: reads the X11 clipboard and primary selection for an X11 frame, on a connection
// of its own. The owner of a selection answers through the X server, possibly from this very
// thread (a host whose own text field owns the clipboard), so the answer is awaited on the run
// loop and never by blocking.
#pragma once

#include "vstgui/IPlatformFrame.h"
#include "vstgui/RunLoop.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace VSTGUI {

class X11SelectionReader : private X11::IEventHandler {
public:
    // Null when the display cannot be opened or the run loop refuses the connection.
    static std::unique_ptr<X11SelectionReader> create(const std::string& displayName,
                                                      const SharedPointer<X11::IRunLoop>& runLoop);
    ~X11SelectionReader() override;
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // Asks the selection's owner for its text as UTF-8 (as Latin-1 text when it has no UTF-8),
    // replacing an earlier request; the receiver gets it from the run loop.
    bool request(ClipboardSelection which, IClipboardReceiver* receiver);
    void cancel(IClipboardReceiver* receiver);
    // For a nested event loop that waits on the connection itself.
    int connection() const;
    void processEvents() { onEvent(); }

    // The most bytes of a selection taken; a field wants its first line only.
    static constexpr long kMaxBytes = 64 * 1024;

private:
    X11SelectionReader(_XDisplay* display, const SharedPointer<X11::IRunLoop>& runLoop);
    void onEvent() override;
    // Asks for the pending selection in the pending target.
    void convert();
    // The text of an answer, or nothing when there is none to take.
    bool readAnswer(std::string& text);

    _XDisplay* display;
    SharedPointer<X11::IRunLoop> runLoop;
    unsigned long window = 0;
    unsigned long property = 0;
    unsigned long utf8String = 0;
    unsigned long incr = 0;
    bool registered = false;
    IClipboardReceiver* receiver = nullptr;
    unsigned long pendingSelection = 0;
    unsigned long pendingTarget = 0;
};

}  // namespace VSTGUI
