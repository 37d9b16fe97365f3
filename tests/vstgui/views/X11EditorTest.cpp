// The editor base on X11: a test view opened in a real child window through the host's run
// loop (under Xvfb), a click reaching its control, a screenshot matching the headless drawing,
// the IPlugView contract: attach, resize, remove, attach again, nothing left registered, the
// file selector's prompt answering keys that reach the frame's window while it waits, the
// window following every zoom with all of it drawn at the new scale, a size given to the host
// window from outside taken by the view or undone, and presses queued at the window judged by
// their own events.
#include <gtest/gtest.h>

#include "host/EditorCommand.h"
#include "vst3/VSTGUIEditor.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CNewFileSelector.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/CTextLabel.h"
#include "vstgui/HeadlessFrame.h"
#include "tests/support/X11Clicks.h"
#include "tests/support/X11SelectionOwner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace VSTGUI;
using ZYQsonics::Host::EditorSession;
using ZYQsonics::Testing::SelectionOwner;

namespace {

const CColor kBackground(30, 60, 90, 255);

// Turns from red to green when clicked; the wheel over it runs onWheelTurned.
class ClickControl : public CControl {
public:
    explicit ClickControl(const CRect& size) : CControl(size) {}
    bool onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) override {
        if (onWheelTurned)
            onWheelTurned();
        return true;
    }
    CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override {
        if (!buttons.isLeftButton())
            return kMouseEventNotHandled;
        ++clicks;
        setDirty(true);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    void draw(CDrawContext* context) override {
        context->setFillColor(clicks > 0 ? kGreenCColor : kRedCColor);
        context->drawRect(getViewSize(), kDrawFilled);
        setDirty(false);
    }
    int clicks = 0;
    std::function<void()> onWheelTurned;
};

// Fills a frame with the test views.
ClickControl* populate(CFrame* frame) {
    frame->setBackgroundColor(kBackground);
    auto* control = new ClickControl(CRect(20, 20, 80, 60));
    frame->addView(control);
    auto* label = new CTextLabel(CRect(100, 20, 190, 40), "Lumenta");
    label->setStyle(CParamDisplay::kNoFrame);
    frame->addView(label);
    return control;
}

constexpr int kWidth = 200;
constexpr int kHeight = 100;

class TestEditor : public Vst::VSTGUIEditor {
public:
    TestEditor() : VSTGUIEditor(nullptr, nullptr) {
        ViewRect r(0, 0, kWidth, kHeight);
        setRect(r);
        setIdleRate(30);
    }
    // As the plug-in's editor zooms: the frame scales its drawing, takes the zoomed size and
    // asks the host for it.
    void zoomTo(double zoom) {
        frame->setZoom(zoom);
        const int width = static_cast<int>(kWidth * zoom);
        const int height = static_cast<int>(kHeight * zoom);
        frame->setSize(width, height);
        ViewRect rect(0, 0, width, height);
        plugFrame->resizeView(this, &rect);
    }
    bool PLUGIN_API open(void* parent, const PlatformType& type) override {
        frame = new CFrame(CRect(0, 0, kWidth, kHeight), this);
        control = populate(frame);
        control->onWheelTurned = [this] { zoomTo(wheelZoom); };
        if (!frame->open(parent, type)) {
            frame->forget();
            frame = nullptr;
            return false;
        }
        ++opens;
        return true;
    }
    void PLUGIN_API close() override {
        if (frame)
            frame->close();
        frame = nullptr;
        control = nullptr;
    }
    CMessageResult notify(CBaseObject*, IdStringPtr message) override {
        if (message == kMsgTimer && frame) {
            ++ticks;
            frame->idle();
        }
        return kMessageNotified;
    }
    // A resizable view takes any size up to 250 wide.
    tresult PLUGIN_API canResize() override { return resizable ? kResultTrue : kResultFalse; }
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override {
        rect->right = std::min(rect->right, rect->left + 250);
        return kResultTrue;
    }
    ClickControl* control = nullptr;
    bool resizable = false;
    double wheelZoom = 1.;  // the zoom a wheel turn over the control goes to
    int opens = 0;
    int ticks = 0;
};

class X11Editor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        editor = new TestEditor;
    }
    void TearDown() override {
        session.reset();
        if (editor)
            editor->release();
    }
    unsigned long frameWindow() const {
        return reinterpret_cast<unsigned long>(editor->getFrame()->getPlatformFrame()->getPlatformRepresentation());
    }

    TestEditor* editor = nullptr;
    std::unique_ptr<EditorSession> session = std::make_unique<EditorSession>();
};

TEST_F(X11Editor, AttachResizeRemoveAndAttachAgainLeaveNothingRegistered) {
    std::string error;
    ASSERT_TRUE(session->open(editor, error)) << error;
    auto& loop = session->runLoop();
    EXPECT_EQ(loop.getEventHandlerCount(), 2u) << "the host window's and the frame's connections";
    EXPECT_EQ(loop.getTimerCount(), 2u) << "the idle timer and the frame's redraw timer";
    EXPECT_EQ(session->window()->width(), 200);
    EXPECT_TRUE(loop.runUntil([&] { return editor->ticks >= 3; }, std::chrono::seconds(5)))
        << "the idle timer runs on the host's run loop";

    ViewRect bigger(0, 0, 300, 150);
    EXPECT_EQ(session->plugFrame()->resizeView(editor, &bigger), kResultTrue);
    EXPECT_EQ(session->window()->width(), 300);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 300, 150));
    ViewRect reported;
    editor->getSize(&reported);
    EXPECT_EQ(reported.getWidth(), 300);

    session->close();
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(loop.getEventHandlerCount(), 1u) << "only the host window's own connection is left";
    EXPECT_EQ(loop.getTimerCount(), 0u);
    EXPECT_FALSE(VSTGUI::RunLoop::get());

    ASSERT_TRUE(session->open(editor, error)) << error;
    EXPECT_EQ(editor->opens, 2);
    EXPECT_EQ(loop.getTimerCount(), 2u);
    session->close();
    EXPECT_EQ(loop.getTimerCount(), 0u);
    EXPECT_EQ(loop.getEventHandlerCount(), 1u);
}

TEST_F(X11Editor, ClickSentToTheChildWindowReachesTheControl) {
    std::string error;
    ASSERT_TRUE(session->open(editor, error)) << error;
    session->runTicks(2);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    sendClick(display, frameWindow(), 50, 40);
    XCloseDisplay(display);
    const bool clicked = session->runLoop().runUntil([&] { return editor->control->clicks > 0; },
                                                     std::chrono::seconds(5));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(editor->control->clicks, 1);
    session->close();
}

// A switch that flips at each press of the left button and keeps its edit open until the press
// ends, as the panel's on/off buttons do; it notes every down, up and cancel it gets.
class SwitchControl : public CControl {
public:
    explicit SwitchControl(const CRect& size) : CControl(size) {}
    CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override {
        if (!buttons.isLeftButton())
            return kMouseEventNotHandled;
        log.push_back("down");
        setValue(getValue() < 0.5f ? 1.f : 0.f);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override {
        log.push_back("up");
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseCancel() override {
        log.push_back("cancel");
        return kMouseEventHandled;
    }
    std::vector<std::string> log;
};

// What reaches the frame's window, in order, while the editor handles none of it.
struct PointerStep {
    enum Kind { Press, Release, GrabEnded, Hidden } kind;
    unsigned button = 0;
};
PointerStep down(unsigned button) { return {PointerStep::Press, button}; }
PointerStep up(unsigned button) { return {PointerStep::Release, button}; }

// Queues the steps at the window as the X server delivers them: each button event carries the
// buttons held before it, as a real one does.
void queuePointerSteps(Display* display, Window window, int x, int y, const std::vector<PointerStep>& steps) {
    unsigned held = 0;
    for (const PointerStep& step : steps) {
        XEvent event{};
        event.xany.display = display;
        event.xany.window = window;
        const unsigned mask = step.button >= Button1 && step.button <= Button5 ? Button1Mask << (step.button - Button1) : 0;
        switch (step.kind) {
            case PointerStep::Press:
            case PointerStep::Release:
                event.xbutton.type = step.kind == PointerStep::Press ? ButtonPress : ButtonRelease;
                event.xbutton.root = DefaultRootWindow(display);
                event.xbutton.x = x;
                event.xbutton.y = y;
                event.xbutton.button = step.button;
                event.xbutton.same_screen = True;
                event.xbutton.state = held;
                held = step.kind == PointerStep::Press ? held | mask : held & ~mask;
                XSendEvent(display, window, True, step.kind == PointerStep::Press ? ButtonPressMask : ButtonReleaseMask,
                           &event);
                break;
            case PointerStep::GrabEnded:
                // Another client's grab ended with the pointer outside the window.
                event.xcrossing.type = LeaveNotify;
                event.xcrossing.root = DefaultRootWindow(display);
                event.xcrossing.x = -5;
                event.xcrossing.y = y;
                event.xcrossing.mode = NotifyUngrab;
                event.xcrossing.detail = NotifyAncestor;
                event.xcrossing.same_screen = True;
                event.xcrossing.state = held;
                XSendEvent(display, window, True, LeaveWindowMask, &event);
                break;
            case PointerStep::Hidden:
                XUnmapWindow(display, window);
                XMapWindow(display, window);
                break;
        }
    }
    XSync(display, False);
}

// Presses reach the frame in their order, each judged by its own event, also when they wait in
// the queue until the editor handles them together: the switch ends as the same presses made
// one at a time leave it.
TEST_F(X11Editor, QueuedPressesAreJudgedByTheirOwnEvents) {
    struct Case {
        const char* name;
        std::vector<PointerStep> steps;
        std::vector<std::string> expected;
    };
    const PointerStep grabEnded{PointerStep::GrabEnded};
    const PointerStep hidden{PointerStep::Hidden};
    const Case cases[] = {
        {"left down, left up", {down(1), up(1)}, {"down", "up"}},
        {"left down, right down, right up, left up", {down(1), down(3), up(3), up(1)}, {"down", "up"}},
        {"left down, right down, left up, right up", {down(1), down(3), up(1), up(3)}, {"down", "up"}},
        {"button 10 pressed and let go inside a left click", {down(1), down(10), up(10), up(1)}, {"down", "up"}},
        {"button 10 let go before the left button", {down(1), down(10), up(1), up(10)}, {"down", "up"}},
        {"button 8 pressed and let go inside a left click", {down(1), down(8), up(8), up(1)}, {"down", "up"}},
        {"a grab ended during the press: cancelled there; the right click after it flips nothing",
         {down(1), grabEnded, down(3), up(3), up(1)}, {"down", "cancel"}},
        {"the window hidden and shown during the press: cancelled there, the release ends nothing",
         {down(1), hidden, up(1)}, {"down", "cancel"}},
    };
    std::string error;
    ASSERT_TRUE(session->open(editor, error)) << error;
    session->runTicks(2);
    auto* control = new SwitchControl(CRect(20, 70, 60, 90));
    editor->getFrame()->addView(control);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->setValue(0.f);
        control->log.clear();
        queuePointerSteps(display, frameWindow(), 30, 80, c.steps);
        EXPECT_TRUE(control->log.empty()) << "the editor has handled none of the events yet";
        session->runLoop().runUntil([&] { return control->log == c.expected; }, std::chrono::seconds(2));
        session->runTicks(3);
        EXPECT_EQ(control->log, c.expected);
        EXPECT_EQ(control->getValue(), 1.f) << "the switch flipped once";
        EXPECT_FALSE(editor->getFrame()->isPressRunning());
    }
    XCloseDisplay(display);
    session->close();
}

// Queues a key press and release at the window as the X server would deliver them, with the
// modifier state given; false when the display cannot be opened.
bool sendKey(unsigned long window, KeySym symbol, unsigned state = 0) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    ::sendKey(display, window, symbol, state);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

TEST_F(X11Editor, FilePromptAnswersKeysSentToTheFrameWindow) {
    std::string error;
    ASSERT_TRUE(session->open(editor, error)) << error;
    session->runTicks(2);
    CNewFileSelector::setDialogProgramLookup([] { return std::string(); });
    const std::string folder = std::filesystem::temp_directory_path().string();
    struct Case {
        KeySym key;
        uint32_t chosen;
    };
    for (const Case& c : {Case{XK_Escape, 0u}, Case{XK_Return, 1u}}) {
        SCOPED_TRACE(c.key == XK_Escape ? "Escape" : "Return");
        // Waiting at the server until the prompt's loop reads them; without them it would wait on.
        ASSERT_TRUE(sendKey(frameWindow(), c.key));
        CNewFileSelector* selector = CNewFileSelector::create(editor->getFrame(), CNewFileSelector::kSelectSaveFile);
        selector->setInitialDirectory(folder);
        selector->setDefaultSaveName("prompted");
        selector->addFileExtension(CFileExtension("Presets", "zyq"));
        EXPECT_EQ(selector->runModal(), c.chosen == 1u);
        ASSERT_EQ(selector->getNumSelectedFiles(), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(std::filesystem::path(selector->getSelectedFile(0)),
                      std::filesystem::path(folder) / "prompted.zyq");
        }
        selector->forget();
        EXPECT_EQ(editor->getFrame()->getModalView(), nullptr);
        EXPECT_EQ(editor->getFrame()->getNbViews(), 2u) << "only the editor's own views are left";
    }
    CNewFileSelector::setDialogProgramLookup(nullptr);
    session->close();
}

// The owner answers from the same thread as the editor's run loop, as a host's own text field
// would: a paste that waited for the answer would wait for ever.
TEST_F(X11Editor, PastesTheClipboardAndThePrimarySelectionWithoutBlockingTheRunLoop) {
    std::string error;
    ASSERT_TRUE(session->open(editor, error)) << error;
    session->runTicks(2);
    auto* field = new CTextEdit(CRect(20, 70, 180, 90), nullptr, 0, "old");
    editor->getFrame()->addView(field);
    field->takeFocus();
    ASSERT_NE(field->getPlatformTextEdit(), nullptr);
    enum class How { ControlV, MiddleButtonAtTheStart };
    struct Case {
        const char* description;
        const char* selection;
        std::string offered;
        bool utf8;
        How how;
        std::string expected;
    };
    const Case cases[] = {
        {"Control-V, UTF-8 text", "CLIPBOARD", "Pasted \xC3\xA9\nnext line", true, How::ControlV, "Pasted \xC3\xA9"},
        {"the middle button, Latin-1 text only", "PRIMARY", "caf\xE9 ", false, How::MiddleButtonAtTheStart,
         "caf\xC3\xA9 Pasted \xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        SelectionOwner owner(c.selection, c.offered, c.utf8);
        ASSERT_TRUE(owner.owns());
        if (c.how == How::ControlV) {
            ASSERT_TRUE(sendKey(frameWindow(), XK_v, ControlMask));
        } else {
            Display* display = XOpenDisplay(nullptr);
            ASSERT_NE(display, nullptr);
            sendClick(display, frameWindow(), 21, 80, Button2);
            XCloseDisplay(display);
        }
        const bool pasted = session->runLoop().runUntil(
            [&] {
                owner.serve();
                return field->getPlatformTextEdit()->getText() == c.expected;
            },
            std::chrono::seconds(5));
        EXPECT_TRUE(pasted) << "the field holds \"" << field->getPlatformTextEdit()->getText() << "\"";
        EXPECT_GE(owner.requests, 1);
    }
    EXPECT_EQ(session->runLoop().getEventHandlerCount(), 3u) << "the host window's, the frame's and the paste's";
    session->close();
    EXPECT_EQ(session->runLoop().getEventHandlerCount(), 1u) << "the paste's connection went with the frame";
}

// The pixels of a PNG as 0xRRGGBB.
class Pixels {
public:
    explicit Pixels(const std::filesystem::path& png) : image(cairo_image_surface_create_from_png(png.c_str())) {}
    explicit Pixels(cairo_surface_t* surface) : image(cairo_surface_reference(surface)) { cairo_surface_flush(image); }
    ~Pixels() { cairo_surface_destroy(image); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    bool ok() const { return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(image); }
    int height() const { return cairo_image_surface_get_height(image); }
    uint32_t at(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }

private:
    cairo_surface_t* image;
};

uint32_t rgb(const CColor& c) { return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue; }

// How a captured window differs from the headless drawing of the test views at a zoom.
struct Difference {
    double mean = 0.;   // per channel
    long undrawn = 0;   // pixels left black in the window where the drawing has colour
};

Difference compareWithHeadless(const Pixels& shot, double zoom) {
    auto* headless = new CFrame(CRect(0, 0, shot.width(), shot.height()), nullptr);
    populate(headless);
    headless->setZoom(zoom);
    Difference result;
    if (!headless->open(nullptr, PlatformType::kHeadless)) {
        ADD_FAILURE() << "no headless frame";
        return result;
    }
    const Pixels drawn(HeadlessFrame::of(headless)->render());
    long total = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const uint32_t a = shot.at(x, y);
            const uint32_t b = drawn.at(x, y);
            for (int shift : {0, 8, 16})
                total += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
            result.undrawn += a == 0 && b != 0;
        }
    }
    result.mean = static_cast<double>(total) / (shot.width() * shot.height() * 3);
    headless->close();
    return result;
}

TEST_F(X11Editor, ScreenshotMatchesTheHeadlessDrawing) {
    const auto path = std::filesystem::temp_directory_path() / "zyq_x11_editor_test.png";
    std::filesystem::remove(path);
    ASSERT_EQ(ZYQsonics::Host::runEditorView(editor, path.string()), 0);
    const Pixels shot(path);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);
    EXPECT_LT(compareWithHeadless(shot, 1.).mean, 1.0) << "mean difference per channel";
    EXPECT_EQ(shot.at(50, 40), rgb(kRedCColor)) << "the control's red is there";
    std::filesystem::remove(path);
}

// Sends a wheel notch up over a point of the window, as the X server delivers one.
bool sendWheel(unsigned long window, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    sendClick(display, window, x, y, Button4);
    XCloseDisplay(display);
    return true;
}

// Reads the host window's pixels once drawn looks right, or after two seconds of waiting for
// the frame's own connection to draw: a fault leaves the window wrong for good, a busy machine
// only draws later.
std::unique_ptr<Pixels> captureSettled(EditorSession& session, const std::filesystem::path& path,
                                       const std::function<bool(const Pixels&)>& drawn = nullptr) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::unique_ptr<Pixels> shot;
    do {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        session.runLoop().runUntil([&] { return std::chrono::steady_clock::now() >= until; }, std::chrono::seconds(1));
        std::string error;
        if (!session.window()->capture(path.string(), error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        shot = std::make_unique<Pixels>(path);
    } while (shot->ok() && drawn && !drawn(*shot) && std::chrono::steady_clock::now() < giveUp);
    return shot;
}

TEST_F(X11Editor, WindowFollowsEveryZoomAndIsDrawnWholeAtTheNewScale) {
    struct Case {
        const char* name;
        bool fromWheel;  // the zoom runs inside the frame's event handling, as the bar's wheel does
        std::vector<double> zooms;
    };
    const Case cases[] = {
        {"between events", false, {1.5, 2.0, 1.25, 0.7, 1.0}},
        {"from a wheel turn", true, {1.25, 2.0, 0.7, 1.5, 1.0}},
    };
    const auto path = std::filesystem::temp_directory_path() / "zyq_x11_zoom_test.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(session->open(editor, error)) << error;
        session->runTicks(2);
        double current = 1.;
        for (double zoom : c.zooms) {
            SCOPED_TRACE(zoom);
            const int width = static_cast<int>(kWidth * zoom);
            const int height = static_cast<int>(kHeight * zoom);
            if (c.fromWheel) {
                editor->wheelZoom = zoom;
                ASSERT_TRUE(sendWheel(frameWindow(), static_cast<int>(50 * current), static_cast<int>(40 * current)));
                ASSERT_TRUE(session->runLoop().runUntil([&] { return session->window()->width() == width; },
                                                        std::chrono::seconds(5)));
            } else {
                editor->zoomTo(zoom);
            }
            current = zoom;
            const auto shot = captureSettled(*session, path, [&](const Pixels& pixels) {
                return pixels.width() == width && compareWithHeadless(pixels, zoom).undrawn == 0;
            });
            ASSERT_TRUE(shot && shot->ok());
            ASSERT_EQ(shot->width(), width);
            ASSERT_EQ(shot->height(), height);
            const Difference difference = compareWithHeadless(*shot, zoom);
            EXPECT_EQ(difference.undrawn, 0) << "pixels the frame never drew";
            EXPECT_LT(difference.mean, 1.0) << "mean difference per channel from a drawing at the new scale";
        }
        session->close();
    }
    std::filesystem::remove(path);
}

// A host that gives the view more room than the zoomed frame needs, telling the view through
// onSize or only laying out the frame's window larger (as an embedding toolkit does): the
// frame's background fills what lies outside the zoomed views.
TEST_F(X11Editor, RoomBeyondTheZoomedViewsShowsTheFrameBackground) {
    struct Case {
        const char* name;
        bool toldThroughOnSize;
    };
    const Case cases[] = {
        {"the view is told through onSize", true},
        {"only the frame's window grows", false},
    };
    const auto path = std::filesystem::temp_directory_path() / "zyq_x11_room_test.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(session->open(editor, error)) << error;
        session->runTicks(2);
        editor->zoomTo(0.7);
        session->runTicks(2);  // the frame's own resize reaches the server first
        ViewRect room(0, 0, 300, 150);
        ASSERT_TRUE(session->window()->resize(room.getWidth(), room.getHeight()));
        if (c.toldThroughOnSize) {
            EXPECT_EQ(editor->onSize(&room), kResultTrue);
        } else {
            Display* display = XOpenDisplay(nullptr);
            ASSERT_NE(display, nullptr);
            XResizeWindow(display, frameWindow(), room.getWidth(), room.getHeight());
            XCloseDisplay(display);
        }
        const auto shot = captureSettled(*session, path, [](const Pixels& pixels) {
            return pixels.width() == 300 && pixels.height() == 150 && pixels.at(299, 149) == rgb(kBackground);
        });
        ASSERT_TRUE(shot && shot->ok());
        ASSERT_EQ(shot->width(), 300);
        long other = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 300; ++x)
                other += (x >= 140 || y >= 70) && shot->at(x, y) != rgb(kBackground);
        EXPECT_EQ(other, 0) << "pixels outside the 140 x 70 zoomed views that are not the background";
        EXPECT_EQ(shot->at(50 * 0.7, 40 * 0.7), rgb(kRedCColor)) << "the control, at the zoom";
        session->close();
    }
    std::filesystem::remove(path);
}

TEST_F(X11Editor, SizeGivenToTheWindowFromOutsideIsTakenByTheViewOrUndone) {
    struct Case {
        const char* name;
        bool resizable;
        int width;
        int height;
    };
    const Case cases[] = {
        {"a view of fixed size", false, kWidth, kHeight},
        {"a resizable view up to 250 wide", true, 250, 150},
    };
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto path = std::filesystem::temp_directory_path() / "zyq_x11_outside_test.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->resizable = c.resizable;
        std::string error;
        ASSERT_TRUE(session->open(editor, error)) << error;
        session->runTicks(2);
        const Window window = session->window()->nativeWindow();
        XSizeHints hints{};
        long supplied = 0;
        const bool hinted = XGetWMNormalHints(display, window, &hints, &supplied) != 0;
        EXPECT_EQ(hinted && (hints.flags & PMaxSize) != 0, !c.resizable) << "a fixed view's window keeps its size";

        XResizeWindow(display, window, 300, 150);  // as a window manager does when an edge is dragged
        XSync(display, False);
        auto windowSize = [&] {
            XWindowAttributes attributes{};
            XGetWindowAttributes(display, window, &attributes);
            return std::make_pair(attributes.width, attributes.height);
        };
        const auto expected = std::make_pair(c.width, c.height);
        EXPECT_TRUE(session->runLoop().runUntil(
            [&] { return windowSize() == expected && editor->getFrame()->getWidth() == c.width; },
            std::chrono::seconds(5)));
        EXPECT_EQ(windowSize(), expected);
        EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, c.width, c.height));
        const auto shot = captureSettled(*session, path, [&](const Pixels& pixels) {
            return pixels.width() == c.width && pixels.at(c.width - 1, c.height - 1) == rgb(kBackground);
        });
        ASSERT_TRUE(shot && shot->ok());
        ASSERT_EQ(shot->width(), c.width);
        EXPECT_EQ(shot->at(c.width - 1, c.height - 1), rgb(kBackground)) << "the far corner is drawn";
        session->close();
    }
    XCloseDisplay(display);
    std::filesystem::remove(path);
}

TEST(X11EditorWithoutRunLoop, AttachedIsRefused) {
    auto* editor = new TestEditor;
    auto* loop = new ZYQsonics::Host::RunLoop;
    auto* frame = new ZYQsonics::Host::PlugFrame(loop, nullptr);
    frame->setOffersRunLoop(false);
    editor->setFrame(frame);
    testing::internal::CaptureStderr();
    EXPECT_EQ(editor->attached(reinterpret_cast<void*>(1), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("run loop"), std::string::npos);
    EXPECT_EQ(editor->opens, 0);
    EXPECT_EQ(editor->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
    editor->setFrame(nullptr);
    editor->release();
    frame->release();
    loop->release();
}

}  // namespace
