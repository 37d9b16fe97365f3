/*
 * Ties a VSTGUI frame to the host's X11 embedding. On attach it fetches the host's Linux run loop
 * from the plug frame, wraps it for the GUI and for the process-wide timers, opens the frame,
 * sizes the view and starts the idle timer. removed and the destructor undo this. stopRunLoop is
 * the single teardown path for the run loop and may run more than once.
 */
#include "vst3/VSTGUIEditor.h"

#include "base/source/fstring.h"
#include "vst3/Timer.h"

#include <cstdio>

namespace Steinberg::Vst {

VSTGUIEditor::VSTGUIEditor(EditController* controller, ViewRect* size) : EditorView(controller, size) {
    // The timer notifies this object every idleRate milliseconds once attached starts it.
    timer = VSTGUI::makeOwned<VSTGUI::CVSTGUITimer>(static_cast<VSTGUI::CBaseObject*>(this), idleRate, false);
}

VSTGUIEditor::~VSTGUIEditor() {
    if (timer)
        timer->stop();
    stopRunLoop();
}

void VSTGUIEditor::setIdleRate(int32 milliseconds) {
    idleRate = milliseconds;
    if (timer)
        timer->setFireTime(static_cast<uint32_t>(milliseconds));
}

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported(FIDString type) {
    return type && FIDStringsEqual(type, kPlatformTypeX11EmbedWindowID) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::attached(void* parent, FIDString type) {
    // A second attach while already attached is refused.
    if (isPlatformTypeSupported(type) != kResultTrue || isAttached())
        return kResultFalse;
    Linux::IRunLoop* hostRunLoop = nullptr;
    // A successful queryInterface hands back a reference, which is released once the wrapper and
    // the timer code have taken their own.
    if (!plugFrame || plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&hostRunLoop)) !=
                          kResultTrue || !hostRunLoop) {
        std::fprintf(stderr, "ZYQ Lumenta: the host offers no run loop (Linux IRunLoop); the editor cannot open\n");
        return kResultFalse;
    }
    // Built and installed before open, so the host's run loop is in place while the frame opens; a
    // failed open tears it down again.
    runLoop = VSTGUI::makeOwned<HostRunLoop>(hostRunLoop);
    offerTimerRunLoop(hostRunLoop);
    hostRunLoop->release();
    VSTGUI::RunLoop::init(runLoop);
    if (!open(parent, VSTGUI::PlatformType::kX11EmbedWindowID) || !frame) {
        stopRunLoop();
        return kResultFalse;
    }
    // The view takes the frame's own size, e.g. a 600 x 400 frame gives the rect (0, 0, 600, 400),
    // and the host is then asked to resize to it.
    ViewRect size(0, 0, static_cast<int32>(frame->getWidth()), static_cast<int32>(frame->getHeight()));
    setRect(size);
    EditorView::attached(parent, type);
    if (plugFrame)
        plugFrame->resizeView(this, &size);
    if (timer)
        timer->start();
    return kResultTrue;
}

tresult PLUGIN_API VSTGUIEditor::removed() {
    if (timer)
        timer->stop();
    // The frame is closed even if attached never completed, and is then forgotten.
    if (frame || isAttached())
        close();
    frame = nullptr;
    stopRunLoop();
    return EditorView::removed();
}

void VSTGUIEditor::stopRunLoop() {
    if (!runLoop)
        return;
    // Unregistering first takes every handler off the host, even when another reference keeps the
    // wrapper alive after reset.
    runLoop->unregisterAll();
    runLoop.reset();
    VSTGUI::RunLoop::exit();
}

tresult PLUGIN_API VSTGUIEditor::onSize(ViewRect* newSize) {
    if (newSize && frame)
        frame->setSize(newSize->getWidth(), newSize->getHeight());
    return EditorView::onSize(newSize);
}

void VSTGUIEditor::beginEdit(int32_t index) {
    if (controller)
        controller->beginEdit(static_cast<ParamID>(index));
}

void VSTGUIEditor::endEdit(int32_t index) {
    if (controller)
        controller->endEdit(static_cast<ParamID>(index));
}

void VSTGUIEditor::restoreWindowSize() {
    if (!plugFrame || !frame)
        return;
    ViewRect size(0, 0, static_cast<int32>(frame->getWidth()), static_cast<int32>(frame->getHeight()));
    plugFrame->resizeView(this, &size);
}

// Without a controller the mode is 0.
int32_t VSTGUIEditor::getKnobMode() const { return controller ? EditController::getHostKnobMode() : 0; }

}  // namespace Steinberg::Vst
