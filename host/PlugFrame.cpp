/*
 * The view's frame resizes the host window through a callback and forwards IRunLoop requests to
 * the shared run loop. It is reference counted from one for its creator and holds its own
 * reference on the run loop until destroyed.
 */
#include "host/PlugFrame.h"

namespace ZYQsonics::Host {

using namespace Steinberg;

PlugFrame::PlugFrame(RunLoop* runLoop, std::function<bool(int, int)> resizeWindow)
    : runLoop(runLoop), resizeWindow(std::move(resizeWindow)) {
    if (runLoop)
        runLoop->addRef();
}

PlugFrame::~PlugFrame() {
    if (runLoop)
        runLoop->release();
}

tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize) {
    if (!view || !newSize || newSize->getWidth() <= 0 || newSize->getHeight() <= 0)
        return kInvalidArgument;
    ++resizeCount;
    // A refused window resize leaves the view at its old size, so view and window stay matched;
    // without a callback the view is resized anyway.
    if (resizeWindow && !resizeWindow(newSize->getWidth(), newSize->getHeight()))
        return kResultFalse;
    view->onSize(newSize);
    return kResultTrue;
}

tresult PLUGIN_API PlugFrame::queryInterface(const TUID iid, void** obj) {
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IPlugFrame::iid)) {
        addRef();
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid) && offersRunLoop && runLoop)
        return runLoop->queryInterface(iid, obj);
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API PlugFrame::release() {
    const uint32 left = --refCount;
    if (left == 0)
        delete this;
    return left;
}

}  // namespace ZYQsonics::Host
