/*
 * Runs the editor command. It loads the bundle, creates and starts the plug-in instance, restores
 * a state file if one was given, and shows the controller's view in an X11 host window until the
 * window closes or a stop signal arrives, or captures a PNG once the view has settled.
 * EditorSession owns the run loop, plug frame and host window, attaches the view by X11 embedding,
 * and keeps window and view sizes in step in both directions. While the view is open, a
 * SilenceThread processes audio and an OutputValuePump runs as a run-loop timer. The view is
 * released and the audio stopped before the state is saved, and failures print to standard error
 * with exit code 2.
 */
#include "host/EditorCommand.h"

#include "host/InterruptSignals.h"
#include "host/OutputValueTimer.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/SilenceThread.h"
#include "host/StateFile.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <algorithm>
#include <cstdio>

namespace ZYQsonics::Host {

using namespace Steinberg;

namespace {
// Timer firings counted before a screenshot, on top of the real-time wait below.
constexpr uint64_t kTicksBeforeScreenshot = 10;
// Timer firings come faster the more timers run, so a screenshot also waits some real time.
constexpr std::chrono::milliseconds kSettleBeforeScreenshot{500};
// The same frame count is both the session's maximum block size and the silence thread's block
// size.
constexpr int kAudioBlockFrames = 256;

// Returns the exit code, so callers can write return fail(...).
int fail(const std::string& message) {
    std::fprintf(stderr, "lumenta-host: %s\n", message.c_str());
    return 2;
}

}  // namespace

// The loop is reference counted: it is released in the destructor, not deleted.
EditorSession::EditorSession() : loop(new RunLoop) {}

// close detaches the view while its window still exists. The window, which was built on the loop,
// goes before the frame and the loop are released.
EditorSession::~EditorSession() {
    close();
    hostWindow.reset();
    if (frame)
        frame->release();
    loop->release();
}

bool EditorSession::open(IPlugView* newView, std::string& error) {
    if (!newView) {
        error = "no view to open";
        return false;
    }
    // Only X11 embedding is offered to the view.
    if (newView->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue) {
        error = "the view does not support X11 embedding";
        return false;
    }
    ViewRect size;
    // Falls back to 400 by 300 when the view reports no usable size.
    if (newView->getSize(&size) != kResultTrue || size.getWidth() <= 0 || size.getHeight() <= 0)
        size = ViewRect(0, 0, 400, 300);
    hostWindow.reset(X11HostWindow::create(*loop, size.getWidth(), size.getHeight(), "ZYQ Lumenta", error));
    if (!hostWindow)
        return false;
    // The frame is made once and reused if open runs again. Its resize callback fails while there
    // is no window.
    if (!frame)
        frame = new PlugFrame(loop, [this](int width, int height) {
            if (!hostWindow)
                return false;
            // The view may ask from inside its own event loop (a prompt), while the window's
            // events wait: the size the window was given from outside is taken in first.
            hostWindow->processEvents();
            return hostWindow->resize(width, height);
        });
    // The view gets its frame before it is attached; if attaching fails, the frame is taken back
    // and the view is not retained.
    newView->setFrame(frame);
    if (newView->attached(reinterpret_cast<void*>(hostWindow->nativeWindow()), kPlatformTypeX11EmbedWindowID) !=
        kResultTrue) {
        newView->setFrame(nullptr);
        error = "the view could not be attached";
        return false;
    }
    // The session holds its own reference, which close drops, so the caller still releases its own
    // reference afterwards.
    newView->addRef();
    view = newView;
    hostWindow->setResizable(view->canResize() == kResultTrue);
    // The resize callbacks are installed only once the view is set, and close removes them before
    // the view goes.
    hostWindow->setResizedFromOutside([this](int width, int height) { followOutsideResize(width, height); });
    hostWindow->setChildResized(
        [this](unsigned long child, int width, int height) { keepViewWindowSize(child, width, height); });
    return true;
}

// With a view of 400 by 300, a child given 380 by 320 is set back to 400 by 320, while one given
// 420 by 320 is left alone.
void EditorSession::keepViewWindowSize(unsigned long child, int width, int height) {
    if (!view)
        return;
    ViewRect size;
    if (view->getSize(&size) != kResultTrue || size.getWidth() <= 0 || size.getHeight() <= 0)
        return;
    // The view's window keeps at least the size the view has, so that it covers the whole host
    // window; more room (an embedding toolkit's layout) the view fills itself.
    if (width < size.getWidth() || height < size.getHeight())
        hostWindow->resizeChild(child, std::max(width, size.getWidth()), std::max(height, size.getHeight()));
}

// For a fixed-size 400 by 300 view, dragging the window to 500 by 350 resizes the window back to
// 400 by 300 and skips onSize. For a resizable view, the constrained size is sent to both window
// and view where it differs.
void EditorSession::followOutsideResize(int width, int height) {
    if (!view)
        return;
    ViewRect current;
    view->getSize(&current);
    ViewRect wanted(0, 0, width, height);
    if (view->canResize() == kResultTrue)
        view->checkSizeConstraint(&wanted);
    else
        wanted = ViewRect(0, 0, current.getWidth(), current.getHeight());
    // Whatever the view cannot take snaps back, so that no part of the window stays undrawn.
    if (wanted.getWidth() != width || wanted.getHeight() != height)
        hostWindow->resize(wanted.getWidth(), wanted.getHeight());
    if (wanted.getWidth() != current.getWidth() || wanted.getHeight() != current.getHeight())
        view->onSize(&wanted);
}

// Does nothing without a view, so the destructor may call it after runEditorView has already
// closed the session.
void EditorSession::close() {
    if (!view)
        return;
    if (hostWindow) {
        hostWindow->setResizedFromOutside(nullptr);
        hostWindow->setChildResized(nullptr);
    }
    view->removed();
    view->setFrame(nullptr);
    view->release();
    view = nullptr;
}

// The runUntil timeout is a second longer than the wait, so the deadline check, not the timeout,
// ends the wait; the final zero-length pass handles events that are already ready.
void EditorSession::settle() {
    runTicks(kTicksBeforeScreenshot);
    const auto settled = std::chrono::steady_clock::now() + kSettleBeforeScreenshot;
    loop->runUntil([&] { return std::chrono::steady_clock::now() >= settled; },
                   kSettleBeforeScreenshot + std::chrono::seconds(1));
    loop->runOnce(std::chrono::milliseconds(0));
}

// The target is counted from now: with 37 firings so far and ticks of 10, the loop runs until 47.
void EditorSession::runTicks(uint64_t ticks, std::chrono::milliseconds timeout) {
    const uint64_t target = loop->getTimerFirings() + ticks;
    loop->runUntil([&] { return loop->getTimerFirings() >= target; }, timeout);
}

int runEditorView(IPlugView* view, const std::string& screenshotPath, Linux::ITimerHandler* outputValues) {
    EditorSession session;
    std::string error;
    if (!session.open(view, error))
        return fail(error);
    if (outputValues)
        session.runLoop().registerTimer(outputValues, OutputValueTimer::kIntervalMilliseconds);
    bool captured = true;
    // A year is effectively no timeout; only a closed window or a received stop signal ends this
    // wait.
    if (screenshotPath.empty()) {
        session.runLoop().runUntil([&] { return session.window()->isClosed() || InterruptSignals::received() != 0; },
                                   std::chrono::hours(24 * 365));
    } else {
        session.settle();
        captured = session.window()->capture(screenshotPath, error);
    }
    // The timer is removed before the view is detached, so that no output-value tick follows the
    // close.
    if (outputValues)
        session.runLoop().unregisterTimer(outputValues);
    session.close();
    // Returns 0 whether the window was closed or a signal ended the wait.
    return captured ? 0 : fail(error);
}

int runEditorCommand(const std::string& bundle, const EditorOptions& options) {
    // SIGINT, SIGTERM and SIGHUP close the window, so that the state is still written.
    InterruptSignals stopSignals(InterruptSignals::Repeat::kEverySignalRecorded);
    std::string error;
    PlistNode state;
    // The state file is read before the bundle loads, so a bad file fails without starting the
    // plug-in.
    if (!options.stateIn.empty() && !readStateFile(options.stateIn, state.node, error))
        return fail(error);
    // Refused before the window opens, not after the user's work in it.
    if (!options.stateOut.empty() && !checkStateFileDestination(options.stateOut, error))
        return fail(error);
    // Declared before the instance, so the module is destroyed after the instance is.
    auto module = PluginModule::load(bundle, error);
    if (!module)
        return fail(error);
    Vst::HostApplication hostContext;  // not reference counted: it lives on the stack
    PluginInstance instance(module->factory(), &hostContext);
    if (!instance.create(error))
        return fail(error);
    SessionSetup setup;
    setup.sampleRate = options.sampleRate;
    setup.maxBlockFrames = kAudioBlockFrames;
    setup.realtime = true;
    // The state is restored into an instance that has already been started.
    if (!instance.start(setup, error))
        return fail(error);
    // Runs only when a state file was read.
    if (state.node && !restoreStateFrom(instance.classInfo(), options.stateIn, state.node, error))
        return fail(error);
    if (!instance.controller())
        return fail("the bundle has no edit controller");
    IPlugView* view = instance.controller()->createView(Vst::ViewType::kEditor);
    if (!view)
        return fail("the plug-in has no editor");
    // Audio starts only once the view exists and is stopped before the state is saved.
    SilenceThread audio(instance, setup, kAudioBlockFrames);
    audio.start();
    OutputValuePump outputValues(instance);
    const int result = runEditorView(view, options.screenshotPath, &outputValues);
    view->release();
    audio.stop();
    // The state is saved even when the view run returned an error; a failed save turns the result
    // into 2.
    if (!options.stateOut.empty() && !saveStateTo(instance.classInfo(), options.stateOut, error))
        return fail(error);
    return result;
}

}  // namespace ZYQsonics::Host
