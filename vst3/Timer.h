// SDK piece: a repeating timer that calls its callback on the host's run loop, the main thread.
// The plug-in knows the host's run loop once a view has been attached through a plug frame that
// offers one; a timer made before then starts at that moment. Process-wide timers keep the run
// loop they run on until they stop or the host leaves the module. Main thread only.
#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {

class Timer;

class ITimerCallback {
public:
    virtual void onTimer(Timer* timer) = 0;

protected:
    virtual ~ITimerCallback() = default;
};

class Timer : public FObject {
public:
    // A running timer with one reference; null without callback or with a period of 0.
    static Timer* create(ITimerCallback* callback, uint32 milliseconds);
    // No more calls after this; the last release stops the timer as well.
    virtual void stop() = 0;

    OBJ_METHODS(Timer, FObject)
};

// The host's run loop for the timers above: the first one offered while a timer waits for a
// run loop is kept, with a reference, until no timer runs any more.
void offerTimerRunLoop(Linux::IRunLoop* runLoop);
// Unregisters every timer from the host and lets go of its run loop (the host leaves the
// module); timers made or offered a run loop later start again.
void releaseTimerRunLoop();

}  // namespace Steinberg
