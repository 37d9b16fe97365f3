// Tests: the plug-in's editor opened in a real X11 window inside the test program, with its
// processor running on silence, driven by pointer events that the X server routes to the
// window under the pointer (XTest), as a user's mouse does. Positions are window pixels.
#pragma once

// GoogleTest before Xlib, whose None macro would clash with GoogleTest's own.
#include <gtest/gtest.h>

#include "host/EditorCommand.h"
#include "host/OutputValueTimer.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/SilenceThread.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ZYQsonics::Testing {

using namespace std::chrono_literals;

// The editor's size at 100 %: the 814 x 183 product area under the 52-point preset bar.
constexpr int kEditorWidth = 814;
constexpr int kEditorHeight = 235;

// Window pixels as 0xRRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    bool operator==(const Pixels& o) const { return width == o.width && height == o.height && rgb == o.rgb; }
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// The helpers are public, so that tables of user actions can call them.
class EditorOnX11 : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        int event, error, major, minor;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor))
            GTEST_SKIP() << "the X server has no XTest extension";
        std::string error2;
        module = Host::PluginModule::load(ZYQ_BUNDLE_PATH, error2);
        ASSERT_TRUE(module) << error2;
    }
    void TearDown() override
    {
        closeEditor();
        if (display)
            XCloseDisplay(display);
    }

    // A new instance, its processor running on silence, and its editor at 100 %.
    void openEditor()
    {
        std::string error;
        instance = std::make_unique<Host::PluginInstance>(module->factory(), &hostContext);
        ASSERT_TRUE(instance->create(error)) << error;
        setup.realtime = true;
        setup.maxBlockFrames = 256;
        ASSERT_TRUE(instance->start(setup, error)) << error;
        view = instance->controller()->createView(Steinberg::Vst::ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        session = std::make_unique<Host::EditorSession>();
        ASSERT_TRUE(session->open(view, error)) << error;
        audio = std::make_unique<Host::SilenceThread>(*instance, setup, 256);
        outputValues = std::make_unique<Host::OutputValuePump>(*instance);
        audio->start();
        session->runLoop().registerTimer(outputValues.get(), Host::OutputValueTimer::kIntervalMilliseconds);
        run(300ms);
        backTo100Percent();
        ASSERT_EQ(frameWidth(), kEditorWidth) << "the editor starts at 100 %";
    }
    // The zoom is kept in the host's user defaults from one editor to the next: every editor
    // here starts at 100 % and leaves 100 % for the tests that follow.
    void backTo100Percent()
    {
        if (frameWidth() == kEditorWidth)
            return;
        const auto [x, y] = rootPoint(static_cast<int>(30 * zoom()), static_cast<int>(13 * zoom()));
        pointerTo(x, y);
        for (int i = 0; i < 2; ++i) {
            button(1, true, 40ms);
            button(1, false, 40ms);
        }
        run(400ms);
    }
    void closeEditor()
    {
        if (!session)
            return;
        backTo100Percent();
        closeEditorAtItsZoom();
    }
    // Closes the editor as it is: the next editor opens at the zoom this one had.
    void closeEditorAtItsZoom()
    {
        if (!session)
            return;
        session->runLoop().unregisterTimer(outputValues.get());
        session->close();
        session.reset();
        audio->stop();
        audio.reset();
        outputValues.reset();
        view->release();
        view = nullptr;
        instance.reset();
    }

    // The plug-in's own window inside the host window.
    Window frameWindow() const
    {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display, session->window()->nativeWindow(), &root, &parent, &children, &count) && count > 0)
            found = children[0];
        if (children)
            XFree(children);
        return found;
    }
    XWindowAttributes attributes(Window window) const
    {
        XWindowAttributes a{};
        XGetWindowAttributes(display, window, &a);
        return a;
    }
    int frameWidth() const { return attributes(frameWindow()).width; }
    int frameHeight() const { return attributes(frameWindow()).height; }
    // The zoom factor the editor is drawn at.
    double zoom() const { return frameHeight() / static_cast<double>(kEditorHeight); }

    // Runs the editor's loop for a while, so that it handles the events and draws.
    void run(std::chrono::milliseconds duration)
    {
        XSync(display, False);
        const auto until = std::chrono::steady_clock::now() + duration;
        session->runLoop().runUntil([&] { return std::chrono::steady_clock::now() >= until; }, duration + 1s);
    }

    // The root position of a window pixel.
    std::pair<int, int> rootPoint(int x, int y) const
    {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(display, frameWindow(), DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        return {rootX, rootY};
    }
    void pointerTo(int rootX, int rootY, std::chrono::milliseconds after = 40ms)
    {
        XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
        run(after);
    }
    void button(unsigned number, bool down, std::chrono::milliseconds after = 60ms)
    {
        XTestFakeButtonEvent(display, number, down ? True : False, CurrentTime);
        run(after);
    }

    Pixels capture() const
    {
        Pixels p;
        const Window host = session->window()->nativeWindow();
        XWindowAttributes a = attributes(host);
        // Only the part on the screen can be read.
        const auto [left, top] = rootPoint(0, 0);
        a.width = std::min(a.width, WidthOfScreen(a.screen) - left);
        a.height = std::min(a.height, HeightOfScreen(a.screen) - top);
        XImage* image = XGetImage(display, host, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return p;
        p.width = a.width;
        p.height = a.height;
        p.rgb.resize(static_cast<size_t>(a.width) * a.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                p.rgb[static_cast<size_t>(y) * a.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
        XDestroyImage(image);
        return p;
    }
    // What the editor draws when the whole window is exposed, as when it is mapped again.
    Pixels fullyRepainted()
    {
        XClearArea(display, frameWindow(), 0, 0, 0, 0, True);
        run(300ms);
        return capture();
    }
    // Waits until the window looks the same over a second.
    Pixels settled()
    {
        Pixels last = capture();
        int same = 0;
        for (int i = 0; i < 40 && same < 4; ++i) {
            run(250ms);
            Pixels now = capture();
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
        return last;
    }

    Display* display = nullptr;
    std::unique_ptr<Host::PluginModule> module;
    Steinberg::Vst::HostApplication hostContext;
    Host::SessionSetup setup;
    std::unique_ptr<Host::PluginInstance> instance;
    Steinberg::IPlugView* view = nullptr;
    std::unique_ptr<Host::EditorSession> session;
    std::unique_ptr<Host::SilenceThread> audio;
    std::unique_ptr<Host::OutputValuePump> outputValues;
};

}  // namespace ZYQsonics::Testing
