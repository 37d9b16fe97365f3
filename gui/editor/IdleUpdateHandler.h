// Editor: the process-wide runner of the SDK's deferred updates. Its own 33 ms timer on the
// host's run loop delivers every change deferred through the SDK's update handler, from the
// first editor of the process to the process's end, whether an editor is open or not.
#pragma once

#include "vst3/Timer.h"

#include "base/source/fobject.h"

namespace ZYQsonics {

class IdleUpdate_ZYQ_Handler : public Steinberg::FObject, public Steinberg::ITimerCallback {
public:
    static constexpr Steinberg::uint32 kPeriodMilliseconds = 33;

    // Made once, by the first editor of the process, as one of the SDK's singletons; not made
    // again once the SDK has released them.
    static void start();

    void onTimer(Steinberg::Timer* timer) override;

    OBJ_METHODS(IdleUpdate_ZYQ_Handler, FObject)

protected:
    IdleUpdate_ZYQ_Handler();
    ~IdleUpdate_ZYQ_Handler() override;

private:
    Steinberg::IPtr<Steinberg::Timer> timer;
};

}  // namespace ZYQsonics
