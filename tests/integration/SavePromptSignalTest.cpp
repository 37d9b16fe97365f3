// lumenta-host's editor with the preset bar's in-window save prompt open (no dialog program on
// PATH): SIGTERM, SIGINT and SIGHUP close the editor as they do without the prompt, promptly,
// with the state written and exit code 0.
// GoogleTest before Xlib, whose None macro would clash with GoogleTest's own.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/X11Clicks.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The frame's window may be gone by the time it is asked about.
int ignoreError(Display*, XErrorEvent*) { return 0; }

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The plug-in's frame window: the window whose class is the frame's, anywhere under the root.
Window findFrameWindow(Display* display, Window window)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        const bool frame = hint.res_class && std::strcmp(hint.res_class, "ZYQLumentaFrame") == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (frame)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = findFrameWindow(display, children[i]);
    if (children)
        XFree(children);
    return found;
}

unsigned long pixel(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

class SavePromptOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        folder = fs::temp_directory_path() / ("lumenta-prompt-" + std::to_string(::getpid()));
        fs::create_directories(folder / "no-programs");
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        previousHandler = XSetErrorHandler(ignoreError);
    }
    void TearDown() override
    {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (display) {
            XSetErrorHandler(previousHandler);
            XCloseDisplay(display);
        }
        fs::remove_all(folder);
    }
    // Starts the editor with a home of the test's own and a PATH that holds no dialog program.
    void startEditor(const std::string& stateOut)
    {
        const std::string home = (folder / "home").string();
        const std::string command = "HOME=\"" + home + "\" XDG_CONFIG_HOME=\"" + home + "/.config\" " +
                                    "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 " +
                                    "LSAN_OPTIONS=suppressions=" + ZYQ_LEAK_SUPPRESSIONS + " PATH=\"" +
                                    (folder / "no-programs").string() + "\" exec \"" + ZYQ_HOST_PATH +
                                    "\" editor \"" + ZYQ_BUNDLE_PATH + "\" --state-out \"" + stateOut + "\"";
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    }
    bool windowExists(Window window)
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) != 0;
    }

    fs::path folder;
    Display* display = nullptr;
    XErrorHandler previousHandler = nullptr;
    pid_t child = 0;
};

}  // namespace

TEST_F(SavePromptOnX11, EndSignalsCloseTheEditorWhileThePromptIsShown)
{
    // Save is the first button of the bar's lower row; the prompt's panel, centred in the
    // 814 x 235 editor, covers (175, 160) with its plain colour.
    constexpr int kSaveX = 30, kSaveY = 39, kPanelX = 175, kPanelY = 160;
    constexpr unsigned long kPanelColour = 0x2C2E34;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string stateOut = (folder / "state.plist").string();
        fs::remove(stateOut);
        startEditor(stateOut);
        Window frame = 0;
        ASSERT_TRUE(waitFor([&] { return (frame = findFrameWindow(display, DefaultRootWindow(display))) != 0; },
                            std::chrono::seconds(20)));
        ASSERT_TRUE(waitFor(
            [&] {
                if (pixel(display, frame, kPanelX, kPanelY) == kPanelColour)
                    return true;
                sendClick(display, frame, kSaveX, kSaveY);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return pixel(display, frame, kPanelX, kPanelY) == kPanelColour;
            },
            std::chrono::seconds(20)))
            << "the save prompt opens";

        ASSERT_EQ(kill(child, signal), 0);
        EXPECT_TRUE(waitFor([&] { return !windowExists(frame); }, std::chrono::seconds(1)))
            << "the editor closes within a second";
        int status = 0;
        ASSERT_TRUE(waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(20)));
        child = 0;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(fs::exists(stateOut));
    }
}
