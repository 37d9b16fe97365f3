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

private:
    RunLoop* loop;
    PlugFrame* frame = nullptr;
    std::unique_ptr<X11HostWindow> hostWindow;
    Steinberg::IPlugView* view = nullptr;
};

// Shows the view until its window is closed, or with a screenshot path writes a PNG of the
// window after the first idle ticks. Returns the process exit code (2 with a message on
// standard error on failure).
int runEditorView(Steinberg::IPlugView* view, const std::string& screenshotPath);

// Loads the bundle, creates its controller and opens its view; stateIn is not read yet.
int runEditorCommand(const std::string& bundle, const std::string& screenshotPath, const std::string& stateIn);

}  // namespace ZYQsonics::Host
