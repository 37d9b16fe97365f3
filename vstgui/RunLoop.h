// VSTGUI subset: the run loop that timers and the window system's events run on. On Linux the
// host provides it; the GUI never starts threads of its own.
#pragma once

#include "vstgui/CBaseObject.h"

#include <cstdint>

namespace VSTGUI {
namespace X11 {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    // The file descriptor became readable.
    virtual void onEvent() = 0;
};

class ITimerHandler {
public:
    virtual ~ITimerHandler() = default;
    virtual void onTimer() = 0;
};

class IRunLoop : public CBaseObject {
public:
    virtual bool registerEventHandler(int fd, IEventHandler* handler) = 0;
    virtual bool unregisterEventHandler(IEventHandler* handler) = 0;
    virtual bool registerTimer(uint64_t intervalMilliseconds, ITimerHandler* handler) = 0;
    virtual bool unregisterTimer(ITimerHandler* handler) = 0;
};

}  // namespace X11

// The process-wide run loop that new timers and frames use. init and exit come in pairs; the
// run loop of the first init stays until the matching last exit.
class RunLoop {
public:
    static void init(const SharedPointer<X11::IRunLoop>& runLoop);
    static void exit();
    static SharedPointer<X11::IRunLoop> get();
};

}  // namespace VSTGUI
