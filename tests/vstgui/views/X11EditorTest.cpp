// The editor base on X11: a test view opened in a real child window through the host's run
// loop (under Xvfb), a click reaching its control, a screenshot matching the headless drawing,
// the IPlugView contract: attach, resize, remove, attach again, nothing left registered, and the
// file selector's prompt answering keys that reach the frame's window while it waits.
#include <gtest/gtest.h>

#include "host/EditorCommand.h"
#include "vst3/VSTGUIEditor.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CNewFileSelector.h"
#include "vstgui/CTextLabel.h"
#include "vstgui/HeadlessFrame.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>

using namespace Steinberg;
using namespace VSTGUI;
using ZYQsonics::Host::EditorSession;

namespace {

const CColor kBackground(30, 60, 90, 255);

// Turns from red to green when clicked.
class ClickControl : public CControl {
public:
    explicit ClickControl(const CRect& size) : CControl(size) {}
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

class TestEditor : public Vst::VSTGUIEditor {
public:
    TestEditor() : VSTGUIEditor(nullptr, nullptr) {
        ViewRect r(0, 0, 200, 100);
        setRect(r);
        setIdleRate(30);
    }
    bool PLUGIN_API open(void* parent, const PlatformType& type) override {
        frame = new CFrame(CRect(0, 0, 200, 100), this);
        control = populate(frame);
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
    ClickControl* control = nullptr;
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
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = frameWindow();
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.x = 50;
        event.xbutton.y = 40;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        XSendEvent(display, frameWindow(), True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    XFlush(display);
    XCloseDisplay(display);
    const bool clicked = session->runLoop().runUntil([&] { return editor->control->clicks > 0; },
                                                     std::chrono::seconds(5));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(editor->control->clicks, 1);
    session->close();
}

// Queues a key press and release at the window as the X server would deliver them; false when
// the display cannot be opened.
bool sendKey(unsigned long window, KeySym symbol) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    for (int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = XKeysymToKeycode(display, symbol);
        event.xkey.same_screen = True;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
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

TEST_F(X11Editor, ScreenshotMatchesTheHeadlessDrawing) {
    const auto path = std::filesystem::temp_directory_path() / "zyq_x11_editor_test.png";
    std::filesystem::remove(path);
    ASSERT_EQ(ZYQsonics::Host::runEditorView(editor, path.string()), 0);
    cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(shot), 200);
    ASSERT_EQ(cairo_image_surface_get_height(shot), 100);

    auto* headless = new CFrame(CRect(0, 0, 200, 100), nullptr);
    populate(headless);
    ASSERT_TRUE(headless->open(nullptr, PlatformType::kHeadless));
    cairo_surface_t* drawn = HeadlessFrame::of(headless)->render();
    cairo_surface_flush(shot);
    const int strideA = cairo_image_surface_get_stride(shot) / 4;
    const int strideB = cairo_image_surface_get_stride(drawn) / 4;
    const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot));
    const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(drawn));
    long total = 0;
    int worst = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            for (int shift : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((a[y * strideA + x] >> shift) & 0xFF) -
                                       static_cast<int>((b[y * strideB + x] >> shift) & 0xFF));
                total += d;
                worst = std::max(worst, d);
            }
        }
    }
    EXPECT_LT(static_cast<double>(total) / (200 * 100 * 3), 1.0) << "mean difference per channel";
    EXPECT_EQ((a[40 * strideA + 50] >> 16) & 0xFF, 255u) << "the control's red is there";
    headless->close();
    cairo_surface_destroy(shot);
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
