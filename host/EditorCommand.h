// Host: `lumenta-host editor`: the plug-in's view in a window of its own, or a PNG of it.
#pragma once

#include "host/PlugFrame.h"
#include "host/RunLoop.h"
#include "host/X11HostWindow.h"
#include "pluginterfaces/gui/iplugview.h"

#include <memory>
#include <string>

namespace ZYQsonics::Host {

// A view opened in a host window, with the run loop and plug frame it is attached through.
class EditorSession {
public:
    EditorSession();
    ~EditorSession();

    // Attaches the view in a new window; false with a message in error when it cannot.
    bool open(Steinberg::IPlugView* view, std::string& error);
    // Detaches the view; the window stays until the session goes.
    void close();
    RunLoop& runLoop() { return *loop; }
    X11HostWindow* window() const { return hostWindow.get(); }
    PlugFrame* plugFrame() const { return frame; }
    // Runs the loop until at least ticks timer callbacks ran (or the time is over).
    void runTicks(uint64_t ticks, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Lets the plug-in's frame draw before its pixels are read: some timer ticks and some real
    // time, since the frame draws through its own X connection.
    void settle();

private:
    // The window got a size from outside: the view takes what it can, the window snaps back to
    // what the view has.
    void followOutsideResize(int width, int height);
    // A window of the view got a size smaller than the view's from outside: it gets the
    // view's size back.
    void keepViewWindowSize(unsigned long child, int width, int height);

    RunLoop* loop;
    PlugFrame* frame = nullptr;
    std::unique_ptr<X11HostWindow> hostWindow;
    Steinberg::IPlugView* view = nullptr;
};

struct EditorOptions {
    std::string screenshotPath;    // empty: the window stays until it is closed
    std::string stateIn;           // class-info state restored before the view opens
    std::string stateOut;          // class-info state written when the window closes
    double sampleRate = 48000.0;   // the rate the audio thread processes silence at
};

// Shows the view until its window is closed or SIGINT, SIGTERM or SIGHUP asks the editor
// command to stop, or with a screenshot path writes a PNG of the window after the first idle
// ticks.
// outputValues, when given, runs on the window's run loop every 20 ms. Returns the process
// exit code (2 with a message on standard error on failure).
int runEditorView(Steinberg::IPlugView* view, const std::string& screenshotPath,
                  Steinberg::Linux::ITimerHandler* outputValues = nullptr);

// Loads the bundle and runs the plug-in as a host with its transport stopped does: an audio
// thread processes silence in real time while the view is open; the processor's output values
// reach the controller every 20 ms. SIGINT, SIGTERM and SIGHUP close the window as the user
// does; the state is written after the window closed.
int runEditorCommand(const std::string& bundle, const EditorOptions& options);

}  // namespace ZYQsonics::Host
