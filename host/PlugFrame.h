// Host: the IPlugFrame given to a plug-in's view: it resizes the host window on the view's
// request and offers the host's run loop.
#pragma once

#include "host/RunLoop.h"
#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <functional>

namespace ZYQsonics::Host {

class PlugFrame : public Steinberg::IPlugFrame {
public:
    // resizeWindow resizes the host window to the size and answers whether it did.
    PlugFrame(RunLoop* runLoop, std::function<bool(int width, int height)> resizeWindow);
    virtual ~PlugFrame();

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++refCount; }
    Steinberg::uint32 PLUGIN_API release() override;

    // Whether the frame answers for IRunLoop (a host without a run loop turns it off).
    void setOffersRunLoop(bool state) { offersRunLoop = state; }
    int getResizeCount() const { return resizeCount; }

private:
    RunLoop* runLoop;
    std::function<bool(int, int)> resizeWindow;
    std::atomic<Steinberg::uint32> refCount{1};
    bool offersRunLoop = true;
    int resizeCount = 0;
};

}  // namespace ZYQsonics::Host
