#include "host/EditorCommand.h"

#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/StateFile.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstdio>

namespace ZYQsonics::Host {

using namespace Steinberg;

namespace {
constexpr uint64_t kTicksBeforeScreenshot = 10;

int fail(const std::string& message) {
    std::fprintf(stderr, "lumenta-host: %s\n", message.c_str());
    return 2;
}
}  // namespace

EditorSession::EditorSession() : loop(new RunLoop) {}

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
    if (newView->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue) {
        error = "the view does not support X11 embedding";
        return false;
    }
    ViewRect size;
    if (newView->getSize(&size) != kResultTrue || size.getWidth() <= 0 || size.getHeight() <= 0)
        size = ViewRect(0, 0, 400, 300);
    hostWindow.reset(X11HostWindow::create(*loop, size.getWidth(), size.getHeight(), "ZYQ Lumenta", error));
    if (!hostWindow)
        return false;
    if (!frame)
        frame = new PlugFrame(loop, [this](int width, int height) {
            return hostWindow && hostWindow->resize(width, height);
        });
    newView->setFrame(frame);
    if (newView->attached(reinterpret_cast<void*>(hostWindow->nativeWindow()), kPlatformTypeX11EmbedWindowID) !=
        kResultTrue) {
        newView->setFrame(nullptr);
        error = "the view could not be attached";
        return false;
    }
    newView->addRef();
    view = newView;
    return true;
}

void EditorSession::close() {
    if (!view)
        return;
    view->removed();
    view->setFrame(nullptr);
    view->release();
    view = nullptr;
}

void EditorSession::runTicks(uint64_t ticks, std::chrono::milliseconds timeout) {
    const uint64_t target = loop->getTimerFirings() + ticks;
    loop->runUntil([&] { return loop->getTimerFirings() >= target; }, timeout);
}

int runEditorView(IPlugView* view, const std::string& screenshotPath) {
    EditorSession session;
    std::string error;
    if (!session.open(view, error))
        return fail(error);
    if (screenshotPath.empty()) {
        session.runLoop().runUntil([&] { return session.window()->isClosed(); }, std::chrono::hours(24 * 365));
        session.close();
        return 0;
    }
    session.runTicks(kTicksBeforeScreenshot);
    session.runLoop().runOnce(std::chrono::milliseconds(0));
    const bool captured = session.window()->capture(screenshotPath, error);
    session.close();
    return captured ? 0 : fail(error);
}

int runEditorCommand(const std::string& bundle, const std::string& screenshotPath, const std::string& stateIn) {
    std::string error;
    PlistNode state;
    if (!stateIn.empty() && !readStateFile(stateIn, state.node, error))
        return fail(error);
    auto module = PluginModule::load(bundle, error);
    if (!module)
        return fail(error);
    Vst::HostApplication hostContext;  // not reference counted: it lives on the stack
    PluginInstance instance(module->factory(), &hostContext);
    if (!instance.create(error))
        return fail(error);
    if (state.node && !restoreStateFrom(instance.classInfo(), stateIn, state.node, error))
        return fail(error);
    if (!instance.controller())
        return fail("the bundle has no edit controller");
    IPlugView* view = instance.controller()->createView(Vst::ViewType::kEditor);
    if (!view)
        return fail("the plug-in has no editor");
    const int result = runEditorView(view, screenshotPath);
    view->release();
    return result;
}

}  // namespace ZYQsonics::Host
