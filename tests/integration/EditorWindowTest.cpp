// The editor's window in the real X11 window: a tooltip goes when something opens over the
// editor, and lumenta-host gives the plug-in's window its size back when something outside
// resizes it, so no part of the host window stays undrawn, also while the save prompt waits
// for its answer.
#include "EditorOnX11.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace ZYQsonics::Testing;
namespace fs = std::filesystem;

namespace {

// The tooltip's pale yellow.
constexpr uint32_t kTooltipFill = 0xFFFFE1;

int tooltipPixels(const Pixels& p)
{
    return static_cast<int>(std::count(p.rgb.begin(), p.rgb.end(), kTooltipFill));
}

// While it lives, PATH holds only an empty folder: with no dialog program to find, Save asks in
// the editor's own window.
class NoDialogPrograms {
public:
    NoDialogPrograms()
    {
        fs::create_directories(folder);
        setenv("PATH", folder.c_str(), 1);
    }
    ~NoDialogPrograms()
    {
        setenv("PATH", path.c_str(), 1);
        fs::remove_all(folder);
    }
    NoDialogPrograms(const NoDialogPrograms&) = delete;
    NoDialogPrograms& operator=(const NoDialogPrograms&) = delete;

private:
    const fs::path folder = fs::temp_directory_path() / ("lumenta-no-programs-" + std::to_string(::getpid()));
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
};

class TooltipOnX11 : public EditorOnX11 {};
class OutsideResizeOnX11 : public EditorOnX11 {};

struct TooltipRow {
    const char* name;
    int x, y;  // the control, in window pixels at 100 %
    bool prompt;  // the click opens the save prompt, which waits for its answer inside the click
};

const TooltipRow kTooltipRows[] = {
    {"Save opens the save prompt", 30, 38, true},
    {"the configuration button opens its overlay", 800, 13, false},
    {"the preset name opens the browser", 300, 12, false},
    {"the percentage opens the zoom menu", 30, 13, false},
};

}  // namespace

TEST_F(TooltipOnX11, HidesWhenAPromptAMenuOrAnOverlayOpens)
{
    const NoDialogPrograms noDialogPrograms;
    for (const TooltipRow& row : kTooltipRows) {
        SCOPED_TRACE(row.name);
        openEditor();
        if (HasFatalFailure())
            break;
        const auto [x, y] = rootPoint(row.x, row.y);
        pointerTo(x, y);
        run(2000ms);
        ASSERT_GT(tooltipPixels(capture()), 50) << "the tooltip is shown";

        std::atomic<int> shownOverPrompt{-1};
        std::thread answer;
        if (row.prompt) {
            // The prompt runs its own event loop inside the press: a second connection lets
            // go of the button, looks at the window and then cancels the prompt with Escape.
            const Window host = session->window()->nativeWindow();
            answer = std::thread([host, &shownOverPrompt] {
                Display* other = XOpenDisplay(nullptr);
                if (!other)
                    return;
                std::this_thread::sleep_for(300ms);
                XTestFakeButtonEvent(other, 1, False, CurrentTime);
                XSync(other, False);
                std::this_thread::sleep_for(1200ms);
                XWindowAttributes a{};
                XGetWindowAttributes(other, host, &a);
                XImage* image = XGetImage(other, host, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
                int count = 0;
                for (int py = 0; image && py < a.height; ++py)
                    for (int px = 0; px < a.width; ++px)
                        count += (XGetPixel(image, px, py) & 0xFFFFFF) == kTooltipFill;
                if (image)
                    XDestroyImage(image);
                shownOverPrompt = count;
                const KeyCode escape = XKeysymToKeycode(other, XK_Escape);
                XTestFakeKeyEvent(other, escape, True, CurrentTime);
                XTestFakeKeyEvent(other, escape, False, CurrentTime);
                XCloseDisplay(other);
            });
            button(1, true, 100ms);
            answer.join();
            EXPECT_EQ(shownOverPrompt.load(), 0) << "no tooltip over the prompt";
            run(1500ms);
        } else {
            button(1, true, 80ms);
            button(1, false, 1500ms);
        }
        EXPECT_EQ(tooltipPixels(capture()), 0) << "the mouse has not moved: the tooltip stays hidden";
        closeEditor();
    }
}

TEST_F(OutsideResizeOnX11, ThePlugInsWindowGetsItsSizeBack)
{
    openEditor();
    if (HasFatalFailure())
        return;
    const Screen* screen = DefaultScreenOfDisplay(display);
    pointerTo(WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1);  // away from the editor
    const Pixels before = fullyRepainted();

    XResizeWindow(display, frameWindow(), 300, 100);
    run(600ms);
    EXPECT_EQ(frameWidth(), kEditorWidth);
    EXPECT_EQ(frameHeight(), kEditorHeight);
    EXPECT_TRUE(settled() == before) << "the whole host window shows the editor again";
}

namespace {

struct ShrinkRow {
    const char* name;
    bool hostWindow;  // else the plug-in's own window
};

const ShrinkRow kShrinkRows[] = {
    {"the host's window", true},
    {"the plug-in's window", false},
};

}  // namespace

TEST_F(OutsideResizeOnX11, AWindowMadeSmallerWhileThePromptIsOpenGetsItsSizeBack)
{
    const NoDialogPrograms noDialogPrograms;
    for (const ShrinkRow& row : kShrinkRows) {
        SCOPED_TRACE(row.name);
        openEditor();
        if (HasFatalFailure())
            break;
        const auto [x, y] = rootPoint(30, 38);  // Save
        pointerTo(x, y);
        // The prompt runs its own event loop inside the press: a second connection lets go of
        // the button, shrinks the window, reads both windows' sizes and cancels the prompt.
        const Window host = session->window()->nativeWindow();
        const Window shrunk = row.hostWindow ? host : frameWindow();
        const Window plugIn = frameWindow();
        std::atomic<bool> pressReturned{false};
        std::atomic<bool> readDuringPrompt{false};
        XWindowAttributes hostSize{}, plugInSize{};
        std::thread answer([&] {
            Display* other = XOpenDisplay(nullptr);
            if (!other)
                return;
            std::this_thread::sleep_for(300ms);
            XTestFakeButtonEvent(other, 1, False, CurrentTime);
            XSync(other, False);
            std::this_thread::sleep_for(300ms);
            XResizeWindow(other, shrunk, 300, 100);
            XSync(other, False);
            std::this_thread::sleep_for(800ms);
            XGetWindowAttributes(other, host, &hostSize);
            XGetWindowAttributes(other, plugIn, &plugInSize);
            readDuringPrompt = !pressReturned;
            const KeyCode escape = XKeysymToKeycode(other, XK_Escape);
            XTestFakeKeyEvent(other, escape, True, CurrentTime);
            XTestFakeKeyEvent(other, escape, False, CurrentTime);
            XCloseDisplay(other);
        });
        button(1, true, 100ms);
        pressReturned = true;
        answer.join();
        EXPECT_TRUE(readDuringPrompt) << "the prompt held the press until the Escape";
        EXPECT_EQ(hostSize.width, kEditorWidth);
        EXPECT_EQ(hostSize.height, kEditorHeight);
        EXPECT_EQ(plugInSize.width, kEditorWidth);
        EXPECT_EQ(plugInSize.height, kEditorHeight);
        run(300ms);
        closeEditor();
    }
}
