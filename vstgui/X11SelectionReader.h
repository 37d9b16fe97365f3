// VSTGUI subset: reads the X11 clipboard and primary selection for an X11 frame, on a connection
// of its own. The owner of a selection answers through the X server, possibly from this very
// thread (a host whose own text field owns the clipboard), so the answer is awaited on the run
// loop and never by blocking. Requests are answered one after another, in the order asked, so
// that no answer is read away by the next request. A large selection comes in pieces
// (incremental transfer): the reader keeps what a field takes and lets the owner send the rest
// to the end, so that the owner is free to serve others.
#pragma once

#include "vstgui/IPlatformFrame.h"
#include "vstgui/RunLoop.h"

#include <chrono>
#include <deque>
#include <memory>
#include <string>

struct _XDisplay;

namespace VSTGUI {

class X11SelectionReader : private X11::IEventHandler, private X11::ITimerHandler {
public:
    // Null when the display cannot be opened or the run loop refuses the connection.
    static std::unique_ptr<X11SelectionReader> create(const std::string& displayName,
                                                      const SharedPointer<X11::IRunLoop>& runLoop);
    ~X11SelectionReader() override;
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // Asks the selection's owner for its text as UTF-8 (as Latin-1 text when it has no UTF-8)
    // once the earlier requests are done; the receiver gets it from the run loop, once per
    // request.
    bool request(ClipboardSelection which, IClipboardReceiver* receiver);
    // Nothing more reaches the receiver, whatever it asked for.
    void cancel(IClipboardReceiver* receiver);
    // For a nested event loop that waits on the connection itself.
    int connection() const;
    void processEvents() { onEvent(); }

    // The most bytes of a selection taken; a field wants its first line only.
    static constexpr long kMaxBytes = 64 * 1024;
    // A transfer that takes longer is given up, so that an owner that stopped answering holds
    // back no later request.
    static constexpr std::chrono::milliseconds kTransferTimeout{5000};

private:
    enum class Stage {
        kIdle,       // no request asked
        kAsked,      // waiting for the owner's answer
        kReceiving,  // an incremental answer: taking its pieces
        kDraining,   // an incremental answer, all taken: letting the owner send the rest
    };
    struct Request {
        IClipboardReceiver* receiver = nullptr;
        unsigned long selection = 0;
    };
    struct Answer {
        IClipboardReceiver* receiver;
        std::string text;
    };

    X11SelectionReader(_XDisplay* display, const SharedPointer<X11::IRunLoop>& runLoop);
    void onEvent() override;
    void onTimer() override;
    void readEvents();
    // Asks for the next request when none is being answered.
    void startNext();
    // Asks for the active selection in the active target.
    void convert();
    void onSelectionNotify(const void* event);
    void onPropertyNewValue(unsigned long atom);
    // A whole answer in the property, or the start of an incremental one.
    void readAnswer();
    // One piece of an incremental answer.
    void readPiece();
    // One piece after all that is wanted was taken: deleted unread.
    void dropPiece();
    // What was kept, for the active receiver, when it is any text.
    void answer(std::string text);
    void finish();
    void giveUpWhenLate();
    // Last in an event: a receiver may end the frame that owns this reader.
    void deliverAnswers();
    std::string keptText() const;
    bool keptAllWanted() const;

    _XDisplay* display;
    SharedPointer<X11::IRunLoop> runLoop;
    unsigned long window = 0;
    unsigned long propertyNames[2] = {0, 0};
    // The property the active request is answered in; after a request is given up, the other
    // one, so that a late answer to it is not taken for the next.
    unsigned long property = 0;
    // The property of a transfer given up: its owner's pieces are deleted unread.
    unsigned long abandonedProperty = 0;
    unsigned long utf8String = 0;
    unsigned long incr = 0;
    bool registered = false;
    bool timerRegistered = false;

    std::deque<Request> waiting;
    Request active;
    Stage stage = Stage::kIdle;
    unsigned long target = 0;
    std::chrono::steady_clock::time_point deadline;
    std::string kept;
    unsigned long keptType = 0;
    std::deque<Answer> answers;
    // Expires with the reader, for deliveries that may end it.
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
};

}  // namespace VSTGUI
