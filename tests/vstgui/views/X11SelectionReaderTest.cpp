// The X11 selection reader against an owner written here (under Xvfb): answers whole or in
// pieces (incremental transfer), each paste asked for arriving once with the first line of the
// text, and the owner left free to serve the next requestor; Control-V pressed quickly in a
// text field of an X11 frame.
#include <gtest/gtest.h>

#include "host/EditorCommand.h"
#include "host/RunLoop.h"
#include "vst3/HostRunLoop.h"
#include "vst3/VSTGUIEditor.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/PlatformTextEdit.h"
#include "vstgui/X11SelectionReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// Owns the clipboard on a connection of its own and serves it as a single-threaded program
// does: whole, or, when pieceSize is not 0 and the text is longer, in pieces of that size, each
// sent when the requestor deleted the one before, ended by a piece of length 0. While a
// transfer runs, later requests wait for it.
class ClipboardOwner {
public:
    ClipboardOwner(std::string text, bool utf8, size_t pieceSize)
        : text(std::move(text)), utf8(utf8), pieceSize(pieceSize) {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(display, "CLIPBOARD", False);
        utf8String = XInternAtom(display, "UTF8_STRING", False);
        incr = XInternAtom(display, "INCR", False);
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        XSync(display, False);
    }
    ~ClipboardOwner() {
        if (!display)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    bool owns() const { return display && XGetSelectionOwner(display, clipboard) == window; }
    bool busy() const { return transfer.running || !waiting.empty(); }

    // Handles the events that have come.
    void serve() {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                waiting.push_back(event.xselectionrequest);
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
    Atom clipboard = 0;
    Atom utf8String = 0;
    Atom incr = 0;
    std::string text;
    bool utf8;
    size_t pieceSize;
    std::deque<XSelectionRequestEvent> waiting;
    Transfer transfer;
};

// Keeps what a field would paste of each answer.
class PastedLines : public IClipboardReceiver {
public:
    void clipboardTextReceived(const std::string& utf8Text) override { lines.push_back(singleLineOf(utf8Text)); }
    std::vector<std::string> lines;
};

class X11SelectionReading : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        hostLoop = new ZYQsonics::Host::RunLoop;
        runLoop = makeOwned<Steinberg::Vst::HostRunLoop>(hostLoop);
    }
    void TearDown() override {
        runLoop = nullptr;
        if (hostLoop)
            hostLoop->release();
    }
    std::unique_ptr<X11SelectionReader> makeReader() {
        auto reader = X11SelectionReader::create("", runLoop);
        EXPECT_NE(reader, nullptr);
        return reader;
    }
    // Runs the loop and the owner until done answers true; false after two seconds.
    bool runUntil(ClipboardOwner& owner, const std::function<bool()>& done) {
        return hostLoop->runUntil(
            [&] {
                owner.serve();
                return done();
            },
            std::chrono::seconds(2));
    }

    ZYQsonics::Host::RunLoop* hostLoop = nullptr;
    SharedPointer<Steinberg::Vst::HostRunLoop> runLoop;
};

const std::string kMegabyteOfY(1 << 20, 'y');

TEST_F(X11SelectionReading, EveryPasteArrivesOnceWithTheFirstLineAndTheOwnerServesTheNextRequestor) {
    struct Case {
        const char* description;
        std::string offered;
        bool utf8;
        size_t pieceSize;  // 0: answered whole
        int pastes;        // asked for one after another without waiting
        std::string expected;
    };
    const Case cases[] = {
        {"a small answer, whole", "Pasted \xC3\xA9\nnext line", true, 0, 1, "Pasted \xC3\xA9"},
        {"a large answer in pieces: its first line", "FirstLine\n" + kMegabyteOfY, true, 64 * 1024, 1, "FirstLine"},
        {"pieces without a line break: as much as is taken", kMegabyteOfY, true, 64 * 1024, 1,
         std::string(X11SelectionReader::kMaxBytes, 'y')},
        {"a first line longer than a piece", std::string(100000, 'x') + "\nnext", true, 32 * 1024, 1,
         std::string(X11SelectionReader::kMaxBytes, 'x')},
        {"line breaks before the text, in small pieces", "\r\n\r\nAfter blank lines\r\nmore", true, 4, 1,
         "After blank lines"},
        {"pieces of Latin-1 text only", "caf\xE9\n" + std::string(200000, 'z'), false, 4096, 1, "caf\xC3\xA9"},
        {"six quick pastes of a small answer", "Pasted", true, 0, 6, "Pasted"},
        {"six quick pastes of a large answer in pieces", "FirstLine\n" + kMegabyteOfY, true, 64 * 1024, 6,
         "FirstLine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ClipboardOwner owner(c.offered, c.utf8, c.pieceSize);
        ASSERT_TRUE(owner.owns());
        auto reader = makeReader();
        ASSERT_NE(reader, nullptr);
        PastedLines field;
        for (int i = 0; i < c.pastes; ++i)
            ASSERT_TRUE(reader->request(ClipboardSelection::kClipboard, &field));
        EXPECT_TRUE(runUntil(owner, [&] { return static_cast<int>(field.lines.size()) >= c.pastes && !owner.busy(); }))
            << field.lines.size() << " pasted, owner " << (owner.busy() ? "still busy" : "free");
        EXPECT_EQ(owner.transfersFinished, owner.transfersStarted) << "every transfer in pieces ran to its end";

        auto another = makeReader();
        ASSERT_NE(another, nullptr);
        PastedLines otherField;
        ASSERT_TRUE(another->request(ClipboardSelection::kClipboard, &otherField));
        EXPECT_TRUE(runUntil(owner, [&] { return !otherField.lines.empty() && !owner.busy(); }))
            << "the owner answers the next requestor";
        EXPECT_EQ(otherField.lines, std::vector<std::string>{c.expected});
        EXPECT_EQ(field.lines, std::vector<std::string>(c.pastes, c.expected));
    }
}

// A field that goes while its pastes are under way gets none of them; the transfer under way
// still runs to its end, and the later ones are not asked for.
TEST_F(X11SelectionReading, CancelledPastesArriveNowhereAndTheTransferUnderWayEnds) {
    ClipboardOwner owner("FirstLine\n" + kMegabyteOfY, true, 64 * 1024);
    ASSERT_TRUE(owner.owns());
    auto reader = makeReader();
    ASSERT_NE(reader, nullptr);
    PastedLines field;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(reader->request(ClipboardSelection::kClipboard, &field));
    ASSERT_TRUE(runUntil(owner, [&] { return owner.transfersStarted > 0; }));
    ASSERT_TRUE(field.lines.empty()) << "the first piece cannot have been read before the owner started";
    reader->cancel(&field);
    EXPECT_TRUE(runUntil(owner, [&] { return !owner.busy() && owner.transfersFinished > 0; }));
    hostLoop->runOnce(std::chrono::milliseconds(50));
    owner.serve();
    EXPECT_EQ(owner.transfersStarted, 1);
    EXPECT_EQ(owner.transfersFinished, 1);
    EXPECT_TRUE(field.lines.empty());
}

// One text field of a name's length in an X11 frame.
class FieldEditor : public Steinberg::Vst::VSTGUIEditor {
public:
    FieldEditor() : VSTGUIEditor(nullptr, nullptr) {
        Steinberg::ViewRect r(0, 0, 200, 40);
        setRect(r);
    }
    bool PLUGIN_API open(void* parent, const PlatformType& type) override {
        frame = new CFrame(CRect(0, 0, 200, 40), this);
        field = new CTextEdit(CRect(10, 10, 190, 30), nullptr, 0, "old");
        field->setMaxTextLength(255);
        frame->addView(field);
        if (!frame->open(parent, type)) {
            frame->forget();
            frame = nullptr;
            return false;
        }
        return true;
    }
    void PLUGIN_API close() override {
        if (frame)
            frame->close();
        frame = nullptr;
        field = nullptr;
    }
    unsigned long frameWindow() const {
        return reinterpret_cast<unsigned long>(frame->getPlatformFrame()->getPlatformRepresentation());
    }
    std::string typed() const {
        const auto* platform = field->getPlatformTextEdit();
        return platform ? platform->getText() : std::string();
    }
    CTextEdit* field = nullptr;
};

// Control-V pressed and released at a window, as the X server delivers keys.
void pressControlV(Display* display, unsigned long window) {
    for (int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = XKeysymToKeycode(display, XK_v);
        event.xkey.state = ControlMask;
        event.xkey.same_screen = True;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
}

class X11FieldPaste : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        keys = XOpenDisplay(nullptr);
        ASSERT_NE(keys, nullptr);
        editor = new FieldEditor;
        std::string error;
        ASSERT_TRUE(session->open(editor, error)) << error;
        editor->field->takeFocus();
        ASSERT_NE(editor->field->getPlatformTextEdit(), nullptr);
    }
    void TearDown() override {
        session.reset();
        if (editor)
            editor->release();
        if (keys)
            XCloseDisplay(keys);
    }
    void pressControlV(int times) {
        for (int i = 0; i < times; ++i)
            ::pressControlV(keys, editor->frameWindow());
        XFlush(keys);
    }
    bool runUntil(ClipboardOwner& owner, const std::function<bool()>& done) {
        return session->runLoop().runUntil(
            [&] {
                owner.serve();
                return done();
            },
            std::chrono::seconds(3));
    }

    Display* keys = nullptr;
    FieldEditor* editor = nullptr;
    std::unique_ptr<ZYQsonics::Host::EditorSession> session = std::make_unique<ZYQsonics::Host::EditorSession>();
};

TEST_F(X11FieldPaste, SixQuickControlVPasteTheFirstLineSixTimes) {
    ClipboardOwner owner("FirstLine\n" + kMegabyteOfY, true, 64 * 1024);
    ASSERT_TRUE(owner.owns());
    pressControlV(6);
    std::string sixTimes;
    for (int i = 0; i < 6; ++i)
        sixTimes += "FirstLine";
    EXPECT_TRUE(runUntil(owner, [&] { return editor->typed() == sixTimes && !owner.busy(); }))
        << "the field holds \"" << editor->typed() << "\"";
    EXPECT_EQ(owner.transfersFinished, owner.transfersStarted);
}

// The field closes with pastes still to come: they go nowhere, the owner's transfer ends.
TEST_F(X11FieldPaste, FieldClosedWhilePastesAreUnderWayGetsNoneOfTheRest) {
    ClipboardOwner owner("FirstLine\n" + kMegabyteOfY, true, 64 * 1024);
    ASSERT_TRUE(owner.owns());
    pressControlV(3);
    ASSERT_TRUE(runUntil(owner, [&] { return editor->typed() == "FirstLine"; }));
    editor->field->looseFocus();
    ASSERT_EQ(editor->field->getPlatformTextEdit(), nullptr);
    EXPECT_TRUE(runUntil(owner, [&] { return !owner.busy(); }));
    session->runLoop().runOnce(std::chrono::milliseconds(50));
    EXPECT_EQ(owner.transfersFinished, owner.transfersStarted);
    EXPECT_EQ(editor->field->getText().getString(), "FirstLine") << "the text as the field closed";
}

}  // namespace
