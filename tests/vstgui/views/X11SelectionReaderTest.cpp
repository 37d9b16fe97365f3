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
#include "tests/support/X11Clicks.h"
#include "tests/support/X11SelectionOwner.h"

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
using ZYQsonics::Testing::SelectionOwner;

namespace {

// How long a wait for pastes may take before it counts as failed: it ends as soon as they have
// come (a fraction of a second), but megabytes in pieces under a sanitizer on a busy machine
// take far longer.
constexpr std::chrono::seconds kPatience{30};

// Serves the owner and runs the loop in turn until done answers true; false after kPatience.
// The loop does not wait on the owner's connection, so it waits at most a millisecond at a time:
// each piece of a transfer then moves on as soon as the reader has taken the one before.
bool serveUntil(ZYQsonics::Host::RunLoop& loop, SelectionOwner& owner, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        owner.serve();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        loop.runOnce(std::chrono::milliseconds(1));
    }
}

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
    bool runUntil(SelectionOwner& owner, const std::function<bool()>& done) {
        return serveUntil(*hostLoop, owner, done);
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
        SelectionOwner owner("CLIPBOARD", c.offered, c.utf8, c.pieceSize);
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
    SelectionOwner owner("CLIPBOARD", "FirstLine\n" + kMegabyteOfY, true, 64 * 1024);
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
            ::sendKey(keys, editor->frameWindow(), XK_v, ControlMask);
        XFlush(keys);
    }
    bool runUntil(SelectionOwner& owner, const std::function<bool()>& done) {
        return serveUntil(session->runLoop(), owner, done);
    }

    Display* keys = nullptr;
    FieldEditor* editor = nullptr;
    std::unique_ptr<ZYQsonics::Host::EditorSession> session = std::make_unique<ZYQsonics::Host::EditorSession>();
};

TEST_F(X11FieldPaste, SixQuickControlVPasteTheFirstLineSixTimes) {
    SelectionOwner owner("CLIPBOARD", "FirstLine\n" + kMegabyteOfY, true, 64 * 1024);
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
    SelectionOwner owner("CLIPBOARD", "FirstLine\n" + kMegabyteOfY, true, 64 * 1024);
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
