#include "host/AudioFile.h"
#include "host/EditorCommand.h"
#include "host/OutputValueTimer.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/SilenceThread.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace ZYQsonics::Host;

namespace {

// Under AddressSanitizer the host checks for leaks with the libraries' own memory suppressed
// (full stacks, so the suppressions can name the library functions).
const std::string kSanitizerOptions = std::string("ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 ") +
                                      "LSAN_OPTIONS=suppressions=" + ZYQ_LEAK_SUPPRESSIONS;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Runs lumenta-host with the arguments, after the given environment assignments.
int runHost(const std::string& arguments, const std::string& environment = "")
{
    const std::string command =
        environment + " " + kSanitizerOptions + " " + quoted(ZYQ_HOST_PATH) + " " + arguments + " >/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The horizontal extent of the light pixels (text on the rear panel's dark background) of a
// window area.
struct Ink {
    int left = 1 << 30;
    int right = -1;
    int width() const { return right < left ? 0 : right - left + 1; }
};

Ink inkIn(const fs::path& png, int x0, int y0, int x1, int y1)
{
    Ink ink;
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x);
            if (((pixel >> 16) & 0xFF) > 120) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    cairo_surface_destroy(image);
    return ink;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        folder = fs::temp_directory_path() / ("lumenta-editor-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

}  // namespace

// The plug-in's editor opened by lumenta-host in a real X11 window and captured.
TEST_F(EditorTest, HostOpensThePanelUnderThePresetBarAndCapturesIt)
{
    const fs::path shot = path("shot.png");
    ASSERT_EQ(runHost("editor " + quoted(ZYQ_BUNDLE_PATH) + " --screenshot " + quoted(shot)), 0);

    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // The product panel (814 x 183 points) under the 52-point preset bar strip, at 100 %.
    EXPECT_EQ(cairo_image_surface_get_width(image), 814);
    EXPECT_EQ(cairo_image_surface_get_height(image), 235);

    // The panel's artwork is drawn: the product area is not one flat colour.
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const uint32_t first = *reinterpret_cast<const uint32_t*>(pixels + 60 * stride);
    int differing = 0;
    for (int y = 60; y < 230; y += 5)
        for (int x = 0; x < 814; x += 5)
            differing += *reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) != first;
    EXPECT_GT(differing, 1000);

    // The preset bar's strip: its dark background, the light name field, the configuration
    // button's lines.
    auto rgb = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) & 0xFFFFFF; };
    EXPECT_EQ(rgb(600, 40), 0x1E1E1Eu);
    EXPECT_EQ(rgb(160, 19), 0xDFDFDFu);
    EXPECT_EQ(rgb(480, 8), 0xDFDFDFu);
    int lit = 0;
    for (int y = 7; y <= 19; ++y)
        lit += (rgb(800, y) & 0xFF) > 90;
    EXPECT_GE(lit, 3);
    cairo_surface_destroy(image);
}

// The state the editor writes when its window closes carries the state it was given.
TEST_F(EditorTest, WritesTheStateWhenTheWindowCloses)
{
    AudioBuffer tone;
    tone.sampleRate = 48000;
    tone.channels.assign(2, std::vector<double>(9600));
    for (size_t i = 0; i < 9600; ++i)
        tone.channels[0][i] = tone.channels[1][i] = 0.3 * std::sin(2 * M_PI * 1000 * static_cast<double>(i) / 48000);
    std::string error;
    ASSERT_TRUE(writeAudioFile(path("in.wav"), tone, false, error)) << error;
    const std::string render = "render " + quoted(ZYQ_BUNDLE_PATH) + " " + quoted(path("in.wav")) + " ";
    ASSERT_EQ(runHost(render + quoted(path("given.wav")) + " --param 6=0.35 --state-out " + quoted(path("given.plist"))),
              0);

    ASSERT_EQ(runHost("editor " + quoted(ZYQ_BUNDLE_PATH) + " --screenshot " + quoted(path("shot.png")) +
                      " --state-in " + quoted(path("given.plist")) + " --state-out " + quoted(path("kept.plist"))),
              0);
    EXPECT_TRUE(fs::exists(path("shot.png")));
    ASSERT_EQ(runHost(render + quoted(path("kept.wav")) + " --state-in " + quoted(path("kept.plist"))), 0);
    ASSERT_EQ(runHost(render + quoted(path("flat.wav"))), 0);

    AudioBuffer given, kept, flat;
    ASSERT_TRUE(readAudioFile(path("given.wav"), given, error));
    ASSERT_TRUE(readAudioFile(path("kept.wav"), kept, error));
    ASSERT_TRUE(readAudioFile(path("flat.wav"), flat, error));
    double keptDifference = 0, flatDifference = 0;
    for (size_t i = 4800; i < 9600; ++i) {
        keptDifference = std::max(keptDifference, std::abs(kept.channels[0][i] - given.channels[0][i]));
        flatDifference = std::max(flatDifference, std::abs(flat.channels[0][i] - given.channels[0][i]));
    }
    EXPECT_LT(keptDifference, 1e-4);
    EXPECT_GT(flatDifference, 0.05) << "the output level of the given state is in the kept one";
}

// SIGTERM and SIGHUP close the window as the user does: the state is written and the exit code
// is 0.
TEST_F(EditorTest, TerminationSignalsCloseTheWindowCleanly)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string stateOut = path("closed.plist");
        fs::remove(stateOut);
        const std::string command = kSanitizerOptions + " exec " + quoted(ZYQ_HOST_PATH) + " editor " +
                                    quoted(ZYQ_BUNDLE_PATH) + " --state-out " + quoted(stateOut);
        // Started with the signal blocked, so that it waits until the host is ready to handle it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, signal);
        posix_spawnattr_setsigmask(&attributes, &blocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ), 0);
        posix_spawnattr_destroy(&attributes);
        ASSERT_EQ(kill(child, signal), 0);
        // Generous: it only catches an editor that stays open.
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::chrono::steady_clock::now() >= end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the editor stayed open";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(fs::exists(stateOut));
    }
}

// The audio thread's output values reach the rear panel: "48 samples (1.00 ms)" at 48 kHz is
// wider than the "0 samples (0.00 ms)" of a plug-in that never processed.
TEST_F(EditorTest, RearPanelShowsTheLatency)
{
    std::string error;
    auto module = PluginModule::load(ZYQ_BUNDLE_PATH, error);
    ASSERT_TRUE(module) << error;
    Steinberg::Vst::HostApplication hostContext;
    PluginInstance instance(module->factory(), &hostContext);
    ASSERT_TRUE(instance.create(error)) << error;
    SessionSetup setup;
    setup.realtime = true;
    setup.maxBlockFrames = 256;
    ASSERT_TRUE(instance.start(setup, error)) << error;
    Steinberg::IPlugView* view = instance.controller()->createView(Steinberg::Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    {
        EditorSession session;
        ASSERT_TRUE(session.open(view, error)) << error;
        instance.controller()->setParamNormalized(114, 1.0);  // the rear panel opens, as a GUI message
        session.settle();
        ASSERT_TRUE(session.window()->capture(path("before.png"), error)) << error;

        SilenceThread audio(instance, setup, 256);
        OutputValuePump outputValues(instance);
        audio.start();
        session.runLoop().registerTimer(&outputValues, OutputValueTimer::kIntervalMilliseconds);
        double latency = 0;
        session.runLoop().runUntil([&] { return instance.outputValue(42, latency); }, std::chrono::seconds(5));
        session.settle();
        EXPECT_NEAR(latency * 1e6, 48.0, 1e-6);
        ASSERT_TRUE(session.window()->capture(path("after.png"), error)) << error;
        session.runLoop().unregisterTimer(&outputValues);
        session.close();
        audio.stop();
    }
    view->release();
    // The latency label: (307, 160) to (507, 176) of the product area, 52 points below the top.
    const Ink before = inkIn(path("before.png"), 307, 212, 507, 228);
    const Ink after = inkIn(path("after.png"), 307, 212, 507, 228);
    EXPECT_GT(before.width(), 60);
    EXPECT_GT(after.width(), before.width() + 3) << "one digit more";
}

// A GUI scale stored in the host's user defaults is the zoom the editor opens at: 150 % of the
// 814 x 235 editor, snapped to whole pixels of height.
TEST_F(EditorTest, HostOpensTheEditorAtTheStoredZoom)
{
    const fs::path config = folder / "config";
    const fs::path shot = path("zoom.png");
    fs::create_directories(config / "ZYQsonics");
    // The stored value is the zoom factor divided by 10.
    std::ofstream(config / "ZYQsonics" / "host-lumenta-host.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>ZYQ Lumenta: 80</key><real>0.15</real></dict></plist>\n";
    ASSERT_EQ(runHost("editor " + quoted(ZYQ_BUNDLE_PATH) + " --screenshot " + quoted(shot.string()),
                      "XDG_CONFIG_HOME=" + quoted(config.string())),
              0);

    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1219);
    EXPECT_EQ(cairo_image_surface_get_height(image), 352);
    // The percentage button shows the zoom: its label lifts the strip's grey at its left end.
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int lit = 0;
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < 80; ++x)
            lit += (*reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) & 0xFF) > 120;
    EXPECT_GT(lit, 20);
    cairo_surface_destroy(image);
}
